// The verdigale executable run headless as a user would run it: captures, state files and script errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string errors;
};

class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vg_exe_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult run(const std::string& args) {
        const fs::path err = dir_ / "stderr.txt";
        const std::string cmd = std::string(VG_BINARY) + " --headless --data-dir " +
                                (dir_ / "data").string() + " " + args + " 2>" + err.string();
        const int status = std::system(cmd.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        r.errors = text.str();
        return r;
    }
    fs::path file(const std::string& name) const { return dir_ / name; }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

    fs::path dir_;
};

}  // namespace

TEST_F(Executable, HeadlessFramesWriteCaptureAndState) {
    const RunResult r =
        run("--frames 30 --capture " + file("out.png").string() + " --state " + file("s.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    auto picture = engine::loadPictureFile(file("out.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 1920);
    std::ifstream in(file("s.json"));
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["frame"], 30);
    EXPECT_NEAR(state["msec"].get<double>(), 500, 1e-6);
}

TEST_F(Executable, ScriptRunsAndWritesItsOwnOutputs) {
    write("run.txt", "wait 2\ntap 100 100\nstate " + file("mid.json").string() + "\nwait 1\n");
    const RunResult r = run("--script " + file("run.txt").string() + " --state " + file("end.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::ifstream mid(file("mid.json")), end(file("end.json"));
    EXPECT_EQ(nlohmann::json::parse(mid)["frame"], 4);
    EXPECT_EQ(nlohmann::json::parse(end)["frame"], 5);
}

TEST_F(Executable, ClockOptionFixesTheLocalDateAndTime) {
    // Two minutes of play from two minutes to midnight on New Year's Eve end in the new year.
    const RunResult r = run("--clock 2026-12-31T23:58 --frames 7200 --state " + file("s.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::ifstream in(file("s.json"));
    EXPECT_EQ(nlohmann::json::parse(in)["clock"], "2027-01-01T00:00");
    const RunResult bad = run("--clock 2026-02-30T10:00 --frames 1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.errors.find("--clock"), std::string::npos) << bad.errors;
}

TEST_F(Executable, BadInputExitsTwoAndSaysWhere) {
    write("bad.txt", "wait 2\n# fine\ntouch sideways 1 0 0\n");
    const RunResult bad = run("--script " + file("bad.txt").string());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.errors.find("bad.txt:3:"), std::string::npos) << bad.errors;

    EXPECT_EQ(run("--script " + file("missing.txt").string()).exitCode, 2);
    EXPECT_EQ(run("--frames lots").exitCode, 2);
    EXPECT_EQ(run("--screen 10by20").exitCode, 2);
    EXPECT_EQ(run("--platform windows").exitCode, 2);
}

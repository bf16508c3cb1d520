// The verdigale executable run headless as a user would run it: captures, state files and script errors.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "tests/engine/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// What one finished run leaves behind: the code it exited with, where -1 means no normal exit, and
// everything it wrote to stderr.
struct RunResult {
    int exitCode = -1;
    std::string errors;
};

// Each test works in a temporary folder of its own, named after the process id and the test, so
// test processes running side by side never share files. The game's data folder lies inside it and
// starts out absent; a second run within the same test finds what the first one saved.
class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');  // a parameterised test's "Name/0"
        dir_ = fs::temp_directory_path() / ("vg_exe_" + std::to_string(::getpid()) + "_" + name);
        // A folder left by an earlier process that had the same id would otherwise hand its saves
        // to this test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game to its end through the shell and blocks until then. The shell splits `args` at
    // spaces, so an option and its value are written just as on a command line. Each call
    // overwrites stderr.txt, so `errors` holds the latest run only.
    RunResult run(const std::string& args) {
        const fs::path err = dir_ / "stderr.txt";
        const std::string cmd = std::string(VG_BINARY) + " --headless --data-dir " +
                                (dir_ / "data").string() + " " + args + " 2>" + err.string();
        // The result is a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
        // so it has to be unpacked before it is compared.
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
    // The temporary stream closes at the end of the statement, so the text is flushed before a
    // later run() opens the file.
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
    // No --screen is passed, so this is the picture size of the default screen.
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 1920);
    std::ifstream in(file("s.json"));
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["frame"], 30);
    // 30 frames at 60 a second make 500 ms; the tolerance absorbs floating-point error.
    EXPECT_NEAR(state["msec"].get<double>(), 500, 1e-6);
}

TEST_F(Executable, ScriptRunsAndWritesItsOwnOutputs) {
    // The first wait ends at frame 2 and the tap takes two more, so the state written in
    // mid-script shows frame 4. The last wait makes it 5, which the --state option records once
    // the script is over.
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
    // The form is right but February has no 30th day, so the option must check the calendar and
    // not just the digits.
    const RunResult bad = run("--clock 2026-02-30T10:00 --frames 1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.errors.find("--clock"), std::string::npos) << bad.errors;
}

TEST_F(Executable, BadInputExitsTwoAndSaysWhere) {
    write("bad.txt", "wait 2\n# fine\ntouch sideways 1 0 0\n");
    const RunResult bad = run("--script " + file("bad.txt").string());
    EXPECT_EQ(bad.exitCode, 2);
    // The comment line counts too: the bad touch is the third line of the script, and the message
    // gives file and line as "bad.txt:3:".
    EXPECT_NE(bad.errors.find("bad.txt:3:"), std::string::npos) << bad.errors;

    EXPECT_EQ(run("--script " + file("missing.txt").string()).exitCode, 2);
    EXPECT_EQ(run("--frames lots").exitCode, 2);
    EXPECT_EQ(run("--screen 10by20").exitCode, 2);
    EXPECT_EQ(run("--platform windows").exitCode, 2);
}

namespace {

// A script the harness must refuse before the game starts, and what the refusal names.
struct RefusedScript {
    const char* name;
    std::string path;  // "" for the case's own file, holding `text`
    std::string text;
    // A part of the message expected on stderr, not the whole of it.
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; a failure then shows the case's name instead of its raw bytes.
void PrintTo(const RefusedScript& c, std::ostream* os) {
    *os << c.name;
}

// Executable already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class ExecutableRefuses : public Executable, public ::testing::WithParamInterface<RefusedScript> {};

}  // namespace

TEST_P(ExecutableRefuses, ScriptsThatCannotRunExitTwo) {
    const RefusedScript& c = GetParam();
    std::string path = c.path;
    if (path.empty()) {
        write("script.txt", c.text);
        path = file("script.txt").string();
    } else if (path == "folder") {
        // The path "folder" is a keyword of this test: it is replaced by a real directory made in
        // the test's own folder. Other non-empty paths are passed on unchanged.
        fs::create_directories(file("folder"));
        path = file("folder").string();
    }
    const RunResult r = run("--script " + path);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find(c.reason), std::string::npos) << r.errors;
}

// /dev/zero never reaches an end, so the reader has to give up at a length limit. 100000001 is one
// frame past the 100000000 that the signal test below waits for, while 99999999999 does not fit a
// 32-bit int and is turned down earlier, as a number. The cases get numbered names such as "/0",
// whose slash SetUp replaces.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ExecutableRefuses,
    ::testing::Values(
        RefusedScript{"a folder", "folder", "", "is a folder"},
        RefusedScript{"an endless device", "/dev/zero", "", "is longer than"},
        RefusedScript{"a wait past the frame limit", "", "wait 100000001\n", "wait is limited to"},
        RefusedScript{"a drag past the frame limit", "", "drag 0 0 10 10 100000001\n", "drag is limited to"},
        RefusedScript{"a wait past an int", "", "wait 99999999999\n", "whole number"}));

namespace {

struct StopSignal {
    const char* name;
    int signal;
    int exitCode;
};

void PrintTo(const StopSignal& c, std::ostream* os) {
    *os << c.name;
}

class ExecutableStops : public Executable, public ::testing::WithParamInterface<StopSignal> {};

}  // namespace

// A headless run sent a termination stops before its next frame and writes nothing more. Without the stop
// the run below would take hours; the bounds only guard against a hang (a busy disk can hold the state
// file's flush for a long time), they are no speed goal.
TEST_P(ExecutableStops, OnASignalAtItsNextFrame) {
    const StopSignal& c = GetParam();
    // running.json appears after the first frame and tells the test that the game is up and inside
    // its script; the signal is sent only then.
    write("long.txt", "wait 1\nstate " + file("running.json").string() + "\nwait 100000000\n");
    // The strings are built before the fork and outlive it, so the child only has to pass their
    // pointers to execl.
    const std::string binary = VG_BINARY, data = (dir_ / "data").string(), script = file("long.txt").string(),
                      state = file("end.json").string(), errors = file("stderr.txt").string();
    // Forked by hand because run() would block until the end and give no process id to signal.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // execl returns only when it fails. _exit then ends the child at once, so it cannot go on
    // running the tests as a second copy of this process.
    if (pid == 0) {
        if (FILE* err = std::fopen(errors.c_str(), "w")) ::dup2(::fileno(err), 2);
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--screen", "540x960", "--data-dir",
                data.c_str(), "--script", script.c_str(), "--state", state.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    const auto startBy = std::chrono::steady_clock::now() + std::chrono::seconds(600);
    // Waits until the file exists, ten minutes have passed or the child has ended. The last
    // condition keeps a game that fails at its start from costing the full ten minutes.
    while (!fs::exists(file("running.json")) && std::chrono::steady_clock::now() < startBy &&
           ::waitpid(pid, &status, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(file("running.json"))) << "the run never reached its frames";

    const auto sent = std::chrono::steady_clock::now();
    ::kill(pid, c.signal);
    pid_t ended = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs and its pid once it has ended,
    // which also fills `status`.
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - sent < std::chrono::seconds(120))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A child that ignored the signal is killed and reaped here, before the assertion can leave
    // the test. `ended` stays 0, so the next check still reports it.
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_EQ(ended, pid) << "still running two minutes after the signal";
    // A process killed by the signal's default action has no exit code; a normal exit shows that
    // the game handled the signal and shut itself down.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    EXPECT_FALSE(fs::exists(file("end.json"))) << "a stopped run writes no end state";
}

// The codes follow the shell's convention of 128 plus the signal number: 143 for SIGTERM (15) and
// 130 for SIGINT (2).
INSTANTIATE_TEST_SUITE_P(Signals, ExecutableStops,
                         ::testing::Values(StopSignal{"SIGTERM", SIGTERM, 128 + SIGTERM},
                                           StopSignal{"SIGINT", SIGINT, 128 + SIGINT}));

TEST_F(Executable, StartClearsTemporariesOfDeadWritesOnly) {
    // A pid no process has: a child that has already ended.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The test's own process lives throughout the run, so its id marks files whose writer may
    // still be busy.
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    // Two name patterns carry the writer's pid: a leading dot with ".pid.number.tmp" at the end,
    // and ".tmp" followed directly by "pid-number".
    const std::vector<std::string> stale = {".endsUnlocked.json." + dead + ".0.tmp",
                                            ".cloud-store.json." + dead + ".12.tmp",
                                            "pyramid.png.tmp" + dead + "-0"};
    // The first two match those patterns but name a living process. The others carry no pid in
    // either form, so they must stay even though two of them end in ".tmp".
    const std::vector<std::string> kept = {".endsPossible.json." + alive + ".3.tmp",
                                           "skin.png.tmp" + alive + "-1", "notes.tmp", ".hidden.json.tmp",
                                           "endsUnlocked.json.damaged-1"};
    for (const auto& name : stale) vgtest::writeRaw(data / name, "half a save");
    for (const auto& name : kept) vgtest::writeRaw(data / name, "kept");

    const RunResult r = run("--frames 1");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(data / name)) << name;
    // Comparing the contents shows that the file was neither removed nor rewritten.
    for (const auto& name : kept) EXPECT_EQ(vgtest::readRaw(data / name), "kept") << name;
}

// A frame over the watchdog's limit ends the run with its own code, naming the frame a replay stops before;
// with the limit at 0 every frame is over it, so the first one tells.
TEST_F(Executable, WatchdogEndsAHungRunNamingItsFrame) {
    const RunResult hung = run("--screen 135x240 --frames 3 --watchdog 0 --state " + file("s.json").string());
    EXPECT_EQ(hung.exitCode, 3);
    EXPECT_NE(hung.errors.find("frame 0 ran for"), std::string::npos) << hung.errors;
    EXPECT_FALSE(fs::exists(file("s.json"))) << "a hung run writes no end state";

    // A limit far above what three small frames need shows that the watchdog leaves an ordinary
    // run alone.
    const RunResult fine = run("--screen 135x240 --frames 3 --watchdog 600000");
    EXPECT_EQ(fine.exitCode, 0) << fine.errors;
    EXPECT_EQ(run("--watchdog soon --frames 1").exitCode, 2);
}

// `enter` starts a chapter from the tree as its hand-off would; on the title, or for a name that is no
// chapter, the script stops with its line.
TEST_F(Executable, EnterStartsAChapterFromTheTreeOnly) {
    // Waits out the opening, taps the title away and gives the tree time to stand; `enter` is
    // accepted only from there.
    const std::string passTitle = "wait 250\ntap 192 623\nwait 20\n";
    write("enter.txt", passTitle + "enter tear\nwait 30\n");
    const RunResult r = run("--screen 135x240 --script " + file("enter.txt").string() + " --state " +
                            file("s.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::ifstream in(file("s.json"));
    EXPECT_EQ(nlohmann::json::parse(in)["twig"], "tear");

    // In turn: still on the title, two names that are refused on the tree, and a second `enter`
    // once the first has already left the tree. The last shows that the place counts, not only the
    // name.
    for (const std::string& bad : {std::string("wait 1\nenter tear\n"), passTitle + "enter main\n",
                                   passTitle + "enter nowhere\n", passTitle + "enter tear\nenter milk\n"}) {
        write("bad.txt", bad);
        const RunResult refused = run("--screen 135x240 --script " + file("bad.txt").string());
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_NE(refused.errors.find("cannot enter"), std::string::npos) << refused.errors;
    }
}

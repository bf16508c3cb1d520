// tests/play/run_verdigale.h: runs the verdigale executable headless in a folder of its own, as a player's
// replay would, and reads back what it wrote.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace vgtest {

class VerdigaleRun {
public:
    explicit VerdigaleRun(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("vg_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~VerdigaleRun() { std::filesystem::remove_all(dir_); }
    VerdigaleRun(const VerdigaleRun&) = delete;
    VerdigaleRun& operator=(const VerdigaleRun&) = delete;

    std::filesystem::path file(const std::string& name) const { return dir_ / name; }
    std::filesystem::path data() const { return dir_ / "data"; }

    // Runs a script on a small portrait phone (content 384 units wide); true when it exited with 0.
    bool play(const std::string& script, const std::string& options = "") const {
        const auto scriptFile = file("script-" + std::to_string(runs_++) + ".txt");
        std::ofstream(scriptFile) << script;
        const std::string cmd = std::string(VG_BINARY) + " --headless --screen 540x960 --data-dir " +
                                data().string() + " --script " + scriptFile.string() + " " + options +
                                " 2>>" + file("stderr.txt").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    nlohmann::json json(const std::filesystem::path& path) const {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }

private:
    std::filesystem::path dir_;
    mutable int runs_ = 0;
};

}  // namespace vgtest

// bench/memory_bench.cpp: the game's peak resident memory over whole headless runs of the executable, every
// frame drawn: the main road into the pyramid, and the intro played twice (back to the tree in between).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/play/intro_road.h"

namespace {

namespace fs = std::filesystem;
using namespace vgtest::road;

// A headless `wait N` draws only its last frame; a player's device draws them all, and so must the run that
// measures what drawing keeps in memory.
std::string everyFrameDrawn(const std::string& script) {
    std::istringstream in(script);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind("wait ", 0) == 0) {
            for (int n = std::stoi(line.substr(5)); n > 0; --n) out += "wait 1\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

std::string mainRoad() {
    return intoThePyramid() + turnThePyramid(40) + "wait 30\n";
}

// The whole intro, its last picture held until the menu button goes back to the tree, twice.
std::string introTwice() {
    const std::string once = titleToIntro() + "wait 60\n" + nextSets(11) + "wait 1500\ntap 25 25\nwait 200\n";
    return once + once;
}

// Runs the executable on `script` at the phone's default screen and returns its peak resident set in KiB, or
// -1 when it did not exit cleanly.
long peakResidentKiB(const std::string& script) {
    std::string pattern = (fs::temp_directory_path() / "vg-bench-memory-XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    std::ofstream(dir / "script.txt") << everyFrameDrawn(script);
    const std::string data = (dir / "data").string(), temp = (dir / "tmp").string(),
                      scriptFile = (dir / "script.txt").string();
    long peak = -1;
    if (const pid_t child = ::fork(); child == 0) {
        std::freopen("/dev/null", "w", stderr);
        ::execl(VG_BINARY, VG_BINARY, "--headless", "--data-dir", data.c_str(), "--temp-dir", temp.c_str(),
                "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    } else if (child > 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            peak = usage.ru_maxrss;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return peak;
}

void BM_PeakResident(benchmark::State& state, std::string (*route)()) {
    const std::string script = route();
    long peak = -1;
    for (auto _ : state) peak = peakResidentKiB(script);
    if (peak < 0) state.SkipWithError("the run failed");
    state.counters["peak_rss_kb"] = static_cast<double>(peak);
}

BENCHMARK_CAPTURE(BM_PeakResident, main_road, mainRoad)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakResident, intro_twice, introTwice)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

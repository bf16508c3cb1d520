// bench/scene_bench.cpp: the cost of a frame in each scene of the game, driven by the game's own code on the
// offscreen runtime: the median and p99 of a frame's logic and of its drawing (finished on the GPU side), and
// the heaviest frame of the way into the scene. The drawing's process CPU time (the rasteriser's threads
// included) is given beside its wall time, since a loaded machine stretches the wall time alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_play.h"
#include "bench/process_cpu.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/audio/audio.h"
#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "engine/render/gl.h"
#include "game/config/config.h"
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/tree/tree_data.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int measuredFrames = 300;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(
        v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - (p > 0 ? 1 : 0));
    return v[i];
}

// A phone of the given screen, as the executable's options describe one.
engine::DeviceOptions phone(int width, int height) {
    engine::DeviceOptions d;
    d.locale = "en_GB";
    d.headless = true;
    d.screenWidth = width;
    d.screenHeight = height;
    return d;
}

// Writes what the game reads at start-up before it starts, so a scene can begin with every ending found.
void unlockEveryEnding(const fs::path& documents) {
    std::ofstream out(documents / "endsUnlocked.json");
    out << "[";
    for (size_t i = 0; i < vg::tree_data::blueteData.size(); ++i)
        out << (i ? "," : "") << "\"" << vg::tree_data::blueteData[i].name << "\"";
    out << "]";
}

fs::path freshFolder(bool everyEnding) {
    static int count = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("vg-scene-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    fs::remove_all(dir);
    fs::create_directories(dir / "documents");
    if (everyEnding) unlockEveryEnding(dir / "documents");
    return dir;
}

engine::RuntimeOptions runtimeOptions(const engine::DeviceOptions& device, const fs::path& dir) {
    engine::RuntimeOptions o;
    o.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    o.paths = engine::Paths::inFolder(VG_SOURCE_ASSETS, dir / "documents", dir / "tmp");
    return o;
}

// One game from start-up, its frames timed one by one.
struct ScenePlay {
    ScenePlay(int width, int height, bool everyEnding)
        : dir(freshFolder(everyEnding)),
          device(phone(width, height)),
          runtime(runtimeOptions(device, dir)),
          audio(runtime, std::make_unique<engine::RecordingDevice>()),
          services(vgbench::withDataDir(device, dir), runtime, audio),
          game(runtime, audio, services),
          runner(runtime, engine::scriptHooks(services), report) {
        game.start();
        game.addState(report);
    }
    ~ScenePlay() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    bool play(const std::string& script) { return vgbench::playScript(runner, script); }

    struct FrameCost {
        double logic, draw, drawCpu;
    };

    // One frame, its logic and its drawing timed apart; the drawing is finished before the clock stops.
    FrameCost frame() {
        const auto t0 = Clock::now();
        runtime.stepFrame();
        const double logic = msSince(t0);
        const double cpu0 = vgbench::processCpuMs();
        const auto t1 = Clock::now();
        runtime.drawFrame();
        glFinish();
        return {logic, msSince(t1), vgbench::processCpuMs() - cpu0};
    }

    // Runs frames until `done` holds (at most `limit`), and gives the heaviest whole frame among them.
    double heaviestUntil(const std::function<bool()>& done, int limit) {
        double heaviest = 0;
        for (int i = 0; i < limit && !done(); ++i) {
            const FrameCost f = frame();
            heaviest = std::max(heaviest, f.logic + f.draw);
        }
        return heaviest;
    }

    fs::path dir;
    engine::DeviceOptions device;
    engine::Runtime runtime;
    engine::Audio audio;
    engine::DeviceServices services;
    vg::Game game;
    engine::StateReport report;
    engine::ScriptRunner runner;
};

const char* passTheTitle =
    "wait 250\n"
    "tap 192 340\n"  // the title
    "wait 90\n";

const char* startTheIntro =
    "wait 250\n"
    "tap 192 241\n"  // the title turns into START
    "wait 120\n"
    "tap 192 637\n"  // START
    "wait 120\n";

struct Scene {
    const char* name;
    bool everyEnding;
    // Brings the game into the scene; returns the heaviest frame of the way in (0 when not timed), or a
    // negative number when the scene could not be reached.
    std::function<double(ScenePlay&)> enter;
};

double enterChapter(ScenePlay& p, const std::string& chapter) {
    if (!p.play(passTheTitle)) return -1;
    p.game.switchScene(chapter);
    const double heaviest =
        p.heaviestUntil([&] { return p.game.twig == chapter && !p.game.blinkBg->isVisible; }, 240);
    return p.game.twig == chapter ? heaviest : -1;
}

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> list = {
        {"title", false, [](ScenePlay& p) { return p.play("wait 250\n") ? 0.0 : -1.0; }},
        {"intro_set1", false, [](ScenePlay& p) { return p.play(startTheIntro) ? 0.0 : -1.0; }},
        {"intro_set5", false,
         [](ScenePlay& p) {
             if (!p.play(startTheIntro)) return -1.0;
             for (int set = 0; set < 4; ++set)
                 if (!p.play("tap 192 677\nwait 30\n")) return -1.0;
             return 0.0;
         }},
        {"tree_every_ending", true, [](ScenePlay& p) { return p.play(passTheTitle) ? 0.0 : -1.0; }},
        {"pyramid", false, [](ScenePlay& p) { return enterChapter(p, "pyramid"); }},
        {"skin", false, [](ScenePlay& p) { return enterChapter(p, "skin"); }},
        {"flipbook", false, [](ScenePlay& p) { return enterChapter(p, "flipbook"); }},
        {"milk", false, [](ScenePlay& p) { return enterChapter(p, "milk"); }},
        {"tear", false, [](ScenePlay& p) { return enterChapter(p, "tear"); }},
        {"art", false, [](ScenePlay& p) { return enterChapter(p, "art"); }},
        {"calendar", false, [](ScenePlay& p) { return enterChapter(p, "calendar"); }},
        {"food", false, [](ScenePlay& p) { return enterChapter(p, "food"); }},
        {"chat", false, [](ScenePlay& p) { return enterChapter(p, "chat"); }},
        {"end_screen", false,
         [](ScenePlay& p) {
             if (!p.play(passTheTitle)) return -1.0;
             p.game.endScreen("tear", 192, 341);
             return p.heaviestUntil([] { return false; }, 60);
         }},
        // The close of the game, from the intro's tree set with every ending found: the red cover and the
        // boom over the first set.
        {"final", true,
         [](ScenePlay& p) {
             if (!p.play(startTheIntro)) return -1.0;
             p.game.intro().startFinal();
             if (!p.game.finalMode) return -1.0;
             return p.heaviestUntil([] { return false; }, 120);
         }},
    };
    return list;
}

void BM_Scene(benchmark::State& state) {
    const Scene& scene = scenes()[static_cast<size_t>(state.range(0))];
    const int width = static_cast<int>(state.range(1)), height = width * 16 / 9;
    state.SetLabel(std::string(scene.name) + " " + std::to_string(width) + "x" + std::to_string(height));
    for (auto _ : state) {
        ScenePlay play(width, height, scene.everyEnding);
        const double entering = scene.enter(play);
        if (entering < 0) {
            state.SkipWithError("the scene could not be reached");
            return;
        }
        for (int i = 0; i < 30; ++i) play.frame();  // settled: first uploads done
        std::vector<double> logic, draw, drawCpu, whole;
        for (int i = 0; i < measuredFrames; ++i) {
            const ScenePlay::FrameCost f = play.frame();
            logic.push_back(f.logic);
            draw.push_back(f.draw);
            drawCpu.push_back(f.drawCpu);
            whole.push_back(f.logic + f.draw);
        }
        state.counters["logic_med"] = percentile(logic, 0.5);
        state.counters["logic_p99"] = percentile(logic, 0.99);
        state.counters["draw_med"] = percentile(draw, 0.5);
        state.counters["draw_p99"] = percentile(draw, 0.99);
        state.counters["frame_med"] = percentile(whole, 0.5);
        state.counters["frame_p99"] = percentile(whole, 0.99);
        state.counters["draw_cpu_med"] = percentile(drawCpu, 0.5);
        state.counters["draw_cpu_p99"] = percentile(drawCpu, 0.99);
        state.counters["enter_max"] = entering;
    }
}

void sceneArgs(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(scenes().size()); ++i)
        for (int width : {1080, 540}) b->Args({i, width});
}
BENCHMARK(BM_Scene)->Apply(sceneArgs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

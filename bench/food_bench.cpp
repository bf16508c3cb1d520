// bench/food_bench.cpp: the food chapter's heaviest frames, game work only (no drawing), on one core: the
// popcorn field of 594 bodies popped by a stroke, the champagne with its 3000 drops, and the whole milkshake
// poured. Goal: 4 ms a frame at the 99th percentile.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_play.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/audio/audio.h"
#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"
#include "game/scenes/food/food.h"

#include "tests/play/script_point.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using vgtest::at;

engine::DeviceOptions phone() {
    engine::DeviceOptions d;
    d.headless = true;
    d.screenWidth = 540;
    d.screenHeight = 960;
    return d;
}

struct FoodPlay {
    FoodPlay()
        : dir(fs::temp_directory_path() / ("vg-food-bench-" + std::to_string(::getpid()))),
          runtime(options(dir)),
          audio(runtime, std::make_unique<engine::RecordingDevice>()),
          services(vgbench::withDataDir(phone(), dir), runtime, audio),
          game(runtime, audio, services),
          runner(runtime, engine::scriptHooks(services), report) {
        game.start();
        play("wait 250\ntap 192 340\nwait 90\n");
        game.switchScene("food");
        play("wait 30\n");
    }
    ~FoodPlay() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static engine::RuntimeOptions options(const fs::path& dir) {
        fs::remove_all(dir);
        fs::create_directories(dir / "documents");
        engine::RuntimeOptions o;
        o.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(phone())));
        o.paths = engine::Paths::inFolder(VG_SOURCE_ASSETS, dir / "documents", dir / "tmp");
        o.render = false;
        return o;
    }
    bool play(const std::string& script) { return vgbench::playScript(runner, script); }
    vg::scenes::Food& food() { return *dynamic_cast<vg::scenes::Food*>(game.chapters().module("food")); }
    engine::Point asterisk() {
        const auto& a = food().asterisk();
        return food().popcornGroup()->localToContent({a.image->x, a.image->y});
    }
    void intoPudding() {
        const engine::Point s = asterisk();
        play("tap " + at(s.x, s.y) + "\nwait 2\ntap " + at(s.x, s.y) + "\nwait 70\n");
    }
    void intoWine() {
        intoPudding();
        const auto& top = food().pudPoints()[160];
        std::string s = "touch began 1 " + at(top.origX, top.origY) + "\n";
        for (int dy = 5; dy <= 90; dy += 5) s += "touch moved 1 " + at(top.origX, top.origY + dy) + "\n";
        const std::string circle = at(game._w, game._h + 116);
        play(s + "wait 10\ntouch began 2 " + circle + "\nwait 1\ntouch ended 2 " + circle +
             "\ntouch ended 1 " + at(top.origX, top.origY + 90) + "\nwait 70\n");
    }
    void intoShake() {
        intoWine();
        const double y = food().wineButton()->y;
        std::string s = "touch began 1 " + at(game._w + 58, y) + "\n";
        for (int k = 1; k <= 27; ++k) s += "touch moved 1 " + at(game._w + 58 - 6 * k, y) + "\n";
        play(s + "touch ended 1 " + at(game._w - 104, y) + "\nwait 2\n");
        play("tap " + at(food().wineButton()->x, y) + "\nwait 80\n");
    }
    // Game work of `n` frames, each after the events `each` gives it.
    std::vector<double> frames(int n, const std::function<std::string(int)>& each = {}) {
        std::vector<double> ms;
        for (int i = 0; i < n; ++i) {
            if (each) play(each(i));
            const auto t0 = Clock::now();
            runtime.stepFrame();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        return ms;
    }

    fs::path dir;
    engine::Runtime runtime;
    engine::Audio audio;
    engine::DeviceServices services;
    vg::Game game;
    engine::StateReport report;
    engine::ScriptRunner runner;
};

void report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["frame_med"] = ms[ms.size() / 2];
    state.counters["frame_p99"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["frame_max"] = ms.back();
}

// A finger sweeping the field row by row pops every kernel it crosses among the 594 bodies.
void BM_FoodPopcorn(benchmark::State& state) {
    for (auto _ : state) {
        FoodPlay p;
        p.play("touch began 1 5 5\n");
        report(state, p.frames(300, [&](int i) {
            const double x = 5 + (i % 30) * 12.5, y = 5 + (i / 30) * 68;
            return "touch moved 1 " + at(x, y) + "\n";
        }));
    }
}
BENCHMARK(BM_FoodPopcorn)->Unit(benchmark::kMillisecond)->Iterations(1);

// Upside down the bottle pours 13 drops a frame until 3000 are out; the frames timed are those with the
// most drops, just before the fall into the error chapter.
void BM_FoodWine(benchmark::State& state) {
    for (auto _ : state) {
        FoodPlay p;
        p.intoWine();
        std::string jolts;
        for (int k = 0; k < 30; ++k) jolts += "accel 0 1 0\naccel 0 -1 0\n";
        p.play(jolts + "accel 0 1 0\n");
        while (p.game.twig == "food" && p.food().particles() < 2990) p.play("wait 1\n");
        p.play("accel 0 -1 0\n");
        report(state, p.frames(120));
    }
}
BENCHMARK(BM_FoodWine)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole milkshake under a held finger: chocolate to 3000, then cream to 3500, with everything poured
// still moving.
void BM_FoodMilkshake(benchmark::State& state) {
    for (auto _ : state) {
        FoodPlay p;
        p.intoShake();
        p.play("touch began 1 192 300\n");
        std::vector<double> ms = p.frames(280);
        p.play("touch ended 1 192 300\nwait 2\ntouch began 1 192 300\n");
        const std::vector<double> cream = p.frames(320);
        ms.insert(ms.end(), cream.begin(), cream.end());
        report(state, std::move(ms));
    }
}
BENCHMARK(BM_FoodMilkshake)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// bench/startup_bench.cpp: the cost of a whole start-up, from a fresh runtime to the first frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/config/config.h"
#include "game/main/game.h"

namespace {

void BM_StartUp(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "vg-bench-startup";
    engine::RuntimeOptions options;
    options.view = vg::config::viewConfig({});
    options.paths = engine::Paths::inFolder({}, data);
    options.render = false;
    for (auto _ : state) {
        engine::Runtime runtime(options);
        vg::Game game(runtime, {});
        game.start();
        runtime.runFrames(1);
        benchmark::DoNotOptimize(game.speakerType);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace

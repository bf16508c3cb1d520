// bench/tree_bench.cpp: the cost of rebuilding the whole tree, every ending found, as on each return from
// a chapter.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "game/config/config.h"
#include "game/data/endings_data.h"
#include "game/main/shell/game.h"

namespace {

// Starts one headless game outside the timed loop, marks the endings as found, then times
// makeTree() plus a single frame. The passes share that game, so each rebuild starts from the tree
// the last one left.
void BM_FullTreeRebuild(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "vg-bench-tree";
    engine::DeviceOptions device;
    device.headless = true;
    engine::RuntimeOptions options;
    options.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    options.paths = engine::Paths::inFolder({}, data);
    options.render = false;
    engine::Runtime runtime(options);
    engine::Audio audio(runtime, std::make_unique<engine::RecordingDevice>());
    engine::DeviceServices services(device, runtime, audio);
    vg::Game game(runtime, audio, services);
    game.start();
    // Set after start() and before the first makeTree(), so the timed rebuilds see the full list.
    // assign() replaces whatever start-up put there.
    game.js.endsUnlocked.assign(vg::data::endingNames.begin(), vg::data::endingNames.end());
    game.js.finalEndUnlocked = true;
    for (auto _ : state) {
        game.makeTree();
        runtime.runFrames(1);
        // Reading the body count keeps a result of the rebuild in use.
        benchmark::DoNotOptimize(game.physics.bodyCount());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_FullTreeRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

// bench/poem_bench.cpp: one frame of the poem's turning house on a tablet, 25 columns of about 900 cells: the
// word pass every 10th frame, the catch-up, the projection, the house drawn into the cells and their flicker.
// Goal: 2 ms of game work a frame (nothing drawn).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"
#include "game/scenes/poem/poem.h"

namespace {

void BM_PoemRotateFrame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "vg-bench-poem";
    engine::DeviceOptions device;
    device.headless = true;
    device.model = "iPad";
    device.screenWidth = 1536;
    device.screenHeight = 2048;
    engine::RuntimeOptions options;
    options.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    options.paths = engine::Paths::inFolder(VG_SOURCE_ASSETS, data / "documents", data / "tmp");
    engine::Runtime runtime(options);
    engine::Audio audio(runtime, std::make_unique<engine::RecordingDevice>());
    engine::DeviceServices services(device, runtime, audio);
    vg::Game game(runtime, audio, services);
    game.start();
    runtime.runFrames(2);
    game.titleMode = false;
    game.switchScene("poem");
    for (int i = 0; i < 60 && game.twig != "poem"; ++i) runtime.runFrames(1);
    auto* poem = dynamic_cast<vg::scenes::Poem*>(game.chapters().module("poem"));
    game.gamePhase = "rotate";
    runtime.runFrames(30);
    state.counters["cells"] = static_cast<double>(poem->grid().cells.size());
    const double timeBefore = game.time;
    for (auto _ : state) runtime.stepFrame();
    // The frames ran in "rotate", the clock moving on, so the word pass took its turn every 10th.
    if (game.gamePhase != "rotate" || game.time == timeBefore) state.SkipWithError("the house never turned");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_PoemRotateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

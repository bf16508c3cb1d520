// bench/startup_bench.cpp: the cost of a whole start-up, from a fresh runtime to the first frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"

namespace {

// Builds and tears down a whole headless game on every timed pass, so construction, start(), one
// frame and the destructors all count. The options are made once outside the loop, with rendering
// off.
void BM_StartUp(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "vg-bench-startup";
    engine::DeviceOptions device;
    device.headless = true;
    device.deviceName = "Mira's iPhone";
    engine::RuntimeOptions options;
    options.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    options.paths = engine::Paths::inFolder({}, data);
    options.render = false;
    // The later objects are built on the runtime, so it comes first and is destroyed last. The
    // data folder outlives a pass: what one pass saves there, the next one finds.
    for (auto _ : state) {
        engine::Runtime runtime(options);
        engine::Audio audio(runtime, std::make_unique<engine::RecordingDevice>());
        engine::DeviceServices services(device, runtime, audio);
        vg::Game game(runtime, audio, services);
        game.start();
        runtime.runFrames(1);
        benchmark::DoNotOptimize(game.speakerType);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace

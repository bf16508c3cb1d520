// bench/calendar_bench.cpp: one calendar page composed, captured and written as PNG at 1080x1920, as every
// rip does for the page after next; page 13 also writes the airport's digits. Goals: 50 ms, page 13 80 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"
#include "game/scenes/calendar/calendar.h"

namespace {

void BM_CalendarRenderPage(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "vg-bench-calendar";
    engine::DeviceOptions device;
    device.headless = true;
    device.clock = engine::parseDateTime("2024-05-01T08:00");
    engine::RuntimeOptions options;
    options.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    options.view.pixelWidth = 1080;
    options.view.pixelHeight = 1920;
    options.paths = engine::Paths::inFolder(VG_SOURCE_ASSETS, data / "documents", data / "tmp");
    options.render = true;
    engine::Runtime runtime(options);
    engine::Audio audio(runtime, std::make_unique<engine::RecordingDevice>());
    engine::DeviceServices services(device, runtime, audio);
    vg::Game game(runtime, audio, services);
    game.start();
    auto* calendar = dynamic_cast<vg::scenes::Calendar*>(game.chapters().module("calendar"));
    const int page = static_cast<int>(state.range(0));
    calendar->pages().renderPage(page);  // pictures and fonts loaded before timing
    for (auto _ : state) benchmark::DoNotOptimize(calendar->pages().renderPage(page).files.size());
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_CalendarRenderPage)->Arg(0)->Arg(13)->Arg(17)->Unit(benchmark::kMillisecond);

}  // namespace

// bench/tablet_game.h: a whole game on a headless runtime with the largest tablet's content, for benchmarks
// of the chapters that lay out most on a tablet. Its folder goes with it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"

namespace vgbench {

// Puts a game together on a tablet-sized device and ties a temporary folder to its lifetime. The
// device description gives the view and the runtime options, and the runtime then carries audio,
// services and game. The caller still has to call start() on the game and run the frames.
inline engine::DeviceOptions largestTablet() {
    engine::DeviceOptions device;
    device.headless = true;
    device.model = "iPad";
    device.screenWidth = 1536;
    device.screenHeight = 2048;
    return device;
}

inline engine::RuntimeOptions tabletRuntime(const engine::DeviceOptions& device,
                                            const std::filesystem::path& data, bool render) {
    engine::RuntimeOptions options;
    options.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    options.paths = engine::Paths::inFolder(VG_SOURCE_ASSETS, data / "documents", data / "tmp");
    options.render = render;
    return options;
}

struct TabletGame {
    // The name picks the folder, so "poem" gives vg-bench-poem. Two live objects with one name
    // would share it, and the first to go would delete it for both.
    TabletGame(const std::string& name, bool render)
        : data(std::filesystem::temp_directory_path() / ("vg-bench-" + name)),
          device(largestTablet()),
          runtime(tabletRuntime(device, data, render)),
          audio(runtime, std::make_unique<engine::RecordingDevice>()),
          services(device, runtime, audio),
          game(runtime, audio, services) {}
    ~TabletGame() { std::filesystem::remove_all(data); }
    // A copy would remove the same folder a second time.
    TabletGame(const TabletGame&) = delete;
    TabletGame& operator=(const TabletGame&) = delete;

    // Members are initialised in this order, whatever the constructor's list says, and each needs
    // the ones above it. Destruction runs backwards, so the game goes before its runtime.
    std::filesystem::path data;
    engine::DeviceOptions device;
    engine::Runtime runtime;
    engine::Audio audio;
    engine::DeviceServices services;
    vg::Game game;
};

}  // namespace vgbench

// tests/game/test_game.h: a game built on a logic-only runtime in a data folder of its own, with recording
// haptics and a settable hardware volume.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "game/config/config.h"
#include "game/main/game.h"
#include "tests/engine/temp_folder.h"

namespace vgtest {

namespace fs = std::filesystem;

// Names of the files under a folder, sorted.
std::vector<std::string> filesIn(const fs::path& folder);

struct RecordingHaptics final : vg::Haptics {
    void pulse(vg::Pulse kind) override { pulses.push_back(kind); }
    std::vector<vg::Pulse> pulses;
};

struct FakeVolume final : vg::HardwareVolume {
    double level() const override { return value; }
    void hideSystemOverlay() override { overlayHidden = true; }
    double value = 0.5;
    bool overlayHidden = false;
};

// A test name from a case's description: its letters and digits, words joined in camel case.
std::string caseName(const char* what);
template <class Case>
std::string nameOf(const testing::TestParamInfo<Case>& info) {
    return caseName(info.param.what);
}

// A phone as the executable's options describe it.
vg::DeviceInfo iPhone();
vg::DeviceInfo androidPhone();

struct TestGame {
    // The game is made but not started; `data` is the documents folder (a fresh one when empty).
    explicit TestGame(vg::DeviceInfo device = iPhone(), int pixelWidth = 1080, int pixelHeight = 1920,
                      const fs::path& data = {});
    TempFolder dir;
    fs::path documents;
    engine::Runtime runtime;
    RecordingHaptics haptics;
    FakeVolume volume;
    vg::Game game;
};

}  // namespace vgtest

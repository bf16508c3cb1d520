// tests/game/test_game.h: a game built on a logic-only runtime with recording audio and headless device
// services, in a data folder of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/audio/audio.h"
#include "engine/device/services.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"
#include "tests/engine/temp_folder.h"

namespace vgtest {

namespace fs = std::filesystem;

// Names of the files under a folder, sorted.
std::vector<std::string> filesIn(const fs::path& folder);

// The pulses a device felt, as "light", "medium", "heavy" or, from an Android vibrator, "vibrate 10".
std::vector<std::string> felt(const engine::Haptics& haptics);

// A test name from a case's description: its letters and digits, words joined in camel case.
std::string caseName(const char* what);
template <class Case>
std::string nameOf(const testing::TestParamInfo<Case>& info) {
    return caseName(info.param.what);
}

// Phones as the executable's options describe them.
engine::DeviceOptions iPhone();
engine::DeviceOptions androidPhone();

// A game on a logic-only runtime with recording audio and headless device services, its documents in a
// fresh folder; made but not started. Resources come from the source tree unless a folder is given; `render`
// draws offscreen, for runs whose pictures are checked.
struct TestGame {
    explicit TestGame(const engine::DeviceOptions& device = iPhone(), const fs::path& resources = {},
                      bool render = false);
    TempFolder dir;
    fs::path documents;
    engine::Runtime runtime;
    engine::Audio audio;
    engine::DeviceServices device;
    vg::Game game;
};

}  // namespace vgtest

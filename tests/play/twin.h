// tests/play/twin.h: the game of a headless verdigale run, built in this process as the executable builds it
// and played by the same script lines, frame for frame; a play-through reads in it what the screen shows
// before it chooses its next touch, and hands the lines it chose to the executable.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/audio/audio.h"
#include "engine/device/services.h"
#include "game/main/shell/game.h"

namespace vgtest {

class Twin {
public:
    // `data` and `temp` are the twin's own folders; `device` as the executable's command line gives it.
    Twin(const std::filesystem::path& data, const std::filesystem::path& temp, engine::DeviceOptions device);

    // Runs script lines and keeps them; the test fails on a line that cannot act.
    void play(const std::string& lines);
    // Every line played since the start, for the executable.
    const std::string& script() const { return script_; }

    template <class Chapter>
    Chapter& chapter(const std::string& twig) {
        return *dynamic_cast<Chapter*>(game.chapters().module(twig));
    }

    engine::Runtime runtime;
    engine::Audio audio;
    engine::DeviceServices device;
    vg::Game game;
    engine::StateReport report;

private:
    engine::ScriptRunner runner_;
    std::string script_;
};

}  // namespace vgtest

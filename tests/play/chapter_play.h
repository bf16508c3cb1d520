// tests/play/chapter_play.h: a whole game on an offscreen runtime that plays one chapter from a script, with
// a small stand-in for the shell's touch and sensor routing and its frame clock.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/audio/audio.h"
#include "engine/device/services.h"
#include "game/main/game.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/test_game.h"

namespace vgtest {

// Until the shell's own touch router and frame loop land on this branch, this does their part for the
// running chapter: it registers fingers and their force, keeps the touch state, advances `time`, and hands
// touches, sensors and frames to the chapter the routing table names. It goes when they land, or the
// chapter would get every event twice.
class StandInRouting {
public:
    explicit StandInRouting(vg::Game& game);
    ~StandInRouting();

private:
    void onEvent(const engine::Event& event);
    void onTouch(const engine::TouchEvent& event, vg::SceneModule* chapter);

    vg::Game& game_;
    engine::Runtime::ListenerId events_, frames_;
};

struct ChapterPlay {
    explicit ChapterPlay(const engine::DeviceOptions& device = iPhone());

    // Runs script lines (the executable's --script format); the test fails on a line that cannot act.
    void play(const std::string& script);
    // Enters a chapter as the intro or the previous chapter would.
    void enter(const std::string& chapter);
    // Saves what the screen shows now, into VG_PLAY_CAPTURES when it is set, else beside the documents.
    std::filesystem::path capture(const std::string& name);
    template <class Chapter>
    Chapter& chapter(const std::string& twig) {
        return *dynamic_cast<Chapter*>(game.chapters().module(twig));
    }

    TempFolder dir;
    std::filesystem::path documents;
    engine::Runtime runtime;
    engine::Audio audio;
    engine::DeviceServices device;
    vg::Game game;
    std::unique_ptr<StandInRouting> routing;
    engine::StateReport report;
    engine::ScriptRunner runner;  // one for the whole play, so a touch begun in one script ends in the next
};

// Script lines that turn the phone about its upright axis by `degrees`, over ten gyroscope readings.
std::string turnAboutY(double degrees);

}  // namespace vgtest

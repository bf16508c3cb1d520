// tests/play/chapter_play.h: a whole game on an offscreen runtime that plays one chapter from a script, its
// touches, sensors and frames going through the game's own touch router and frame loop.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/audio/audio.h"
#include "engine/device/services.h"
#include "game/main/shell/game.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/test_game.h"

namespace vgtest {

struct ChapterPlay {
    // `beforeStart` may lay files into the documents folder for the game to load.
    explicit ChapterPlay(const engine::DeviceOptions& device = iPhone(),
                         const std::function<void(const std::filesystem::path& documents)>& beforeStart = {});

    // Runs script lines (the executable's --script format); the test fails on a line that cannot act.
    void play(const std::string& script);
    // Enters a chapter as the intro or the previous chapter would.
    void enter(const std::string& chapter);
    // Into the calendar as a player goes, its bud open: START, on to the window's set, a stroke over its
    // three spots. The phone's layout only: a tablet's intro pictures lie elsewhere.
    void introIntoCalendar();
    // Pulls `pages` calendar pages down by their lower edge until each tears and falls away.
    void tearCalendarPages(int pages);
    // Expects the chapter ended on the end screen with `ending` unlocked, its window opening at `at`; within
    // the first 700 ms, before the window glides to the centre.
    void expectEnded(const std::string& ending, engine::Point at);
    // Saves what the screen shows now, into VG_PLAY_CAPTURES when it is set, else beside the documents.
    std::filesystem::path capture(const std::string& name);
    template <class Chapter>
    Chapter& chapter(const std::string& twig) {
        return *dynamic_cast<Chapter*>(game.chapters().module(twig));
    }

    // Waits out the maker's logo and taps the title away, as every player has done before any chapter.
    void passTitle();

    TempFolder dir;
    std::filesystem::path documents;
    engine::Runtime runtime;
    engine::Audio audio;
    engine::DeviceServices device;
    vg::Game game;
    engine::StateReport report;
    engine::ScriptRunner runner;  // one for the whole play, so a touch begun in one script ends in the next
};

// Script lines that turn the phone about its upright axis by `degrees`, over ten gyroscope readings.
std::string turnAboutY(double degrees);

}  // namespace vgtest

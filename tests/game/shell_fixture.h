// tests/game/shell_fixture.h: a started game standing in the intro with the clocks running, and a way to run
// it until something happens.
#pragma once

#include <functional>
#include <stdexcept>

#include "tests/game/recording_chapter.h"
#include "tests/game/test_game.h"

namespace vgtest {

struct InIntro {
    explicit InIntro(const engine::DeviceOptions& device = iPhone(), const fs::path& resources = {})
        : t(device, resources) {
        t.game.start();
        t.game.titleMode = false;
        t.game.twig = "main";
        t.game.gamePhase = "set3";
        // The intro's start shows the menu button that the start-up's tree build hid.
        t.game.menuBtn.sprite->isVisible = true;
        t.runtime.runFrames(40);
    }
    // The intro's music as its start leaves it: every stem silent but the first.
    void introMusic() {
        for (int ch = 1; ch <= 20; ++ch) t.audio.setVolume(ch, ch == 1 ? 1 : 0);
    }
    // Runs frame by frame until `done` holds, at most `ms`; the clock at that frame.
    double runUntil(const std::function<bool()>& done, double ms = 5000) {
        const double end = t.runtime.msec() + ms;
        while (!done()) {
            if (t.runtime.msec() > end) throw std::runtime_error("waited in vain");
            t.runtime.runFrames(1);
        }
        return t.runtime.msec();
    }
    void runFor(double ms) { t.runtime.advanceMs(ms); }

    TestGame t;
    vg::Game& game = t.game;
};

}  // namespace vgtest

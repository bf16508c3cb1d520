// tests/game/poem_player.h: the poem chapter entered through the game's own blink on a phone of a chosen
// size, with touches sent through the touch router.
#pragma once

#include <string>

#include "game/scenes/poem/poem.h"
#include "game/scenes/poem/poem_data.h"
#include "tests/game/finger.h"
#include "tests/game/test_game.h"

namespace vgtest {

// A phone whose content is 384 units wide and `height` high (832 for a 1080 x 2340 screen).
engine::DeviceOptions poemPhone(int screenHeight = 2340, const std::string& environment = "device");

struct PoemPlayer {
    explicit PoemPlayer(const engine::DeviceOptions& device = poemPhone());

    vg::scenes::Poem& poem() { return *poem_; }
    vg::Game& game() { return t.game; }
    void frames(int n) { t.runtime.runFrames(n); }
    // Sets the phase as a touch end would and runs the frame whose entry steps follow.
    void enterPhase(const char* phase);

    void down(double x, double y) { finger.down(x, y); }
    void move(double x, double y) { finger.move(x, y); }
    void up() { finger.up(); }
    void key(const std::string& name);

    TestGame t;
    Finger finger{t.runtime};

private:
    vg::scenes::Poem* poem_ = nullptr;
};

}  // namespace vgtest

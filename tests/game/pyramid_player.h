// tests/game/pyramid_player.h: a player's hand on the pyramid chapter: it enters the chapter through the
// shell's blink and touches the screen, so the game's own frame loop and touch router hand everything on.
#pragma once

#include "game/scenes/pyramid/pyramid.h"
#include "tests/game/finger.h"
#include "tests/game/test_game.h"

namespace vgtest {

class PyramidPlayer {
public:
    explicit PyramidPlayer(TestGame& t) : t_(t), finger_(t.runtime) {}

    // Enters the chapter with a hand-off from the intro and waits until the blink has handed over; the game
    // must have started.
    void enter(vg::StaffelStub stub = 100.0);
    void frames(int n) { t_.runtime.runFrames(n); }
    void ms(double ms) { t_.runtime.advanceMs(ms); }

    // The primary finger; each event reaches the game at the start of the one frame it runs.
    void down(double x, double y) { finger_.down(x, y); }
    void move(double x, double y) { finger_.move(x, y); }
    void up() { finger_.up(); }
    void tap(double x, double y) {
        down(x, y);
        up();
    }

    // Drags sideways until the target yaw is `yaw`, holds the finger until the world stands still there,
    // and lets go when `release` is true.
    void turnTo(double yaw, bool release = true);

    const vg::scenes::Pyramid& chapter() const { return *pyramid_; }
    vg::scenes::Pyramid& chapter() { return *pyramid_; }
    double yaw() const { return pyramid_->camera().yaw; }

private:
    TestGame& t_;
    Finger finger_;
    vg::scenes::Pyramid* pyramid_ = nullptr;
};

}  // namespace vgtest

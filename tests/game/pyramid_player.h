// tests/game/pyramid_player.h: a player's hand on the pyramid chapter: it enters the chapter, runs its frames
// and sends it the primary touch the way the game's frame loop and touch router hand them on.
#pragma once

#include <string>

#include "game/scenes/pyramid.h"
#include "tests/game/test_game.h"

namespace vgtest {

class PyramidPlayer {
public:
    explicit PyramidPlayer(TestGame& t);
    ~PyramidPlayer();

    // Enters the chapter with a hand-off from the intro; the game must have started.
    void enter(vg::StaffelStub stub = 100.0);
    void frames(int n);
    void ms(double ms) { t_.runtime.advanceMs(ms); }

    // The primary touch, with the shared touch state kept as the router keeps it.
    void down(double x, double y);
    void move(double x, double y);
    void up();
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
    void send(engine::TouchPhase phase, double x, double y);

    TestGame& t_;
    vg::scenes::Pyramid* pyramid_ = nullptr;
    engine::Runtime::ListenerId frameLoop_;
    double x0_ = 0, y0_ = 0, x_ = 0, y_ = 0;
};

}  // namespace vgtest

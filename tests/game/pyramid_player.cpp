// tests/game/pyramid_player.cpp: driving the pyramid chapter as the frame loop and the touch router do.
#include "tests/game/pyramid_player.h"

#include <algorithm>
#include <cmath>

#include "game/scenes/pyramid_data.h"

namespace vgtest {

PyramidPlayer::PyramidPlayer(TestGame& t) : t_(t) {
    // The chapter's frame, as the game's frame loop gives it while the pyramid runs.
    frameLoop_ = t.runtime.addFrameListener([this] {
        if (t_.game.twig != "pyramid" || !pyramid_) return;
        t_.game.time += 1;
        pyramid_->eachFrame();
    });
}

PyramidPlayer::~PyramidPlayer() {
    t_.runtime.removeListener(frameLoop_);
}

void PyramidPlayer::enter(vg::StaffelStub stub) {
    // The chapter modules exist once the game has started.
    pyramid_ = dynamic_cast<vg::scenes::Pyramid*>(t_.game.chapters().module("pyramid"));
    t_.game.staffelStub = std::move(stub);
    t_.game.switchScene("pyramid");
}

void PyramidPlayer::frames(int n) {
    t_.runtime.runFrames(n);
}

void PyramidPlayer::send(engine::TouchPhase phase, double x, double y) {
    engine::TouchEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    e.xStart = x0_;
    e.yStart = y0_;
    pyramid_->touch(e);
}

void PyramidPlayer::down(double x, double y) {
    vg::Game& g = t_.game;
    x0_ = x_ = x;
    y0_ = y_ = y;
    g.touching = true;
    g.touchStartAtGamePhase = g.gamePhase;
    g.touchOldX = x;
    g.touchOldY = y;
    send(engine::TouchPhase::Began, x, y);
}

void PyramidPlayer::move(double x, double y) {
    x_ = x;
    y_ = y;
    send(engine::TouchPhase::Moved, x, y);
    // The router moves the last position on only after the chapter has seen the move.
    t_.game.touchOldX = x;
    t_.game.touchOldY = y;
}

void PyramidPlayer::up() {
    t_.game.touching = false;
    send(engine::TouchPhase::Ended, x_, y_);
}

void PyramidPlayer::turnTo(double yaw, bool release) {
    if (!t_.game.touching) down(t_.game._w, t_.game._h);
    for (int i = 0; i < 2000 && std::abs(pyramid_->camera().targetYaw - yaw) > 1e-9; ++i) {
        const double gain = vg::scenes::pyramid_cycle::dragGain(pyramid_->camera().yaw);
        if (gain == 0) break;
        const double dx = -(yaw - pyramid_->camera().targetYaw) / gain;
        move(x_ + std::clamp(dx, -100.0, 100.0), y_);
        frames(1);
    }
    frames(60);
    if (release) {
        up();
        frames(1);
    }
}

}  // namespace vgtest

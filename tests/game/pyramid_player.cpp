// tests/game/pyramid_player.cpp: playing the pyramid chapter through the game's own blink, frames and
// touches.
#include "tests/game/pyramid_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/scenes/pyramid/pyramid_data.h"

namespace vgtest {

void PyramidPlayer::enter(vg::StaffelStub stub) {
    // The chapter modules exist once the game has started.
    pyramid_ = dynamic_cast<vg::scenes::Pyramid*>(t_.game.chapters().module("pyramid"));
    // The intro hands over from outside the title, its height measure left behind.
    t_.game.titleMode = false;
    t_.game.staffelStub = std::move(stub);
    t_.game.switchScene("pyramid");
    // The chapter starts once the eyes have closed.
    for (int i = 0; i < 60 && t_.game.twig != "pyramid"; ++i) frames(1);
    EXPECT_EQ(t_.game.twig, "pyramid") << "the blink never handed over";
}

void PyramidPlayer::turnTo(double yaw, bool release) {
    if (!finger_.isDown()) down(t_.game._w, t_.game._h);
    for (int i = 0; i < 2000 && std::abs(pyramid_->camera().targetYaw - yaw) > 1e-9; ++i) {
        const double gain = vg::scenes::pyramid_cycle::dragGain(pyramid_->camera().yaw);
        if (gain == 0) break;
        const double dx = -(yaw - pyramid_->camera().targetYaw) / gain;
        move(finger_.x() + std::clamp(dx, -100.0, 100.0), finger_.y());
    }
    frames(60);
    if (release) up();
}

}  // namespace vgtest

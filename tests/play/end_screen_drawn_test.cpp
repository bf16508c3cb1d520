// tests/play/end_screen_drawn_test.cpp: the ending's picture as drawn: what lay on the screen around the
// ending, every pixel in its place, the part beyond the screen's edge left clear.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/main/end_screen/end_screen.h"
#include "tests/game/test_game.h"

namespace {

TEST(EndScreenDrawn, ThePictureKeepsTheSceneAroundTheEnding) {
    vgtest::TestGame t(vgtest::iPhone(), {}, true);
    vg::Game& game = t.game;
    game.start();
    game.twig = game.gamePhase = "tear";
    // The chapter's last look: a red spot where the player finished, near the left edge.
    const double x = 50, y = game._h;
    engine::newRect(game.stage(), x, y, 40, 40)->setFillColor({1, 0, 0, 1});
    game.endScreen("tear", x, y);
    t.runtime.advanceMs(720);
    const engine::Picture saved = engine::loadPictureFile(t.documents / "tear.png");
    ASSERT_TRUE(saved);
    if (const char* keep = std::getenv("VG_KEEP_CAPTURE")) t.runtime.saveCapture(keep);
    ASSERT_EQ(saved->width, saved->height);
    auto at = [&](double fx, double fy) {
        const size_t i = (static_cast<size_t>(fy * saved->height) * saved->width +
                          static_cast<size_t>(fx * saved->width)) *
                         4;
        return std::array<int, 4>{saved->pixels[i], saved->pixels[i + 1], saved->pixels[i + 2],
                                  saved->pixels[i + 3]};
    };
    const auto centre = at(0.5, 0.5);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 60);
    EXPECT_EQ(at(0.05, 0.5)[3], 0) << "beyond the left edge nothing was on screen";
    EXPECT_EQ(at(0.9, 0.5)[3], 255);
}

}  // namespace

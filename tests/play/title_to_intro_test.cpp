// tests/play/title_to_intro_test.cpp: a drawn run from the title screen: the logo, the title tap that turns
// the headline into START, and the START tap that closes the eyes for the intro. The touch router hands the
// taps to the title screen; here they go to it directly.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/main/title/title_screen.h"
#include "tests/game/chapter_support.h"
#include "tests/game/test_game.h"

namespace {

using vgtest::touchAt;

// The headline's strip of the screen, as pixels.
std::vector<std::uint8_t> headlineStrip(vgtest::TestGame& t) {
    const engine::Picture frame = t.runtime.capture();
    vg::Game& game = t.game;
    const double y = game.treeGroup->y + game.titleScreen().snapshot()->y;
    const int row = static_cast<int>(y / game._H * frame->height), half = frame->height / 60;
    const auto from = frame->pixels.begin() + static_cast<long>(std::max(0, row - half)) * frame->width * 4;
    return {from, from + static_cast<long>(2 * half) * frame->width * 4};
}

bool hasInk(const std::vector<std::uint8_t>& pixels) {
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] < 100 && pixels[i + 1] < 100 && pixels[i + 2] < 100) return true;
    return false;
}

TEST(TitleToIntro, TheTitleTurnsIntoStartAndStartClosesTheEyes) {
    vgtest::TestGame t(vgtest::iPhone(), {}, true);
    vg::Game& game = t.game;
    vg::TitleScreen& title = game.titleScreen();
    game.start();
    game.twig = "main";
    game.gamePhase = "tree";
    title.build(true);
    t.runtime.addFrameListener([&] {
        if (!game.titleMode) game.time += 1;
        title.headlineMorph();
        title.settingsSlide();
        title.logoStep();
    });
    for (int i = 0; i < 200 && title.logo(); ++i) t.runtime.runFrames(1);
    ASSERT_FALSE(title.logo());
    // Without the game's art the paper's stand-in is opaque and would cover the headline.
    game.paperBg->isVisible = game.paperFg->isVisible = false;
    const std::vector<std::uint8_t> titleStrip = headlineStrip(t);
    EXPECT_TRUE(hasInk(titleStrip)) << "the title is drawn";

    title.touch(touchAt(engine::TouchPhase::Began, game._w, game._h - 100));
    title.touch(touchAt(engine::TouchPhase::Ended, game._w, game._h - 100));
    t.runtime.runFrames(120);
    ASSERT_EQ(title.headline()->text(), game.startTextData);
    const std::vector<std::uint8_t> startStrip = headlineStrip(t);
    EXPECT_TRUE(hasInk(startStrip)) << "START is drawn";
    EXPECT_NE(startStrip, titleStrip);
    if (const char* keep = std::getenv("VG_KEEP_CAPTURE")) t.runtime.saveCapture(keep);

    game.blinkBg->isVisible = false;
    const double bandY = title.snapshot()->y;
    title.touch(touchAt(engine::TouchPhase::Began, game._w, bandY));
    title.touch(touchAt(engine::TouchPhase::Ended, game._w, bandY));
    EXPECT_TRUE(game.blinkBg->isVisible) << "the eyes begin to close";
    EXPECT_EQ(vgtest::felt(t.device.haptics), std::vector<std::string>{"medium"});
}

}  // namespace

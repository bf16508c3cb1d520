// tests/play/flipbook_play_test.cpp: the flipbook flipped by pressing harder on a screen that senses force
// and by laying fingers down on one that does not, to the final tree and the gull that ends it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/scenes/flipbook/flipbook.h"
#include "tests/play/chapter_play.h"
#include "tests/play/script_point.h"

namespace vgtest {
namespace {

using testing::Contains;
using testing::Not;
using vg::scenes::Flipbook;

struct FlipbookPlay : ChapterPlay {
    using ChapterPlay::ChapterPlay;
    Flipbook& book() { return chapter<Flipbook>("flipbook"); }
    std::string gull() { return at(book().gullCentre().x, book().gullCentre().y); }
    std::string below() const { return at(game._w, game._H - 100); }
    // The brightest channel sum, 0 to 765, in a box of content units on the screen as drawn now.
    int brightestIn(engine::Bounds box) {
        const engine::Picture shot = runtime.capture();
        const engine::ViewConfig& view = runtime.view();
        const double ppu = view.imageScale();
        const engine::Point origin = view.screenOrigin();
        int best = 0;
        for (int y = static_cast<int>((box.yMin - origin.y) * ppu); y < (box.yMax - origin.y) * ppu; ++y)
            for (int x = static_cast<int>((box.xMin - origin.x) * ppu); x < (box.xMax - origin.x) * ppu;
                 ++x) {
                if (x < 0 || y < 0 || x >= shot->width || y >= shot->height) continue;
                const std::uint8_t* px = &shot->pixels[(static_cast<size_t>(y) * shot->width + x) * 4];
                best = std::max(best, px[0] + px[1] + px[2]);
            }
        return best;
    }
};

TEST(FlipbookPlay, ForcedTouchesFlipToTheFinalTreeAndTheGullEndsIt) {
    FlipbookPlay p;
    // A press in the chapter before taught the game that this screen senses force.
    p.play("touch began 1 100 100\ntouch moved 1 100 102 2\ntouch ended 1 100 102\n");
    p.enter("flipbook");
    ASSERT_TRUE(p.book().pressureMode());
    EXPECT_EQ(p.book().pageCount(), 16);

    p.play("touch began 1 " + p.below() + " 0\ntouch moved 1 " + p.below() + " 3\n");
    EXPECT_EQ(p.book().shownPage(), 9);  // the page follows the force without lag
    EXPECT_FALSE(p.book().revealed());
    p.capture("flipbook-pressed-half");

    p.play("touch moved 1 " + p.below() + " 6.5\nwait 40\n");
    EXPECT_EQ(p.book().shownPage(), 2);
    EXPECT_TRUE(p.book().revealed());
    p.capture("flipbook-pressure-revealed");

    // Lifting the finger returns to the front page at once; the final tree stays.
    p.play("touch ended 1 " + p.below() + "\nwait 1\n");
    EXPECT_EQ(p.book().shownPage(), 16);
    EXPECT_TRUE(p.book().revealed());
    EXPECT_EQ(p.game.gamePhase, "flipbook");

    p.play("touch began 1 " + p.gull() + "\n");
    EXPECT_TRUE(p.book().gullActive());
    EXPECT_THAT(p.game.js.endsPossible, Not(Contains("final")));
    const engine::Point gull = p.book().gullCentre();
    p.play("touch ended 1 " + p.gull() + "\nwait 5\n");
    // The gull opens the final's bud as it ends the chapter.
    EXPECT_THAT(p.game.js.endsPossible, Contains("final"));
    p.expectEnded("flipbook", gull);
}

TEST(FlipbookPlay, FingersFlipWhereTheScreenSensesNoForceAndTheGullEndsIt) {
    FlipbookPlay p(androidPhone());
    p.enter("flipbook");
    ASSERT_FALSE(p.book().pressureMode());
    EXPECT_EQ(p.book().pageCount(), 7);

    // The gull cannot be pressed before the final tree shows.
    p.play("tap " + p.gull() + "\nwait 1\n");
    EXPECT_EQ(p.game.gamePhase, "flipbook");

    p.play("touch began 1 100 300\ntouch began 2 250 300\nwait 30\n");
    EXPECT_EQ(p.book().shownPage(), 5);
    EXPECT_FALSE(p.book().revealed());
    p.capture("flipbook-two-fingers");

    p.play("touch began 3 100 500\ntouch began 4 200 500\ntouch began 5 300 500\nwait 15\n");
    EXPECT_EQ(p.book().shownPage(), 2);
    EXPECT_TRUE(p.book().revealed());
    p.capture("flipbook-five-fingers");
    // Each finger's number stands white at (x + 30, y - 30), the fifth over the black beside the cube too.
    for (const engine::Point finger :
         {engine::Point{100, 300}, {250, 300}, {100, 500}, {200, 500}, {300, 500}})
        EXPECT_GT(p.brightestIn({finger.x + 28, finger.y - 40, finger.x + 44, finger.y - 20}), 700)
            << finger.x << ", " << finger.y;
    p.play(
        "touch ended 1 100 300\ntouch ended 2 250 300\ntouch ended 3 100 500\ntouch ended 4 200 500\n"
        "touch ended 5 300 500\nwait 40\n");
    EXPECT_EQ(p.game.gamePhase, "flipbook");
    EXPECT_EQ(p.book().shownPage(), 7);
    p.capture("flipbook-fingers-revealed");

    const engine::Point gull = p.book().gullCentre();
    p.play("tap " + p.gull() + "\nwait 5\n");
    EXPECT_THAT(p.game.js.endsPossible, Contains("final"));
    p.expectEnded("flipbook", gull);
}

TEST(FlipbookPlay, ASecondFingerOrASlideLetsAPressedStackEaseBack) {
    for (const std::string& letGo :
         {std::string("touch began 2 300 300\n"), std::string("touch moved 1 100 300 6.5\n")}) {
        FlipbookPlay p;
        p.play("touch began 1 100 100\ntouch moved 1 100 102 2\ntouch ended 1 100 102\n");
        p.enter("flipbook");
        p.play("touch began 1 100 200\ntouch moved 1 100 201 6.5\n");
        EXPECT_EQ(p.book().shownPage(), 2);
        p.play(letGo + "wait 1\n");
        EXPECT_GT(p.book().shownPage(), 2) << letGo;
        EXPECT_LT(p.book().shownPage(), 16) << letGo;  // easing, not jumping
        p.play("wait 40\n");
        EXPECT_EQ(p.book().shownPage(), 16) << letGo;
        EXPECT_TRUE(p.book().revealed());
    }
}

// The shell forgets every finger at the sixth, which counts as none.
TEST(FlipbookPlay, ASixthFingerLetsTheStackEaseBackToTheFront) {
    FlipbookPlay p(androidPhone());
    p.enter("flipbook");
    p.play(
        "touch began 1 100 300\ntouch began 2 200 300\ntouch began 3 100 500\ntouch began 4 200 500\n"
        "touch began 5 300 500\nwait 15\n");
    ASSERT_EQ(p.book().shownPage(), 2);
    p.play("touch began 6 300 300\nwait 40\n");
    EXPECT_TRUE(p.game.touchId.empty());
    EXPECT_EQ(p.book().shownPage(), 7);
    EXPECT_TRUE(p.book().revealed());
}

// The stack starts as if the deepest page of the force mode were shown, so only the finger mode's first
// page is felt, in the hand-over that starts the chapter; then the opening eyes bring the shell's three
// pulses. The final page is felt as the heavy pulse.
TEST(FlipbookPlay, PagesAreFelt) {
    FlipbookPlay fingers;
    fingers.play("wait 2\n");
    fingers.enter("flipbook");
    EXPECT_EQ(felt(fingers.device.haptics), std::vector<std::string>{"light"});
    fingers.play("wait 30\n");
    EXPECT_EQ(felt(fingers.device.haptics), (std::vector<std::string>{"light", "heavy", "medium", "light"}));

    FlipbookPlay force;
    force.play("touch began 1 100 100\ntouch moved 1 100 102 2\ntouch ended 1 100 102\n");
    force.enter("flipbook");
    EXPECT_TRUE(felt(force.device.haptics).empty());
    force.play("wait 30\n");
    EXPECT_EQ(felt(force.device.haptics), (std::vector<std::string>{"heavy", "medium", "light"}));
    force.play("touch began 1 100 200\ntouch moved 1 100 201 6.5\n");
    EXPECT_EQ(felt(force.device.haptics), (std::vector<std::string>{"heavy", "medium", "light", "heavy"}));
}

}  // namespace
}  // namespace vgtest

// tests/game/pyramid_test.cpp: the pyramid chapter played by hand: its day and season cycle, the camera under
// the finger, the lit window's delayed ending, the hand-over by tilting, and the clean-up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "game/main/shell/music.h"
#include "game/scenes/pyramid/pyramid_data.h"
#include "tests/game/pyramid_player.h"

namespace {

namespace pd = vg::scenes::pyramid_data;
using pd::Rgb;
using vgtest::PyramidPlayer;
using vgtest::TestGame;

// Plays the pyramid chapter inside a whole test game. Each test builds a Played, enters the
// chapter through the blink, drags the world to a yaw and reads back colours, sprites, camera,
// phase, sound or haptics. The world rests at yaw 2 after entering, and what it shows depends
// largely on the yaw. Touches, frames and waits all move the game's time on, so the tests of
// delayed steps have to count them together.
testing::AssertionResult near(const Rgb& got, const Rgb& want, double tolerance = 1e-3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                       << want.r << ", " << want.g << ", " << want.b << ")";
}

Rgb mean(const Rgb& a, const Rgb& b) {
    return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
}

// Gives the scheme expected halfway between two others. The last member is set to 0 because the
// checks compare the four colours alone.
pd::Scheme meanScheme(int a, int b) {
    const pd::Scheme &x = pd::scheme(a), &y = pd::scheme(b);
    return {mean(x.sun, y.sun), mean(x.pyramid, y.pyramid), mean(x.sky, y.sky), mean(x.sand, y.sand), 0};
}

// The player keeps references into t, so t must be declared first: it is then built before the
// player and destroyed after it. The game starts here because enter() needs the chapter modules,
// which exist only after the start.
struct Played {
    TestGame t;
    PyramidPlayer player{t};
    Played() {
        t.game.start();
        t.runtime.runFrames(2);
    }
};

struct CycleCase {
    const char* what;
    double yaw;
    pd::Scheme colours;
    double roof;       // height of the house's upper points
    double facadeRow;  // the house picture's vertical offset
};

void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.what;
}

class PyramidCycle : public testing::TestWithParam<CycleCase> {};

TEST_P(PyramidCycle, GivesTheSchemeAndTheHouseOfItsYaw) {
    const CycleCase& c = GetParam();
    Played p;
    p.player.enter();
    // A release at the start would bring the help nudge; the world stands at 2 by itself.
    if (c.yaw == 2)
        p.player.frames(90);
    else
        p.player.turnTo(c.yaw);
    const auto& colors = p.player.chapter().colors();
    // Stops when the world missed its yaw, since every comparison below would then fail for that
    // reason alone.
    ASSERT_NEAR(p.player.yaw(), c.yaw, 1e-4);
    EXPECT_TRUE(near(colors.plain.sun, c.colours.sun)) << "sun";
    EXPECT_TRUE(near(colors.plain.pyramid, c.colours.pyramid)) << "pyramid";
    EXPECT_TRUE(near(colors.plain.sky, c.colours.sky)) << "sky";
    EXPECT_TRUE(near(colors.plain.sand, c.colours.sand)) << "sand";
    const auto& world = p.player.chapter().world();
    EXPECT_NEAR(world.model.markers[0].yy, c.roof, 1e-2);
    EXPECT_EQ(world.facade->fill.y, c.facadeRow);
    // The sky shows what the cycle gives, from its top down to the sun's colour.
    const auto& shown = colors.shown;
    EXPECT_EQ(world.sky->fill.color, vg::scenes::shade(shown.sky));
    EXPECT_EQ(world.sky->fill.color2, vg::scenes::shade(shown.sun));
}

// Yaw 3 lies halfway between 2 and 4 and so expects the mean of schemes 5 and 11; yaw 12 lies
// halfway between 10 and 14 and expects the mean of 12 and 13. Dusk is taken just under 10, before
// the crossing that brings the special star.
INSTANTIATE_TEST_SUITE_P(Yaws, PyramidCycle,
                         testing::Values(CycleCase{"start", 2, pd::scheme(5), -61, 1},
                                         CycleCase{"halfway to the first day", 3, meanScheme(5, 11), -61, 1},
                                         CycleCase{"first day", 4, pd::scheme(11), -61, 1},
                                         CycleCase{"second day", 6, pd::scheme(2), -61, 1},
                                         CycleCase{"third day", 8, pd::scheme(1), -61, 1},
                                         CycleCase{"dusk", 9.99999, pd::scheme(12), -61, 1},
                                         CycleCase{"house rising", 12, meanScheme(12, 13), 20, 1},
                                         CycleCase{"night", 14, pd::scheme(13), 380, 1},
                                         CycleCase{"house risen", 15.5, pd::scheme(13), 668, 0}),
                         vgtest::nameOf<CycleCase>);

TEST(PyramidChapter, FadesInFromTheDarkWithTheSunAtTheIntrosHeight) {
    Played p;
    // The intro's 140 stands for a sun scale of 1.4.
    p.player.enter(140.0);
    const auto& world = p.player.chapter().world();
    // Both names must be references to the live chapter, because they are read again after the
    // fade has run.
    const auto& shown = p.player.chapter().colors().shown;
    EXPECT_TRUE(near(shown.sky, pd::scheme(14).sky, 0.02));
    EXPECT_TRUE(near(shown.pyramid, pd::scheme(14).pyramid, 0.02));
    // The hand-over frame has run two of the fade's sixty steps: the blink's own and the frame loop's; the
    // sun has eased three times from the intro's 1.4, once more in the start's own frame.
    EXPECT_NEAR(world.sun->fill.color.r, 0.8 * 58 / 60, 0.005) << "the sun comes up red";
    EXPECT_NEAR(world.sun->fill.color.g, 0.1, 0.01);
    EXPECT_NEAR(world.sun->xScale, 1.3876, 0.001);
    EXPECT_NEAR(world.sunshine->xScale, 1.2787, 0.001) << "placed from the sun a step before";
    // Two of the fade's sixty steps are already done, so sixty more frames are enough to finish
    // it.
    p.player.frames(60);
    EXPECT_TRUE(near(shown.sky, pd::scheme(5).sky));
    EXPECT_NEAR(world.sun->xScale, 1, 1e-3);
    EXPECT_NEAR(world.sunshine->xScale, 1.2, 1e-3);
}

TEST(PyramidChapter, WithoutAHeightFromTheIntroTheSunStartsAtItsOwnSize) {
    // Neither an empty hand-off nor a list of numbers is a single height, so the sun starts at
    // scale 1 in both cases.
    for (const vg::StaffelStub& stub : {vg::StaffelStub{}, vg::StaffelStub{std::vector<double>{30, 40}}}) {
        Played p;
        p.player.enter(stub);
        EXPECT_NEAR(p.player.chapter().world().sun->xScale, 1, 1e-9);
    }
}

TEST(PyramidChapter, EachUpwardCrossingOfTenBringsTheSpecialStar) {
    Played p;
    p.player.enter();
    p.player.turnTo(9.5);
    const size_t feltOnTheWay = vgtest::felt(p.t.device.haptics).size();  // the blink's pulses
    const auto& world = p.player.chapter().world();
    EXPECT_TRUE(world.sun->isVisible);
    EXPECT_FALSE(world.specialStar->isVisible);
    p.player.turnTo(10.5);
    EXPECT_FALSE(world.sun->isVisible);
    EXPECT_TRUE(world.specialStar->isVisible);
    for (const auto& sign : world.signs) EXPECT_LE(sign.sprite->frame(), 4) << "the signs stand upright";
    // Going back under 10 and up again is the second crossing. The way on to 15.5 and down to 14.5
    // stays above 10 and adds none, which leaves two pulses in all.
    p.player.turnTo(9.5);
    p.player.turnTo(10.5);
    p.player.turnTo(15.5);
    p.player.turnTo(14.5);  // coming down from 15 is no crossing
    const std::vector<std::string> felt = vgtest::felt(p.t.device.haptics);
    // Cuts off the pulses felt before the first crossing.
    EXPECT_EQ(std::vector(felt.begin() + static_cast<long>(feltOnTheWay), felt.end()),
              (std::vector<std::string>{"medium", "medium"}));
}

TEST(PyramidChapter, TheWindowEndsTheChapterFourHundredMsAfterItsRelease) {
    Played p;
    p.player.enter();
    p.player.turnTo(15.8);
    auto& chapter = p.player.chapter();
    ASSERT_TRUE(chapter.world().window.rect->isVisible);
    // Read after turnTo, which waits until the world stands still; the window's place on the
    // screen moves with the yaw.
    const engine::Point at = chapter.windowOnScreen();
    // A touch 20 units off in both directions still counts as pressing the window.
    p.player.down(at.x + 20, at.y - 20);
    EXPECT_TRUE(chapter.world().window.isPressed);
    p.player.up();  // releasing anywhere will do
    EXPECT_EQ(p.t.game.gamePhase, "nearEnd");
    const auto& facade = chapter.world().facade;
    p.player.ms(150);
    EXPECT_EQ(facade->fill.x, -0.2);
    p.player.ms(100);
    EXPECT_EQ(facade->fill.x, 0.2);
    // A new touch turns the world meanwhile, without stopping the ending.
    p.player.down(500, 900);
    p.player.move(600, 900);  // each a frame
    // The new touch and its move have each used up a frame, so this wait ends before the 400 ms
    // are over and the next one after them.
    p.player.ms(70);
    EXPECT_EQ(facade->fill.x, 0.4);
    EXPECT_EQ(p.t.game.gamePhase, "nearEnd");
    p.player.ms(70);
    EXPECT_EQ(p.t.game.gamePhase, "endScreen");
    EXPECT_FALSE(chapter.world().window.rect->isVisible) << "no window under the end screen";
}

TEST(PyramidChapter, TheDelayedEndingDoesNothingOnceThePhaseHasChanged) {
    Played p;
    p.player.enter();
    p.player.turnTo(15.8);
    const engine::Point at = p.player.chapter().windowOnScreen();
    p.player.tap(at.x, at.y);
    p.player.ms(150);
    // Changes the phase between the facade's first step and the later ones, which must notice it
    // and do nothing.
    p.t.game.gamePhase = "switching";
    p.player.ms(500);
    EXPECT_EQ(p.t.game.gamePhase, "switching");
    EXPECT_EQ(p.player.chapter().world().facade->fill.x, -0.2) << "later steps left the facade alone";
}

TEST(PyramidChapter, LeavingTheChapterCancelsItsEnding) {
    Played p;
    // Counted before the chapter is entered, so the same number after destroy() shows that nothing
    // of it stays on the stage.
    const size_t before = p.t.game.stage()->numChildren();
    p.player.enter();
    p.player.turnTo(15.8);
    const engine::Point at = p.player.chapter().windowOnScreen();
    p.player.tap(at.x, at.y);
    p.player.ms(150);
    p.player.chapter().destroy();
    EXPECT_EQ(p.t.game.stage()->numChildren(), before);
    // Runs well past the 400 ms mark, where an ending still pending would set the end screen.
    p.player.ms(500);
    EXPECT_EQ(p.t.game.gamePhase, "nearEnd") << "no end screen for a chapter that is gone";
}

TEST(PyramidChapter, APressDraggedOutOfTheWindowsRangeEndsNothing) {
    Played p;
    p.player.enter();
    p.player.turnTo(15.8);
    const engine::Point at = p.player.chapter().windowOnScreen();
    p.player.down(at.x, at.y);
    // The finger is already down, so turnTo drags on with the same press. Passing false keeps it
    // down, and the release then comes at 15.2 instead of over the window.
    p.player.turnTo(15.2, false);
    p.player.up();
    p.player.ms(500);
    EXPECT_EQ(p.t.game.gamePhase, "pyramid");
}

TEST(PyramidChapter, ASlowReleaseNearSixSnapsAndATiltDownHandsOverToTheFlipbook) {
    Played p;
    p.player.enter();
    // A release 0.03 away from 6 stays where it is, while one 0.015 away is set to exactly 6.
    p.player.turnTo(6.03);
    EXPECT_NEAR(p.player.chapter().camera().targetYaw, 6.03, 1e-6) << "too far to snap";
    p.player.turnTo(6.015);
    EXPECT_EQ(p.player.chapter().camera().targetYaw, 6);
    p.player.down(500, 800);
    // 46 moves of 5 units, one frame each, pull the finger down by 230 units in all, enough to
    // bring the target pitch to the hand-over.
    for (int y = 805; y <= 1030; y += 5) p.player.move(500, y);
    EXPECT_LT(p.player.chapter().camera().targetPitch, -0.99);
    // The chapter goes once the blink has closed the eyes, 200 ms on.
    p.player.frames(10);
    EXPECT_TRUE(p.player.chapter().world().group);
    p.player.frames(10);
    EXPECT_FALSE(p.player.chapter().world().group) << "the chapter was destroyed on the way out";
    EXPECT_EQ(p.t.game.twig, "flipbook");
}

TEST(PyramidChapter, ATiltLetGoSpringsBack) {
    Played p;
    p.player.enter();
    p.player.turnTo(6);
    p.player.down(500, 800);
    // Only 100 units down, less than half of the pull that hands over in the test above, so the
    // release brings the camera back to its rest pitch.
    for (int y = 805; y <= 900; y += 5) p.player.move(500, y);
    p.player.frames(10);
    EXPECT_LT(p.player.chapter().camera().pitch, -0.3);
    p.player.up();
    p.player.frames(30);
    EXPECT_NEAR(p.player.chapter().camera().pitch, pd::restPitch, 1e-6);
    EXPECT_EQ(p.t.game.gamePhase, "pyramid");
}

TEST(PyramidChapter, TheFingerReachesBeyondTheCycleAndTheReleaseEasesBack) {
    Played p;
    p.player.enter();
    p.player.down(500, 800);
    // Dragging to the right lowers the yaw. At the full pull of 0.0015 per unit, each move of 100
    // would take off 0.15 and all forty would lead from 2 to -4; the fading pull holds the world
    // near 0.5 instead.
    for (int i = 0; i < 40; ++i) p.player.move(500 + 100.0 * (i + 1), 800);
    p.player.frames(60);
    // The drag's pull fades out toward 0.5, where the world stops following the finger.
    EXPECT_LT(p.player.yaw(), 0.6);
    EXPECT_GT(p.player.yaw(), 0.4);
    p.player.up();
    p.player.frames(90);
    EXPECT_NEAR(p.player.yaw(), 2, 1e-4);
}

TEST(PyramidChapter, AFlingCarriesOnAndStopsAtTheEnd) {
    Played p;
    p.player.enter();
    // The finger stays down, so the fling below continues this drag.
    p.player.turnTo(13, false);
    // Moving left raises the yaw. The finger lifts straight after the last move, without resting,
    // so the camera keeps its momentum.
    for (int i = 1; i <= 8; ++i) p.player.move(500 - 100.0 * i, 800);
    p.player.up();
    EXPECT_GT(p.player.chapter().camera().momentum, 0.05);
    p.player.frames(200);
    // The cycle ends at 16, and the momentum must not leave the world beyond it.
    EXPECT_NEAR(p.player.yaw(), 16, 1e-4);
}

TEST(PyramidChapter, BeyondTheEndTheSprayAndItsSoundStayWithinFull) {
    Played p;
    p.player.enter();
    // Held without a release, because letting go beyond the end eases the world back.
    p.player.turnTo(17.2, false);
    ASSERT_GT(p.player.yaw(), 17);
    const auto& world = p.player.chapter().world();
    EXPECT_TRUE(world.artHint->isVisible);
    // The alphas and the volume are compared with exactly 1, so a strength that kept growing with
    // the yaw would fail here.
    EXPECT_EQ(world.artHint->alpha, 1);
    EXPECT_EQ(world.spray->alpha, 1);
    EXPECT_EQ(p.t.audio.volume(vg::Music::sfxChannel), 1);
    p.player.up();
    p.player.frames(60);
    EXPECT_NEAR(p.t.audio.volume(vg::Music::sfxChannel), 0.0, 0.1) << "the volume follows the yaw back";
}

TEST(PyramidChapter, ATapAtTheStartSwingsTheWorldForwardAndBack) {
    Played p;
    p.player.enter();
    p.player.frames(5);
    p.player.tap(500, 800);
    // The swing is over by the last frame, so its furthest point has to be collected frame by
    // frame.
    double furthest = 0;
    for (int i = 0; i < 90; ++i) {
        p.player.frames(1);
        furthest = std::max(furthest, p.player.yaw());
    }
    EXPECT_GT(furthest, 2.1);
    EXPECT_LT(furthest, 2.25);
    EXPECT_NEAR(p.player.yaw(), 2, 0.01);
}

TEST(PyramidChapter, TouchesBegunInAnotherPhaseAreIgnored) {
    Played p;
    p.player.enter();
    // The touch begins in this phase and the chapter's own is restored before the move, so the
    // touch must stay ignored for its whole length.
    p.t.game.gamePhase = "nearEnd";
    p.player.down(500, 800);
    p.t.game.gamePhase = "pyramid";
    // A followed drag of 200 units to the left would add 200 * 0.0015 = 0.3 to the target yaw.
    p.player.move(300, 800);
    EXPECT_EQ(p.player.chapter().camera().targetYaw, 2);
}

TEST(PyramidChapter, TheBlinkClearsTheWorldAndAFrameAfterItDoesNothing) {
    Played p;
    const size_t before = p.t.game.stage()->numChildren();
    p.player.enter();
    p.player.turnTo(4);
    EXPECT_GT(p.t.game.stage()->numChildren(), before);
    p.player.chapter().blink();
    EXPECT_FALSE(p.player.chapter().world().group);
    // The world is gone by now, so the frame must return without touching it.
    p.player.chapter().eachFrame();
    p.player.enter();
    EXPECT_NEAR(p.player.yaw(), 2, 1e-9) << "every visit starts afresh";
}

}  // namespace

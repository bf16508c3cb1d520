// tests/game/frame_loop_test.cpp: the clocks of the frame step, the phase-change rule, and the small duties
// of its tail: the effects-channel guard, the overlays' front order and the touch watchdog.
#include <gtest/gtest.h>

#include "engine/device/services.h"
#include "tests/game/shell_fixture.h"

namespace {

using vgtest::installChapter;
// Milliseconds per frame. The clocks tested below run in units of 30 ms, so one frame adds frame /
// 30 to them.
constexpr double frame = engine::Runtime::frameMs;

// The ten frames before start() count as well: the first step of the game measures from the
// runtime's beginning and so covers eleven frames.
TEST(FrameClocks, TheFirstStepSpansEverythingSinceTheStart) {
    vgtest::TestGame t;
    t.runtime.runFrames(10);
    t.game.start();
    t.runtime.runFrames(1);
    EXPECT_DOUBLE_EQ(t.game.twigTime, 11 * frame / 30);
    EXPECT_DOUBLE_EQ(t.game.phaseTime, 11 * frame / 30);
}

TEST(FrameClocks, AdvanceByElapsedMillisecondsOverThirty) {
    vgtest::InIntro s;
    vg::Game& g = s.game;
    // The intro has already moved the clocks, so the test compares differences. Two of them follow
    // elapsed milliseconds, while time goes up by one for each frame.
    const double twig0 = g.twigTime, phase0 = g.phaseTime, time0 = g.time;
    s.t.runtime.runFrames(6);
    EXPECT_NEAR(g.twigTime - twig0, 6 * frame / 30, 1e-9);
    EXPECT_NEAR(g.phaseTime - phase0, 6 * frame / 30, 1e-9);
    EXPECT_EQ(g.time - time0, 6);
}

// Title mode holds back just the frame counter. Once it is switched off, counting goes on from the
// held value with the very next frame, with no catching up for the hundred frames spent there.
TEST(FrameClocks, TimeStandsStillOnTheTitleScreen) {
    vgtest::InIntro s;
    vg::Game& g = s.game;
    g.titleMode = true;
    g.time = 0;
    const double twig0 = g.twigTime;
    s.t.runtime.runFrames(100);
    EXPECT_EQ(g.time, 0);
    EXPECT_GT(g.twigTime, twig0) << "the clocks in ms still run";
    g.titleMode = false;
    s.t.runtime.runFrames(1);
    EXPECT_EQ(g.time, 1);
}

TEST(FrameClocks, APhaseChangeInsideTheChapterFrameKeepsTwigTimeRunning) {
    vgtest::InIntro s;
    vg::Game& g = s.game;
    auto& pyramid = installChapter(g, "pyramid");
    g.twig = g.gamePhase = "pyramid";
    s.t.runtime.runFrames(10);
    // The phase changes from inside the chapter's own frame callback, in the first of the two
    // frames run below.
    pyramid.onEachFrame = [&] {
        g.gamePhase = "flicker";
        pyramid.onEachFrame = nullptr;
    };
    const double before = g.twigTime;
    s.t.runtime.runFrames(2);
    // Both frames are counted in full: neither the step that changed the phase nor the one after
    // it restarted the clock.
    EXPECT_NEAR(g.twigTime, before + 2 * frame / 30, 1e-9);
    EXPECT_EQ(g.gamePhaseWas, "flicker");
}

TEST(FrameClocks, APhaseChangeBetweenStepsRestartsTwigTimeOnTheNext) {
    vgtest::InIntro s;
    vg::Game& g = s.game;
    auto& pyramid = installChapter(g, "pyramid");
    g.twig = g.gamePhase = "pyramid";
    s.t.runtime.runFrames(10);
    const double phaseBefore = g.phaseTime;
    g.gamePhase = "flicker";  // as a touch handler, timer or tween would
    s.t.runtime.runFrames(1);
    // The step notices the new phase, sets the clock to 0 and then advances it, which leaves
    // exactly one frame's worth.
    EXPECT_NEAR(g.twigTime, frame / 30, 1e-9);
    EXPECT_NEAR(g.phaseTime, phaseBefore + frame / 30, 1e-9) << "phaseTime is the chapter's, not the phase's";
    // The chapter never sees 0 from the frame step: the reset comes before the advance.
    EXPECT_GT(pyramid.of("eachFrame").back().twigTime, 0);
}

// Under the end screen a channel volume of 0.01 is cut to exactly 0, while 0.5 is left as it is,
// so a sound that is still clearly audible plays on.
TEST(FrameTail, TheEffectsChannelFallsSilentUnderTheEndScreenWhenAlmostQuiet) {
    vgtest::InIntro s;
    vg::Game& g = s.game;
    engine::Audio& audio = s.t.audio;
    g.gamePhase = "endScreen";
    audio.setVolume(31, 0.01);
    s.t.runtime.runFrames(1);
    EXPECT_DOUBLE_EQ(audio.volume(31), 0);
    audio.setVolume(31, 0.5);
    s.t.runtime.runFrames(1);
    EXPECT_DOUBLE_EQ(audio.volume(31), 0.5);
}

TEST(FrameTail, TheShellsOverlaysStayInFront) {
    vgtest::InIntro s;
    vg::Game& g = s.game;
    // Added last, this rectangle would stay the last child of the stage if the frame step did not
    // move the overlays behind it in the list.
    engine::newRect(g.stage(), 0, 0, 10, 10);  // a chapter's picture made after them
    s.t.device.volume.set(0.3);                // the volume display shows
    s.t.runtime.runFrames(1);
    const auto& kids = g.stage()->children();
    // The indices below count back from the end and would wrap around on a shorter list, so the
    // test stops here first.
    ASSERT_GE(kids.size(), 5u);
    const std::vector<const engine::Node*> top{kids[kids.size() - 5].get(), kids[kids.size() - 4].get(),
                                               kids[kids.size() - 3].get(), kids[kids.size() - 2].get(),
                                               kids.back().get()};
    // The order among the five matters too: the volume display comes last, after the blink images,
    // and the menu button first.
    EXPECT_EQ(top, (std::vector<const engine::Node*>{g.menuBtn.sprite.get(), g.blinkBg.get(),
                                                     g.blinkTop.image.get(), g.blinkBottom.image.get(),
                                                     g.volumeDisplay.group.get()}));
}

// A count left from earlier tries goes from 2 straight to 0 in a single frame, not down by one.
TEST(FrameTail, WithNoFingerDownTheWatchdogForgetsItsCount) {
    vgtest::InIntro s;
    s.game.touchWatchdog.triesToTouchAgain = 2;
    s.t.runtime.runFrames(1);
    EXPECT_EQ(s.game.touchWatchdog.triesToTouchAgain, 0);
}

}  // namespace

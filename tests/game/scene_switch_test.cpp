// tests/game/scene_switch_test.cpp: the road into a chapter through the blink, the calendar's and the error
// chapter's ways through it, a chapter that fails while the eyes are closed, the way back to the tree, the
// menu button's colour and the aperture reveal.
#include <gtest/gtest.h>

#include "engine/device/services.h"
#include "engine/io/json_file.h"
#include "game/main/shell/scene_switch.h"
#include "tests/game/shell_fixture.h"

namespace {

using vgtest::InIntro;
using vgtest::installChapter;
// Timed events land on frame boundaries, so the checks below accept a delay of up to one frame.
constexpr double frame = engine::Runtime::frameMs;

bool lidsHidden(const vg::Game& g) {
    return !g.blinkTop.image->isVisible && !g.blinkBottom.image->isVisible && !g.blinkBg->isVisible;
}

TEST(SwitchScene, TheRoadFromTheIntroIntoAChapter) {
    InIntro s;
    vg::Game& g = s.game;
    auto& pyramid = installChapter(g, "pyramid");
    s.introMusic();
    // Taken before the switch is requested, so the hand-over time below includes the whole closing
    // of the lids.
    const double t0 = s.t.runtime.msec();
    g.switchScene("pyramid");
    // Right after the request neither the old nor the new chapter is current: twig stays "none"
    // until the lids have closed.
    EXPECT_EQ(g.gamePhase, "switching");
    EXPECT_EQ(g.twig, "none");
    EXPECT_EQ(g.shell().gamePhaseForStrokeProtocoll, "set3");
    EXPECT_TRUE(g.blinkTop.image->isVisible && g.blinkBottom.image->isVisible && g.blinkBg->isVisible);

    const double handOver = s.runUntil([&] { return g.twig != "none"; });
    // The lids close in 200 ms and the hand-over falls on the first frame at or after that. The
    // small 1e-6 allows for rounding in the summed frame times.
    EXPECT_GE(handOver - t0, 200 - 1e-6);
    EXPECT_LT(handOver - t0, 200 + frame);
    EXPECT_EQ(g.twig, "pyramid");
    EXPECT_EQ(g.gamePhase, "pyramid");
    ASSERT_GE(pyramid.calls.size(), 2u);
    // The first eachFrame comes with twigTime still 0, as in start, so a chapter sees its clock at
    // zero in both calls.
    for (int i : {0, 1}) {
        EXPECT_EQ(pyramid.calls[i].op, i == 0 ? "start" : "eachFrame");
        EXPECT_EQ(pyramid.calls[i].twig, "pyramid");
        EXPECT_EQ(pyramid.calls[i].gamePhase, "pyramid");
        EXPECT_EQ(pyramid.calls[i].twigTime, 0);
    }
    EXPECT_EQ(pyramid.count("start"), 1);

    // Three pulses, heavy to light, 10, 160 and 310 ms after the hand-over; the lids open in 200 ms.
    std::vector<std::pair<std::string, double>> pulses;
    bool lidsGone = false;
    while (s.t.runtime.msec() < handOver + 400) {
        // Running one frame at a time lets each new pulse be stamped with the time of the frame it
        // appeared in. Only the newest pulse is taken per frame, which is enough because the
        // pulses are 150 ms apart.
        s.t.runtime.runFrames(1);
        const auto felt = vgtest::felt(s.t.device.haptics);
        if (felt.size() > pulses.size()) pulses.emplace_back(felt.back(), s.t.runtime.msec() - handOver);
        // Checked once, 40 ms after the 200 ms opening should have ended. The lid must also be
        // back at its original height and scale, ready for the next blink.
        if (s.t.runtime.msec() >= handOver + 240 && !lidsGone) {
            lidsGone = true;
            EXPECT_TRUE(lidsHidden(g));
            EXPECT_DOUBLE_EQ(g.blinkTop.image->y, g.blinkTop.origY);
            EXPECT_DOUBLE_EQ(g.blinkTop.image->xScale, 1);
        }
    }
    ASSERT_EQ(pulses.size(), 3u);
    const std::pair<const char*, double> expected[] = {{"heavy", 10}, {"medium", 160}, {"light", 310}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pulses[i].first, expected[i].first);
        EXPECT_GE(pulses[i].second, expected[i].second - 1e-6);
        EXPECT_LT(pulses[i].second, expected[i].second + frame);
    }

    // The pyramid's stem fades in over 2500 ms over the intro's, which plays on.
    s.runFor(handOver + 1250 - s.t.runtime.msec());
    // 1250 of the 2500 ms have passed, so the linear fade stands at 0.5; the tolerance covers the
    // frame it is sampled on.
    EXPECT_NEAR(s.t.audio.volume(8), 0.5, 0.02);
    // 1250 + 1300 = 2550 ms, just past the end of the fade.
    s.runFor(1300);
    EXPECT_DOUBLE_EQ(s.t.audio.volume(8), 1);
    EXPECT_DOUBLE_EQ(s.t.audio.volume(1), 1);
}

TEST(SwitchScene, IntoTheCalendarTheStrokesStayAndOutOfItItKeepsRunningThroughTheBlink) {
    InIntro s;
    vg::Game& g = s.game;
    auto& calendar = installChapter(g, "calendar");
    auto& food = installChapter(g, "food");
    g.stroke.push_back(engine::newLine(g.rotoGroup, {10, 10}, {60, 60}));
    bool strokeAtStart = false;
    // The stroke is looked at from inside start(), because a check after the switch couldn't tell
    // whether it was still there when the calendar began.
    calendar.onStart = [&] { strokeAtStart = g.stroke.size() == 1 && g.stroke[0].alive(); };
    g.switchScene("calendar");
    s.runUntil([&] { return g.twig == "calendar"; });
    EXPECT_TRUE(strokeAtStart);

    s.runFor(500);
    std::string twigAtDestroy;
    // Records which chapter is current while the old one is torn down: the calendar has to be
    // destroyed before twig moves on to "food".
    calendar.onDestroy = [&] { twigAtDestroy = g.twig; };
    g.switchScene("food", true, [&] { calendar.destroy(); });
    // Leaving the calendar differs from leaving the intro: twig keeps its value during the closing
    // instead of turning to "none", which is why the calendar goes on getting frames.
    EXPECT_EQ(g.twig, "calendar");
    EXPECT_EQ(g.gamePhase, "switching");
    const int framesBefore = calendar.count("eachFrame");
    // 150 ms stays inside the 200 ms closing, so the frames counted here all fall before the
    // hand-over.
    s.runFor(150);
    EXPECT_GT(calendar.count("eachFrame"), framesBefore + 5);
    s.runUntil([&] { return g.twig == "food"; });
    EXPECT_EQ(twigAtDestroy, "calendar");
    EXPECT_EQ(food.count("start"), 1);
}

TEST(SwitchScene, IntoTheErrorChapterAtOnceWithoutTheBlinkButWithThePulses) {
    InIntro s;
    vg::Game& g = s.game;
    installChapter(g, "food");
    auto& error = installChapter(g, "error");
    // The running chapter is set by hand, which skips its own blink and pulses, so those felt at
    // the end come from the switch to the error chapter alone.
    g.twig = "food";
    g.gamePhase = "pudding";
    s.t.runtime.runFrames(2);
    g.switchScene("error");
    EXPECT_EQ(g.twig, "error");
    EXPECT_EQ(g.gamePhase, "error");
    // No frame has run since the request, so both calls must have been made inside switchScene
    // itself.
    EXPECT_EQ(error.ops(), (std::vector<std::string>{"start", "eachFrame"}));
    // The lids are checked on every frame, since even a short blink would count as a failure. The
    // same frames give the three pulses time to play out.
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(lidsHidden(g)) << "frame " << i;
        s.t.runtime.runFrames(1);
    }
    EXPECT_EQ(vgtest::felt(s.t.device.haptics), (std::vector<std::string>{"heavy", "medium", "light"}));
}

TEST(SwitchScene, WithoutAClockResetTheChapterStartsOnRunningClocks) {
    InIntro s;
    vg::Game& g = s.game;
    auto& wobble = installChapter(g, "wobble");
    // The second argument is the clock reset. With false, twigTime is already above 0 when start()
    // is called, where the pyramid test sees exactly 0.
    g.switchScene("wobble", false);
    s.runUntil([&] { return g.twig == "wobble"; });
    ASSERT_FALSE(wobble.calls.empty());
    EXPECT_GT(wobble.calls[0].twigTime, 0);
}

TEST(CloseEyes, ABlinkAskedForWhileTheLidsCloseKeepsTheSwitchUnderWay) {
    InIntro s;
    vg::Game& g = s.game;
    auto& pyramid = installChapter(g, "pyramid");
    g.switchScene("pyramid");
    // Stops halfway through the 200 ms closing, so the second request meets lids that are still
    // moving.
    s.runFor(100);
    g.closeEyes(250, [&] { g.mainBlink(); });  // the end button is not held back by the veil
    // The switch alone would have handed over at 200 ms. The later blink ends at 100 + 250 = 350
    // ms, so at 300 ms nothing has started, and at 400 ms both the start and the way back have
    // run.
    s.runFor(200);
    EXPECT_EQ(g.twig, "none") << "the lids now take the later blink's 250 ms";
    s.runFor(100);
    EXPECT_EQ(pyramid.count("start"), 1);
    EXPECT_EQ(pyramid.count("blink"), 1) << "then the way back ran";
    s.runFor(400);
    EXPECT_TRUE(lidsHidden(g));
}

// inStart picks the side that throws: true for the start of the chapter being entered, false for
// the destroy of the one being left.
struct FailureCase {
    const char* what;
    bool inStart;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class FailingChapter : public testing::TestWithParam<FailureCase> {};

// The mend: an error while the eyes are closed no longer leaves them shut over a half-built scene.
TEST_P(FailingChapter, ReopensTheEyesOnTheTree) {
    InIntro s;
    vg::Game& g = s.game;
    auto& art = installChapter(g, "art");
    auto& comic = installChapter(g, "comic");
    g.twig = g.gamePhase = "art";
    s.t.runtime.runFrames(2);
    auto broken = [] { throw std::runtime_error("broken"); };
    if (GetParam().inStart)
        comic.onStart = broken;
    else
        art.onDestroy = broken;
    // Capturing has to begin before the switch, because the error is logged while the frames run,
    // and it must be ended by the matching GetCapturedStderr call.
    testing::internal::CaptureStderr();
    g.switchScene("comic", true, [&] { art.destroy(); });
    s.runFor(500);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("broken"), std::string::npos) << log;
    EXPECT_EQ(g.twig, "main");
    EXPECT_EQ(g.gamePhase, "tree");
    EXPECT_TRUE(lidsHidden(g));
    // The recorder logs "start" before its hook throws, so a failing start still counts as 1. When
    // the old chapter's destroy throws, the new one is never started.
    EXPECT_EQ(comic.count("start"), GetParam().inStart ? 1 : 0);
    EXPECT_EQ(comic.count("eachFrame"), 0) << "a chapter that failed gets no frames";
}

INSTANTIATE_TEST_SUITE_P(WhileTheEyesAreClosed, FailingChapter,
                         testing::Values(FailureCase{"start throws", true},
                                         FailureCase{"destroy throws", false}),
                         vgtest::nameOf<FailureCase>);

TEST(MainBlink, LeavesTheChapterOnceAndAlwaysOpensTheEyes) {
    InIntro s;
    vg::Game& g = s.game;
    auto& art = installChapter(g, "art");
    g.twig = g.gamePhase = "art";
    // mainBlink runs once the lids have closed, after 250 ms, so the 260 ms below end just behind
    // it.
    g.closeEyes(250, [&] { g.mainBlink(); });
    s.runFor(260);
    // The recorder's blink() calls its own destroy(), so one of each means the chapter was left
    // once and nothing else destroyed it.
    EXPECT_EQ(art.count("destroy"), 1);
    EXPECT_EQ(art.count("blink"), 1);
    s.runFor(400);
    EXPECT_TRUE(lidsHidden(g));

    // No primary touch since: a second request does not leave again, but the eyes still reopen.
    g.closeEyes(250, [&] { g.mainBlink(); });
    s.runFor(260);
    EXPECT_EQ(art.count("blink"), 1);
    s.runFor(400);
    EXPECT_TRUE(lidsHidden(g));
}

TEST(MainBlink, OnTheTreeNothingIsLeft) {
    InIntro s;
    vg::Game& g = s.game;
    // The phase alone tells mainBlink that there is no chapter to leave: the installed module gets
    // no call at all, yet blinkDone is set.
    g.gamePhase = "tree";
    auto& art = installChapter(g, "art");
    g.mainBlink();
    EXPECT_TRUE(art.calls.empty());
    EXPECT_TRUE(g.blinkDone);
}

struct MenuCase {
    const char* what;
    bool android;
    // When set, the test writes the setting file that keeps the button in use on Android.
    bool backButtonAnyway;
    const char* chapter;
    // A grey level; only the red channel is compared with it.
    double tint;   // the button's colour after the switch
    double alpha;  // of the tint
    bool disabled;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.what;
}

class MenuColour : public testing::TestWithParam<MenuCase> {};

TEST_P(MenuColour, FollowsTheEnteredChapter) {
    const MenuCase& c = GetParam();
    InIntro s(c.android ? vgtest::androidPhone() : vgtest::iPhone());
    vg::Game& g = s.game;
    if (c.backButtonAnyway) {
        // The file is written after the fixture is built, so the game can only pick the setting up
        // from here on.
        ASSERT_TRUE(engine::writeJsonFile(s.t.documents / "showBackButtonAnyway.json", true));
    }
    installChapter(g, c.chapter);
    // Starts at a grey that is neither black nor white, so a button that kept its colour can be
    // told from one that was set to 0 or 1.
    g.menuBtn.sprite->setFillColor(0.5);
    g.switchScene(c.chapter);
    s.runFor(250);
    const engine::Color tint = g.menuBtn.sprite->fill.color;
    EXPECT_DOUBLE_EQ(tint.r, c.tint);
    EXPECT_DOUBLE_EQ(tint.a, c.alpha);
    EXPECT_EQ(g.menuBtn.isDisabled, c.disabled);
    // On Android the sprite stays visible at alpha 0.3 even when the button is hidden: the hiding
    // is done by the fill's own alpha of 0. The comic chapter is left out because it has no row of
    // its own.
    if (std::string_view(c.chapter) != "comic") {
        EXPECT_TRUE(g.menuBtn.sprite->isVisible);
        EXPECT_DOUBLE_EQ(g.menuBtn.sprite->alpha, 0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, MenuColour,
    testing::Values(MenuCase{"dark chapter gets black", false, false, "food", 0, 1, false},
                    MenuCase{"light chapter gets white", false, false, "pyramid", 1, 1, false},
                    MenuCase{"a chapter without a row keeps it", false, false, "comic", 0.5, 1, false},
                    MenuCase{"android hides and disables it", true, false, "food", 0, 0, true},
                    MenuCase{"android with the back button setting keeps it", true, true, "pyramid", 1, 1,
                             false}),
    vgtest::nameOf<MenuCase>);

TEST(ChangeMenuBtn, OnAndroidADisabledButtonStaysDisabled) {
    InIntro s(vgtest::androidPhone());
    vg::Game& g = s.game;
    g.changeMenuBtn(false);
    // Asking for the other colour must not bring the button back: it stays disabled and its fill
    // stays transparent.
    g.changeMenuBtn(true);
    EXPECT_TRUE(g.menuBtn.isDisabled);
    EXPECT_DOUBLE_EQ(g.menuBtn.sprite->fill.color.a, 0);
}

TEST(ApertureTransition, OpensFromThePointAndAReplacementTakesOver) {
    InIntro s;
    vg::Game& g = s.game;
    g.apertureTransition(100, 200, 600);
    // A copy of the reference, so the first capture can still be asked whether it was removed
    // after the shell has replaced its own.
    const auto first = g.shell().transitionScreenCap;
    ASSERT_TRUE(first.alive());
    ASSERT_TRUE(first->mask);
    // The mask's position is an offset from the screen's middle, so the point (100, 200) becomes
    // (100 - _w, 200 - _h), and the call without a point below gives (0, 0).
    EXPECT_DOUBLE_EQ(first->mask->x, 100 - g._w);
    EXPECT_DOUBLE_EQ(first->mask->y, 200 - g._h);
    EXPECT_DOUBLE_EQ(first->mask->scaleX, 0.1953125);
    s.runFor(300);
    EXPECT_GT(first->mask->scaleX, 0.1953125);

    g.apertureTransition();
    const auto second = g.shell().transitionScreenCap;
    // Starting a new reveal removes the running one at once, although only 300 of its 600 ms have
    // passed.
    EXPECT_TRUE(first.removed());
    EXPECT_DOUBLE_EQ(second->mask->x, 0);
    EXPECT_DOUBLE_EQ(second->mask->y, 0);
    // At 480 ms the mask has almost reached its full scale and the capture is still there; 40 ms
    // later it is gone and the shell's reference is empty, so the reveal ends between the two.
    s.runFor(480);
    EXPECT_TRUE(second.alive());
    EXPECT_NEAR(second->mask->scaleX, 2 * g._H / 512, 0.05);
    s.runFor(40);
    EXPECT_TRUE(second.removed());
    EXPECT_FALSE(g.shell().transitionScreenCap);
}

}  // namespace

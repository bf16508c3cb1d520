// tests/play/knit_play_test.cpp: the knit chapter played with the phone twisted about the axis out of the
// screen: flakes and their pulses, the music they mix, the star after the seventy-first landing and its
// press; entered from the intro through the art chapter's column of cut-outs, and a star released before it
// has come down.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "game/scenes/knit/knit.h"
#include "tests/play/art_player.h"
#include "tests/play/knit_steps.h"

namespace vgtest {
namespace {

using testing::Contains;
using vg::scenes::Knit;

// A phone of half the usual pixels: the same content area, and every stitch's overlapping sprite cheaper to
// draw in the offscreen frames.
engine::DeviceOptions smallPhone() {
    engine::DeviceOptions d = iPhone();
    d.screenWidth /= 2;
    d.screenHeight /= 2;
    return d;
}

struct KnitPlay : ChapterPlay {
    // The state as the executable's `state` command writes it, the device's channels and pulses included.
    KnitPlay() : ChapterPlay(smallPhone()) { engine::addDeviceState(report, device, audio); }
    Knit& knit() { return chapter<Knit>("knit"); }
    nlohmann::json state() { return report.build(runtime); }
    nlohmann::json saved(const std::string& file) {
        std::ifstream in(documents / file);
        return nlohmann::json::parse(in);
    }
    void twistSteps(int n) { steps.twist(n); }
    void twistToTheStar() { steps.twistToTheStar(); }
    std::string atCentre() { return at(knit().centreOnScreen().x, knit().centreOnScreen().y); }
    KnitSteps<ChapterPlay> steps{*this};
};

TEST(KnitPlay, TwistedFlakesFillTheBankUntilTheStarComesAndItsPressEndsTheChapter) {
    KnitPlay p;
    p.enter("knit");
    p.play("wait 30\n");
    const size_t pulsesBefore = p.state()["haptics"].size();
    const size_t flakesBefore = p.knit().flakes().size();

    // Two readings a step twist more than a flake's worth: one flake a step, each felt.
    p.twistSteps(10);
    const auto state = p.state();
    EXPECT_EQ(p.knit().flakes().size() - flakesBefore, 10u);
    const auto& haptics = state["haptics"];
    ASSERT_EQ(haptics.size() - pulsesBefore, 10u);
    for (size_t i = pulsesBefore; i < haptics.size(); ++i) EXPECT_EQ(haptics[i]["kind"], "light") << i;
    for (const char* ch : {"1", "3", "19"}) {
        EXPECT_GE(state["channels"][ch]["volume"], 0) << ch;
        EXPECT_LE(state["channels"][ch]["volume"], 1) << ch;
    }
    p.capture("knit-snowfall");

    p.twistToTheStar();
    ASSERT_EQ(p.game.gamePhase, "snowStar");
    EXPECT_GE(p.knit().landings(), 71);
    EXPECT_EQ(p.state()["haptics"].back()["kind"], "medium");
    // The star comes down half a row a step: 18 steps for star row 7.
    p.play("wait 120\n");
    EXPECT_EQ(p.knit().starOffset(), 0);
    EXPECT_EQ(p.knit().starFrame(), 1);
    p.capture("knit-star");

    // A press away from the star does nothing; on it the star is pressed and its release ends the chapter.
    p.play("tap 340 120\nwait 2\n");
    EXPECT_FALSE(p.knit().starPressed());
    p.play("touch began 1 " + p.atCentre() + "\nwait 1\n");
    EXPECT_TRUE(p.knit().starPressed());
    const engine::Point star = p.knit().centreOnScreen();
    p.play("touch ended 1 " + at(star.x, star.y) + "\n");
    p.expectEnded("knit", star);
    EXPECT_THAT(p.saved("endsUnlocked.json"), Contains("knit"));
    p.play("wait 50\n");
    ASSERT_TRUE(p.knit().group().alive());
    EXPECT_DOUBLE_EQ(p.knit().group()->xScale, 0.5);
    EXPECT_NEAR(p.knit().centreOnScreen().y, star.y, 1e-6) << "shrunk around the star";
    p.capture("knit-ended");
}

TEST(KnitPlay, AStarReleasedBeforeItComesIntoTheGridEndsAtTheScreensCentre) {
    KnitPlay p;
    p.enter("knit");
    p.twistToTheStar();
    ASSERT_EQ(p.game.gamePhase, "snowStar");
    p.play("touch began 1 " + p.atCentre() + "\n");
    ASSERT_TRUE(p.knit().starPressed());
    ASSERT_LT(p.knit().starOffset(), -7.5) << "the star's centre is still above the grid";
    p.play("touch ended 1 " + p.atCentre() + "\n");
    p.expectEnded("knit", {p.game._w, p.game._h});
    EXPECT_DOUBLE_EQ(p.knit().group()->xScale, 1) << "nothing to shrink around";
}

TEST(KnitPlay, AStarPressTakenAwayLetsItComeDownAgain) {
    KnitPlay p;
    p.enter("knit");
    p.twistToTheStar();
    p.play("touch began 1 " + p.atCentre() + "\nwait 12\n");
    const double held = p.knit().starOffset();
    p.play("touch cancelled 1 " + p.atCentre() + "\nwait 12\n");
    EXPECT_FALSE(p.knit().starPressed());
    EXPECT_GT(p.knit().starOffset(), held);
    EXPECT_EQ(p.game.gamePhase, "snowStar");
}

// The star stage keeps the squares' slide, the figure and the star on the stage; the menu takes them all.
TEST(KnitPlay, LeftByTheMenuInTheStarStageLeavesNothingBehind) {
    KnitPlay p;
    p.play("wait 2\n");
    const size_t before = p.runtime.stage().numChildren();
    p.enter("knit");
    p.twistToTheStar();
    ASSERT_EQ(p.game.gamePhase, "snowStar");
    p.play("wait 40\ntap 10 10\nwait 60\n");
    EXPECT_EQ(p.game.twig, "main");
    EXPECT_EQ(p.runtime.stage().numChildren(), before);
    p.play("wait 120\n");
    EXPECT_EQ(p.runtime.stage().numChildren(), before);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

TEST(KnitRoad, FromTheIntroTheArtChaptersColumnOfCutOutsBecomesTheSnowmanOnTheBank) {
    ArtPlay a{ArtPlay::FromTheIntro{}};
    a.ripApart();
    hands::stackTheColumn(a, a.art());
    const std::vector<double> stub = a.stub();
    ASSERT_EQ(stub.size(), 9u);
    for (int k = 0; k < 120 && a.game.twig != "knit"; ++k) a.play("wait 1\n");
    ASSERT_EQ(a.game.twig, "knit");
    auto& knit = a.chapter<Knit>("knit");
    // Top to bottom: cut-outs 3, 4 and 1, each as wide as it was.
    const int entries[3][3] = {{2, 3, 7}, {4, 5, 8}, {0, 1, 6}};
    for (int i = 1; i <= 3; ++i) {
        const auto& e = entries[i - 1];
        EXPECT_NEAR(knit.square(i)->x, stub[static_cast<size_t>(e[0])], 1e-6) << i;
        EXPECT_NEAR(knit.square(i)->y, stub[static_cast<size_t>(e[1])], 1e-6) << i;
        EXPECT_EQ(knit.square(i)->width(), stub[static_cast<size_t>(e[2])]) << i;
    }
    a.play("wait 120\n");
    EXPECT_EQ(knit.square(3)->x, a.game._w);
    EXPECT_DOUBLE_EQ(knit.square(3)->y, a.game._H - 100 - stub[6] / 2);
    a.capture("knit-from-art");
}

}  // namespace
}  // namespace vgtest

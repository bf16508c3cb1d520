// tests/play/milk_attitude_test.cpp: how the phone's tilt becomes the carton's pitch, and the big faces'
// printing, which runs only while they are in view.
#include <gtest/gtest.h>

#include "game/scenes/milk/milk.h"
#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

using vg::scenes::Milk;

struct TiltCase {
    const char* what;
    double y, z;
    double pitch;  // after the reading; the start pitch 0.2 when it is left alone
};

void PrintTo(const TiltCase& c, std::ostream* os) {
    *os << c.what;
}

class MilkTilt : public testing::TestWithParam<TiltCase> {};

TEST_P(MilkTilt, SetsThePitch) {
    ChapterPlay p;
    p.enter("milk");
    vg::SceneModule& milk = *p.game.chapters().module("milk");
    milk.accelerometer({.yGravity = GetParam().y, .zGravity = GetParam().z});
    EXPECT_NEAR(dynamic_cast<Milk&>(milk).pitch(), GetParam().pitch, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Readings, MilkTilt,
                         testing::Values(TiltCase{"lying face up", 0, -1, 0},
                                         TiltCase{"tipped toward the player", 0.5, -0.866, -1.0 / 3},
                                         TiltCase{"held upright past the top", -0.5, -0.866, 0.2},
                                         TiltCase{"tipped all the way", 1, -0.01, -0.75},
                                         TiltCase{"facing down", 0.5, 0.866, 0.2},
                                         TiltCase{"upright", -1, 0, 0.2}),
                         nameOf<TiltCase>);

TEST(MilkPrinting, TheBigFacesPrintWhileInViewAndThenShowTheirPrints) {
    ChapterPlay p;
    p.enter("milk");
    Milk& milk = p.chapter<Milk>("milk");
    EXPECT_EQ(milk.face(1).image->alpha, 0);
    // The intro turn (1.5 s) and the fifteen steps of the printing (1.5 s).
    p.play("wait 80\n");
    EXPECT_TRUE(milk.face(1).animation.alive());
    p.play("wait 100\n");
    EXPECT_FALSE(milk.face(1).animation.alive());
    EXPECT_EQ(milk.face(1).image->alpha, 1);
    EXPECT_EQ(milk.face(2).image->alpha, 1);
    EXPECT_FALSE(milk.face(4).animation);  // only the first two big faces print
}

TEST(MilkPrinting, AFaceTurnedAwayHoldsItsPrinting) {
    ChapterPlay p;
    p.enter("milk");
    Milk& milk = p.chapter<Milk>("milk");
    // Turned to its back, the front is out of view before its printing could begin.
    p.play(turnAboutY(2.5 * 90 / 1.7));  // 2.5 quarter turns at 1.7 per 90 degrees
    p.play("wait 200\n");
    EXPECT_FALSE(milk.face(1).facing);
    EXPECT_TRUE(milk.face(1).animation.alive());
    EXPECT_EQ(milk.face(1).animationStep, 1);
}

}  // namespace
}  // namespace vgtest

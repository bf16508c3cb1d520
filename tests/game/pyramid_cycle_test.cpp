// tests/game/pyramid_cycle_test.cpp: the signs in the pyramid's sky, the drag's pull at the ends of the cycle
// and the red glow after the special star, at the yaws where they change.
#include <gtest/gtest.h>

#include "game/scenes/pyramid/pyramid_cycle.h"

namespace {

namespace pc = vg::scenes::pyramid_cycle;

// Checks the yaw-driven formulas of the pyramid's cycle without starting a game: the size and
// picture frame of the signs, the pull of a drag, and the red glow. Each test calls them at chosen
// yaws and compares the results with fixed numbers.
struct SignCase {
    int sign;
    double yaw;
    double size;
    int frame;
};

TEST(PyramidSigns, GrowInOneByOneTurnIntoSignsAndBackIntoStarsAsTheyShrink) {
    // Sign 4 grows from 0 at 2.5 to 1 at 3.5, then is back to half at 13.5.
    const SignCase cases[] = {
        {4, 2.5, 0, 16},    {4, 3, 0.5, 16},       {4, 3.5, 1, 16},  {1, 8.5, 0, 16},  {1, 9.5, 1, 16},
        {1, 9.75, 1, 14},   {3, 10 - 1e-9, 1, 11}, {1, 11, 1, 1},    {2, 10.75, 1, 1}, {1, 12.4, 1, 8},
        {4, 13.5, 0.5, 16}, {1, 13.5, 1, 14},      {1, 15, 0.5, 16}, {1, 16.5, 0, 16}, {4, 15, 0, 16},
    };
    for (const SignCase& c : cases) {
        EXPECT_NEAR(pc::signSize(c.sign, c.yaw), c.size, 1e-6) << "sign " << c.sign << " at " << c.yaw;
        EXPECT_EQ(pc::signTargetFrame(c.sign, c.yaw), c.frame) << "sign " << c.sign << " at " << c.yaw;
    }
}

TEST(PyramidDrag, PullsFullyInsideTheCycleAndFadesOutBeyondIt) {
    // Each ramp is 1.5 wide, so 1.25 and 16.75 lie halfway and give half of 0.0015.
    const std::pair<double, double> cases[] = {{0.4, 0},     {0.5, 0},         {1.25, 0.00075}, {2, 0.0015},
                                               {16, 0.0015}, {16.75, 0.00075}, {17.5, 0},       {18, 0}};
    for (auto [yaw, gain] : cases) EXPECT_NEAR(pc::dragGain(yaw), gain, 1e-12) << yaw;
}

TEST(PyramidGlow, RedAfterTheSpecialStarFadingBackWithinAQuarterTurn) {
    const pc::Colors plain = pc::blended(pc::blendAt(10.5));
    const pc::Colors at10 = pc::reddened(plain, 10);
    EXPECT_EQ(at10.sun, plain.sun) << "only above 10";
    const pc::Colors half = pc::reddened(plain, 10.5);
    // Halfway from 10 to 11, the sun's red lies midway between its plain value and 0.85.
    EXPECT_NEAR(half.sun.r, (plain.sun.r + 0.85) / 2, 1e-9);
    EXPECT_NEAR(half.sky.g, (plain.sky.g + 0.2) / 2, 1e-9);
    EXPECT_EQ(half.pyramid, plain.pyramid);
    EXPECT_EQ(pc::reddened(plain, 11).sun, plain.sun);
}

}  // namespace

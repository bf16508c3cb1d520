// tests/game/shake_track_test.cpp: the built hand-held track, its loop and its scaling.
#include "game/main/shell/shake_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vg {
namespace {

struct StepCase {
    int step;
    int x, y;
};

// Positions are stored interleaved, x at 2 * step and y right after it, so step 186 is read from
// indices 372 and 373. Rotations have one entry per step. Positions are whole numbers and compared
// exactly, rotations within a small tolerance.
TEST(ShakeTrack, HasTheListedSteps) {
    const StepCase listed[] = {{0, 13, 0}, {1, 11, 2}, {2, 10, 4},   {3, 8, 7},
                               {4, 7, 9},  {5, 5, 10}, {186, 20, 2}, {187, 18, 2}};
    for (const StepCase& c : listed) {
        EXPECT_EQ(skinShakePosDouble[2 * c.step], c.x) << "step " << c.step;
        EXPECT_EQ(skinShakePosDouble[2 * c.step + 1], c.y) << "step " << c.step;
    }
    const std::pair<int, double> rotations[] = {
        {0, -0.05}, {1, -0.1086}, {2, -0.1672}, {186, 0.05}, {187, 0.025}};
    for (const auto& [step, r] : rotations) EXPECT_NEAR(skinShakeRotDouble[step], r, 1e-9) << "step " << step;
}

TEST(ShakeTrack, StaysWithinItsRanges) {
    // The start values lie outside the track's range, so the first step replaces them. Comparing
    // for equality means the track must reach these limits as well as stay inside them.
    int xMin = 1000, xMax = -1000, yMin = 1000, yMax = -1000;
    for (int s = 0; s < shakeSteps; ++s) {
        xMin = std::min(xMin, skinShakePosDouble[2 * s]);
        xMax = std::max(xMax, skinShakePosDouble[2 * s]);
        yMin = std::min(yMin, skinShakePosDouble[2 * s + 1]);
        yMax = std::max(yMax, skinShakePosDouble[2 * s + 1]);
    }
    EXPECT_EQ(xMin, -6);
    EXPECT_EQ(xMax, 30);
    EXPECT_EQ(yMin, -20);
    EXPECT_EQ(yMax, 14);
    const auto [rMin, rMax] = std::minmax_element(skinShakeRotDouble.begin(), skinShakeRotDouble.end());
    EXPECT_NEAR(*rMin, -0.196, 1e-9);
    EXPECT_NEAR(*rMax, 0.1773, 1e-9);
}

// A hand moves smoothly: within the loop no step jumps (the seam back to step 0 is the recording's own).
TEST(ShakeTrack, MovesSmoothlyWithinTheLoop) {
    // Stops at the pair 186 and 187. The seam would fail both limits: x goes from 18 to 13, a jump
    // of 5, and the rotation from 0.025 to -0.05, a jump of 0.075.
    for (int s = 0; s + 1 < shakeSteps; ++s) {
        EXPECT_LE(std::abs(skinShakePosDouble[2 * s + 2] - skinShakePosDouble[2 * s]), 3) << "step " << s;
        EXPECT_LE(std::abs(skinShakePosDouble[2 * s + 3] - skinShakePosDouble[2 * s + 1]), 3) << "step " << s;
        EXPECT_LE(std::abs(skinShakeRotDouble[s + 1] - skinShakeRotDouble[s]), 0.06) << "step " << s;
    }
}

TEST(ShakeTrack, CounterWrapsWithAFlooredModulo) {
    // The % of C++ keeps the sign, so -1 % 188 is -1 and would index before the track; the floored
    // form gives 187. In the same way -189 gives 187, and 188005 gives 5.
    const std::pair<std::int64_t, int> cases[] = {{0, 0},    {187, 187}, {188, 0},    {189, 1},
                                                  {-1, 187}, {-188, 0},  {-189, 187}, {188 * 1000 + 5, 5}};
    for (const auto& [counter, step] : cases)
        EXPECT_EQ(shakeStepIndex(counter), step) << "counter " << counter;

    const ShakeSample last = shakeStep(187);
    EXPECT_EQ(last.x, 18);
    EXPECT_EQ(last.y, 2);
    EXPECT_NEAR(last.rotation, 0.025, 1e-9);
    const ShakeSample wrapped = shakeStep(-1);
    EXPECT_EQ(wrapped.x, last.x);
    EXPECT_EQ(wrapped.rotation, last.rotation);
}

TEST(ShakeTrack, AmplitudeBreathesBetweenItsBounds) {
    EXPECT_NEAR(shakeAmplitude(0), 0.035, 1e-12);
    double lo = 1, hi = 0;
    // The sine's period is 2 * pi / 0.03, about 209 counts, so 420 counts cover two full swings.
    // Whole counts only come close to the peaks, hence the wider tolerance for the bounds. Count
    // 52 lies near the first peak.
    for (std::int64_t t = 0; t < 420; ++t) {
        lo = std::min(lo, shakeAmplitude(t));
        hi = std::max(hi, shakeAmplitude(t));
    }
    EXPECT_NEAR(lo, 0.02, 1e-5);
    EXPECT_NEAR(hi, 0.05, 1e-5);
    EXPECT_NEAR(shakeAmplitude(52), 0.035 + 0.015 * std::sin(52 * 0.03), 1e-12);
}

TEST(ShakeTrack, HandShakeScalesTheStep) {
    // At counter 0 and 188 the step is 0: (13, 0) and -0.05, times the amplitude and the factor.
    const ShakeSample atZero = handShake(0, 2);
    // 13 * 0.035 * 2 = 0.91. A y of 0 stays exactly 0 whatever the scale, so it needs no
    // tolerance.
    EXPECT_NEAR(atZero.x, 13 * 0.035 * 2, 1e-12);
    EXPECT_EQ(atZero.y, 0);
    EXPECT_NEAR(atZero.rotation, -0.05 * 0.035 * 2, 1e-12);

    // Without a second argument the factor is 1. The step wraps to 0 at 188 but the amplitude runs
    // on, at about 0.026 instead of 0.035, so the shake doesn't repeat exactly with each loop.
    const ShakeSample later = handShake(188);
    EXPECT_NEAR(later.x, 13 * shakeAmplitude(188), 1e-12);
    EXPECT_NEAR(later.rotation, -0.05 * shakeAmplitude(188), 1e-12);
}

}  // namespace
}  // namespace vg

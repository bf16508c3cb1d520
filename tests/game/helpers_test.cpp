// tests/game/helpers_test.cpp: the numeric helpers at their edges, and the one-pulse-per-frame limiter.
#include <gtest/gtest.h>

#include <vector>

#include "game/misc/engine/clear.h"
#include "game/misc/engine/haptics.h"
#include "game/misc/engine/math.h"
#include "tests/game/test_game.h"

namespace {

// With no range given, cut uses 0 to 1, so 1.4 gives 1 and 0.3 passes unchanged. map clamps
// nothing: 20 lies two input ranges above 0, so it gives 100 + 2 * 100 = 300, and -10 gives 100 -
// 100 = 0.
TEST(Helpers, CutClampsAndMapExtrapolates) {
    EXPECT_EQ(vg::cut(1.4), 1);
    EXPECT_EQ(vg::cut(-0.2), 0);
    EXPECT_EQ(vg::cut(0.3), 0.3);
    EXPECT_EQ(vg::cut(5, 0, 3), 3);
    EXPECT_EQ(vg::cut(-5, 0, 3), 0);
    EXPECT_EQ(vg::map(5, 0, 10, 100, 200), 150);
    EXPECT_EQ(vg::map(20, 0, 10, 100, 200), 300);
    EXPECT_EQ(vg::map(-10, 0, 10, 100, 200), 0);
    EXPECT_EQ(vg::map(0, 0, 45, -30, 0), -30);  // reversed output ranges work the same
    EXPECT_EQ(vg::lerp(10, 20, 1.5), 25);       // t is not clamped either
}

TEST(Helpers, GreatestAndSmallestTakeTheFirstOfEqualValues) {
    struct Case {
        std::vector<double> list;
        vg::Extreme greatest, smallest;
    };
    // Each Extreme holds a value and its position counted from 1. The search starts at -10000000
    // for the greatest and 10000000 for the smallest, with position 0, and only a strictly better
    // value replaces it. So {-10000000, -20000000} leaves the greatest at position 0, and an empty
    // list returns the starting values.
    const std::vector<Case> cases{
        {{3, 7, 7}, {7, 2}, {3, 1}},
        {{}, {-10000000, 0}, {10000000, 0}},
        {{5, 1, 5, 1}, {5, 1}, {1, 2}},
        {{-10000000, -20000000}, {-10000000, 0}, {-20000000, 2}},
        {{10000000, 20000000}, {20000000, 2}, {10000000, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vg::greatest(c.list), c.greatest) << testing::PrintToString(c.list);
        EXPECT_EQ(vg::smallest(c.list), c.smallest) << testing::PrintToString(c.list);
    }
}

TEST(Helpers, DistancesCurvesAndRounding) {
    EXPECT_EQ(vg::len(0, 0, 3, 4), 5);
    // Six arguments are two points in space: from (0, 0, 0) to (1, 2, 2) the length is the root of
    // 1 + 4 + 4, which is 3.
    EXPECT_EQ(vg::len(0, 0, 0, 1, 2, 2), 3);
    EXPECT_EQ(vg::smoothen(0.5), 0.5);
    EXPECT_EQ(vg::smoothen(0), 0);
    EXPECT_EQ(vg::smoothen(1), 1);
    EXPECT_EQ(vg::smoothenMore(0.5), 0.5);
    EXPECT_EQ(vg::smoothenMore(1), 1);
    EXPECT_NEAR(vg::smoothBell(0), 0, 1e-12);
    EXPECT_NEAR(vg::smoothBell(0.5), 1, 1e-12);
    EXPECT_NEAR(vg::smoothBell(1), 0, 1e-12);
    EXPECT_EQ(vg::rubberBand(0, 40), 1);
    EXPECT_EQ(vg::rubberBand(40, 40), 0.5);
    EXPECT_EQ(vg::round(2.5), 3);
    // Halves go up, towards the greater number, where std::round would give -3.
    EXPECT_EQ(vg::round(-2.5), -2);
    EXPECT_NEAR(vg::deg(vg::rad(90)), 90, 1e-12);
}

TEST(Helpers, ClearEmptiesListsAndGroups) {
    auto group = engine::Group::make();
    std::vector<engine::Ref<engine::Rect>> list{engine::newRect(group, 0, 0, 1, 1),
                                                engine::newRect(group, 0, 0, 1, 1)};
    // A second handle on the first rectangle outlives the list, so the test can still ask whether
    // the object itself was removed after the list is empty.
    auto kept = list[0];
    vg::clear(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(kept.removed());
    EXPECT_EQ(group->numChildren(), 0u);

    engine::newRect(group, 0, 0, 1, 1);
    EXPECT_TRUE(vg::clear(group));
    EXPECT_EQ(group->numChildren(), 0u);
    // An empty handle is accepted and answered with false, so a caller need not test it first.
    EXPECT_FALSE(vg::clear(engine::Ref<engine::Group>()));
}

using vg::Pulse;

// The asks of a case go to one vibrator in the order listed, and felt is what the device must have
// recorded after the last of them.
struct PulseCase {
    const char* what;
    bool android;
    std::vector<std::pair<double, Pulse>> asks;  // (frame, kind)
    std::vector<std::string> felt;
};

void PrintTo(const PulseCase& c, std::ostream* os) {
    *os << c.what;
}

class Limiter : public testing::TestWithParam<PulseCase> {};

// A pulse passes when its frame differs from that of the last one, not only when it is later:
// after frame 200, frame 0 still pulses. Frame 0 is dropped only at the start. On Android a medium
// pulse neither checks nor sets that frame, so in frame 3 two mediums and a light are felt, and
// the heavy after the light is not.
TEST_P(Limiter, GivesOnePulseAFrame) {
    const PulseCase& c = GetParam();
    engine::Haptics device([] { return 0; });
    vg::Vibrator vibrator(&device, c.android, false);
    for (auto [frame, kind] : c.asks) vibrator.vibrate(kind, frame);
    EXPECT_EQ(vgtest::felt(device), c.felt) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(AcrossFrames, Limiter, testing::Values(
    PulseCase{"two lights in one frame, a heavy in the next", false,
              {{5, Pulse::Light}, {5, Pulse::Light}, {6, Pulse::Heavy}}, {"light", "heavy"}},
    PulseCase{"light and heavy in one frame: the first asked", false,
              {{9, Pulse::Heavy}, {9, Pulse::Light}}, {"heavy"}},
    PulseCase{"frame 0 before any pulse is dropped", false,
              {{0, Pulse::Light}, {0, Pulse::Medium}, {1, Pulse::Medium}}, {"medium"}},
    PulseCase{"iOS medium pulses are limited", false,
              {{3, Pulse::Medium}, {3, Pulse::Medium}}, {"medium"}},
    PulseCase{"Android medium pulses are not, nor do they hold others back", true,
              {{3, Pulse::Medium}, {3, Pulse::Medium}, {3, Pulse::Light}, {3, Pulse::Heavy}},
              {"vibrate 10", "vibrate 10", "vibrate 2"}},
    PulseCase{"the Android vibrator runs 2, 10 and 50 ms", true,
              {{1, Pulse::Light}, {2, Pulse::Medium}, {3, Pulse::Heavy}}, {"vibrate 2", "vibrate 10", "vibrate 50"}},
    PulseCase{"a frame counter set back still pulses", false,
              {{200, Pulse::Light}, {0, Pulse::Light}, {1, Pulse::Light}}, {"light", "light", "light"}}),
    vgtest::nameOf<PulseCase>);
// clang-format on

TEST(Vibrate, TheDesktopPreviewFiresNoPulse) {
    engine::Haptics device([] { return 0; });
    vg::Vibrator vibrator(&device, false, true);
    vibrator.vibrate(Pulse::Heavy, 4);
    vibrator.vibrate(Pulse::Light, 5);
    EXPECT_TRUE(device.record().empty());
    // The frame is still noted although nothing fired, so the limiter's bookkeeping runs the same
    // in the preview.
    EXPECT_EQ(vibrator.lastPulseFrame(), 5);
}

}  // namespace

// tests/game/knit_test.cpp: the knit chapter's grid by content area, the snowman squares from the art
// chapter's hand-off, and its update step driven on a logic-only game: the twist's flakes, the snow that
// fills toward the star, the music it mixes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "game/scenes/knit/knit.h"
#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

using vg::scenes::Knit;
using vg::scenes::knitGrid;
using vg::scenes::snowmanSquares;

struct GridCase {
    const char* what;
    double W, H;
    int columns, rows, starRow;
};
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.what;
}

class KnitGridFor : public testing::TestWithParam<GridCase> {};

TEST_P(KnitGridFor, HasItsColumnsRowsAndStarRow) {
    const GridCase& c = GetParam();
    const auto g = knitGrid(c.W, c.H);
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.starRow, c.starRow);
    EXPECT_EQ(g.stitches(), (c.columns + 4) * (c.rows + 4));
}

INSTANTIATE_TEST_SUITE_P(Screens, KnitGridFor,
                         testing::Values(GridCase{"phone 384 x 682", 384, 682, 18, 49, 7},
                                         GridCase{"phone 384 x 683", 384, 683, 18, 49, 7},
                                         GridCase{"tall phone 384 x 831", 384, 831, 18, 59, 13},
                                         GridCase{"tablet 652 x 870", 652, 870, 32, 62, 13},
                                         // 770 / 14 = 55: not above 55 rows, the star stays high.
                                         GridCase{"55 rows", 384, 770, 18, 55, 7}),
                         nameOf<GridCase>);

TEST(KnitGrid, CellsAddressStitchesFromTheTopMarginAndNothingOutsideTheGrid) {
    const auto g = knitGrid(384, 682);  // 22 stitches a row
    EXPECT_EQ(g.index(0, 0), 1) << "grid row 1, column 2: just above the top-left corner";
    EXPECT_EQ(g.index(-1, 0), 0);
    EXPECT_EQ(g.index(-2, 0), -1) << "before the first stitch";
    EXPECT_EQ(g.index(9, 7), 7 * 22 + 10);
    EXPECT_EQ(g.index(20, 52), 52 * 22 + 21) << "the last stitch";
    EXPECT_EQ(g.index(21, 52), -1) << "beyond the last stitch";
}

struct HandOffCase {
    const char* what;
    vg::StaffelStub stub;
    bool taken;
};
void PrintTo(const HandOffCase& c, std::ostream* os) {
    *os << c.what;
}

class KnitSquares : public testing::TestWithParam<HandOffCase> {};

TEST_P(KnitSquares, StartAtTheCutOutsAndStackOnTheSnowAtTheMiddle) {
    const HandOffCase& c = GetParam();
    constexpr double H = 682;
    const auto s = snowmanSquares(c.stub, 384, H);
    // Top to bottom: cut-outs 3, 4 and 1.
    const std::array<std::array<double, 3>, 3> start =
        c.taken ? std::array<std::array<double, 3>, 3>{{{30, 40, 70}, {50, 60, 90}, {10, 20, 110}}}
                : std::array<std::array<double, 3>, 3>{{{179, 198, 69}, {184, 290, 127}, {187, 443, 203}}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s[i].startX, start[i][0]) << i;
        EXPECT_EQ(s[i].startY, start[i][1]) << i;
        EXPECT_EQ(s[i].side, start[i][2]) << i;
        EXPECT_EQ(s[i].targetX, 192) << i;
    }
    if (c.taken) {
        EXPECT_DOUBLE_EQ(s[2].targetY, H - 100 - 55);
        EXPECT_DOUBLE_EQ(s[1].targetY, H - 100 - 110 - 45);
        EXPECT_DOUBLE_EQ(s[0].targetY, H - 100 - 110 - 90 - 35);
    } else {
        EXPECT_DOUBLE_EQ(s[2].targetY, H - 201.5);
        EXPECT_DOUBLE_EQ(s[1].targetY, H - 366.5);
        EXPECT_DOUBLE_EQ(s[0].targetY, H - 464.5);
    }
    EXPECT_DOUBLE_EQ(s[2].diameter(), 203 * std::sqrt(2.0) / 2 * (c.taken ? 110.0 / 203 : 1));
}

const std::vector<double> nine{10, 20, 30, 40, 50, 60, 110, 70, 90};

INSTANTIATE_TEST_SUITE_P(
    HandOffs, KnitSquares,
    testing::Values(HandOffCase{"none", {}, false}, HandOffCase{"the art chapters nine", nine, true},
                    HandOffCase{"a number", 17.0, false},
                    HandOffCase{"eight numbers", std::vector<double>(nine.begin(), nine.end() - 1), false},
                    HandOffCase{"the comics thirteen", std::vector<double>(13, 100), false},
                    HandOffCase{"a number that is none",
                                std::vector<double>{10, 20, 30, 40, 50, 60,
                                                    std::numeric_limits<double>::quiet_NaN(), 70, 90},
                                false}),
    nameOf<HandOffCase>);

// A knit visit past the title (where the clock stands still) whose update step the test runs by hand.
struct KnitStep {
    KnitStep() {
        t.enter("knit");
        t.play("wait 30\n");  // the entrance's pulses are over
        knit = &t.chapter<Knit>("knit");
    }
    void twist(double rate) { knit->gyro({.zRotation = rate, .deltaTime = 0.01}); }
    int lightPulses() const {
        const auto kinds = felt(t.device.haptics);
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), "light"));
    }
    ChapterPlay t;
    Knit* knit = nullptr;
};

TEST(KnitStep, ATwistPastEachMarkSpawnsOneFlakeAStepWithALightPulse) {
    KnitStep k;
    ASSERT_EQ(k.t.game.twig, "knit");
    ASSERT_EQ(k.knit->flakes().size(), 20u);
    const int pulses = k.lightPulses();

    // Slow turns below the threshold twist nothing.
    for (int i = 0; i < 50; ++i) k.twist(0.5);
    k.t.runtime.runFrames(6);
    EXPECT_EQ(k.knit->flakes().size(), 20u);

    // Three fast readings a step run far ahead of the marks; still one flake a step.
    for (int s = 1; s <= 5; ++s) {
        for (int i = 0; i < 3; ++i) k.twist(-3);
        k.t.runtime.runFrames(6);  // one step of the frame loop's
        EXPECT_EQ(k.knit->flakes().size(), 20u + s) << s;
        EXPECT_EQ(k.knit->flakes().back().yNum, 1) << "spawned at the top row";
    }
    EXPECT_EQ(k.lightPulses() - pulses, 5);

    // The twist ran 8 past the last mark, but the next mark is set ten beyond the twist: nothing is owed.
    k.t.runtime.runFrames(6);
    EXPECT_EQ(k.knit->flakes().size(), 25u);
}

TEST(KnitStep, TheSeventyFirstLandingBringsTheStarAndFurtherOnesLeaveTheFillFull) {
    KnitStep k;
    const vg::Game& g = k.t.game;
    bool sawSeventy = false;
    for (int s = 0; s < 2000 && k.knit->landings() < 80; ++s) {
        k.twist(6);
        k.knit->step();
        if (k.knit->landings() <= 70) {
            ASSERT_EQ(g.gamePhase, "knit") << k.knit->landings() << " landings";
            EXPECT_LT(k.knit->fill(), 1);
            sawSeventy = sawSeventy || k.knit->landings() == 70;
        } else {
            ASSERT_EQ(g.gamePhase, "snowStar") << k.knit->landings() << " landings";
            EXPECT_EQ(k.knit->fill(), 1);
        }
    }
    EXPECT_TRUE(sawSeventy) << "a step ended on exactly seventy landings";
    EXPECT_EQ(k.knit->landings(), 80);
    EXPECT_THAT(felt(k.t.device.haptics), testing::Contains("medium"));
}

TEST(KnitStep, ManyFlakesTurnTheKnitStemUpAndTheOthersDownToTheirFloorNeverBelowSilence) {
    KnitStep k;
    engine::Audio& audio = k.t.audio;
    for (int s = 0; s < 300; ++s) {
        k.twist(6);
        k.knit->step();
        for (int ch : {1, 3, 19}) {
            EXPECT_GE(audio.volume(ch), 0) << ch;
            EXPECT_LE(audio.volume(ch), 1) << ch;
        }
        EXPECT_NEAR(audio.volume(1), std::min(1.0, 1.4 - audio.volume(19)), 1e-12);
        EXPECT_EQ(audio.volume(3), audio.volume(1));
    }
    EXPECT_GT(k.knit->activeFlakes(), 20);
    EXPECT_GT(audio.volume(19), 0.95);
    EXPECT_NEAR(audio.volume(1), 0.4, 0.05);

    // Once nothing falls, the knit stem fades toward silence and the others come back.
    for (auto s = 0; s < 400; ++s) k.knit->step();
    EXPECT_EQ(k.knit->activeFlakes(), 0);
    EXPECT_LT(audio.volume(19), 0.05);
    EXPECT_DOUBLE_EQ(audio.volume(1), 1);
}

}  // namespace
}  // namespace vgtest

// tests/game/error_test.cpp: the error chapter's rules on their own: the cover points, the gaps a fast turn
// fills, the figure's frames, the blossom's last turn, and which chat texts fill the alert.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "game/scenes/error/error.h"
#include "game/scenes/error/error_data.h"
#include "tests/game/test_game.h"

namespace vgtest {
namespace {

namespace ed = vg::scenes::error_data;

// Points count from 1 and are stored flat as x, y pairs, so point k sits at 2(k - 1) and the index
// after it: point 31 is read from 60 and 61.
TEST(ErrorCoverCircle, SampleRows) {
    struct Row {
        int k;
        double x, y;
    };
    const auto& data = ed::coverCircleData();
    for (const Row& r : {Row{1, 0, -45}, Row{2, -0.2, -45.3}, Row{31, 77.5, -134.2}, Row{61, 39, -22.5},
                         Row{91, 155, 0}, Row{181, 0, 45}, Row{301, -39, -22.5}, Row{360, 0.2, -45.3}}) {
        EXPECT_DOUBLE_EQ(data[2 * (r.k - 1)], r.x) << r.k;
        EXPECT_DOUBLE_EQ(data[2 * (r.k - 1) + 1], r.y) << r.k;
    }
}

TEST(ErrorCoverCircle, RunsFromTheSixInnerPointsToTheSixOuterOnesAndLoopsNearlyOntoItself) {
    const auto& data = ed::coverCircleData();
    auto distance = [&](int k) { return std::hypot(data[2 * (k - 1)], data[2 * (k - 1) + 1]); };
    // Both start beyond the distances expected below, so the first point replaces them.
    double nearest = 1e9, farthest = 0;
    for (int k = 1; k <= ed::coverCount; ++k) {
        nearest = std::min(nearest, distance(k));
        farthest = std::max(farthest, distance(k));
    }
    // The tolerance leaves room for coordinates with one decimal: point 61 at (39, -22.5) lies
    // about 45.02 from the centre, and point 31 at (77.5, -134.2) about 154.97.
    EXPECT_NEAR(nearest, 45, 0.05);
    EXPECT_NEAR(farthest, 155, 0.05);
    // Inner points come every 60 from point 1, and outer ones every 60 from point 31, halfway
    // between them.
    for (int k : {1, 61, 121, 181, 241, 301}) EXPECT_NEAR(distance(k), 45, 0.05) << k;
    for (int k : {31, 91, 151, 211, 271, 331}) EXPECT_NEAR(distance(k), 155, 0.05) << k;
    // Index 10 is the x of point 6, and index 710 the x of point 356.
    EXPECT_NEAR(std::hypot(data[10] - data[710], data[11] - data[711]), 0.2, 1e-9) << "points 6 and 356";
}

// The dot under the finger now, the one before it, and the dots between them that a fast turn
// jumped over.
struct GapCase {
    const char* what;
    int now, last;
    std::vector<int> hidden;
};
void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.what;
}

class ErrorGap : public testing::TestWithParam<GapCase> {};

TEST_P(ErrorGap, HidesTheShorterWayBetweenTheTwoDots) {
    EXPECT_EQ(ed::skippedDots(GetParam().now, GetParam().last), GetParam().hidden);
}

// From 355 to 5 the way across the start is 10 steps against 350, so nine dots are filled: 356 to
// 360, then 1 to 4. Turning back gives the same list in the same order, not a reversed one. Dots
// 360 and 180 are exactly half a circle apart, so no way is shorter and nothing is filled.
INSTANTIATE_TEST_SUITE_P(
    Error, ErrorGap,
    testing::Values(GapCase{"10 to 20", 20, 10, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
                    GapCase{"20 back to 10", 10, 20, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
                    GapCase{"355 to 5 across the start", 5, 355, {356, 357, 358, 359, 360, 1, 2, 3, 4}},
                    GapCase{"5 back to 355", 355, 5, {356, 357, 358, 359, 360, 1, 2, 3, 4}},
                    GapCase{"neighbours", 2, 1, {}}, GapCase{"the last to the first", 1, 360, {}},
                    GapCase{"half way round from 360", 180, 360, {}}, GapCase{"the same dot", 7, 7, {}}),
    nameOf<GapCase>);

// Twenty frames of 18 degrees make a full turn, numbered from 1. Negative angles round down before
// they wrap: -19 falls in the second step below zero and gives frame 19, and even -1e-12 already
// belongs to frame 20.
TEST(ErrorFigure, TurnsOneFrameEvery18DegreesWhicheverWay) {
    struct Row {
        double r;
        int frame;
    };
    for (const Row& row : {Row{0, 1}, Row{17.9, 1}, Row{18, 2}, Row{-1, 20}, Row{-19, 19}, Row{-360, 1},
                           Row{359.9, 20}, Row{720, 1}, Row{-1e-12, 20}})
        EXPECT_EQ(ed::figureFrame(row.r), row.frame) << row.r;
}

// The result is the turn to add, not the final angle: 50 needs +10 to reach 60, 20 needs -20 to
// reach 0, and -400 needs -20 to reach -420. The second check confirms for each row that the sum
// is a multiple of 60.
TEST(ErrorBlossom, TurnsByTheShorterWayOntoAMultipleOf60OnTheScreen) {
    struct Row {
        double r, a;
    };
    for (const Row& row :
         {Row{50, 10}, Row{20, -20}, Row{0, 0}, Row{60, 0}, Row{-50, -10}, Row{-400, 40 - 60}}) {
        EXPECT_DOUBLE_EQ(ed::blossomTurn(row.r), row.a) << row.r;
        EXPECT_NEAR(std::remainder(row.r + ed::blossomTurn(row.r), 60), 0, 1e-9) << row.r;
    }
}

struct TextsCase {
    const char* what;
    std::vector<std::string> sent;
    std::vector<std::string> shown;  // body, headline, button
};
void PrintTo(const TextsCase& c, std::ostream* os) {
    *os << c.what;
}

class ErrorAlertTexts : public testing::TestWithParam<TextsCase> {};

TEST_P(ErrorAlertTexts, LongestFirstOrTheirPlaceholders) {
    const TextsCase& c = GetParam();
    const std::vector<std::string> before = c.sent;
    const vg::scenes::AlertTexts texts = vg::scenes::alertTexts(c.sent, "System");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(texts.roles[i].text, c.shown[i]) << i;
        // A role counts as unfilled when its text equals the placeholder, so a case must not send
        // a text that matches one. Font and size are then expected to switch together with it.
        const bool placeholder = texts.roles[i].text == std::string(ed::textRoles[i].placeholder);
        EXPECT_EQ(texts.roles[i].font, placeholder ? std::string(ed::placeholderFont) : "System") << i;
        EXPECT_EQ(texts.roles[i].size,
                  placeholder ? ed::textRoles[i].placeholderSize : ed::textRoles[i].size);
    }
    EXPECT_EQ(c.sent, before) << "the record keeps its order";
}

// The longest text becomes the body, the next the headline, the third the button; a fourth is
// dropped. The accented text is three characters in six bytes, so it ranks behind "abcd", where a
// byte count would put it first.
INSTANTIATE_TEST_SUITE_P(
    Error, ErrorAlertTexts,
    testing::Values(TextsCase{"four texts", {"ab", "abcd", "a", "abc"}, {"abcd", "abc", "ab"}},
                    TextsCase{"none", {}, {"the text of this alert", "headline", "ok"}},
                    TextsCase{"one", {"hello"}, {"hello", "headline", "ok"}},
                    TextsCase{"counted in characters",
                              {"abcd", "\xC3\xA9\xC3\xA9\xC3\xA9"},
                              {"abcd", "\xC3\xA9\xC3\xA9\xC3\xA9", "ok"}},
                    TextsCase{"equal lengths in send order", {"xy", "ab", "cd"}, {"xy", "ab", "cd"}},
                    TextsCase{"a star is no text", {"*", "ab"}, {"ab", "headline", "ok"}}),
    nameOf<TextsCase>);

}  // namespace
}  // namespace vgtest

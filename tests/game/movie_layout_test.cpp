// The movie's composition: the big clip at the height and width of the art chapter's first cut-out, the
// other six fitted around it with their gaps, and the default cut-out when the hand-off cannot be read.
#include <gtest/gtest.h>

#include <ostream>

#include "game/scenes/movie/movie.h"
#include "tests/game/test_game.h"

namespace vgtest {
namespace {

using vg::StaffelStub;
using vg::scenes::movieLayout;

// The big clip's side is 0.97 of the cut-out's width, here about 266.5.
constexpr double defaultSide = 274.75201062012 * 0.97;
constexpr double defaultY = 360.67599487305;

// The hand-off can be empty, a single number or a list; side and centreY are what the layout must
// make of it.
struct HandOffCase {
    const char* what;
    StaffelStub handOff;
    double side, centreY;
};

void PrintTo(const HandOffCase& c, std::ostream* os) {
    *os << c.what;
}

class MovieHandOff : public testing::TestWithParam<HandOffCase> {};

TEST_P(MovieHandOff, GivesTheBigClipsSideAndHeight) {
    // The centre's x comes from this argument and not from the hand-off: the case whose first
    // number is 10 still expects 192.
    const auto layout = movieLayout(GetParam().handOff, 192);
    EXPECT_NEAR(layout.side, GetParam().side, 1e-9);
    EXPECT_NEAR(layout.centreY, GetParam().centreY, 1e-9);
    EXPECT_NEAR(layout.slots[0].x, 192, 1e-9);
    EXPECT_NEAR(layout.slots[0].y, GetParam().centreY, 1e-9);
}

// The list's second number is the height on screen and its third the width, so {10, 250, 200}
// gives centre 250 and side 200 * 0.97 = 194. With fewer than three numbers both defaults apply
// together; the 300 in the two-number list is not used.
INSTANTIATE_TEST_SUITE_P(
    Movie, MovieHandOff,
    testing::Values(HandOffCase{"missing", StaffelStub{}, defaultSide, defaultY},
                    HandOffCase{"a single number", StaffelStub{12.0}, defaultSide, defaultY},
                    HandOffCase{"too short for a width", StaffelStub{std::vector<double>{192, 300}},
                                defaultSide, defaultY},
                    HandOffCase{"the art chapter's sixteen numbers",
                                StaffelStub{std::vector<double>{192, 361.176, 274.752, 259.2, 192, 536.136,
                                                                264.384, 88.128, 107.76, 173.256, 93.312,
                                                                114.048, 239.952, 146.04, 171.072, 171.072}},
                                274.752 * 0.97, 361.176},
                    HandOffCase{"only the first three", StaffelStub{std::vector<double>{10, 250, 200}}, 194,
                                250}),
    nameOf<HandOffCase>);

// Clips 3 and 4 fill the row above the big clip edge to edge, 5 and 6 stand on them, 2 and 7 hang below,
// every neighbour 4 units apart.
TEST(MovieLayout, TheClipsTileAroundTheBigOneWithTheirGaps) {
    const auto l = movieLayout(StaffelStub{}, 192);
    const auto& s = l.slots;
    // y grows downwards, so the top edge is the smaller value. Slots count from 0: s[0] is the big
    // clip and s[2] is clip 3.
    const double S = l.side, top = s[0].y - S / 2, bottom = s[0].y + S / 2;
    // A slot stores its centre and size, so the edges are worked out here.
    auto left = [](const vg::scenes::SlotBox& b) { return b.x - b.width / 2; };
    auto right = [](const vg::scenes::SlotBox& b) { return b.x + b.width / 2; };
    auto upper = [](const vg::scenes::SlotBox& b) { return b.y - b.height / 2; };
    auto lower = [](const vg::scenes::SlotBox& b) { return b.y + b.height / 2; };

    // The gap is taken out of the shared width: with a side of about 266.5, the two clips split
    // about 262.5.
    EXPECT_NEAR(s[2].width + 4 + s[3].width, S, 1e-9);
    EXPECT_NEAR(left(s[2]), left(s[0]), 1e-9);
    EXPECT_NEAR(right(s[3]), right(s[0]), 1e-9);
    EXPECT_NEAR(lower(s[2]), top - 4, 1e-9);
    EXPECT_NEAR(lower(s[3]), top - 4, 1e-9);
    EXPECT_NEAR(s[2].height, 1.25 * s[2].width, 1e-9);
    EXPECT_NEAR(s[3].height, s[3].width, 1e-9);
    EXPECT_NEAR(lower(s[4]), upper(s[2]) - 4, 1e-9);
    // The height follows the width of the clip beneath, not a measure of its own.
    EXPECT_NEAR(s[4].height, s[2].width * 2.5, 1e-9);
    EXPECT_NEAR(lower(s[5]), upper(s[3]) - 4, 1e-9);
    EXPECT_NEAR(s[5].height, s[3].width * 0.66, 1e-9);
    EXPECT_NEAR(upper(s[1]), bottom + 4, 1e-9);
    EXPECT_NEAR(s[1].height, 0.318 * S, 1e-9);
    // The last clip hangs from the second one, so a change to that one's height moves it too.
    EXPECT_NEAR(upper(s[6]), lower(s[1]) + 4, 1e-9);
    EXPECT_NEAR(s[6].height, 0.7 * S, 1e-9);
    for (int i : {1, 6}) EXPECT_NEAR(s[i].x, 192, 1e-9) << "slot " << i + 1;
}

}  // namespace
}  // namespace vgtest

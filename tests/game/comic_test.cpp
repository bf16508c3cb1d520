// tests/game/comic_test.cpp: where the comic's asterisk can be pressed from: only views from the right side.
#include <gtest/gtest.h>

#include <ostream>

#include "game/scenes/comic/comic.h"
#include "tests/game/test_game.h"

namespace vgtest {
namespace {

struct ViewCase {
    // Becomes the test's name through nameOf, so each case needs its own text.
    const char* what;
    // Negative x is a view from the left, negative y a view from above.
    double viewX, viewY;
    bool open;
};
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.what;
}

class ComicOpenRegion : public testing::TestWithParam<ViewCase> {};

// The region is asked directly with a view position; no scene or game is started.
TEST_P(ComicOpenRegion, LetsTheAsteriskBePressedOnlyFromTheRightSide) {
    const ViewCase& c = GetParam();
    EXPECT_EQ(vg::scenes::comicOpenRegion(c.viewX, c.viewY), c.open);
}

// The cases lie on both sides of a slanted edge. At x 0 the view is closed at y 0 and open at
// -0.7, while at x 0.15 it stays closed even at y -1. A small shift to the right thus outweighs
// any height tried here.
INSTANTIATE_TEST_SUITE_P(Views, ComicOpenRegion,
                         testing::Values(ViewCase{"from the front", 0, 0, false},
                                         ViewCase{"from above", 0, -0.7, true},
                                         ViewCase{"from the left and a little below", -0.5, 0.2, true},
                                         ViewCase{"from the upper left corner", -1, -1, true},
                                         ViewCase{"just below the steep edge", -0.2, 0, false},
                                         ViewCase{"far right at the top", 0.15, -1, false},
                                         ViewCase{"far right in the middle", 0.15, 0, false},
                                         ViewCase{"right edge at the top", 1, -1, false}),
                         nameOf<ViewCase>);

}  // namespace
}  // namespace vgtest

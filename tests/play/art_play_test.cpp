// tests/play/art_play_test.cpp: the art chapter played through the shell's touch router and frame loop: rips
// in the painting and in the margin covers, the movie's hand-off, the painting falling apart into cut-outs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "game/scenes/art/art.h"
#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

using vg::scenes::Art;
using Target = Art::RipTarget;

std::string at(double x, double y) {
    std::ostringstream s;
    s << x << " " << y;
    return s.str();
}

struct ArtPlay : ChapterPlay {
    explicit ArtPlay(const engine::DeviceOptions& device = iPhone()) : ChapterPlay(device) {
        enter("art");
        play("wait 40\n");  // the black lines show, a tablet's painting has zoomed in
    }
    Art& art() { return chapter<Art>("art"); }
    // A screen point at painting coordinates (x, y).
    engine::Point screen(double x, double y) { return art().artGroup()->localToContent({x, y}); }
    std::string onPainting(double x, double y) {
        const engine::Point p = screen(x, y);
        return at(p.x, p.y);
    }
    void tapPainting(double x, double y) { play("tap " + onPainting(x, y) + "\n"); }
    // Drags in a straight line over painting coordinates, one move a frame.
    void drag(engine::Point from, engine::Point to, int steps) {
        std::string s = "touch began 1 " + onPainting(from.x, from.y) + "\n";
        for (int k = 1; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            s += "touch moved 1 " + onPainting(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t) +
                 "\n";
        }
        play(s + "touch ended 1 " + onPainting(to.x, to.y) + "\n");
    }
    std::vector<double> stub() const {
        const auto* list = std::get_if<std::vector<double>>(&game.staffelStub);
        return list ? *list : std::vector<double>{};
    }
};

// Painting points of the three hidden fields, left and right of the painting's middle.
// Near their inner edges, so they stay on the screen of a tablet too.
constexpr engine::Point topRight{70, -190}, topLeft{-70, -190}, bottomRight{70, 190}, bottomLeft{-70, 190};

TEST(ArtPaint, StampsCycleTheSheetFromItsSecondFrameAndGrowWithTheFingersSpeed) {
    ArtPlay p;
    for (int i = 0; i < 7; ++i) p.tapPainting(-80 + 25.0 * i, 0);
    ASSERT_EQ(p.art().stampCount(), 7u);
    const std::vector<int> frames{2, 3, 4, 5, 6, 1, 2};
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(p.art().stampFrame(i), frames[i]) << i;

    // A slow drag stamps about every 20 units at scale 1, a fast one leaves larger patches further apart.
    p.drag({-60, 60}, {60, 60}, 60);
    const size_t slow = p.art().stampCount();
    EXPECT_GE(slow - 7, 6u);
    for (size_t i = 7; i < slow; ++i) EXPECT_LT(p.art().stampScale(i), 1.1) << i;
    p.drag({-60, 120}, {60, 120}, 3);
    EXPECT_DOUBLE_EQ(p.art().stampScale(p.art().stampCount() - 1), 1.8);
    EXPECT_EQ(p.art().ripTarget(), Target::Painting);
    EXPECT_EQ(p.game.gamePhase, "quadrix");
}

struct MovieCase {
    const char* name;
    bool tablet;
    double scale;   // the painting group's
    double groupY;  // from the screen's centre
};
void PrintTo(const MovieCase& c, std::ostream* os) {
    *os << c.name;
}

class ArtMovie : public testing::TestWithParam<MovieCase> {};

TEST_P(ArtMovie, BothMarginsRippedOnBothSidesHandTheFourCutOutsToTheMovie) {
    const MovieCase& c = GetParam();
    engine::DeviceOptions device = iPhone();
    if (c.tablet) device.model = "iPad";
    ArtPlay p(device);
    ASSERT_DOUBLE_EQ(p.art().artGroup()->xScale, c.scale);

    p.tapPainting(topRight.x, topRight.y);
    EXPECT_EQ(p.art().stampTarget(0), Target::TopCover);
    p.tapPainting(topLeft.x, topLeft.y);
    p.tapPainting(bottomRight.x, bottomRight.y);
    EXPECT_EQ(p.art().stampTarget(2), Target::BottomCover);
    EXPECT_EQ(p.game.gamePhase, "quadrix") << "the bottom margin is open on one side only";
    p.tapPainting(bottomLeft.x, bottomLeft.y);
    EXPECT_EQ(p.game.gamePhase, "switching");

    // Centres, then unscaled sizes, times the group's scale.
    const double w = p.game._w, h = p.game._h + c.groupY, s = c.scale;
    const std::vector<double> expected{
        w,          h + 29.76 * s, 203.52 * s,     192 * s,   w,         h + 159.36 * s, 195.84 * s,
        65.28 * s,  w - 62.4 * s,  h - 109.44 * s, 69.12 * s, 84.48 * s, w + 35.52 * s,  h - 129.6 * s,
        126.72 * s, 126.72 * s};
    const std::vector<double> stub = p.stub();
    ASSERT_EQ(stub.size(), expected.size());
    for (size_t i = 0; i < stub.size(); ++i) EXPECT_NEAR(stub[i], expected[i], 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(Devices, ArtMovie,
                         testing::Values(MovieCase{"phone", false, 1.35, -20},
                                         MovieCase{"tablet", true, 1.75, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArtMovie, ThePaintingRippedFirstKeepsTheMarginsShut) {
    ArtPlay p;
    p.tapPainting(0, 0);
    for (const engine::Point& f : {topRight, topLeft, bottomRight, bottomLeft}) p.tapPainting(f.x, f.y);
    for (size_t i = 0; i < p.art().stampCount(); ++i)
        EXPECT_EQ(p.art().stampTarget(i), Target::Painting) << i;
    EXPECT_EQ(p.game.gamePhase, "quadrix");

    // A touch begun on a hidden field keeps ripping its cover wherever the finger goes.
    ArtPlay q;
    q.drag(topRight, {70, 0}, 20);
    for (size_t i = 0; i < q.art().stampCount(); ++i)
        EXPECT_EQ(q.art().stampTarget(i), Target::TopCover) << i;
}

}  // namespace
}  // namespace vgtest

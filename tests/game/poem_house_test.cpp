// tests/game/poem_house_test.cpp: the house hidden in the poem's grid: its model file, the corners its faces
// hide, the edges never drawn, the line glyphs, turning, arming and snapping, and the red roof.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <utility>

#include "game/scenes/poem/poem_house.h"
#include "tests/game/poem_player.h"

namespace vgtest {
namespace {

namespace pd = vg::scenes::poem_data;
namespace fr = vg::scenes::poem_data::frame;
using vg::scenes::House;
using vg::scenes::HouseView;
using vg::scenes::PoemCell;
using vg::scenes::PoemGrid;

vg::ModelDataCube houseModel() {
    return pd::loadHouseModel(VG_SOURCE_ASSETS);
}

// A grid of cells without sprites, as the house sees it.
PoemGrid gridOf(double W, double H) {
    const vg::scenes::GridSize size = vg::scenes::gridSize(W, H);
    return {.columns = size.columns, .rows = size.rows, .W = W, .H = H, .cells = {}};
}

House projected(double W, double H, HouseView view, int iPadOne = 0) {
    House house = vg::scenes::buildHouse(houseModel());
    house.centre = {W / 2, H / 2};
    house.scale = vg::scenes::houseScale(W, iPadOne);
    house.view = view;
    vg::scenes::projectHouse(house, gridOf(W, H), false);
    return house;
}

TEST(PoemHouseModel, HasTheLitGableTipTheRoofTriangleAndTwentyEdgesWithTheSeamsHidden) {
    const vg::ModelDataCube model = houseModel();
    ASSERT_EQ(model.points.size(), 10u);
    // Point 10, the lit corner, is the front gable's tip: the highest point, at the front.
    const vg::ModelPoint tip = model.points[9];
    for (const vg::ModelPoint& p : model.points) EXPECT_LE(p.y, tip.y);
    EXPECT_GT(tip.z, 0);
    ASSERT_GE(model.faces.size(), 5u);
    EXPECT_EQ(model.faces[pd::poemRedPoly - 1].size(), 3u) << "the roof triangle";
    EXPECT_NE(std::find(model.faces[pd::poemRedPoly - 1].begin(), model.faces[pd::poemRedPoly - 1].end(), 10),
              model.faces[pd::poemRedPoly - 1].end());

    // Every side is walked once each way: the faces wind consistently and close the house.
    std::map<std::pair<int, int>, int> sides;
    for (const auto& face : model.faces)
        for (size_t k = 0; k < face.size(); ++k) ++sides[{face[k], face[(k + 1) % face.size()]}];
    for (const auto& [side, count] : sides) {
        EXPECT_EQ(count, 1) << side.first << "-" << side.second;
        EXPECT_EQ(sides.count({side.second, side.first}), 1u) << side.first << "-" << side.second;
    }

    const House house = vg::scenes::buildHouse(model);
    ASSERT_EQ(house.edges.size(), 20u);
    // The hidden edges are the seams inside the two end walls: both ends at the front or both at the back,
    // and no other face but the wall's own pieces on either side.
    for (int number : {2, 3, 19, 20}) {
        const vg::scenes::HouseEdge& e = house.edges[static_cast<size_t>(number - 1)];
        EXPECT_TRUE(e.ignore) << number;
        EXPECT_EQ(house.corner(e.ca).z, house.corner(e.cb).z) << number;
        for (const auto& face : model.faces) {
            const bool has =
                std::count(face.begin(), face.end(), e.ca) && std::count(face.begin(), face.end(), e.cb);
            if (!has) continue;
            for (int n : face) EXPECT_EQ(house.corner(n).z, house.corner(e.ca).z) << "edge " << number;
        }
    }
    EXPECT_EQ(std::count_if(house.edges.begin(), house.edges.end(), [](const auto& e) { return e.ignore; }),
              4);
}

struct FitCase {
    const char* what;
    double W, H;
    int iPadOne;
    int columns;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.what;
}

class HouseFits : public testing::TestWithParam<FitCase> {};

// Turned any way the player can turn it, the house stays inside the grid.
TEST_P(HouseFits, InsideTheGridInEveryView) {
    const FitCase& c = GetParam();
    ASSERT_EQ(gridOf(c.W, c.H).columns, c.columns);
    for (double yaw = 0; yaw < 4; yaw += 0.125)
        for (double pitch = -1; pitch <= 1; pitch += 0.25) {
            const House house = projected(c.W, c.H, {.yaw = yaw, .pitch = pitch});
            for (int n = 1; n <= static_cast<int>(house.corners.size()); ++n) {
                const engine::Point p = house.onScreen(n);
                EXPECT_GT(p.x, 0) << "yaw " << yaw << " pitch " << pitch << " corner " << n;
                EXPECT_LT(p.x, c.W) << "yaw " << yaw << " pitch " << pitch << " corner " << n;
                EXPECT_GT(p.y, 0) << "yaw " << yaw << " pitch " << pitch << " corner " << n;
                EXPECT_LT(p.y, c.H) << "yaw " << yaw << " pitch " << pitch << " corner " << n;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Poem, HouseFits,
                         testing::Values(FitCase{"small phone 15 columns", 384, 683, 0, 15},
                                         FitCase{"tablet 25 columns", 652, 869, 1, 25}),
                         [](const auto& info) { return caseName(info.param.what); });

// Seen from the front, the back corners lie behind the front wall and gable; the front ones show.
TEST(PoemHouse, TheFrontHidesTheBackCorners) {
    const House house = projected(384, 832, {});
    for (int n : {5, 6, 7, 8, 9}) EXPECT_FALSE(house.corner(n).visible) << n;
    for (int n : {1, 2, 3, 4, 10}) EXPECT_TRUE(house.corner(n).visible) << n;
    // From the back it is the other way round, and the lit tip is gone.
    const House back = projected(384, 832, {.yaw = 2});
    for (int n : {5, 6, 7, 8, 9}) EXPECT_TRUE(back.corner(n).visible) << n;
    EXPECT_FALSE(back.corner(10).visible);
}

TEST(PoemHouse, TheSeamsAreNeverDrawnInAnyView) {
    for (double yaw = 0; yaw < 4; yaw += 0.25)
        for (double pitch = -1; pitch <= 1; pitch += 0.5) {
            const House house = projected(384, 832, {.yaw = yaw, .pitch = pitch});
            for (int number : {2, 3, 19, 20})
                EXPECT_FALSE(house.edges[static_cast<size_t>(number - 1)].visible) << yaw << " " << pitch;
        }
}

struct GlyphCase {
    double phi;
    int glyph;
};
void PrintTo(const GlyphCase& c, std::ostream* os) {
    *os << "phi " << c.phi;
}

class LineGlyph : public testing::TestWithParam<GlyphCase> {};

TEST_P(LineGlyph, FollowsTheEdgesAngleEitherWayRound) {
    EXPECT_EQ(vg::scenes::lineGlyph(GetParam().phi), GetParam().glyph);
}

INSTANTIATE_TEST_SUITE_P(Poem, LineGlyph,
                         testing::Values(GlyphCase{0, fr::lineVertical}, GlyphCase{37.5, fr::lineVertical},
                                         GlyphCase{45, fr::lineFalling}, GlyphCase{52.5, fr::lineHorizontal},
                                         GlyphCase{90, fr::lineHorizontal},
                                         GlyphCase{127.5, fr::lineHorizontal}, GlyphCase{135, fr::lineRising},
                                         GlyphCase{142.5, fr::lineVertical}, GlyphCase{180, fr::lineVertical},
                                         GlyphCase{-45, fr::lineRising}, GlyphCase{-90, fr::lineHorizontal},
                                         GlyphCase{-135, fr::lineFalling}, GlyphCase{225, fr::lineFalling}));

// In "paint" the front view's lines show in ink only where the player has painted; the empty cells on
// them wait to be revealed.
TEST(PoemHouse, InPaintTheLinesShowInInkOnlyInPaintedCells) {
    PoemPlayer p;
    const auto& grid = p.poem().grid();
    const int toReveal =
        static_cast<int>(std::count_if(grid.cells.begin(), grid.cells.end(),
                                       [](const PoemCell& c) { return c.empty() && c.shouldBeRevealed; }));
    EXPECT_GT(toReveal, 20);
    const engine::Point corner = p.poem().house().onScreen(1);
    p.down(corner.x, corner.y);
    p.frames(1);
    const PoemCell* cell =
        p.poem().grid().firstCellNear(corner.x, corner.y, grid.columnWidth() / 2, grid.rowHeight() / 2);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame, fr::inkCorner);
    int inkLines = 0;
    for (const PoemCell& c : grid.cells) {
        inkLines += c.frame >= fr::lineHorizontal + fr::inkLineStep &&
                    c.frame <= fr::lineRight + fr::inkLineStep && c.frame != fr::inkCorner;
        EXPECT_FALSE(c.frame >= fr::lineHorizontal && c.frame <= fr::lineRight) << grid.number(c);
    }
    EXPECT_GT(inkLines, 0);
}

struct ArmCase {
    double opacity;
    bool arms;
};
void PrintTo(const ArmCase& c, std::ostream* os) {
    *os << "opacity " << c.opacity;
}

class Arming : public testing::TestWithParam<ArmCase> {};

// A press on the lit corner arms only while the corner shines above 0.3; arming lights the whole text.
TEST_P(Arming, NeedsTheLitCornerAboveAThird) {
    PoemPlayer p;
    p.enterPhase(pd::phase::rotate);
    const std::vector<int> lit = p.poem().litCornerCells();
    ASSERT_EQ(lit.size(), 1u);
    PoemCell& corner = p.poem().grid().cell(lit[0]);
    corner.setOpacity(GetParam().opacity);
    engine::TouchEvent e;
    e.phase = engine::TouchPhase::Began;
    e.x = e.xStart = corner.x + 5;
    e.y = e.yStart = corner.y;
    p.poem().touch(e);
    EXPECT_EQ(p.poem().armed(), GetParam().arms);
    if (GetParam().arms) {
        for (const PoemCell& c : p.poem().grid().cells) EXPECT_EQ(c.opacity(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Poem, Arming,
                         testing::Values(ArmCase{0.29, false}, ArmCase{0.3, false}, ArmCase{0.31, true}));

TEST(PoemHouse, APressOnTheLitCornerThatMovesTurnsTheHouseAndLeadsNowhere) {
    PoemPlayer p;
    p.enterPhase(pd::phase::rotate);
    const PoemCell& corner = p.poem().grid().cell(p.poem().litCornerCells().at(0));
    for (PoemCell& c : p.poem().grid().cells) c.setOpacity(1);
    p.down(corner.x, corner.y);
    ASSERT_TRUE(p.poem().armed());
    p.move(corner.x + 4, corner.y);
    EXPECT_TRUE(p.poem().armed());
    p.move(corner.x + 12, corner.y);
    EXPECT_FALSE(p.poem().armed());
    EXPECT_NEAR(p.poem().house().view.yawTarget, 12 * pd::dragTurn, 1e-9);
    p.up();
    EXPECT_EQ(p.game().gamePhase, "rotate");
}

struct SnapCase {
    const char* what;
    HouseView view;
    bool lit;
    double yawTarget, pitchTarget;
};
void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.what;
}

class Snapping : public testing::TestWithParam<SnapCase> {};

TEST_P(Snapping, LevelsOutAndSwingsToAQuarterTurnWhileLit) {
    const SnapCase& c = GetParam();
    HouseView view = c.view;
    vg::scenes::snapHouse(view, c.lit);
    EXPECT_NEAR(view.yawTarget, c.yawTarget, 1e-12);
    EXPECT_NEAR(view.pitchTarget, c.pitchTarget, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Poem, Snapping,
    testing::Values(SnapCase{"lit near the front", {.yawTarget = 0.4, .pitchTarget = 0.2}, true, 0.28, 0.098},
                    SnapCase{"lit past a quarter", {.yawTarget = 1.6, .pitchTarget = 0}, true, 1.72, 0},
                    SnapCase{"halfway", {.yawTarget = 0.5, .pitchTarget = 0.2}, true, 0.5, 0.14},
                    SnapCase{"halfway below zero", {.yawTarget = -1.5, .pitchTarget = 0}, true, -1.5, 0},
                    SnapCase{"dark", {.yawTarget = 0.4, .pitchTarget = 0.2}, false, 0.4, 0.14},
                    SnapCase{"tilted far", {.yawTarget = 0.4, .pitchTarget = 0.6}, true, 0.4, 0.42}),
    [](const auto& info) { return caseName(info.param.what); });

struct DragCase {
    const char* what;
    double pitchTarget, dy, wantPitch;
};
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.what;
}

class Dragging : public testing::TestWithParam<DragCase> {};

// Beyond 0.3 a drag further away meets a growing resistance that turns into a push back beyond 0.9; the
// target never leaves -1 to 1.
TEST_P(Dragging, TurnsThePitchAgainstAResistanceNearThePoles) {
    const DragCase& c = GetParam();
    HouseView view{.pitchTarget = c.pitchTarget};
    vg::scenes::dragHouse(view, 10, c.dy);
    EXPECT_NEAR(view.yawTarget, 0.04, 1e-12);
    EXPECT_NEAR(view.pitchTarget, c.wantPitch, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Poem, Dragging,
    testing::Values(DragCase{"free", 0.1, 10, 0.14}, DragCase{"half way to the pole", 0.6, 10, 0.62},
                    DragCase{"back from it", 0.6, -10, 0.56}, DragCase{"past 0.9", 0.96, 10, 0.956},
                    DragCase{"below", -0.6, -10, -0.62}, DragCase{"at the top", 0.99, 100, 0.99 - 0.4 * 0.15},
                    DragCase{"up from the bottom", -0.98, 10, -0.94}, DragCase{"clamped", 0.2, 300, 1}),
    [](const auto& info) { return caseName(info.param.what); });

TEST(PoemHouse, TheLitCornerShinesOnlyFacingThePlayer) {
    EXPECT_DOUBLE_EQ(vg::scenes::litCornerBrightness({}), 1);
    EXPECT_NEAR(vg::scenes::litCornerBrightness({.yaw = 1}), 0, 1e-12);
    EXPECT_NEAR(vg::scenes::litCornerBrightness({.yaw = 2}), 1, 1e-12);
    EXPECT_NEAR(vg::scenes::litCornerBrightness({.yaw = 0.5, .pitch = 0.5}), 0.25, 1e-12);
}

// The roof triangle lies inside the projected gable, each corner pulled 10 units in, and turns the cells
// under it red; a cell the name row wrote is red already and stays on the sheet.
TEST(PoemHouse, TheYellowPageWritesTheRoofInRed) {
    PoemPlayer p;
    p.enterPhase(pd::phase::rotate);
    const auto roof = vg::scenes::roofTriangle(p.poem().house(), pd::poemRedPoly);
    const House& house = p.poem().house();
    const engine::Point tip = house.onScreen(10), left = house.onScreen(4), right = house.onScreen(3);
    EXPECT_NEAR(std::hypot(roof[1].x - tip.x, roof[1].y - tip.y), pd::roofInset, 1e-9);
    EXPECT_GT(roof[0].y, tip.y);
    EXPECT_LT(roof[0].y, left.y);
    EXPECT_GT(roof[2].x, roof[0].x);
    EXPECT_LT(roof[2].x, right.x);

    auto& grid = p.poem().grid();
    int inside = 0, named = 0;
    for (PoemCell& c : grid.cells) {
        if (!vg::scenes::insideTriangle(roof, {c.x, c.y})) continue;
        ++inside;
        if (inside == 1) {
            c.willBe = 26 + fr::nameStep;  // as the name row writes a "z"
            named = grid.number(c);
        }
    }
    ASSERT_GT(inside, 3);
    p.enterPhase(pd::phase::erase);
    for (const PoemCell& c : grid.cells) {
        const bool red = c.frame > 160 && c.frame <= fr::redStar;
        EXPECT_EQ(red, vg::scenes::insideTriangle(roof, {c.x, c.y}))
            << grid.number(c) << " frame " << c.frame;
        EXPECT_LE(c.frame, pd::sheetFrames);
    }
    EXPECT_EQ(grid.cell(named).frame, 186);
}

}  // namespace
}  // namespace vgtest

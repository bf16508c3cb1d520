// tests/game/model_kit_test.cpp: the model text reader, the builder's edges and faces, and the projection.
#include "game/misc/model_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "game/misc/model_variants.h"

namespace vg {
namespace {

using Faces = std::vector<std::vector<int>>;

// Seven points at the origin, so that faces naming points 1 to 7 are valid.
std::string sevenPoints() {
    std::string text;
    // Each record ends in a line break, so a test can append its "f" lines with a plain +.
    for (int i = 0; i < 7; ++i) text += "v 0 0 0\n";
    return text;
}

// One text and what the reader must make of it. Corner numbers in faces count from 1, as in the
// text, so point 1 is points[0].
struct ReadCase {
    const char* name;
    std::string text;
    std::vector<ModelPoint> points;
    Faces faces;
};

// GoogleTest finds this overload by argument lookup and prints the case's name when a test fails,
// instead of a dump of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ObjReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ObjReaderTest, ReadsPointsAndFaces) {
    const ReadCase& c = GetParam();
    // No reading is passed, so the default one applies: coordinates doubled and no axis turned.
    const ModelDataCube cube = readObjModel(c.text);
    EXPECT_EQ(cube.points, c.points);
    EXPECT_EQ(cube.faces, c.faces);
    // The text has no record for hidden edges, so the list must stay empty for each input.
    EXPECT_TRUE(cube.hiddenEdges.empty());
}

// What sevenPoints() reads as: doubling a zero leaves zero, so these cases check the faces alone.
const std::vector<ModelPoint> zeros(7, ModelPoint{});

// Coordinates are split at single spaces. "v 1  2 3" yields "1", "", "2", "3": the empty token
// counts as 0 for y, 2 becomes z, and 3 lands in the ignored fourth place, giving {2, 0, 4}.
// Between corners an empty token is skipped instead. A corner is read up to its slash, so
// "1/1\t2/2" is just corner 1. A face with a bare, unreadable or out-of-range corner (0, or 3 with
// two points) is emptied but not dropped, so later faces keep their numbers. The size limit lets
// -1e6 through as -2e6 but turns -1000001 into 0.
INSTANTIATE_TEST_SUITE_P(
    Records, ObjReaderTest,
    testing::Values(
        ReadCase{"PointIsDoubled", "v 1.5 -2 0.25\n", {{3, -4, 0.5}}, {}},
        ReadCase{"FourthCoordinateIgnored", "v 1 2 3 1\n", {{2, 4, 6}}, {}},
        ReadCase{"SignedAndExponent", "v +1 -0 2e1\n", {{2, 0, 40}}, {}},
        ReadCase{"CornersWithTexture", sevenPoints() + "f 5/1 6/2 7/3\n", zeros, {{5, 6, 7}}},
        ReadCase{"CornersWithTextureAndNormal", sevenPoints() + "f 5/1/1 6/2/1 7/3/1\n", zeros, {{5, 6, 7}}},
        ReadCase{"CornersWithNormalOnly", sevenPoints() + "f 5//1 6//1 7//1\n", zeros, {{5, 6, 7}}},
        ReadCase{
            "BareCornersGiveAnEmptyFace", sevenPoints() + "f 5 6 7\nf 1/1 2/1 3/1\n", zeros, {{}, {1, 2, 3}}},
        ReadCase{"QuadKeepsItsOrder", sevenPoints() + "f 4/1 1/1 7/1 2/1\n", zeros, {{4, 1, 7, 2}}},
        ReadCase{"TabAfterRecordNameIsNoRecord", "v\t1 2 3\n", {}, {}},
        // "1\t2" is one token and no number: the point keeps its place with 0 there.
        ReadCase{"TabInsideCoordinates", "v 1\t2 3\n", {{0, 6, 0}}, {}},
        ReadCase{"TabInsideCorners", sevenPoints() + "f 1/1\t2/2 3/3\n", zeros, {{1, 3}}},
        ReadCase{"DoubleSpaceShiftsCoordinates", "v 1  2 3\n", {{2, 0, 4}}, {}},
        ReadCase{"DoubleSpaceBetweenCorners", sevenPoints() + "f 1/1  2/2 3/3\n", zeros, {{1, 2, 3}}},
        ReadCase{"LeadingSpaceIsNoRecord", " v 1 2 3\n", {}, {}},
        ReadCase{"WindowsLineEnds", "v 1 2 3\r\nv 4 5 6\r\n", {{2, 4, 6}, {8, 10, 12}}, {}},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBFv 1 2 3\n", {{2, 4, 6}}, {}},
        ReadCase{"OtherLinesIgnored",
                 "# comment\no box\ng side\ns 1\nusemtl paper\nvt 0.5 0.5\nvn 0 0 1\n\nv 1 1 1\nvt 1 1\n",
                 {{2, 2, 2}},
                 {}},
        ReadCase{"FaceNamingMissingPointIsEmptied",
                 "v 0 0 0\nv 0 0 0\nf 1/1 2/1 3/1\nf 2/1 1/1 0/1\n",
                 {{}, {}},
                 {{}, {}}},
        ReadCase{"UnreadableCornerEmptiesTheFace",
                 sevenPoints() + "f 1/1 x/2 3/3\nf 1/1 2/2 3/3\n",
                 zeros,
                 {{}, {1, 2, 3}}},
        ReadCase{"NotANumberReadsAsZero", "v nan 1 inf\n", {{0, 2, 0}}, {}},
        // 1e308 doubled is infinite, and a point near 1e300 projects to infinity from behind the eye.
        ReadCase{"CoordinateNoModelCanHoldReadsAsZero", "v 1e308 -1000001 -1e6\n", {{0, 0, -2e6}}, {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The pyramid's reading replaces the doubling with a factor of 1.2 and flips depth: 1, 2, 3 become
// 1.2, 2.4 and -3.6.
TEST(ObjReader, PyramidReadingTurnsZAndScales) {
    const ModelDataCube cube = readObjModel("v 1 2 3\n", pyramidModel.reading);
    // An assertion that stops the test here, since the next lines index the first point.
    ASSERT_EQ(cube.points.size(), 1u);
    EXPECT_DOUBLE_EQ(cube.points[0].x, 1.2);
    EXPECT_DOUBLE_EQ(cube.points[0].y, 2.4);
    EXPECT_DOUBLE_EQ(cube.points[0].z, -3.6);
}

// A file that cannot be opened is no exception and no error value; the caller gets a cube with
// nothing in it.
TEST(ObjReader, MissingFileGivesAnEmptyModel) {
    const ModelDataCube cube = loadObjModel("/nonexistent/model.obj.txt");
    EXPECT_TRUE(cube.points.empty());
    EXPECT_TRUE(cube.faces.empty());
}

// A model group without a runtime, and the cube built into it.
struct Built {
    // The group has to exist before makeModel runs, because a model without one is left unbuilt.
    // The members below are initialised before this body, so random and model are ready for use.
    explicit Built(ModelDataCube c, const ModelBuild& how = {}) : cube(std::move(c)) {
        model.group = engine::Group::make();
        makeModel(model, cube, random, how);
    }
    ModelDataCube cube;
    // A fixed seed makes whatever the build draws from it the same on each run.
    engine::Random random{7};
    Model model;
};

// The corners of a 10 by 10 square at depth 0: 1 is the origin, 2 lies along x, 3 along y, and 4
// is opposite the origin. The hidden list holds edge numbers, not point numbers.
ModelDataCube fourPoints(Faces faces, std::vector<int> hidden = {}) {
    return {{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}, std::move(faces), std::move(hidden)};
}

// Keeps the build order and the direction of each edge, so a comparison fails on a reversed edge
// as well as on a missing one.
std::vector<std::pair<int, int>> edgeEnds(const Model& model) {
    std::vector<std::pair<int, int>> ends;
    for (const auto& e : model.edges) ends.emplace_back(e.ca, e.cb);
    return ends;
}

// The first face gives 1-2, 2-3 and 3-1. The second runs 3-2, 2-4, 4-3; its 3-2 is the existing
// 2-3 walked backwards and adds nothing, which leaves five edges.
TEST(MakeModel, SharedSidesInOppositeDirectionsGiveOneEdge) {
    const Built b(fourPoints({{1, 2, 3}, {3, 2, 4}}));
    EXPECT_EQ(edgeEnds(b.model), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}, {2, 4}, {4, 3}}));
}

// Only the reversed pair counts as a duplicate. Both faces here walk 1 to 2, so that side is made
// twice and the total is six. Faces that wind the same way around a closed surface meet their
// neighbours in opposite directions and do not run into this.
TEST(MakeModel, SideListedTwiceInOneDirectionGivesTwoEdges) {
    const Built b(fourPoints({{1, 2, 3}, {1, 2, 4}}));
    EXPECT_EQ(edgeEnds(b.model),
              (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}, {1, 2}, {2, 4}, {4, 1}}));
}

// Hidden numbers count edges from 1 in build order. Number 2 is therefore the side 2-3, at index
// 1, and has nothing to do with point 2.
TEST(MakeModel, HiddenNumberHidesThatEdgeWhateverItsPoints) {
    const Built b(fourPoints({{1, 2, 3}, {3, 2, 4}}, {2}));
    ASSERT_EQ(b.model.edges.size(), 5u);
    for (size_t i = 0; i < b.model.edges.size(); ++i) {
        // The hidden edge is still built and keeps its place, so the numbers after it do not
        // shift; only its flag and its node's visibility differ.
        const bool hidden = i == 1;
        EXPECT_EQ(b.model.edges[i].ignore, hidden) << "edge " << i + 1;
        EXPECT_EQ(b.model.edges[i].node->isVisible, !hidden) << "edge " << i + 1;
    }
}

// The group's children are the markers, then the edges, then the faces. The markers keep the
// cube's coordinates unchanged in xx and yy: point 4 stays at 10, 10, since scaling belongs to the
// reader.
TEST(MakeModel, MarkersEdgesAndFacesInBuildOrder) {
    const Built b(fourPoints({{1, 2, 3}, {}, {3, 2, 4}}));
    const Model& m = b.model;
    ASSERT_EQ(m.markers.size(), 4u);
    EXPECT_DOUBLE_EQ(m.markers[3].xx, 10);
    EXPECT_DOUBLE_EQ(m.markers[3].yy, 10);
    EXPECT_EQ(m.markers[0].node->kind(), engine::NodeKind::Circle);
    EXPECT_EQ(m.markers[0].node.as<engine::Circle>()->radius(), 3);
    // The empty face still takes its number.
    ASSERT_EQ(m.faces.size(), 3u);
    // A fresh face is hidden and has no width. Its fill is a red of varying strength that is never
    // zero, with no green or blue.
    for (int i = 0; i < 3; ++i) {
        const ModelFace& f = m.faces[i];
        EXPECT_EQ(f.index, i + 1);
        EXPECT_FALSE(f.node->isVisible);
        EXPECT_EQ(f.node->width(), 0);
        const engine::Color c = f.node->fill.color;
        EXPECT_GT(c.r, 0);
        EXPECT_LE(c.r, 1);
        EXPECT_EQ(c.g, 0);
        EXPECT_EQ(c.b, 0);
    }
    EXPECT_TRUE(m.faces[1].points.empty());
    // Four markers, five edges (three from the first face, two new from the third) and three faces
    // make twelve children; the empty face has a node too.
    EXPECT_EQ(m.group->numChildren(), 4u + m.edges.size() + 3u);
    EXPECT_EQ(m.group->child(0), m.markers[0].node.get());
    EXPECT_EQ(m.group->child(m.group->numChildren() - 1), m.faces[2].node.get());
}

// The node handles are copied before the second build, because that build replaces the vectors
// they came from.
TEST(MakeModel, RebuildRemovesTheEarlierBuild) {
    Built b(fourPoints({{1, 2, 3}}));
    const auto oldMarker = b.model.markers[0].node;
    const auto oldEdge = b.model.edges[0].node;
    const auto oldFace = b.model.faces[0].node;
    makeModel(b.model, fourPoints({{1, 2, 4}, {4, 2, 3}}), b.random);
    EXPECT_TRUE(oldMarker.removed());
    EXPECT_TRUE(oldEdge.removed());
    EXPECT_TRUE(oldFace.removed());
    EXPECT_EQ(b.model.markers.size(), 4u);
    EXPECT_EQ(b.model.faces.size(), 2u);
    // The first build had eight nodes (four markers, three edges, one face). If any stayed behind,
    // the group would hold more than the new build's own eleven.
    EXPECT_EQ(b.model.group->numChildren(), 4u + b.model.edges.size() + 2u);
}

// Not shown and not made are different things: the star's markers and edges exist but are
// invisible, so code may still index them, while the pyramid's edge list is empty. The house shows
// its markers with radius 10 in place of the default 3.
TEST(MakeModel, VariantsChooseWhatIsMadeAndShown) {
    const Built skin(fourPoints({{1, 2, 3}}), starModel.build);
    EXPECT_FALSE(skin.model.markers[0].node->isVisible);
    ASSERT_EQ(skin.model.edges.size(), 3u);
    EXPECT_FALSE(skin.model.edges[0].node->isVisible);

    const Built pyramid(fourPoints({{1, 2, 3}}), pyramidModel.build);
    EXPECT_TRUE(pyramid.model.edges.empty());
    EXPECT_EQ(pyramid.model.faces.size(), 1u);

    const Built house(fourPoints({{1, 2, 3}}), houseModel.build);
    EXPECT_TRUE(house.model.markers[0].node->isVisible);
    EXPECT_EQ(house.model.markers[0].node.as<engine::Circle>()->radius(), 10);
}

// The missing group is checked before anything is made, so the lists stay empty too and no marker
// is left without a parent.
TEST(MakeModel, WithoutAGroupBuildsNothing) {
    Model model;
    engine::Random random;
    makeModel(model, fourPoints({{1, 2, 3}}), random);
    EXPECT_TRUE(model.markers.empty());
    EXPECT_TRUE(model.faces.empty());
}

// One marker per point, made by the build, ready to project.
Model pointsModel(const std::vector<ModelPoint>& points) {
    // With no faces given, the build makes no edges either, so a projection test deals with
    // markers alone.
    Model model;
    model.group = engine::Group::make();
    engine::Random random;
    makeModel(model, {points, {}, {}}, random);
    return model;
}

// The expected values fit 200 / (zoom + 0.0001) + 50: at 0.2 that is 999.5 + 50 = 1049.5. The
// small addend keeps the distance finite at zoom 0, and a negative zoom is treated as 0.
TEST(ProjectModel, PerspectiveDistanceByZoom) {
    EXPECT_NEAR(perspectiveDistance(0), 2000050, 1e-6);
    EXPECT_NEAR(perspectiveDistance(0.03), 6694.5, 0.1);
    EXPECT_NEAR(perspectiveDistance(0.2), 1049.5, 0.1);
    EXPECT_NEAR(perspectiveDistance(0.3), 716.4, 0.1);
    EXPECT_EQ(perspectiveDistance(-1), perspectiveDistance(0));
}

// Yaw and pitch are counted in quarter turns, so 1 is 90 degrees and 4 is a whole turn.
struct ViewCase {
    const char* name;
    double yaw, pitch;
    ModelPoint turned;  // the point (30, 40, 50) after the turn, before the perspective
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectionViewTest : public testing::TestWithParam<ViewCase> {};

// The perspective factor is d / (d - z). At zoom 0.2 and depth 50 it is 1049.5 / 999.5, about
// 1.05, so x 30 is drawn at about 31.5. The marker's z keeps the turned depth without that factor,
// because the opacity and later depth sorting work from it.
TEST_P(ProjectionViewTest, TurnsThenAppliesPerspective) {
    const ViewCase& c = GetParam();
    Model model = pointsModel({{30, 40, 50}});
    projectModel(model, c.yaw, c.pitch, 0.2);
    const double d = perspectiveDistance(0.2);
    const double k = d / (d - c.turned.z);
    const ModelMarker& m = model.markers[0];
    EXPECT_NEAR(m.x, c.turned.x * k, 1e-9);
    EXPECT_NEAR(m.y, c.turned.y * k, 1e-9);
    EXPECT_NEAR(m.z, c.turned.z, 1e-9);
    // Opacity rises with nearness: depth 50 gives 0.5 + 51 * 0.002 = 0.602, and depth -50 gives
    // 0.402.
    EXPECT_NEAR(m.alpha, 0.5 + (c.turned.z + 1) * 0.002, 1e-12);
    // The node receives the very numbers stored in the marker, so these comparisons are exact.
    EXPECT_EQ(m.node->x, m.x);
    EXPECT_EQ(m.node->y, m.y);
    EXPECT_EQ(m.node->alpha, m.alpha);
}

// The model's y points up and the screen's down, so 40 shows as -40 without any turn. A quarter
// turn of yaw moves z into x and -x into z: (30, 50) becomes (50, -30). A quarter turn of pitch
// upward moves z into y and the model's y into z.
INSTANTIATE_TEST_SUITE_P(Angles, ProjectionViewTest,
                         testing::Values(ViewCase{"Front", 0, 0, {30, -40, 50}},  // model up shows upward
                                         ViewCase{"QuarterTurn", 1, 0, {50, -40, -30}},
                                         ViewCase{"HalfTurnMirrors", 2, 0, {-30, -40, -50}},
                                         ViewCase{"ThreeQuarters", 3, 0, {-50, -40, 30}},
                                         ViewCase{"WholeTurnIsTheFront", 4, 0, {30, -40, 50}},
                                         ViewCase{"QuarterTurnUp", 0, 1, {30, 50, 40}},
                                         ViewCase{"QuarterTurnDown", 0, -1, {30, -50, -40}}),
                         [](const testing::TestParamInfo<ViewCase>& info) {
                             return std::string(info.param.name);
                         });

// At zoom 0 the eye is 2000050 away, so the view is almost parallel: a depth of 500 enlarges x by
// only 2000050 / 1999550, about 1.00025.
TEST(ProjectModel, NearerPointsAreDrawnFartherOut) {
    Model model = pointsModel({{100, 0, 0}, {100, 0, 500}});
    projectModel(model, 0, 0, 0);
    EXPECT_NEAR(model.markers[1].x / model.markers[0].x, 1.00025, 1e-6);
    EXPECT_NEAR(model.markers[0].x, 100, 1e-9);
}

// The model keeps the view in the units it was given, quarter turns and zoom, not in radians.
TEST(ProjectModel, RecordsTheView) {
    Model model = pointsModel({{1, 2, 3}});
    projectModel(model, 1.5, -0.25, 0.3);
    EXPECT_EQ(model.yaw, 1.5);
    EXPECT_EQ(model.pitch, -0.25);
    EXPECT_EQ(model.zoom, 0.3);
}

// With this projection depth is negated before the perspective, so a point at 100 lies behind the
// middle. Its opacity is 0.5 - 0.1 = 0.4, with half the default slope and without the default's
// added 1.
TEST(ProjectModel, PyramidCountsDepthTheOtherWay) {
    Model model = pointsModel({{0, 0, 100}});
    projectModel(model, 0, 0, 0.2, pyramidModel.projection);
    const double d = perspectiveDistance(0.2);
    EXPECT_DOUBLE_EQ(model.markers[0].z, -100);
    EXPECT_NEAR(model.markers[0].alpha, 0.5 - 100 * 0.001, 1e-12);

    // The first point sits on the axis, where perspective cannot be seen. This one is off it: x
    // shrinks from 100 to about 91.3, since the divisor is d + 100.
    Model side = pointsModel({{100, 0, 100}});
    projectModel(side, 0, 0, 0.2, pyramidModel.projection);
    EXPECT_NEAR(side.markers[0].x, d * 100 / (d + 100), 1e-9);
}

// Marker and node each hold an alpha, so both are set beforehand and both checked. The default
// opacity rule would have changed them at depth 300.
TEST(ProjectModel, WithoutOpacityAlphaIsLeftAlone) {
    Model model = pointsModel({{0, 0, 300}});
    model.markers[0].node->alpha = 0.25;
    model.markers[0].alpha = 0.25;
    projectModel(model, 0, 0, 0.15, flipbookModel.projection);
    EXPECT_EQ(model.markers[0].alpha, 0.25);
    EXPECT_EQ(model.markers[0].node->alpha, 0.25);
}

// Scale multiplies the turned coordinates, depth included, so it also alters the perspective
// divisor. The shift comes after the division and is not enlarged by it.
TEST(ProjectModel, ScaleBeforeAndShiftAfterThePerspective) {
    Model model = pointsModel({{10, 20, 30}});
    ModelProjection how;
    how.scale = 1.08;
    how.shiftY = 52;
    projectModel(model, 0, 0.5, 0.3, how);
    // Half a quarter turn: 45 degrees in radians.
    const double b = 0.5 * std::numbers::pi / 2;
    // y1 is about 7.64 and z1 about 38.18. The model's y of 20 enters as -20 because the screen's
    // y points down.
    const double y1 = (-20 * std::cos(b) + 30 * std::sin(b)) * 1.08;
    const double z1 = (20 * std::sin(b) + 30 * std::cos(b)) * 1.08;
    const double d = perspectiveDistance(0.3);
    EXPECT_NEAR(model.markers[0].x, d * 10 * 1.08 / (d - z1), 1e-9);
    // The shift is weighted by the cosine of the pitch: 52 becomes about 36.8 here, and would fade
    // to nothing at a quarter turn.
    EXPECT_NEAR(model.markers[0].y, d * y1 / (d - z1) + 52 * std::cos(b), 1e-9);
    EXPECT_NEAR(model.markers[0].z, z1, 1e-9);
}

// A marker may lack a node; its own fields are still filled in. The quarter turn brings zz into x
// and -xx into z. The tolerance on x is wider because the perspective still shrinks it slightly at
// zoom 0, while z is not scaled.
TEST(ProjectModel, MarkersWithoutNodesAreProjected) {
    Model model;
    ModelMarker m;
    m.xx = 5;
    m.zz = 7;
    model.markers.push_back(m);
    projectModel(model, 1, 0, 0);
    EXPECT_NEAR(model.markers[0].x, 7, 1e-4);
    EXPECT_NEAR(model.markers[0].z, -5, 1e-9);
}

// Markers placed by hand, as a projection would leave them.
Model placed(const std::vector<std::array<double, 4>>& xyzAlpha, Faces faces, std::vector<int> hidden = {}) {
    // The cube's points all stay at their default, as only their count matters: the positions
    // below overwrite what a projection would have computed. Projecting such a model afterwards
    // would lose them.
    std::vector<ModelPoint> points(xyzAlpha.size());
    Model model;
    model.group = engine::Group::make();
    engine::Random random;
    makeModel(model, {points, std::move(faces), std::move(hidden)}, random);
    for (size_t i = 0; i < xyzAlpha.size(); ++i) {
        model.markers[i].x = xyzAlpha[i][0];
        model.markers[i].y = xyzAlpha[i][1];
        model.markers[i].z = xyzAlpha[i][2];
        model.markers[i].alpha = xyzAlpha[i][3];
    }
    return model;
}

// The markers span a 30-40-50 triangle, so the edge is 50 long. Position, depth and opacity are
// the averages of the two ends: depths 10 and 30 give 20, alphas 0.4 and 0.8 give 0.6.
TEST(UpdateModelEdges, LiesBetweenItsMarkers) {
    Model model = placed({{0, 0, 10, 0.4}, {30, 40, 30, 0.8}, {0, 40, 0, 1}}, {{1, 2, 3}});
    updateModelEdges(model);
    const ModelEdge& e = model.edges[0];  // 1 -> 2
    EXPECT_DOUBLE_EQ(e.node->x, 15);
    EXPECT_DOUBLE_EQ(e.node->y, 20);
    EXPECT_DOUBLE_EQ(e.z, 20);
    EXPECT_DOUBLE_EQ(e.node->width(), 50);
    EXPECT_DOUBLE_EQ(e.node->height(), 2);
    EXPECT_NEAR(e.node->alpha, 0.6, 1e-12);
    // atan2(y of start - y of end, x of start - x of end): pointing from the end back to the start.
    EXPECT_NEAR(e.node->rotation, std::atan2(-40, -30) * 180 / std::numbers::pi, 1e-9);
}

// Edges 1 and 3 are the sides 1-2 and 3-1. The update moves a hidden edge to its midpoint, x 5,
// without making it visible again.
TEST(UpdateModelEdges, HiddenEdgesFollowButStayHidden) {
    Model model = placed({{0, 0, 0, 1}, {10, 0, 0, 1}, {0, 10, 0, 1}}, {{1, 2, 3}}, {1, 3});
    updateModelEdges(model);
    EXPECT_FALSE(model.edges[0].node->isVisible);
    EXPECT_TRUE(model.edges[1].node->isVisible);
    EXPECT_FALSE(model.edges[2].node->isVisible);
    EXPECT_DOUBLE_EQ(model.edges[0].node->x, 5);
}

// The face's node always has four corners, so a triangle puts its third point into the last two.
// The copy does not count in the depth: 30, 60 and 90 average to 60, where counting 90 twice would
// give 67.5. The frontest value is the smallest depth, 30.
TEST(UpdateModelFaces, TriangleRepeatsItsThirdCorner) {
    Model model = placed({{0, 0, 30, 1}, {0, 20, 60, 1}, {10, 20, 90, 1}}, {{1, 2, 3}});
    updateModelFaces(model);
    const ModelFace& f = model.faces[0];
    const auto& c = f.node->corners;
    EXPECT_DOUBLE_EQ(c[0].x, 0);
    EXPECT_DOUBLE_EQ(c[1].y, 20);
    EXPECT_DOUBLE_EQ(c[3].x, c[2].x);
    EXPECT_DOUBLE_EQ(c[3].y, c[2].y);
    EXPECT_DOUBLE_EQ(f.z, 60);
    EXPECT_DOUBLE_EQ(f.frontest, 30);
    EXPECT_DOUBLE_EQ(f.bounds.xMax, 10);
    EXPECT_DOUBLE_EQ(f.bounds.yMax, 20);
}

// The quad's depth is (10 + 20 - 40 + 50) / 4 = 10 and the triangle's is (10 + 20 + 100) / 3,
// about 43.3.
TEST(UpdateModelFaces, QuadUsesFourCornersAndSortsByDepth) {
    Model model = placed({{-5, -5, 10, 1}, {-5, 5, 20, 1}, {5, 5, -40, 1}, {5, -5, 50, 1}, {0, 0, 100, 1}},
                         {{1, 2, 3, 4}, {1, 2, 5}, {}});
    updateModelFaces(model);
    EXPECT_DOUBLE_EQ(model.faces[0].z, 10);
    EXPECT_DOUBLE_EQ(model.faces[0].frontest, -40);
    EXPECT_DOUBLE_EQ(model.faces[0].bounds.xMin, -5);
    EXPECT_DOUBLE_EQ(model.faces[0].bounds.yMax, 5);
    EXPECT_DOUBLE_EQ(model.faces[0].node->corners[3].x, 5);
    EXPECT_NEAR(model.faces[1].z, 130.0 / 3, 1e-12);
    // The empty face keeps its number and is left as it was.
    EXPECT_EQ(model.faces[2].z, 0);

    // A copy is sorted, so the model keeps its build order. The index stored in each face tells
    // which one it was: depths 0, 10 and 43.3 put faces 3, 1 and 2 in that order.
    auto faces = model.faces;
    std::sort(faces.begin(), faces.end(), [](const ModelFace& a, const ModelFace& b) { return a.z < b.z; });
    EXPECT_EQ(faces[0].index, 3);
    EXPECT_EQ(faces[1].index, 1);
    EXPECT_EQ(faces[2].index, 2);
}

TEST(UpdateModelFaces, FaceNamingMissingPointsIsLeftAlone) {
    Model model = placed({{1, 1, 1, 1}, {2, 2, 2, 1}}, {});
    ModelFace stray;
    stray.points = {1, 2, 9};
    // Added past makeModel, so this face has neither a node nor valid corners: number 9 is beyond
    // the two markers. The update must pass over it before reading a marker, and its depth stays
    // 0.
    model.faces.push_back(stray);
    updateModelFaces(model);
    updateModelEdges(model);
    EXPECT_EQ(model.faces[0].z, 0);
}

// The marker's offset is scaled before the group's position is added: 192 + 10 * 1.2 = 204 and 400
// - 20 * 1.2 = 376.
TEST(MarkerContentPosition, GroupPositionPlusScaledMarker) {
    Model model = pointsModel({{0, 0, 0}});
    model.group->x = 192;
    model.group->y = 400;
    model.group->xScale = model.group->yScale = 1.2;
    model.markers[0].x = 10;
    model.markers[0].y = -20;
    const engine::Point p = markerContentPosition(model, model.markers[0]);
    EXPECT_DOUBLE_EQ(p.x, 204);
    EXPECT_DOUBLE_EQ(p.y, 376);
}

}  // namespace
}  // namespace vg

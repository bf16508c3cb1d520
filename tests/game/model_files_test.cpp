// tests/game/model_files_test.cpp: the shipped model files load whole, in the shapes their chapters rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "game/misc/model_kit.h"
#include "game/misc/model_variants.h"

namespace vg {
namespace {

ModelDataCube load(const ModelVariant& variant) {
    ModelDataCube cube =
        loadObjModel(std::filesystem::path(VG_SOURCE_ASSETS) / variant.file, variant.reading);
    cube.hiddenEdges.assign(variant.hiddenEdges.begin(), variant.hiddenEdges.end());
    return cube;
}

Model built(const ModelVariant& variant) {
    Model model;
    model.group = engine::Group::make();
    engine::Random random;
    makeModel(model, load(variant), random, variant.build);
    return model;
}

Model project(const ModelVariant& variant, double yaw, double pitch) {
    Model model = built(variant);
    projectModel(model, yaw, pitch, variant.zoom.value_or(0), variant.projection);
    updateModelFaces(model);
    return model;
}

struct FileCase {
    const char* name;
    const ModelVariant* variant;
    size_t minPoints, minFaces;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class ModelFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(ModelFileTest, LoadsWithWholeFaces) {
    const FileCase& c = GetParam();
    const ModelDataCube cube = load(*c.variant);
    EXPECT_GE(cube.points.size(), c.minPoints);
    EXPECT_GE(cube.faces.size(), c.minFaces);
    // The reader empties a face that names a missing point; none of ours may come out that way.
    for (size_t i = 0; i < cube.faces.size(); ++i) {
        EXPECT_GE(cube.faces[i].size(), 3u) << "face " << i + 1;
        EXPECT_LE(cube.faces[i].size(), 4u) << "face " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ModelFileTest,
    testing::Values(FileCase{"Stars", &starModel, 16, 0}, FileCase{"Pyramid", &pyramidModel, 22, 12},
                    FileCase{"Milk", &milkModel, 1, 20}, FileCase{"House", &houseModel, 10, 5}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(StarModel, SixteenStarsAndTheFiveOnTheSkinCanBeTold) {
    const ModelDataCube cube = load(starModel);
    EXPECT_EQ(cube.points.size(), 16u);
    const Model model = project(starModel, 0, 0);
    const int main[] = {1, 13, 14, 15, 16};
    // On the skin the model group has scale 1.2 at the centre of a screen at least 384 wide; a stroke picks a
    // star within 30 units.
    for (const int a : main) {
        EXPECT_LT(std::abs(1.2 * modelMarker(model, a)->x), 192 - 30) << "star " << a;
        for (const int b : main) {
            if (b <= a) continue;
            const double apart = 1.2 * std::hypot(modelMarker(model, a)->x - modelMarker(model, b)->x,
                                                  modelMarker(model, a)->y - modelMarker(model, b)->y);
            EXPECT_GT(apart, 60) << "stars " << a << " and " << b;
        }
    }
    // The red triangle {1, 13, 14} shows while the skin is at rest.
    const ModelMarker &s1 = *modelMarker(model, 1), &s2 = *modelMarker(model, 13),
                      &s3 = *modelMarker(model, 14);
    EXPECT_LT((s1.x - s2.x) * (s1.y - s3.y) - (s1.y - s2.y) * (s1.x - s3.x), 0);
}

TEST(PyramidModel, HouseFirstThenPyramidThenTheSun) {
    const ModelDataCube cube = load(pyramidModel);
    for (int p = 1; p <= 4; ++p) EXPECT_GT(cube.points[p - 1].y, 0) << "upper house point " << p;
    for (int p = 5; p <= 8; ++p) EXPECT_LE(cube.points[p - 1].y, 0) << "lower house point " << p;
    const double sand = std::min_element(cube.points.begin(), cube.points.end(), [](auto& a, auto& b) {
                            return a.y < b.y;
                        })->y;
    EXPECT_DOUBLE_EQ(cube.points[4].y, sand);  // point 5 stands on the ground line
    EXPECT_TRUE(
        std::any_of(cube.points.begin() + 8, cube.points.begin() + 20, [](auto& p) { return p.y > 0; }));

    // The sun shows at point 22 while it lies behind the world's centre, else at point 21.
    for (const double yaw : {2.0, 4.0, 6.0}) {
        const Model model = project(pyramidModel, yaw, 0.037);
        EXPECT_LT(modelMarker(model, 22)->z * modelMarker(model, 21)->z, 0) << "yaw " << yaw;
    }
    const Model start = project(pyramidModel, 2, 0.037);
    EXPECT_LT(modelMarker(start, 22)->z, 0);
    EXPECT_LT(modelMarker(start, 22)->y, modelMarker(start, 13)->y);  // above the pyramid's top
}

int nearestFace(const Model& model, std::initializer_list<int> faces) {
    return *std::max_element(faces.begin(), faces.end(),
                             [&](int a, int b) { return model.faces[a - 1].z < model.faces[b - 1].z; });
}

TEST(PyramidModel, EachSideFacesTheCameraWhenItsHintShows) {
    const std::map<double, int> sideByYaw{{4, 6}, {5, 8}, {6, 7}, {7, 9}};
    for (const auto& [yaw, face] : sideByYaw)
        EXPECT_EQ(nearestFace(project(pyramidModel, yaw, 0.037), {6, 7, 8, 9}), face) << "yaw " << yaw;
    EXPECT_EQ(nearestFace(project(pyramidModel, 16, 0.037), {1, 2, 3, 4}), 1);  // the facade with its window
    EXPECT_EQ(nearestFace(project(pyramidModel, 17, 0.037), {1, 2, 3, 4}),
              2);  // the wall that takes the hint
}

TEST(PyramidModel, FacadeCornersRunFromUpperLeft) {
    const Model model = project(pyramidModel, 16, 0.037);
    const auto& c = model.faces[0].node->corners;
    EXPECT_LT(c[0].x, c[3].x);
    EXPECT_LT(c[0].y, c[1].y);
    EXPECT_LT(c[1].x, c[2].x);
    EXPECT_LT(c[3].y, c[2].y);
}

// The carton's turn measure: negative while a face is turned towards the viewer.
double dotProduct(const Model& model, int face) {
    const auto& p = model.faces[face - 1].points;
    const ModelMarker &c1 = *modelMarker(model, p[0]), &c2 = *modelMarker(model, p[1]),
                      &c3 = *modelMarker(model, p[2]);
    return (c1.x - c2.x) * (c1.y - c3.y) - (c1.y - c2.y) * (c1.x - c3.x);
}

struct CartonView {
    double yaw, pitch;
    std::vector<int> shown, turnedAway;
};

TEST(MilkModel, FacesTurnTowardTheViewerWhereTheChapterExpectsThem) {
    const std::vector<CartonView> views{
        {0, 0, {1}, {3}},                                // the intro's face-on view: the front
        {-0.5, 0.2, {1, 2, 8, 15, 16}, {3, 4, 10, 17}},  // the attitude it turns to: front, right, right roof
        {2, 0, {3, 17}, {1}},                            // the back with the photo
        {0, -0.75, {1, 6}, {8, 10, 18}},                 // tilted to show the bottom
    };
    for (const CartonView& v : views) {
        const Model model = project(milkModel, v.yaw, v.pitch);
        for (const int f : v.shown) EXPECT_LT(dotProduct(model, f), 0) << "face " << f << " at " << v.yaw;
        for (const int f : v.turnedAway)
            EXPECT_GE(dotProduct(model, f), 0) << "face " << f << " at " << v.yaw;
    }
    // The photo counts as pressed only while turned well towards the viewer; seen squarely it is.
    EXPECT_LE(dotProduct(project(milkModel, 2, 0), 17), -3000);
}

TEST(HouseModel, ConsistentlyWoundWithTheSeamsHidden) {
    const ModelDataCube cube = load(houseModel);
    std::map<std::pair<int, int>, int> walked;
    for (const auto& face : cube.faces)
        for (size_t i = 0; i < face.size(); ++i) ++walked[{face[i], face[(i + 1) % face.size()]}];
    for (const auto& [side, times] : walked) {
        EXPECT_EQ(times, 1) << side.first << "-" << side.second;
        EXPECT_EQ(walked.count({side.second, side.first}), 1u) << side.first << "-" << side.second;
    }

    ASSERT_GE(cube.faces.size(), 5u);
    const auto& roof = cube.faces[4];
    ASSERT_EQ(roof.size(), 3u);
    EXPECT_GT(cube.points[roof[1] - 1].y, cube.points[roof[0] - 1].y);  // left eave, tip, right eave
    EXPECT_LT(cube.points[roof[0] - 1].x, cube.points[roof[2] - 1].x);

    const Model model = built(houseModel);
    ASSERT_GE(model.edges.size(), 20u);
    // Each hidden edge is a seam inside one end wall: both its ends lie in that wall's plane.
    for (const int n : houseModel.hiddenEdges) {
        const ModelEdge& e = model.edges[n - 1];
        EXPECT_TRUE(e.ignore);
        EXPECT_EQ(cube.points[e.ca - 1].z, cube.points[e.cb - 1].z) << "edge " << n;
    }
}

TEST(HouseModel, FitsTheGridSeenFromTheFront) {
    Model model = built(houseModel);
    ModelProjection how = houseModel.projection;
    how.scale = 1.08;
    projectModel(model, 0, 0, *houseModel.zoom, how);
    for (const ModelMarker& m : model.markers) {
        EXPECT_LT(std::abs(m.x), 192 - 26);
        EXPECT_LT(std::abs(m.y), 375 - 2 * 26 - 26);
    }
}

}  // namespace
}  // namespace vg

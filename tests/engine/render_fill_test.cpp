// tests/engine/render_fill_test.cpp: picture fills (wrap, transform, sheet cells, monotone, tint), gradients
// and shapes.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

constexpr Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};

// Left half red, right half blue.
Picture halves() {
    return makePicture(20, 4, [](int x, int) { return x < 10 ? red : blue; });
}

// A colour expected at a pixel of a frame.
struct ColourProbe {
    const char* what;
    int x, y;
    Rgba want;
};

void expectColours(const PictureData& f, std::initializer_list<ColourProbe> probes, int tolerance = 3) {
    for (const ColourProbe& p : probes) EXPECT_TRUE(near(pixelAt(f, p.x, p.y), p.want, tolerance)) << p.what;
}

class FillTest : public RenderTest {
protected:
    Ref<Rect> square(Paint fill) {
        auto r = newRect(root(), 50, 50, 100, 100);
        r->fill = std::move(fill);
        return r;
    }
};

struct WrapCase {
    const char* what;
    Wrap wrap;
    Rgba atTen, atThirty;  // at x = 10 and x = 30 with the picture a quarter of the box wide, centred
};

constexpr WrapCase wrapCases[] = {
    {"repeat", Wrap::Repeat, blue, blue},
    {"mirrored", Wrap::MirroredRepeat, blue, red},
    {"clamp", Wrap::Clamp, red, red},
};

TEST_F(FillTest, WrapModeRepeatsMirrorsOrClampsAPicture) {
    auto r = square(Paint::picture(inMemory(halves())));
    r->fill.scaleX = 0.25;
    for (const WrapCase& c : wrapCases) {
        r->fill.wrapX = c.wrap;
        auto f = frame();
        EXPECT_TRUE(near(pixelAt(*f, 10, 50), c.atTen)) << c.what;
        EXPECT_TRUE(near(pixelAt(*f, 30, 50), c.atThirty)) << c.what;
        EXPECT_TRUE(near(pixelAt(*f, 60, 50), blue)) << c.what;
    }
}

TEST_F(FillTest, WrapModeActsWithinASheetCell) {
    // Frame 1 is green, frame 2 the red and blue halves: wrapping must never reach into frame 1.
    auto sheetPicture = makePicture(40, 4, [](int x, int) { return x < 20 ? green : x < 30 ? red : blue; });
    auto sheet = newImageSheet(inMemory(sheetPicture), 20, 4, 40, 4);
    auto r = square(Paint::fromSheet(sheet, 2));
    r->fill.scaleX = 0.25;
    for (const WrapCase& c : wrapCases) {
        r->fill.wrapX = c.wrap;
        auto f = frame();
        EXPECT_TRUE(near(pixelAt(*f, 10, 50), c.atTen)) << c.what;
        EXPECT_TRUE(near(pixelAt(*f, 30, 50), c.atThirty)) << c.what;
    }
}

TEST_F(FillTest, WrapIsPerFill) {
    auto a = newRect(root(), 25, 50, 50, 100);
    a->fill = Paint::picture(inMemory(halves()));
    a->fill.scaleX = 0.25;
    a->fill.wrapX = Wrap::Repeat;
    auto b = newRect(root(), 75, 50, 50, 100);
    b->fill = a->fill;
    b->fill.wrapX = Wrap::Clamp;
    auto f = frame();
    EXPECT_TRUE(near(pixelAt(*f, 5, 50), blue));  // a: p = 0.1 repeats into the blue half
    EXPECT_TRUE(near(pixelAt(*f, 55, 50), red));  // b: p = 0.1 clamps to the red edge
}

TEST_F(FillTest, OffsetRotationAndScaleMoveThePicture) {
    struct Case {
        const char* what;
        double x, rotation, scaleX;
        Rgba atSixty, atForty;
    };
    const Case cases[] = {
        {"plain", 0, 0, 1, blue, red},
        {"shifted right a quarter", 0.25, 0, 1, red, red},
        {"turned half way", 0, 180, 1, red, blue},
        {"mirrored by negative scale", 0, 0, -1, red, blue},
    };
    auto r = square(Paint::picture(inMemory(halves())));
    for (const Case& c : cases) {
        r->fill.x = c.x;
        r->fill.rotation = c.rotation;
        r->fill.scaleX = c.scaleX;
        auto f = frame();
        EXPECT_TRUE(near(pixelAt(*f, 60, 50), c.atSixty)) << c.what;
        EXPECT_TRUE(near(pixelAt(*f, 40, 50), c.atForty)) << c.what;
    }
}

TEST_F(FillTest, SheetFramesCountLeftToRightThenDown) {
    const Rgba colours[] = {red, green, blue, white};
    auto grid = makePicture(20, 20, [&](int x, int y) { return colours[(y / 10) * 2 + x / 10]; });
    auto sheet = newImageSheet(inMemory(grid), 10, 10, 20, 20);
    for (int frameNo = 1; frameNo <= 4; ++frameNo) {
        auto image = newImage(root(), sheet, frameNo, 50, 50, 60, 60);
        EXPECT_TRUE(near(at(50, 50), colours[frameNo - 1])) << "frame " << frameNo;
        image->removeSelf();
    }
}

TEST_F(FillTest, SpriteShowsItsCurrentFrame) {
    const Rgba colours[] = {red, green, blue, white};
    auto grid = makePicture(40, 10, [&](int x, int) { return colours[x / 10]; });
    auto sprite = newSprite(root(), newImageSheet(inMemory(grid), 10, 10, 40, 10), {});
    sprite->x = sprite->y = 50;
    sprite->setFrame(3);
    EXPECT_TRUE(near(at(50, 50), blue));
}

TEST_F(FillTest, TintMonotoneAndGradient) {
    auto image = square(Paint::picture(inMemory(makePicture(2, 2, [](int, int) { return red; }))));
    image->setFillColor({0.5, 1, 1, 1});
    EXPECT_TRUE(near(at(50, 50), {128, 0, 0, 255}));
    image->fill.color = {1, 1, 1, 1};
    image->fill.monotone = true;
    image->fill.monotoneTint = {1, 1, 0, 1};
    EXPECT_TRUE(near(at(50, 50), {76, 76, 0, 255}));  // the luminance of red, then the tint

    image->fill = Paint::gradient({1, 0, 0, 1}, {0, 0, 1, 1});
    auto f = frame();
    EXPECT_TRUE(near(pixelAt(*f, 50, 0), red, 4));
    EXPECT_TRUE(near(pixelAt(*f, 50, 99), blue, 4));
    EXPECT_TRUE(near(pixelAt(*f, 50, 50), {126, 0, 128, 255}, 4));
}

TEST_F(FillTest, TransparentTintHidesAPicture) {
    runtime_.stage().background = {1, 1, 1, 1};
    auto image = square(Paint::picture(inMemory(makePicture(2, 2, [](int, int) { return red; }))));
    image->setFillColor({1, 1, 1, 0});
    EXPECT_TRUE(near(at(50, 50), white));
}

TEST_F(FillTest, ShapesCoverWhatTheyShould) {
    runtime_.stage().background = {1, 1, 1, 1};
    auto notch = newPolygon(root(), 25, 25, {{0, 0}, {40, 0}, {40, 40}, {20, 10}, {0, 40}});
    notch->setFillColor({0, 0, 0, 1});
    auto round = newRoundedRect(root(), 75, 25, 40, 40, 12);
    round->setFillColor({0, 0, 0, 1});
    auto ring = newCircle(root(), 25, 75, 18);
    ring->fill = Paint{};
    ring->strokeWidth = 4;
    ring->setStrokeColor({0, 0, 0, 1});
    auto line = newLine(root(), {55, 60}, {95, 60});
    line->append({95, 95});
    line->strokeWidth = 6;
    auto f = frame();
    struct Probe {
        const char* what;
        int x, y;
        bool inked;
    };
    const Probe probes[] = {
        {"polygon arm", 7, 40, true},      {"polygon notch", 25, 40, false},
        {"polygon top", 25, 8, true},      {"rounded corner cut", 56, 6, false},
        {"rounded edge", 56, 25, true},    {"ring line", 25, 57, true},
        {"ring hole", 25, 75, false},      {"line first leg", 70, 61, true},
        {"line second leg", 94, 80, true}, {"beside line", 70, 70, false},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(pixelAt(*f, p.x, p.y), p.inked ? Rgba{0, 0, 0, 255} : white, 8)) << p.what;
}

TEST_F(FillTest, CornerOffsetsDistortTheQuad) {
    runtime_.stage().background = {1, 1, 1, 1};
    auto r = newRect(root(), 40, 50, 40, 40);
    r->setFillColor({0, 0, 0, 1});
    EXPECT_TRUE(near(at(75, 35), white));
    r->corners[3] = {40, 0};  // top-right pulled out to the right
    EXPECT_TRUE(near(at(75, 35), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(75, 68), white));  // the bottom edge stays
}

TEST_F(FillTest, MeshDrawsItsTrianglesAndSkipsBadIndices) {
    runtime_.stage().background = {1, 1, 1, 1};
    auto mesh = newMesh(root(), 0, 0, Mesh::Mode::Indexed, {{0, 0}, {100, 0}, {0, 100}, {100, 100}}, {},
                        {0, 1, 2, 1, 3, 7});
    mesh->setFillColor({0, 0, 0, 1});
    EXPECT_TRUE(near(at(20, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(90, 90), white));
    mesh->indices = {0, 1, 2, 1, 3, 2};
    mesh->vertices[3] = {100, 60};  // moved after creation
    EXPECT_TRUE(near(at(90, 55), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(90, 90), white));
}

TEST_F(FillTest, PictureStrokeFollowsTheLine) {
    runtime_.stage().background = {1, 1, 1, 1};
    auto line = newLine(root(), {10, 50}, {90, 50});
    line->strokeWidth = 10;
    line->stroke = Paint::picture(inMemory(makePicture(4, 4, [](int, int) { return blue; })));
    EXPECT_TRUE(near(at(50, 50), blue));
    EXPECT_TRUE(near(at(50, 60), white));
}

// Quads of no size of their own, shaped wholly by their corners and each showing its slice of one picture
// (the picture three quads wide, shifted by a slice for each), reshaped from frame to frame.
TEST_F(FillTest, ZeroSizeRectanglesAreShapedByTheirCornersAlone) {
    runtime_.stage().background = {1, 1, 1, 1};
    const Rgba slices[] = {red, green, blue};
    auto picture = makePicture(30, 1, [&](int x, int) { return slices[x / 10]; });
    std::vector<Ref<Rect>> quads;
    for (int c = 1; c <= 3; ++c) {
        auto q = newRect(root(), 20 + 30 * (c - 1), 50, 0, 0);
        q->fill = Paint::picture(inMemory(picture));
        q->fill.scaleX = 3;
        q->fill.x = -((c - 0.5) / 3 - 0.5) * 3;  // the slice's centre at the quad's centre
        q->corners = {Point{-15, -15}, Point{-15, 15}, Point{15, 15}, Point{15, -15}};
        quads.push_back(q);
    }
    auto f = frame();
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(near(pixelAt(*f, 20 + 30 * c, 50), slices[c])) << "quad " << c + 1;
        EXPECT_TRUE(near(pixelAt(*f, 20 + 30 * c, 25), white)) << "above quad " << c + 1;
    }
    // The next frame's corners: the first quad leans, its top edge pulled 20 units to the right.
    quads[0]->corners[0].x = 5;
    quads[0]->corners[3].x = 35;
    f = frame();
    EXPECT_TRUE(near(pixelAt(*f, 8, 37), white));
    EXPECT_TRUE(near(pixelAt(*f, 28, 37), red));
    EXPECT_TRUE(near(pixelAt(*f, 8, 63), red)) << "the bottom edge stays";
    for (auto& q : quads) q->corners = {};
    EXPECT_TRUE(near(at(50, 50), white)) << "with its corners at rest a zero-size quad covers nothing";
}

// A line grown point by point, stroked with a picture: the picture repeats along the whole line, one
// picture-shaped tile after another across the joins, its rows lie across the line, and a colour tints it.
TEST_F(FillTest, PictureStrokeRepeatsAlongALineGrownPointByPoint) {
    runtime_.stage().background = {1, 1, 1, 1};
    // 16 x 8: a red half and a blue half, the top and bottom quarters clear. Twice as long as high, so at
    // width 10 a tile is 20 units along the line.
    auto band = makePicture(16, 8, [](int x, int y) {
        if (y < 2 || y >= 6) return Rgba{0, 0, 0, 0};
        return x < 8 ? red : blue;
    });
    auto line = newLine(root(), {10, 30}, {50, 30});
    line->strokeWidth = 10;
    line->stroke = Paint::picture(inMemory(band));
    expectColours(*frame(),
                  {
                      {"first tile, red half", 15, 30, red},
                      {"first tile, blue half", 25, 30, blue},
                      {"second tile", 35, 30, red},
                      {"clear edge row", 15, 26, white},
                      {"other clear edge", 25, 34, white},
                      {"past the end", 56, 30, white},
                  },
                  6);

    line->append({50, 70});
    line->append({90, 70});
    expectColours(*frame(),
                  {
                      {"the first leg stays", 15, 30, red},
                      {"down the second leg, 55 units along", 50, 45, blue},
                      {"65 units along", 50, 55, red},
                      {"along the third leg, 95 units along", 65, 70, blue},
                      {"105 units along", 75, 70, red},
                      {"beside the second leg", 56, 50, white},
                  },
                  6);

    line->setStrokeColor(Color::grey(0.5));
    EXPECT_TRUE(near(at(15, 30), {128, 0, 0, 255}, 4)) << "a colour tints the picture";
}

// A grid mesh as the wobbling disc is made (22 x 22 vertices, 882 triangles), textured from a picture file
// written a moment before: the picture stays on its vertices as they move, and the mesh scales about its
// position.
TEST_F(FillTest, IndexedGridMeshKeepsItsPictureOnItsVertices) {
    runtime_.stage().background = {1, 1, 1, 1};
    const Rgba quadrants[] = {red, green, blue, {255, 255, 0, 255}};
    const auto file = runtime_.paths().resolve(BaseDir::Temporary, "grid.png");
    ASSERT_TRUE(
        savePng(*makePicture(20, 20, [&](int x, int y) { return quadrants[y / 10 * 2 + x / 10]; }), file));
    constexpr int n = 22;
    std::vector<Point> vertices, uvs;
    std::vector<int> indices;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            vertices.push_back({-40 + 80.0 * i / (n - 1), -40 + 80.0 * j / (n - 1)});
            uvs.push_back({static_cast<double>(i) / (n - 1), static_cast<double>(j) / (n - 1)});
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = j * n + i, b = a + 1, d = a + n, e = d + 1;
            indices.insert(indices.end(), {a, b, d, b, d, e});
        }
    ASSERT_EQ(indices.size(), 882u * 3);
    const std::vector<Point> rest = vertices;
    auto mesh = newMesh(root(), 50, 50, Mesh::Mode::Indexed, vertices, uvs, indices);
    PictureSource source;
    source.file = "grid.png";
    source.base = BaseDir::Temporary;
    mesh->fill = Paint::picture(source);
    const Rgba yellow = quadrants[3];
    expectColours(*frame(), {{"at rest, top left", 30, 30, red},
                             {"at rest, top right", 70, 30, green},
                             {"at rest, bottom left", 30, 70, blue},
                             {"at rest, bottom right", 70, 70, yellow},
                             {"outside", 5, 5, white}});

    // Every vertex mirrored left to right: the picture goes with them.
    for (size_t k = 0; k < rest.size(); ++k) mesh->vertices[k].x = -rest[k].x;
    expectColours(*frame(), {{"mirrored, top left", 30, 30, green},
                             {"mirrored, top right", 70, 30, red},
                             {"mirrored, bottom left", 30, 70, yellow},
                             {"mirrored, bottom right", 70, 70, blue}});

    // The right half folded onto the middle line: the left half's picture stays where it was.
    for (size_t k = 0; k < rest.size(); ++k) mesh->vertices[k].x = std::min(rest[k].x, 0.0);
    expectColours(*frame(), {{"folded, top left", 30, 30, red},
                             {"folded, top right", 70, 30, white},
                             {"folded, bottom left", 30, 70, blue},
                             {"folded, bottom right", 70, 70, white}});

    mesh->vertices = rest;
    mesh->xScale = mesh->yScale = 0.5;
    mesh->setFillColor(Color::grey(0.5));
    expectColours(*frame(), {{"half size, tinted, top left", 40, 40, {128, 0, 0, 255}},
                             {"half size, tinted, bottom right", 60, 60, {128, 128, 0, 255}},
                             {"outside the half size", 25, 50, white}});
}

}  // namespace
}  // namespace engine::testing

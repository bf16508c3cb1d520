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

}  // namespace
}  // namespace engine::testing

// tests/engine/render_snapshot_test.cpp: snapshots redraw only when invalidated, accumulate, and serve as
// fills.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

constexpr Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};

class SnapshotTest : public RenderTest {
protected:
    SnapshotTest() {
        runtime_.stage().background = {1, 1, 1, 1};
        snap = newSnapshot(root(), 50, 50, 60, 60);
        dot = newRect(snap->groupRef(), 0, 0, 20, 20);  // the group's origin is the snapshot's centre
        dot->setFillColor({1, 0, 0, 1});
    }
    Ref<Snapshot> snap;
    Ref<Rect> dot;
};

TEST_F(SnapshotTest, RedrawsOnlyWhenInvalidated) {
    EXPECT_TRUE(near(at(50, 50), red));
    dot->setFillColor({0, 0, 1, 1});
    EXPECT_TRUE(near(at(50, 50), red));  // still the picture drawn before
    snap->invalidate();
    EXPECT_TRUE(near(at(50, 50), blue));
    EXPECT_EQ(snap->wanted(), snap->drawn());
}

TEST_F(SnapshotTest, AccumulateDrawsOnTopOfWhatItHolds) {
    snap->accumulate = true;
    frame();
    dot->x = 20;
    snap->invalidate();
    auto f = frame();
    EXPECT_TRUE(near(pixelAt(*f, 50, 50), red));
    EXPECT_TRUE(near(pixelAt(*f, 70, 50), red));

    snap->accumulate = false;
    snap->invalidate();
    f = frame();
    EXPECT_TRUE(near(pixelAt(*f, 50, 50), white));
    EXPECT_TRUE(near(pixelAt(*f, 70, 50), red));
}

// A snapshot is drawn at the density its own scale shows it at, in steps of two, unless it accumulates: drawn
// anew, it would lose what it gathered.
TEST_F(SnapshotTest, ItsFramebufferFollowsItsOwnScaleUnlessItAccumulates) {
    struct Case {
        double scale;
        bool accumulate;
        int width;
    };
    const Case cases[] = {{1, false, 60},   {0.5, false, 30}, {0.3, false, 30}, {0.26, false, 30},
                          {0.25, false, 15}, {0.01, false, 8}, {-0.5, false, 30}, {0.5, true, 60}};
    for (const Case& c : cases) {
        snap->xScale = c.scale;
        snap->yScale = std::abs(c.scale);
        snap->accumulate = c.accumulate;
        snap->invalidate();
        frame();
        ASSERT_TRUE(snap->picture);
        EXPECT_EQ(snap->picture->width, c.width) << c.scale << (c.accumulate ? " accumulating" : "");
    }
    snap->xScale = snap->yScale = 0.5;
    snap->accumulate = false;
    snap->invalidate();
    EXPECT_TRUE(near(at(50, 50), red)) << "the dot, at half the size";
    EXPECT_TRUE(near(at(50, 58), white));
}

TEST_F(SnapshotTest, PictureIsUsableAsAnotherFill) {
    frame();
    ASSERT_TRUE(snap->picture);
    EXPECT_EQ(snap->picture->width, 60);
    const Picture held = renderer().readSnapshot(*snap);
    ASSERT_TRUE(held);
    EXPECT_TRUE(near(pixelAt(*held, 30, 30), red));
    EXPECT_EQ(pixelAt(*held, 2, 2)[3], 0);  // cleared to transparent
    snap->isVisible = false;
    auto copy = newImage(root(), inMemory(snap->picture), 50, 50, 60, 60);
    EXPECT_TRUE(near(at(50, 50), red));
    EXPECT_TRUE(near(at(25, 25), white));
    // A redraw shows in the copy too: the picture is shared and its version moves on.
    dot->setFillColor({0, 0, 1, 1});
    snap->invalidate();
    snap->isVisible = true;
    frame();
    snap->isVisible = false;
    EXPECT_TRUE(near(at(50, 50), blue));
}

// The picture's pixels live in the snapshot's framebuffer alone, a full screen's worth for some, and every
// redraw would otherwise copy them back to the CPU for nothing.
TEST_F(SnapshotTest, RedrawsKeepNoPixelsOnTheCpu) {
    frame();
    snap->invalidate();
    frame();
    ASSERT_TRUE(snap->picture);
    EXPECT_TRUE(snap->picture->pixels.empty());
    EXPECT_EQ(snap->picture->height, 60);
    EXPECT_EQ(renderer().readSnapshot(*newSnapshot(root(), 0, 0, 10, 10)), nullptr) << "never drawn";
}

// A copy drawn from a snapshot's picture goes on showing it once the snapshot is removed and its framebuffer
// freed, however many frames later.
TEST_F(SnapshotTest, ACopyOutlivesTheSnapshotItWasTakenFrom) {
    frame();
    const Picture picture = snap->picture;
    auto copy = newImage(root(), inMemory(picture), 25, 25, 30, 30);
    snap->removeSelf();
    snap = {};
    for (int k = 0; k < 40; ++k) frame();  // past the sweep that frees the framebuffer
    ASSERT_FALSE(picture->pixels.empty()) << "read back before its framebuffer went";
    EXPECT_TRUE(near(at(25, 25), red));
    EXPECT_TRUE(near(at(50, 50), white));
    copy->removeSelf();
}

TEST_F(SnapshotTest, ChildMovedOutIsDrawnByItsNewParentAfterARedraw) {
    root()->insert(dot);
    dot->x = dot->y = 15;
    snap->invalidate();
    auto f = frame();
    EXPECT_TRUE(near(pixelAt(*f, 50, 50), white));
    EXPECT_TRUE(near(pixelAt(*f, 15, 15), red));
}

TEST_F(SnapshotTest, TintAndAlphaApplyToTheSnapshotPicture) {
    snap->setFillColor({0, 0, 0, 1});  // a tint on the picture, not a solid colour
    snap->alpha = 0.5;
    EXPECT_TRUE(near(at(50, 50), {128, 128, 128, 255}));
    EXPECT_TRUE(near(at(25, 25), white));
}

// A cover drawn once, then cut: a stamp put into it with the erasing blend takes away as much of the cover as
// the stamp's alpha (its picture's and its own), once the cover is drawn again.
TEST_F(RenderTest, ErasingStampCutsACoverByItsAlphaOnceRedrawn) {
    runtime_.stage().background = {1, 0, 0, 1};
    auto cover = newSnapshot(root(), 50, 50, 60, 60);
    newRect(cover->groupRef(), 0, 0, 60, 60)->setFillColor({0, 0, 1, 1});
    EXPECT_TRUE(near(at(50, 50), blue));

    // Three columns of alpha 1, 0.5 and 0, 10 units each, and a solid stamp at half alpha below them.
    constexpr int alphas[] = {255, 128, 0};
    auto steps = makePicture(30, 1, [&](int x, int) { return Rgba{0, 0, 0, alphas[x / 10]}; });
    auto stamp = newImage(cover->groupRef(), inMemory(steps), 0, -10, 30, 10);
    stamp->blendMode = BlendMode::Erase;
    auto faint = newRect(cover->groupRef(), 0, 10, 30, 10);
    faint->setFillColor({0, 0, 0, 1});
    faint->alpha = 0.5;
    faint->blendMode = BlendMode::Erase;
    EXPECT_TRUE(near(at(40, 40), blue)) << "the cover keeps its picture until it is drawn again";

    cover->invalidate();
    auto f = frame();
    struct Probe {
        const char* what;
        int x, y;
        Rgba screen;
        int coverAlpha;
    };
    const Probe probes[] = {
        {"opaque column", 40, 40, {255, 0, 0, 255}, 0},
        {"half column", 50, 40, {128, 0, 127, 255}, 128},
        {"clear column", 60, 40, blue, 255},
        {"stamp at half alpha", 50, 60, {128, 0, 127, 255}, 128},
        {"beside the stamps", 25, 50, blue, 255},
    };
    const Picture held = renderer().readSnapshot(*cover);
    ASSERT_TRUE(held);
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(pixelAt(*f, p.x, p.y), p.screen, 4)) << p.what;
        const Rgba kept = pixelAt(*held, p.x - 20, p.y - 20);
        EXPECT_NEAR(kept[3], p.coverAlpha, 4) << p.what;
        if (kept[3] > 0) {
            EXPECT_TRUE(near(kept, {0, 0, 255, kept[3]}, 4)) << p.what << ": the colour left stays";
        }
    }
}

}  // namespace
}  // namespace engine::testing

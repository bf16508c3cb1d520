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

TEST_F(SnapshotTest, PictureIsUsableAsAnotherFill) {
    frame();
    ASSERT_TRUE(snap->picture);
    EXPECT_EQ(snap->picture->width, 60);
    EXPECT_TRUE(near(pixelAt(*snap->picture, 30, 30), red));
    EXPECT_EQ(pixelAt(*snap->picture, 2, 2)[3], 0);  // cleared to transparent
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

}  // namespace
}  // namespace engine::testing

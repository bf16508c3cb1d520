// tests/engine/render_capture_test.cpp: screen, region and node captures, and PNG files that round-trip.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

constexpr Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255}, clear{0, 0, 0, 0};

class CaptureTest : public RenderTest {
protected:
    CaptureTest() {
        runtime_.stage().background = {1, 1, 1, 1};
        left = newRect(root(), 25, 50, 50, 100);
        left->setFillColor({1, 0, 0, 1});
        right = newRect(root(), 75, 50, 50, 100);
        right->setFillColor({0, 0, 1, 1});
    }
    Ref<Rect> left, right;
};

TEST_F(CaptureTest, RegionPartlyOffScreenKeepsItsOnScreenPart) {
    auto p = renderer().captureRegion(runtime_.stage(), {-50, -50, 50, 50});
    ASSERT_EQ(p->width, 100);
    ASSERT_EQ(p->height, 100);
    EXPECT_TRUE(near(pixelAt(*p, 75, 75), red));    // content (25, 25)
    EXPECT_TRUE(near(pixelAt(*p, 25, 25), clear));  // content (-25, -25), off the screen
    EXPECT_TRUE(near(pixelAt(*p, 75, 25), clear));
    EXPECT_TRUE(near(pixelAt(*p, 25, 75), clear));
}

TEST_F(CaptureTest, RegionWhollyOffScreenIsTransparent) {
    auto p = renderer().captureRegion(runtime_.stage(), {200, 200, 220, 210});
    ASSERT_EQ(p->width, 20);
    ASSERT_EQ(p->height, 10);
    EXPECT_TRUE(near(pixelAt(*p, 10, 5), clear));
}

TEST_F(CaptureTest, ScreenCaptureScalesAndCanLeaveNodesOut) {
    auto half = renderer().captureScreen(runtime_.stage(), 0.5);
    ASSERT_EQ(half->width, 50);
    ASSERT_EQ(half->height, 50);
    EXPECT_TRUE(near(pixelAt(*half, 10, 25), red));
    EXPECT_TRUE(near(pixelAt(*half, 40, 25), blue));

    auto without = renderer().captureScreenWithout(runtime_.stage(), {left.get()});
    EXPECT_TRUE(near(pixelAt(*without, 20, 50), white));
    EXPECT_TRUE(near(pixelAt(*without, 80, 50), blue));
    EXPECT_TRUE(near(at(20, 50), red));  // the screen itself keeps it
}

TEST_F(CaptureTest, NodeCaptureIsTheNodeAloneAtItsBounds) {
    auto group = newGroup(root());
    group->x = 60;
    group->y = 10;
    group->xScale = 2;
    auto a = newRect(group, 0, 0, 10, 10);
    a->setFillColor({0, 1, 0, 1});
    auto b = newRect(group, 10, 0, 10, 10);
    b->setFillColor({1, 0, 1, 1});
    auto hidden = newRect(group, 0, 0, 4, 4);
    hidden->setFillColor({0, 0, 0, 1});
    auto p = renderer().captureNode(runtime_.stage(), *group, {hidden.get()});
    ASSERT_EQ(p->width, 40);  // content bounds: 20 units scaled twice
    ASSERT_EQ(p->height, 10);
    EXPECT_TRUE(near(pixelAt(*p, 5, 5), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(*p, 30, 5), {255, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAt(*p, 10, 5), {0, 255, 0, 255}));  // where the hidden one would be
}

TEST_F(CaptureTest, NodeCaptureIncludesWhatIsOffScreen) {
    left->x = -10;
    auto p = renderer().captureNode(runtime_.stage(), *left);
    ASSERT_EQ(p->width, 50);
    EXPECT_TRUE(near(pixelAt(*p, 2, 50), red));
}

TEST_F(CaptureTest, CaptureIsUsableAsAFillAtOnce) {
    auto shot = runtime_.capture();
    left->removeSelf();
    right->removeSelf();
    auto image = newImage(root(), inMemory(shot), 50, 50, 100, 100);
    image->xScale = -1;  // mirrored, so the colours swap sides
    EXPECT_TRUE(near(at(20, 50), blue));
    EXPECT_TRUE(near(at(80, 50), red));
}

// A still that is only drawn never comes to the CPU: it shows, pixel for pixel, what a read-back capture
// shows, drawn over a half-transparent veil as well as on its own, mirrored and after the scene it shows is
// gone.
TEST_F(CaptureTest, AStillToDrawShowsWhatAReadBackCaptureShows) {
    left->setFillColor({1, 0, 0, 0.5});
    auto rounded = newCircle(root(), 50, 30, 12);
    rounded->setFillColor({0, 1, 0, 1});
    const Picture readBack = runtime_.capture();
    const Picture still = runtime_.captureToDraw();
    EXPECT_TRUE(still->pixels.empty());
    EXPECT_EQ(still->width, readBack->width);
    EXPECT_DOUBLE_EQ(still->density, readBack->density);
    left->removeSelf();
    right->removeSelf();
    rounded->removeSelf();
    for (double alpha : {1.0, 0.6}) {
        auto veil = newRect(root(), 50, 50, 100, 100);
        veil->setFillColor({0.2, 0.3, 0.4, 1});
        auto a = newImage(root(), inMemory(readBack), 50, 50, 100, 100);
        a->xScale = -1;
        a->alpha = alpha;
        const Picture withReadBack = frame();
        a->removeSelf();
        auto b = newImage(root(), inMemory(still), 50, 50, 100, 100);
        b->xScale = -1;
        b->alpha = alpha;
        const Picture withStill = frame();
        b->removeSelf();
        veil->removeSelf();
        EXPECT_EQ(withStill->pixels, withReadBack->pixels) << alpha;
        if (alpha == 1) {
            EXPECT_TRUE(near(pixelAt(*withStill, 80, 50), {255, 128, 128, 255})) << "mirrored";
        }
    }
}

TEST_F(CaptureTest, SavedPngReloadsWithTheSamePixels) {
    left->setFillColor({1, 0, 0, 0.5});
    auto shot = renderer().captureRegion(runtime_.stage(), {-20, 0, 40, 30});  // with transparent parts
    const auto file = folder_ / "shot.png";
    ASSERT_TRUE(savePng(*shot, file));
    auto back = loadPictureFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, shot->width);
    EXPECT_EQ(back->height, shot->height);
    EXPECT_EQ(back->pixels, shot->pixels);
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().find("tmp"), std::string::npos)
            << "left behind: " << entry.path();
}

TEST_F(CaptureTest, RuntimeSavesTheFrameItDraws) {
    const auto file = folder_ / "frame.png";
    ASSERT_TRUE(runtime_.saveCapture(file));
    auto back = loadPictureFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 100);
    EXPECT_TRUE(near(pixelAt(*back, 20, 50), red));
    EXPECT_TRUE(near(pixelAt(*back, 80, 50), blue));
}

// Within one frame's work a group is captured (off-screen part included), saved as a temporary PNG and
// shown from that file; the frame drawn next shows it. A later frame rewrites the file: a picture made from
// it then, and the one made before, both show the new capture.
TEST_F(RenderTest, CaptureSavedAsAFileIsShownFromItInTheSameFrame) {
    runtime_.stage().background = {1, 1, 1, 1};
    auto art = newGroup(root());
    art->x = 5;
    art->y = 10;
    auto left = newRect(art, -10, 0, 20, 20);  // from -15 to 5: mostly off the screen
    left->setFillColor({0, 1, 0, 1});
    newRect(art, 10, 0, 20, 20)->setFillColor({1, 0, 1, 1});
    PictureSource artwork;
    artwork.file = "artwork.png";
    artwork.base = BaseDir::Temporary;

    std::vector<Ref<Image>> shown;
    auto captureAndShow = [&](double y) {
        const Picture shot = renderer().captureNode(runtime_.stage(), *art);
        ASSERT_EQ(shot->width, 40);
        ASSERT_TRUE(savePng(*shot, runtime_.paths().resolve(BaseDir::Temporary, "artwork.png")));
        shown.push_back(newImage(root(), artwork, 50, y, 40, 20));
    };
    const auto once = runtime_.addFrameListener([&] {
        if (runtime_.frame() == 1) captureAndShow(80);
        if (runtime_.frame() == 2) captureAndShow(50);
    });
    runtime_.runFrames(1);
    auto f = renderer().readFrame();
    EXPECT_TRUE(near(pixelAt(*f, 40, 80), {0, 255, 0, 255})) << "the part that was off the screen";
    EXPECT_TRUE(near(pixelAt(*f, 60, 80), {255, 0, 255, 255}));

    left->setFillColor({1, 1, 0, 1});
    runtime_.runFrames(1);
    runtime_.removeListener(once);
    f = renderer().readFrame();
    for (int y : {50, 80}) {
        EXPECT_TRUE(near(pixelAt(*f, 40, y), {255, 255, 0, 255})) << "the new capture at y " << y;
        EXPECT_TRUE(near(pixelAt(*f, 60, y), {255, 0, 255, 255})) << y;
    }
}

TEST(PictureFiles, FailuresAreReportedNotHidden) {
    PictureData empty;
    const auto dir = scratchFolder();
    EXPECT_FALSE(savePng(empty, dir / "empty.png"));
    auto one = makePicture(1, 1, [](int, int) { return red; });
    EXPECT_FALSE(savePng(*one, dir / "no" / "such" / "folder.png"));
    EXPECT_FALSE(loadPictureFile(dir / "missing.png"));
    std::FILE* f = std::fopen((dir / "junk.png").c_str(), "w");
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_FALSE(loadPictureFile(dir / "junk.png"));
}

}  // namespace
}  // namespace engine::testing

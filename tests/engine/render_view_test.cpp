// tests/engine/render_view_test.cpp: content scaling: letterbox bars against zoom-even cropping.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

// The scale is in pixels per content unit. The origin is the content point at the screen's top
// left corner, so it is negative where bars show and positive where content is cropped.
struct ViewCase {
    const char* what;
    ViewConfig view;
    double scale;
    Point origin;
};

TEST(ViewConfig, LetterboxShowsAllAndZoomEvenFills) {
    // Letterbox takes the smaller of the two ratios, zoom-even the larger. For 100 x 200 units on
    // 200 x 200 pixels they are 2 and 1: at 1 the screen spans 200 units, so x starts at (100 -
    // 200) / 2 = -50; at 2 it spans 100 units of height, so y starts at (200 - 100) / 2 = 50.
    const ViewCase cases[] = {
        {"letterbox, wide screen", {100, 200, 200, 200, ScaleMode::Letterbox}, 1, {-50, 0}},
        {"zoom-even, wide screen", {100, 200, 200, 200, ScaleMode::ZoomEven}, 2, {0, 50}},
        {"letterbox, tall screen",
         {384, 683, 1080, 2340, ScaleMode::Letterbox},
         1080 / 384.0,
         {0, (683 - 2340 * 384 / 1080.0) / 2}},
        {"exact fit", {100, 100, 300, 300, ScaleMode::ZoomEven}, 3, {0, 0}},
    };
    for (const ViewCase& c : cases) {
        EXPECT_DOUBLE_EQ(c.view.imageScale(), c.scale) << c.what;
        EXPECT_NEAR(c.view.screenOrigin().x, c.origin.x, 1e-9) << c.what;
        EXPECT_NEAR(c.view.screenOrigin().y, c.origin.y, 1e-9) << c.what;
        // The visible bounds times the scale must give back the whole screen, bars included: 200
        // units at scale 1, or 100 units at scale 2, both make 200 pixels.
        const Bounds b = c.view.screenBounds();
        EXPECT_NEAR(b.width() * c.scale, c.view.pixelWidth, 1e-9) << c.what;
        EXPECT_NEAR(b.height() * c.scale, c.view.pixelHeight, 1e-9) << c.what;
    }
}

struct WindowCase {
    const char* what;
    int windowW, windowH;
    PixelRect box;
    Point windowPoint, content;  // a point of the window and the content point under it
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.what;
}

class WindowLetterbox : public ::testing::TestWithParam<WindowCase> {};

// A phone of 1080 x 1920 pixels showing content of 360 x 640 units (3 pixels a unit), in windows of other
// shapes: the frame keeps its proportions and a touch lands on the content under it.
TEST_P(WindowLetterbox, KeepsTheFramesShapeAndMapsTouchesThroughIt) {
    const WindowCase& c = GetParam();
    // The scale is 3 both ways here, so the content fills the frame and bars can come only from
    // fitting that frame into the window.
    const ViewConfig view{360, 640, 1080, 1920, ScaleMode::Letterbox};
    EXPECT_EQ(letterbox(view.pixelWidth, view.pixelHeight, c.windowW, c.windowH), c.box);
    // The point is measured against the box in whole pixels, and is not clamped to it. In the 1920
    // x 1080 window the frame's width of 607.5 becomes 608, and a point 304 left of the box maps
    // to -304 / 608 * 360 = -180 exactly; dividing by 607.5 would miss the tolerance.
    const Point p = windowToContent(view, c.windowW, c.windowH, c.windowPoint.x, c.windowPoint.y);
    EXPECT_NEAR(p.x, c.content.x, 1e-9);
    EXPECT_NEAR(p.y, c.content.y, 1e-9);
}

// The boxes are centred in what is left over: (1920 - 608) / 2 = 656, (900 - 506) / 2 = 197 and
// (1200 - 960) / 2 = 120.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowLetterbox,
    ::testing::Values(
        WindowCase{"the phone's own shape, half size", 540, 960, {0, 0, 540, 960}, {270, 480}, {180, 320}},
        WindowCase{"maximised on a wide display: bars left and right",
                   1920,
                   1080,
                   {656, 0, 608, 1080},
                   {656, 1080},
                   {0, 640}},
        WindowCase{"a point on the left bar lies beyond the content's edge",
                   1920,
                   1080,
                   {656, 0, 608, 1080},
                   {656 - 304, 540},
                   {-180, 320}},
        WindowCase{
            "a square window: bars left and right", 900, 900, {197, 0, 506, 900}, {450, 450}, {180, 320}},
        WindowCase{"narrower than the phone: bars above and below",
                   540,
                   1200,
                   {0, 120, 540, 960},
                   {0, 120},
                   {0, 0}}));

TEST(ViewConfig, FramesShowBarsOrCrop) {
    for (ScaleMode mode : {ScaleMode::Letterbox, ScaleMode::ZoomEven}) {
        const auto folder = scratchFolder();
        Runtime rt(RenderTest::optionsFor(folder, 200, 200, 100, 200, mode));
        rt.stage().background = {1, 1, 1, 1};
        // Covers exactly the 100 x 200 content area, since a rect is placed by its centre; white
        // pixels can then only be bars.
        auto content = newRect(rt.root(), 50, 100, 100, 200);
        content->setFillColor({1, 0, 0, 1});
        EXPECT_DOUBLE_EQ(rt.renderer()->screenOrigin().x, mode == ScaleMode::Letterbox ? -50 : 0);
        rt.runFrames(1);
        auto f = rt.renderer()->readFrame();
        const bool bars = mode == ScaleMode::Letterbox;
        // Pixel column 10 is content x -40 in letterbox, out in the left bar, but 10 / 2 = 5 in
        // zoom-even, inside the red rect.
        EXPECT_TRUE(near(pixelAt(*f, 10, 100), bars ? Rgba{255, 255, 255, 255} : Rgba{255, 0, 0, 255}));
        EXPECT_TRUE(near(pixelAt(*f, 100, 5), {255, 0, 0, 255}));
        // Drawing into the bars is allowed: the stage reaches past the content area.
        auto beyond = newRect(rt.root(), -25, 100, 10, 10);
        beyond->setFillColor({0, 0, 1, 1});
        rt.runFrames(1);
        // Column 25 is content x -25 in letterbox, the centre of the blue square. In zoom-even the
        // square lies left of the screen and the same column shows content x 12.5, still red.
        EXPECT_TRUE(near(pixelAt(*rt.renderer()->readFrame(), 25, 100),
                         bars ? Rgba{0, 0, 255, 255} : Rgba{255, 0, 0, 255}));
    }
}

}  // namespace
}  // namespace engine::testing

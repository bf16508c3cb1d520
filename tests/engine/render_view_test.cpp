// tests/engine/render_view_test.cpp: content scaling: letterbox bars against zoom-even cropping.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

struct ViewCase {
    const char* what;
    ViewConfig view;
    double scale;
    Point origin;
};

TEST(ViewConfig, LetterboxShowsAllAndZoomEvenFills) {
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
        const Bounds b = c.view.screenBounds();
        EXPECT_NEAR(b.width() * c.scale, c.view.pixelWidth, 1e-9) << c.what;
        EXPECT_NEAR(b.height() * c.scale, c.view.pixelHeight, 1e-9) << c.what;
    }
}

TEST(ViewConfig, FramesShowBarsOrCrop) {
    for (ScaleMode mode : {ScaleMode::Letterbox, ScaleMode::ZoomEven}) {
        const auto folder = scratchFolder();
        Runtime rt(RenderTest::optionsFor(folder, 200, 200, 100, 200, mode));
        rt.stage().background = {1, 1, 1, 1};
        auto content = newRect(rt.root(), 50, 100, 100, 200);
        content->setFillColor({1, 0, 0, 1});
        EXPECT_DOUBLE_EQ(rt.renderer()->screenOrigin().x, mode == ScaleMode::Letterbox ? -50 : 0);
        rt.runFrames(1);
        auto f = rt.renderer()->readFrame();
        const bool bars = mode == ScaleMode::Letterbox;
        EXPECT_TRUE(near(pixelAt(*f, 10, 100), bars ? Rgba{255, 255, 255, 255} : Rgba{255, 0, 0, 255}));
        EXPECT_TRUE(near(pixelAt(*f, 100, 5), {255, 0, 0, 255}));
        // Drawing into the bars is allowed: the stage reaches past the content area.
        auto beyond = newRect(rt.root(), -25, 100, 10, 10);
        beyond->setFillColor({0, 0, 1, 1});
        rt.runFrames(1);
        EXPECT_TRUE(near(pixelAt(*rt.renderer()->readFrame(), 25, 100),
                         bars ? Rgba{0, 0, 255, 255} : Rgba{255, 0, 0, 255}));
    }
}

}  // namespace
}  // namespace engine::testing

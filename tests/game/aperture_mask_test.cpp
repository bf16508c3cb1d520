// tests/game/aperture_mask_test.cpp: the shipped aperture mask drawn for real: at its start scale the capture
// covers all but a small disc around the centre, at its end scale the disc has swallowed the screen.
#include "game/main/shell/scene_switch_data.h"
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

constexpr Rgba red{255, 0, 0, 255};

class ApertureMask : public ::testing::Test {
protected:
    ApertureMask() : runtime_(runtimeOptions()) {}
    static RuntimeOptions runtimeOptions() {
        RuntimeOptions o = RenderTest::optionsFor(scratchFolder(), 200, 200, 200, 200);
        o.paths = Paths::inFolder(VG_SOURCE_ASSETS, scratchFolder() / "data");
        return o;
    }
    Rgba drawnAt(double maskScale, int x, int y) {
        runtime_.root()->removeAll();
        auto capture = newRect(runtime_.root(), 100, 100, 200, 200);
        capture->setFillColor({1, 0, 0, 1});
        capture->mask = Mask{
            PictureSource{std::string(vg::scene_switch_data::apertureMask)}, 0, 0, maskScale, maskScale, 0};
        runtime_.renderer()->draw(runtime_.stage());
        return pixelAt(*runtime_.renderer()->readFrame(), x, y);
    }
    Runtime runtime_;
};

TEST_F(ApertureMask, OpensFromASmallDiscUntilNothingOfTheCaptureIsLeft) {
    const double start = vg::scene_switch_data::apertureMaskStart;
    EXPECT_FALSE(near(drawnAt(start, 100, 100), red)) << "the disc at the centre shows the new look";
    EXPECT_TRUE(near(drawnAt(start, 100, 40), red)) << "60 units out the capture still covers";
    EXPECT_TRUE(near(drawnAt(start, 2, 2), red)) << "beyond the mask picture the capture covers";
    EXPECT_TRUE(near(drawnAt(start, 198, 100), red));
    const double end = 2.0 * 200 / 512;
    for (auto [x, y] : {std::pair{100, 100}, {100, 5}, {5, 100}, {30, 30}})
        EXPECT_FALSE(near(drawnAt(end, x, y), red)) << x << ", " << y;
}

}  // namespace
}  // namespace engine::testing

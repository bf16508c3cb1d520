// Particles on screen: a liquid's particles drawn as their picture at the picture radius in their own
// colours, and a dam break caught mid-flow.
#include "engine/physics/physics.h"
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

class ParticleDrawTest : public RenderTest {};

TEST_F(ParticleDrawTest, LiquidParticlesShowTheirPictureAtThePictureRadius) {
    Physics physics;  // not started: the particles stay where they are made
    LiquidSettings s;
    s.radius = 3;
    s.pictureRadius = 8;
    s.picture = inMemory(makePicture(4, 4, [](int, int) { return Rgba{255, 255, 255, 255}; }));
    runtime_.stage().background = {0, 0, 0, 1};
    LiquidSystem l = physics.addLiquid(root(), s);
    l.createParticle({.position = {30, 50}, .color = {1, 0, 0, 1}});
    l.createParticle({.position = {70, 50}, .color = {0, 0.5, 1, 0.5}});
    const Picture f = frame();
    EXPECT_TRUE(near(pixelAt(*f, 30, 50), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(near(pixelAt(*f, 36, 44), {255, 0, 0, 255}, 2)) << "inside the picture's 16-unit square";
    EXPECT_TRUE(near(pixelAt(*f, 40, 50), {0, 0, 0, 255}, 2)) << "beyond it";
    EXPECT_TRUE(near(pixelAt(*f, 70, 50), {0, 64, 128, 255}, 3)) << "half transparent";
}

TEST_F(ParticleDrawTest, ADamBreakMidFlow) {
    folder_ = scratchFolder();
    Runtime rt(optionsFor(folder_, 240, 200, 240, 200));
    rt.stage().background = {0.97, 0.9, 0.84, 1};
    Physics physics;
    physics.attach(rt);
    physics.start();
    auto box = newRect(rt.root(), 0, 0, 1, 1);
    physics.addBody(box,
                    {.type = BodyType::Static,
                     .fixtures = {{.shape = ChainShape{{{0, 0}, {240, 0}, {240, 200}, {0, 200}}, true}}}});
    auto step = newRect(rt.root(), 160, 185, 20, 30);
    physics.addBody(step, {.type = BodyType::Static});
    LiquidSettings s;
    s.pictureRadius = 6;
    LiquidSystem l = physics.addLiquid(rt.root(), s);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c)
            l.createParticle({.position = {3 + c * 6.0, 83 + r * 6.0}, .color = {0.2, 0.4, 0.9, 1}});
    rt.runFrames(40);
    const Picture shot = rt.renderer()->readFrame();
    if (const char* keep = std::getenv("VG_KEEP_CAPTURES"))
        savePng(*shot, std::filesystem::path(keep) / "dam_break.png");
    // The front has run past the step's foot while the corner is still full.
    EXPECT_LT(pixelAt(*shot, 10, 195)[0], 120);
    int wet = 0;
    for (int x = 120; x < 150; ++x) wet += pixelAt(*shot, x, 195)[0] < 120;
    EXPECT_GT(wet, 10);
    std::filesystem::remove_all(folder_);
}

}  // namespace
}  // namespace engine::testing

// The particle emitter: the maximum kept, sizes and colours from start to finish, stop and duration, settings
// changed while it runs, numbers that are not numbers, and the champagne spray drawn additively.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/display/emitter.h"
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

constexpr double frameMs = 1000.0 / 60;

// One particle at a time, living one second, growing from 20 to 50 and fading from white to brown.
EmitterSettings oneAtATime() {
    EmitterSettings s;
    s.maxParticles = 1;
    s.lifespan = 1;
    s.startSize = 20;
    s.finishSize = 50;
    s.startColor = {1, 1, 1, 1};
    s.finishColor = {0.6, 0.5, 0.3, 0};
    s.rotationStart = 0;
    s.rotationEnd = 90;
    s.angle = -90;
    s.speed = 120;
    return s;
}

void run(Emitter& e, int frames) {
    for (int i = 0; i < frames; ++i) e.advance(frameMs);
}

TEST(Emitter, KeepsNoMoreThanItsMaximum) {
    EmitterSettings s;
    s.maxParticles = 40;
    s.lifespan = 1;
    s.lifespanVariance = 0.9;  // some live almost twice as long, so births would outrun deaths
    auto e = Emitter::make(s);
    e->start();
    int most = 0;
    for (int i = 0; i < 240; ++i) {
        e->advance(frameMs);
        most = std::max(most, e->count());
        ASSERT_LE(e->count(), 40) << "frame " << i;
        ASSERT_EQ(e->sprites.size(), static_cast<size_t>(e->count()));
    }
    EXPECT_EQ(most, 40);
}

TEST(Emitter, SizeColourAndTurnRunFromStartToFinish) {
    auto e = Emitter::make(oneAtATime());
    e->start();
    e->advance(frameMs);
    ASSERT_EQ(e->count(), 1);
    EXPECT_DOUBLE_EQ(e->sprites[0].size, 20);
    EXPECT_EQ(e->sprites[0].color, (Color{1, 1, 1, 1}));
    run(*e, 30);  // half its life
    const ParticleSprite& half = e->sprites[0];
    EXPECT_NEAR(half.size, 35, 0.01);
    EXPECT_NEAR(half.color.r, 0.8, 1e-6);
    EXPECT_NEAR(half.color.g, 0.75, 1e-6);
    EXPECT_NEAR(half.color.b, 0.65, 1e-6);
    EXPECT_NEAR(half.color.a, 0.5, 1e-6);
    EXPECT_NEAR(half.rotation, 45, 1e-6);
    EXPECT_NEAR(half.x, 0, 1e-9);
    EXPECT_NEAR(half.y, -60, 1.5);  // up the screen at 120 units a second
    run(*e, 29);
    EXPECT_NEAR(e->sprites[0].size, 50, 0.6);
    EXPECT_NEAR(e->sprites[0].color.a, 0, 0.02);
}

TEST(Emitter, StopLetsTheLiveParticlesPlayOutAndDurationEndsEmission) {
    EmitterSettings s = oneAtATime();
    s.maxParticles = 60;
    auto e = Emitter::make(s);
    e->start();
    run(*e, 30);
    const int live = e->count();
    EXPECT_GE(live, 29);
    e->stop();
    EXPECT_FALSE(e->emitting());
    run(*e, 1);
    EXPECT_EQ(e->count(), live);  // nobody new, nobody gone before their time
    run(*e, 60);
    EXPECT_EQ(e->count(), 0);
    EXPECT_TRUE(e->sprites.empty());

    e->settings.duration = 0.5;
    e->start();
    run(*e, 31);
    const int made = e->count();
    EXPECT_NEAR(made, 31, 2);
    run(*e, 10);
    EXPECT_FALSE(e->emitting());
    EXPECT_EQ(e->count(), made);  // after its duration it only plays out
}

TEST(Emitter, SettingsChangedWhileRunningShapeOnlyTheParticlesThatFollow) {
    EmitterSettings s = oneAtATime();
    s.maxParticles = 120;
    s.lifespan = 2;
    s.startColor = s.finishColor = {1, 0, 0, 1};
    auto e = Emitter::make(s);
    e->start();
    run(*e, 20);
    e->settings.startColor = e->settings.finishColor = {0, 0, 1, 1};
    e->settings.speed = 0;
    run(*e, 20);
    int red = 0, blue = 0, still = 0;
    for (const ParticleSprite& p : e->sprites) {
        red += p.color.r == 1;
        blue += p.color.b == 1;
        still += p.y == 0;
    }
    EXPECT_NEAR(red, 20, 1);
    EXPECT_NEAR(blue, 20, 1);
    EXPECT_EQ(still, blue);  // the new speed moves none of them; the old ones keep flying
}

TEST(Emitter, NumbersThatAreNotNumbersAreDropped) {
    auto e = Emitter::make(oneAtATime());
    e->settings.maxParticles = 10;
    e->start();
    run(*e, 3);
    e->settings.speed = std::nan("");
    e->settings.gravityY = std::numeric_limits<double>::infinity();
    e->settings.startColor.a = std::nan("");
    e->settings.lifespan = -std::numeric_limits<double>::infinity();
    run(*e, 20);
    ASSERT_GT(e->count(), 3);
    for (const ParticleSprite& p : e->sprites) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.size) &&
                    std::isfinite(p.color.a));
    }
    EXPECT_EQ(e->settings.speed, 120);  // the last finite value stands
}

TEST(Emitter, TheRuntimeRunsEmittersOnTheStage) {
    RuntimeOptions o;
    o.render = false;
    Runtime rt(o);
    auto e = Emitter::make(oneAtATime());
    rt.root()->insert(e);
    e->start();
    rt.runFrames(30);
    ASSERT_EQ(e->count(), 1);
    EXPECT_NEAR(e->sprites[0].size, 35, 0.6);
}

// The champagne's spray as it starts from the bottle: 500 particles, upward with spread, falling back under
// strong gravity, drawn additively in white fading to brown.
EmitterSettings spray() {
    EmitterSettings s;
    s.maxParticles = 500;
    s.duration = 2;
    s.lifespan = 1.5;
    s.startSize = 20;
    s.startSizeVariance = 20;
    s.finishSize = 50;
    s.finishSizeVariance = 50;
    s.startColor = {1, 1, 1, 1};
    s.startColorVariance = {0, 0, 0, 1};
    s.finishColor = {0.6, 0.5, 0.3, 0};
    s.angle = -90;
    s.angleVariance = 20;
    s.speed = 1000;
    s.speedVariance = 100;
    s.gravityY = 1000;
    s.rotationStartVariance = 360;
    return s;
}

class SprayTest : public RenderTest {};

TEST_F(SprayTest, TheSprayRisesFromTheMouthAndAddsLight) {
    // A 384 x 683 screen at half size, the bottle's mouth low in it.
    folder_ = scratchFolder();
    Runtime rt(optionsFor(folder_, 192, 342, 384, 683));
    rt.stage().background = {0.2, 0.15, 0.1, 1};
    EmitterSettings s = spray();
    s.picture.file = "tex/food/champagne_particle.3.png";  // missing: drawn as soft dots
    auto e = Emitter::make(s);
    e->x = 192;
    e->y = 600;
    e->blendMode = BlendMode::Add;
    rt.root()->insert(e);
    e->start();
    rt.runFrames(24);
    EXPECT_GT(e->count(), 120);
    const Picture shot = rt.renderer()->readFrame();
    if (const char* keep = std::getenv("VG_KEEP_CAPTURES"))
        savePng(*shot, std::filesystem::path(keep) / "spray.png");
    // Light added above the mouth, where the spray is; the ground untouched at the sides and below.
    int lit = 0;
    for (int y = 120; y < 300; ++y)
        for (int x = 60; x < 132; ++x) lit += pixelAt(*shot, x, y)[0] > 51 + 60;
    EXPECT_GT(lit, 1500);
    EXPECT_TRUE(near(pixelAt(*shot, 5, 335), {51, 38, 26, 255}, 2));
    EXPECT_TRUE(near(pixelAt(*shot, 186, 10), {51, 38, 26, 255}, 2));
    std::filesystem::remove_all(folder_);
}

}  // namespace
}  // namespace engine::testing

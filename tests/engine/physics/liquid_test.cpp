// Liquid particles: a dam break settles inside its box, a deep column stays in a glass of thin walls, water
// spreads where an elastic group keeps its shape, sensor walls let the liquid through and solid ones hold it,
// colour-mixing groups blend, pause freezes, and numbers that are not numbers never reach the solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

class LiquidTest : public PhysicsTest {
protected:
    // A closed chain around the box, the way the champagne keeps its drops on the screen.
    Body chainBox(double x0, double y0, double x1, double y1) {
        auto edge = newRect(root, 0, 0, 1, 1);
        return physics.addBody(
            edge, {.type = BodyType::Static,
                   .fixtures = {{.shape = ChainShape{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true}}}});
    }
    Body wall(double x, double y, double w, double h, bool sensor) {
        return physics.addBody(newRect(root, x, y, w, h), {.type = BodyType::Static, .sensor = sensor});
    }
    LiquidSystem water(double radius = 3) {
        LiquidSettings s;
        s.radius = radius;
        return physics.addLiquid(root, s);
    }
    // A block of single water particles one diameter apart, its top-left particle at (x, y).
    static void block(LiquidSystem& l, double x, double y, int cols, int rows,
                      ParticleFlags flags = particle::water) {
        const double d = 2 * l.settings().radius;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                l.createParticle({.flags = flags, .position = {x + c * d, y + r * d}});
    }
    static Bounds extent(const LiquidSystem& l, int from, int to) {
        Bounds b{1e9, 1e9, -1e9, -1e9};
        for (int i = from; i < to; ++i) {
            const Point p = l.position(i);
            b.xMin = std::min(b.xMin, p.x), b.xMax = std::max(b.xMax, p.x);
            b.yMin = std::min(b.yMin, p.y), b.yMax = std::max(b.yMax, p.y);
        }
        return b;
    }
};

TEST_F(LiquidTest, ADamBreakSettlesInsideItsBox) {
    chainBox(0, 0, 240, 200);
    LiquidSystem l = water();
    block(l, 3, 83, 20, 20);  // 400 particles in the bottom-left corner, 120 units high
    ASSERT_EQ(l.count(), 400);
    frames(300);  // five seconds
    ASSERT_EQ(l.count(), 400);
    double energy = 0;  // per particle of unit mass, (units/s)^2
    for (int i = 0; i < l.count(); ++i) {
        const Point p = l.position(i), v = l.velocity(i);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y))
            << i;
        EXPECT_TRUE(p.x > 0 && p.x < 240 && p.y > 0 && p.y < 200) << i << " at " << p.x << ", " << p.y;
        energy += 0.5 * (v.x * v.x + v.y * v.y);
    }
    EXPECT_LT(energy / l.count(), 0.5 * 20 * 20) << "still sloshing faster than 20 units a second";
    const Bounds b = extent(l, 0, l.count());
    EXPECT_GT(b.xMax, 200) << "the water ran across the floor";
    EXPECT_GT(b.yMin, 120) << "and lies low";
    EXPECT_EQ(l.node()->sprites.size(), 400u);
}

// A glass of box walls less than two diameters thick under a tall column, the walls high enough that nothing
// splashes over: the crowd's push must not press particles through the floor or the walls.
TEST_F(LiquidTest, ADeepColumnStaysInsideAGlassOfThinBoxWalls) {
    wall(-10, 0, 20, 1200, false);
    wall(190, 0, 20, 1200, false);
    wall(90, 610, 220, 20, false);
    LiquidSettings s;
    s.radius = 6;
    LiquidSystem l = physics.addLiquid(root, s);
    block(l, 6, 40, 14, 45);
    frames(300);
    ASSERT_EQ(l.count(), 14 * 45);
    const Bounds b = extent(l, 0, l.count());
    EXPECT_GT(b.xMin, 0);
    EXPECT_LT(b.xMax, 180);
    EXPECT_LT(b.yMax, 600);
}

TEST_F(LiquidTest, WaterSpreadsWhereAnElasticGroupKeepsItsShape) {
    chainBox(-400, -200, 400, 100);
    LiquidSystem l = water(6);
    const int waterCount = l.createGroup({.position = {-200, 40}, .radius = 40});
    const int elasticCount = l.createGroup({.flags = particle::elastic, .position = {200, 40}, .radius = 40});
    ASSERT_GT(waterCount, 30);
    ASSERT_EQ(elasticCount, waterCount);
    frames(240);
    const Bounds w = extent(l, 0, waterCount), e = extent(l, waterCount, waterCount + elasticCount);
    EXPECT_GT(w.width(), 160) << "water flattens into a puddle";
    EXPECT_NEAR(e.width(), 80 - 12, 16) << "the elastic disc stays a disc";
    EXPECT_NEAR(e.height(), 80 - 12, 16);
}

struct WallCase {
    bool sensor;
    bool through;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << (c.sensor ? "a sensor wall lets the liquid through" : "a solid wall holds it");
}

class LiquidWall : public LiquidTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(LiquidWall, TheMiddleWall) {
    // A box tipped to the right by gravity, a wall across its middle.
    chainBox(0, 0, 200, 100);
    wall(100, 50, 10, 100, GetParam().sensor);
    physics.setGravity(9.8, 0);
    LiquidSystem l = water();
    block(l, 10, 10, 10, 10);
    frames(180);
    int beyond = 0;
    for (int i = 0; i < l.count(); ++i) beyond += l.position(i).x > 105;
    EXPECT_EQ(l.count(), 100);
    if (GetParam().through) {
        EXPECT_GT(beyond, 90);
    } else {
        EXPECT_EQ(beyond, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Liquid, LiquidWall, ::testing::Values(WallCase{true, true}, WallCase{false, false}));

TEST_F(LiquidTest, TouchingColourMixingGroupsBlend) {
    chainBox(-300, -300, 300, 100);
    LiquidSystem l = water(6);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const ParticleFlags mix = particle::colorMixing | particle::viscous;
    const int a = l.createGroup({.flags = mix, .position = {-25, 60}, .radius = 25, .color = red});
    const int b = l.createGroup({.flags = mix, .position = {25, 60}, .radius = 25, .color = blue});
    // Apart from them, a pair that does not mix.
    const int c = l.createGroup({.position = {-200, 60}, .radius = 25, .color = red});
    const int d = l.createGroup({.position = {-150, 60}, .radius = 25, .color = blue});
    frames(120);
    auto mean = [&](int from, int n) {
        Color m{0, 0, 0, 0};
        for (int i = from; i < from + n; ++i) m.r += l.color(i).r / n, m.b += l.color(i).b / n;
        return m;
    };
    const Color ma = mean(0, a), mb = mean(a, b), mc = mean(a + b, c), md = mean(a + b + c, d);
    EXPECT_GT(ma.b, 0.05) << "red took on blue";
    EXPECT_GT(mb.r, 0.05) << "blue took on red";
    EXPECT_LT(ma.r, 0.97);
    EXPECT_EQ(mc.b, 0);
    EXPECT_EQ(md.r, 0);
}

TEST_F(LiquidTest, PauseFreezesTheParticles) {
    chainBox(0, 0, 200, 200);
    LiquidSystem l = water();
    block(l, 50, 20, 5, 5);
    frames(10);
    const Point before = l.position(7);
    l.setPaused(true);
    EXPECT_TRUE(l.paused());
    frames(60);
    EXPECT_EQ(l.position(7).x, before.x);
    EXPECT_EQ(l.position(7).y, before.y);
    l.setPaused(false);
    frames(10);
    EXPECT_GT(l.position(7).y, before.y + 5);
}

TEST_F(LiquidTest, NumbersThatAreNotNumbersAreDroppedBeforeTheSolver) {
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    LiquidSettings s;
    s.radius = nan;
    s.viscousStrength = inf;
    LiquidSystem l = physics.addLiquid(root, s);
    EXPECT_EQ(l.settings().radius, 3);
    EXPECT_EQ(l.settings().viscousStrength, LiquidSettings{}.viscousStrength);
    EXPECT_EQ(l.createParticle({.position = {nan, 0}}), -1);
    EXPECT_EQ(l.createParticle({.position = {0, 0}, .velocity = {0, inf}}), -1);
    EXPECT_EQ(l.createParticle({.position = {0, 0}, .color = {nan, 0, 0, 1}}), -1);
    EXPECT_EQ(l.createGroup({.position = {0, 0}, .radius = nan}), 0);
    EXPECT_EQ(l.createGroup({.position = {0, 0}, .radius = -5}), 0);
    EXPECT_EQ(l.createParticle({.position = {0, 0}}), 0);
    EXPECT_EQ(l.count(), 1);
}

TEST_F(LiquidTest, RemovingItsNodeRemovesTheSystem) {
    auto group = newGroup(root);
    LiquidSystem l = physics.addLiquid(group, {});
    l.createGroup({.position = {0, 0}, .radius = 20});
    EXPECT_GT(l.count(), 0);
    group->removeSelf();
    frames(1);
    EXPECT_TRUE(l.removed());
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.createParticle({}), -1);
    EXPECT_TRUE(physics.addLiquid(group, {}).removed());
}

}  // namespace
}  // namespace engine::test

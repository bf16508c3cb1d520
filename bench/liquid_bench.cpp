// bench/liquid_bench.cpp: the cost of one physics frame with the food chapter's liquids: the champagne's 3000
// radius-3 drops on the screen around the bottle's walls, and the milkshake's radius-6 chocolate and cream
// groups in the glass.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/physics.h"

namespace {

using namespace engine;

constexpr double screenW = 384, screenH = 682;

void wall(Physics& physics, const Ref<Group>& root, double x, double y, double w, double h, double rotation) {
    auto r = newRect(root, x, y, w, h);
    r->rotation = rotation;
    physics.addBody(r, {.type = BodyType::Static});
}

void screenChain(Physics& physics, const Ref<Group>& root) {
    const double w = screenW / 2, h = screenH / 2;
    auto bg = newRect(root, w, h, screenW + 4, screenH + 4);
    // The chain's points are relative to the body's centre at (192, 341), so offsets of 192 and
    // 341 either way put it on the screen's edges, 0 to 384 and 0 to 682. The rectangle's extra 4
    // units don't move it.
    physics.addBody(
        bg,
        {.type = BodyType::Static,
         .fixtures = {{.shape = ChainShape{{{-w, -h}, {w, -h}, {w, h}, {-w, h}}, true}, .friction = 0.9}}});
}

// The champagne: the screen's chain, the bottle's eight walls, 3000 drops settled for three seconds.
void BM_ChampagneFrame(benchmark::State& state) {
    auto root = Group::make();
    Physics physics;
    physics.start();
    physics.setGravity(0, 9.8 * 2);
    screenChain(physics, root);
    const double bx = screenW / 2, by = 0.6 * screenH;
    // Each row is x, y, width, height and rotation: two sides, two neck walls, two shoulders
    // leaning in by 15 degrees, the bottom, and a 50-unit block that plugs the neck, whose inner
    // gap is 30.
    const double walls[8][5] = {{bx - 60, by + 120, 10, 250, 0}, {bx + 60, by + 120, 10, 250, 0},
                                {bx - 20, by - 180, 10, 140, 0}, {bx + 20, by - 180, 10, 140, 0},
                                {bx - 40, by - 75, 10, 150, 15}, {bx + 40, by - 75, 10, 150, -15},
                                {bx, by + 240, 120, 10, 0},      {bx, by - 180, 50, 50, 0}};
    for (const auto& w : walls) wall(physics, root, w[0], w[1], w[2], w[3], w[4]);
    LiquidSettings s;
    s.radius = 3;
    s.pictureRadius = 8;
    s.surfaceTensionPressureStrength = 1;
    s.surfaceTensionNormalStrength = 1;
    s.dampingStrength = 1;
    LiquidSystem drops = physics.addLiquid(root, s);
    const ParticleFlags flags = particle::water | particle::repulsive | particle::tensile;
    // Rows of 62 drops lie 6 units apart, twice the radius, so neighbours just touch. The last
    // column is at x = 4 + 61 * 6 = 370, inside the screen's 384, and 3000 drops take 49 rows.
    for (int i = 0; i < state.range(0); ++i)
        drops.createParticle({.flags = flags, .position = {4 + (i % 62) * 6.0, 4 + (i / 62) * 6.0}});
    for (int i = 0; i < 180; ++i) physics.step(Physics::stepMs);
    // The world is not reset between iterations, so each timed step goes on from the one before.
    for (auto _ : state) physics.step(Physics::stepMs);
    state.counters["particles"] = drops.count();
}
BENCHMARK(BM_ChampagneFrame)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The milkshake: the glass's thirteen walls, the chocolate's elastic groups and the cream's spring groups
// poured to their amounts (3000 and 3500 as sums of radii from 10 to 18).
void BM_MilkshakeFrame(benchmark::State& state) {
    auto root = Group::make();
    Physics physics;
    physics.start();
    screenChain(physics, root);
    const double gx = screenW / 2, gy = screenH / 2 + 120;
    // Same columns as the bottle's walls. The last two boxes lean outwards above the glass as a
    // funnel; their lower ends meet the circles added next, which round off the rim.
    const double boxes[11][5] = {
        {gx - 105, gy + 20, 20, 270, 0},    {gx - 85, gy - 155, 30, 60, 0},   {gx - 95, gy - 120, 30, 40, 45},
        {gx - 95, gy + 155, 30, 40, -45},   {gx, gy + 165, 180, 20, 0},       {gx + 105, gy + 20, 20, 270, 0},
        {gx + 85, gy - 155, 30, 60, 0},     {gx + 95, gy - 120, 30, 40, -45}, {gx + 95, gy + 155, 30, 40, 45},
        {gx - 140, gy - 300, 26, 270, -25}, {gx + 140, gy - 300, 26, 270, 25}};
    for (const auto& b : boxes) wall(physics, root, b[0], b[1], b[2], b[3], b[4]);
    for (double x : {gx - 85, gx + 85}) {
        auto c = newCircle(root, x, gy - 180, 15);
        physics.addBody(c, {.type = BodyType::Static, .fixtures = {{.shape = CircleShape{15}}}});
    }
    LiquidSettings s;
    s.radius = 6;
    s.pictureRadius = 16;
    s.dampingStrength = 0;
    s.repulsiveStrength = -0.2;
    s.pressureStrength = 0.1;
    s.viscousStrength = 1;
    s.springStrength = 0.5;
    s.elasticStrength = 0.1;
    s.colorMixingStrength = 0.005;
    // One system holds both liquids, so chocolate and cream can push on each other and mix
    // colours; their flags differ only in elastic against spring.
    LiquidSystem cream = physics.addLiquid(root, s);
    const ParticleFlags chocolate =
        particle::elastic | particle::viscous | particle::repulsive | particle::colorMixing;
    const ParticleFlags whipped =
        particle::spring | particle::viscous | particle::repulsive | particle::colorMixing;
    double amount = 0;
    for (int i = 0; amount < 6500; ++i) {
        const double r = 10 + i % 9;
        // Added before the tests below, so the group that carries the sum past 3000 is already
        // cream. Nine groups of radius 10 to 18 add 126: after 214 groups the sum is 2989, and the
        // next, of radius 17, makes 3006.
        amount += r;
        cream.createGroup({.flags = amount < 3000 ? chocolate : whipped,
                           .position = {gx + std::sin(i * 0.7) * 40, gy - 100 - (i % 20) * 20},
                           .radius = r,
                           .color = amount < 3000 ? Color{0.25, 0.12, 0, 1} : Color{1, 0.99, 0.99, 1}});
        // One step per group lets the earlier ones move on: starting heights repeat every 20
        // groups, so a height is used again only 20 steps later.
        physics.step(Physics::stepMs);
    }
    for (int i = 0; i < 120; ++i) physics.step(Physics::stepMs);
    for (auto _ : state) physics.step(Physics::stepMs);
    // Counts the particles that make up the groups, which is not the summed radii in amount.
    state.counters["particles"] = cream.count();
}
BENCHMARK(BM_MilkshakeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

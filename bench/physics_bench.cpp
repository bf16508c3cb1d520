// bench/physics_bench.cpp: the cost of one physics frame with a chapter's crowd of bodies in a walled screen.
#include <benchmark/benchmark.h>

#include "engine/physics/physics.h"

namespace {

// 600 loose circles (the size of the popcorn field) piled in a box, stepped frame by frame.
void BM_PhysicsCrowdFrame(benchmark::State& state) {
    using namespace engine;
    auto root = Group::make();
    Physics physics;
    physics.start();
    auto walls = newRect(root, 192, 341, 384, 683);
    physics.addBody(
        walls,
        {.type = BodyType::Static,
         .fixtures = {{.shape = ChainShape{{{-192, -341}, {192, -341}, {192, 341}, {-192, 341}}, true}}}});
    for (int i = 0; i < state.range(0); ++i) {
        auto ball = newCircle(root, 20 + (i % 18) * 19.5, 20 + (i / 18) * 19.5, 9);
        physics.addBody(ball, {.fixtures = {{.shape = CircleShape{9}, .friction = 1}}, .linearDamping = 2});
    }
    for (auto _ : state) physics.step(Physics::stepMs);
    state.counters["bodies"] = physics.bodyCount();
}
BENCHMARK(BM_PhysicsCrowdFrame)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace

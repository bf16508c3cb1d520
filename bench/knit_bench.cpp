// bench/knit_bench.cpp: one update step of the knit chapter on a tablet's 652 x 870 content area (36 x 66
// stitches), with flakes falling and the wind blowing, as it runs ten times a second. Goal: 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/tablet_game.h"
#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"
#include "game/scenes/knit/knit.h"

namespace {

void BM_KnitStep(benchmark::State& state) {
    vgbench::TabletGame t("knit", false);
    vg::Game& game = t.game;
    game.start();
    auto* knit = dynamic_cast<vg::scenes::Knit*>(game.chapters().module("knit"));
    knit->start();
    if (knit->grid().stitches() != 36 * 66) state.SkipWithError("not the tablet's grid");
    for (auto _ : state) {
        knit->gyro({.zRotation = 6});
        knit->step();
    }
    state.counters["flakes"] = knit->activeFlakes();
    knit->destroy();
}
BENCHMARK(BM_KnitStep)->Unit(benchmark::kMicrosecond);

}  // namespace

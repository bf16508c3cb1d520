// bench/poem_bench.cpp: one frame of the poem's turning house on a tablet, 25 columns of about 900 cells: the
// word pass every 10th frame, the catch-up, the projection, the house drawn into the cells and their flicker.
// Goal: 2 ms of game work a frame (nothing drawn).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/tablet_game.h"
#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"
#include "game/scenes/poem/poem.h"

namespace {

void BM_PoemRotateFrame(benchmark::State& state) {
    vgbench::TabletGame t("poem", true);
    vg::Game& game = t.game;
    engine::Runtime& runtime = t.runtime;
    game.start();
    runtime.runFrames(2);
    game.titleMode = false;
    game.switchScene("poem");
    for (int i = 0; i < 60 && game.twig != "poem"; ++i) runtime.runFrames(1);
    auto* poem = dynamic_cast<vg::scenes::Poem*>(game.chapters().module("poem"));
    game.gamePhase = "rotate";
    runtime.runFrames(30);
    state.counters["cells"] = static_cast<double>(poem->grid().cells.size());
    const double timeBefore = game.time;
    for (auto _ : state) runtime.stepFrame();
    // The frames ran in "rotate", the clock moving on, so the word pass took its turn every 10th.
    if (game.gamePhase != "rotate" || game.time == timeBefore) state.SkipWithError("the house never turned");
}
BENCHMARK(BM_PoemRotateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

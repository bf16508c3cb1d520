// bench/name_bench.cpp: the start-up cost of the word and name lists and the name guess (goal: 20 ms or
// less).
#include <benchmark/benchmark.h>

#include "game/scenes/poem/poem_name.h"

namespace {

void BM_ListsAndNameGuess(benchmark::State& state) {
    for (auto _ : state) {
        vg::PlayerName guess =
            vg::scenes::poem_data::loadPlayerName(VG_SOURCE_ASSETS, "Anna\u2019s iPhone", "en");
        benchmark::DoNotOptimize(guess.userNameIsMale);
    }
}
BENCHMARK(BM_ListsAndNameGuess)->Unit(benchmark::kMillisecond);

}  // namespace

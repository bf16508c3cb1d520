// bench/text_bench.cpp: a text changed every frame (a counter, a typed chat line) is measured and drawn anew.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "engine/text/fonts.h"

namespace {

// Times the font library in two ways: a short string that differs on each pass, measured and
// rasterised, and a fixed paragraph that is measured only. Each benchmark builds its own library
// before the timed loop.
engine::Paths benchPaths() {
    return engine::Paths::inFolder({}, std::filesystem::temp_directory_path() / "vg-bench");
}

void BM_MeasureAndDrawCounter(benchmark::State& state) {
    engine::FontLibrary fonts(benchPaths());
    int frame = 0;
    for (auto _ : state) {
        char text[32];
        // Frame 1 gives "0.017" and frame 2 "0.033". Steps of 1/60 always show in three decimals,
        // so no pass can reuse the text of the one before.
        std::snprintf(text, sizeof text, "%.3f", ++frame / 60.0);
        benchmark::DoNotOptimize(fonts.measure(text, "Courier Prime", 30, 0));
        benchmark::DoNotOptimize(fonts.rasterize(text, "Courier Prime", 30, 0, engine::TextAlign::Left, 2));
    }
}
BENCHMARK(BM_MeasureAndDrawCounter);

void BM_MeasureWrappedParagraph(benchmark::State& state) {
    const std::string text =
        "Thank you for playing. This paragraph wraps over several lines, the way the closing credits and the "
        "chat bubbles do, and mixes in a flag ⚑ and ภาษาไทย.";
    engine::FontLibrary fonts(benchPaths());
    // The same string goes in each time, so anything the library keeps between calls shows in this
    // figure.
    for (auto _ : state) benchmark::DoNotOptimize(fonts.measure(text, "Vollkorn", 40, 520));
}
BENCHMARK(BM_MeasureWrappedParagraph);

}  // namespace

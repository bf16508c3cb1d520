// bench/sprites_bench.cpp: the peer comparison scene: N sprites of one 128 x 128 dark disc at 1080 x 1920,
// each turning a little every frame, every 10th masked by a circle of radius 60, blend modes normal, add and
// multiply in turn, alpha per sprite. The timed span is the whole frame, finished on the GPU side; its
// process CPU time is counted beside the wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/process_cpu.h"
#include "engine/render/gl.h"
#include "engine/render/picture_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/text/fonts.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

struct SpriteRow {
    double x, y, radians, scale, alpha;
    BlendMode blend;
};

BlendMode blendNamed(const std::string& mode) {
    if (mode == "add") return BlendMode::Add;
    if (mode == "multiply") return BlendMode::Multiply;
    return BlendMode::Normal;
}

// The list the peer reads ($SPRITES_DIR/sprites-N.txt, from its gen_sprites.py), so both draw the same
// pixels; without one, a list of the same shape.
std::vector<SpriteRow> spriteList(int n) {
    std::vector<SpriteRow> rows;
    if (const char* dir = std::getenv("SPRITES_DIR")) {
        std::ifstream in(std::string(dir) + "/sprites-" + std::to_string(n) + ".txt");
        SpriteRow r{};
        std::string mode;
        while (in >> r.x >> r.y >> r.radians >> r.scale >> r.alpha >> mode) {
            r.blend = blendNamed(mode);
            rows.push_back(r);
        }
        if (static_cast<int>(rows.size()) == n) return rows;
        rows.clear();
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    const BlendMode modes[] = {BlendMode::Normal, BlendMode::Add, BlendMode::Multiply};
    for (int i = 1; i <= n; ++i)
        rows.push_back({unit(random) * 1080, unit(random) * 1920, unit(random) * 6.28, 0.3 + unit(random),
                        0.3 + 0.7 * unit(random), modes[i % 3]});
    return rows;
}

Picture disc(Color inside, Color outside) {
    auto p = std::make_shared<PictureData>();
    p->width = p->height = 128;
    p->pixels.resize(128 * 128 * 4);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const bool in = std::hypot(x - 64.0, y - 64.0) < 60;
            const Color c = in ? inside : outside;
            std::uint8_t* q = &p->pixels[(static_cast<size_t>(y) * 128 + x) * 4];
            q[0] = static_cast<std::uint8_t>(c.r * 255);
            q[1] = static_cast<std::uint8_t>(c.g * 255);
            q[2] = static_cast<std::uint8_t>(c.b * 255);
            q[3] = static_cast<std::uint8_t>(c.a * 255);
        }
    }
    return p;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1)];
}

void BM_Sprites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ViewConfig view;
    view.contentWidth = 1080;
    view.contentHeight = 1920;
    SurfaceOptions so;
    so.width = view.pixelWidth;
    so.height = view.pixelHeight;
    auto surface = Surface::create(so);
    const Paths paths = Paths::inFolder({}, {});
    PictureCache pictures(paths, view.imageScale());
    FontLibrary fonts(paths);
    Renderer renderer(*surface, pictures, fonts, view);
    auto stage = Stage::make(view.contentWidth, view.contentHeight);
    stage->background = {0.95, 0.93, 0.88, 1};
    const Ref<Group> root(stage);

    PictureSource image, circle;
    image.picture = disc({0.1, 0.1, 0.1, 1}, {0.1, 0.1, 0.1, 0});
    circle.picture = disc({1, 1, 1, 1}, {0, 0, 0, 1});
    const auto rows = spriteList(n);
    std::vector<Ref<Image>> sprites;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SpriteRow& r = rows[i];
        auto s = newImage(root, image, r.x, r.y, 128 * r.scale, 128 * r.scale);
        s->alpha = r.alpha;
        s->blendMode = r.blend;
        s->rotation = r.radians * 180 / 3.14159265358979;
        // The peer's stencil circle stands still on the screen: a disc is the same however it turns.
        if ((i + 1) % 10 == 0) s->mask = Mask{circle, 0, 0, 1, 1, 0};
        sprites.push_back(s);
    }

    constexpr int warmUp = 30;
    std::vector<double> times, cpu;
    for (auto _ : state) {
        const double cpu0 = vgbench::processCpuMs();
        const auto t0 = Clock::now();
        for (auto& s : sprites) s->rotation += 0.01 * 180 / 3.14159265358979;
        renderer.draw(*stage);
        glFinish();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        cpu.push_back(vgbench::processCpuMs() - cpu0);
    }
    if (static_cast<int>(times.size()) > warmUp) {
        times.erase(times.begin(), times.begin() + warmUp);
        cpu.erase(cpu.begin(), cpu.begin() + warmUp);
    }
    double sum = 0;
    for (double t : times) sum += t;
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["min_ms"] = *std::min_element(times.begin(), times.end());
    state.counters["mean_ms"] = sum / static_cast<double>(times.size());
    double cpuSum = 0;
    for (double t : cpu) cpuSum += t;
    state.counters["cpu_mean_ms"] = cpuSum / static_cast<double>(cpu.size());
    stage->removeAll();
}
BENCHMARK(BM_Sprites)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(330)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

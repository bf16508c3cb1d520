// bench/frame_bench.cpp: frame cost offscreen at 1080x1920: a busy scene drawn alone, and a whole headless
// frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/app/runtime.h"
#include "engine/render/gl.h"
#include "engine/render/picture_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/text/fonts.h"

namespace {

using namespace engine;

// Makes either a white disc on black, used as a mask, or a colour test pattern. Both are fully
// opaque, so the disc's shape lies in its colours, not in its alpha.
Picture makePicture(int w, int h, bool disc) {
    auto p = std::make_shared<PictureData>();
    p->width = w;
    p->height = h;
    p->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = &p->pixels[(static_cast<size_t>(y) * w + x) * 4];
            if (disc) {
                const bool in = std::hypot(x - w / 2.0, y - h / 2.0) < w * 0.4;
                q[0] = q[1] = q[2] = in ? 255 : 0;
            } else {
                // Red and green climb along x and y; in a 256-pixel picture the last column gets
                // 255 * 255 / 256 = 254. Blue switches between 0 and 200 in 16-pixel squares.
                q[0] = static_cast<std::uint8_t>(x * 255 / w);
                q[1] = static_cast<std::uint8_t>(y * 255 / h);
                q[2] = static_cast<std::uint8_t>(((x / 16 + y / 16) % 2) * 200);
            }
            q[3] = 255;
        }
    }
    return p;
}

PictureSource inMemory(Picture p) {
    PictureSource s;
    s.picture = std::move(p);
    return s;
}

Paths benchPaths() {
    const auto dir = std::filesystem::temp_directory_path() / "vg-bench";
    return Paths::inFolder(dir / "res", dir / "data");
}

// 300 masked, blended, filled nodes over a full-screen backdrop, and two snapshots of 20 nodes each.
std::vector<Ref<Snapshot>> buildScene(const Ref<Group>& root) {
    const Picture texture = makePicture(256, 256, false);
    // Half scale makes the 128-pixel mask 64 units wide, enough to span the nodes of 60 to 64
    // units below; its disc then has a radius of 25.6.
    const Mask mask{inMemory(makePicture(128, 128, true)), 0, 0, 0.5, 0.5, 0};
    // Frames of 64 x 64 on a 256 x 256 picture make 16, which 1 + i % 16 below runs through,
    // counting from 1.
    const Sheet sheet = newImageSheet(inMemory(texture), 64, 64, 256, 256);
    const BlendMode modes[] = {BlendMode::Normal, BlendMode::Add, BlendMode::Multiply, BlendMode::Screen};
    auto backdrop = newRect(root, 192, 341, 384, 683);
    backdrop->fill = Paint::picture(inMemory(texture));
    for (int i = 0; i < 300; ++i) {
        // Fixed strides scatter the nodes the same way on every run: node 10 lands at x = 20 + 370
        // % 344 = 46 and y = 20 + 530 = 550.
        const double x = 20 + (i * 37) % 344, y = 20 + (i * 53) % 643;
        Ref<Shape> node;
        switch (i % 3) {
            case 0: {
                auto r = newRect(root, x, y, 60, 60);
                r->fill = Paint::picture(inMemory(texture));
                r->fill.scaleX = r->fill.scaleY = 0.5;
                r->fill.wrapX = r->fill.wrapY = Wrap::Repeat;
                node = r;
                break;
            }
            case 1:
                node = newCircle(root, x, y, 30);
                break;
            default:
                node = newImage(root, sheet, 1 + i % 16, x, y, 64, 64);
                break;
        }
        // Set after the switch, since the picture case replaces the whole fill and would drop a
        // colour set earlier.
        node->fill.color = {1, 0.8, 0.6, 1};
        node->alpha = 0.8;
        node->rotation = i * 7;
        // Kinds repeat every 3 nodes and blend modes every 4, so each of the 12 pairs occurs 25
        // times among the 300.
        node->blendMode = modes[i % 4];
        node->mask = mask;
    }
    std::vector<Ref<Snapshot>> snapshots;
    for (int s = 0; s < 2; ++s) {
        auto snap = newSnapshot(root, 100 + s * 180, 340, 160, 160);
        for (int i = 0; i < 20; ++i) newCircle(snap->groupRef(), -60 + i * 6, -60 + (i * 13) % 120, 10);
        snapshots.push_back(snap);
    }
    return snapshots;
}

void BM_DrawBusyScene(benchmark::State& state) {
    ViewConfig view;  // 384 x 683 content on 1080 x 1920 pixels
    SurfaceOptions so;
    so.width = view.pixelWidth;
    so.height = view.pixelHeight;
    auto surface = Surface::create(so);
    const Paths paths = benchPaths();
    PictureCache pictures(paths, view.imageScale());
    FontLibrary fonts(paths);
    Renderer renderer(*surface, pictures, fonts, view);
    auto stage = Stage::make(view.contentWidth, view.contentHeight);
    const auto snapshots = buildScene(Ref<Group>(stage));
    renderer.draw(*stage);  // shaders compiled and pictures uploaded before timing
    for (auto _ : state) {
        snapshots[0]->invalidate();  // one snapshot redraws every frame, the other is reused
        renderer.draw(*stage);
        // Waits until the GL commands have been carried out; without it the timing could end while
        // they were still queued.
        glFinish();
    }
    stage->removeAll();
}
BENCHMARK(BM_DrawBusyScene)->Unit(benchmark::kMillisecond);

// Draws the same scene as BM_DrawBusyScene but through runFrames, so the time includes whatever
// the runtime does in a frame besides drawing. One untimed frame first keeps one-off work out of
// the figures.
void BM_HeadlessFrame(benchmark::State& state) {
    RuntimeOptions options;
    options.paths = benchPaths();
    Runtime runtime(options);
    const auto snapshots = buildScene(runtime.root());
    runtime.runFrames(1);
    for (auto _ : state) {
        snapshots[0]->invalidate();
        runtime.runFrames(1);
        glFinish();
    }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

}  // namespace

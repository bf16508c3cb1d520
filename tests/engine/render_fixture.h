// tests/engine/render_fixture.h: a small offscreen runtime for rendering tests, and reading its pixels.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/display/node.h"
#include "engine/render/picture_cache.h"
#include "engine/render/renderer.h"
#include "tests/engine/temp_folder.h"

namespace engine::testing {

using Rgba = std::array<int, 4>;

inline Rgba pixelAt(const PictureData& p, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
    return {p.pixels[i], p.pixels[i + 1], p.pixels[i + 2], p.pixels[i + 3]};
}

inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 3) {
    for (int k = 0; k < 4; ++k)
        if (std::abs(got[k] - want[k]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ", " << got[3] << ") want ("
                   << want[0] << ", " << want[1] << ", " << want[2] << ", " << want[3] << ")";
    return ::testing::AssertionSuccess();
}

// A w x h picture filled by fn(x, y) -> Rgba, for fills and masks made in memory.
template <class Fn>
Picture makePicture(int w, int h, Fn fn) {
    auto p = std::make_shared<PictureData>();
    p->width = w;
    p->height = h;
    p->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = fn(x, y);
            for (int k = 0; k < 4; ++k)
                p->pixels[(static_cast<size_t>(y) * w + x) * 4 + k] = static_cast<std::uint8_t>(c[k]);
        }
    return p;
}

inline PictureSource inMemory(Picture p) {
    PictureSource s;
    s.picture = std::move(p);
    return s;
}

// A fresh folder of its own for each call, removed when the test program ends.
inline std::filesystem::path scratchFolder() {
    static std::vector<std::unique_ptr<vgtest::TempFolder>> folders;
    return folders.emplace_back(std::make_unique<vgtest::TempFolder>())->path();
}

// Content of 100 x 100 units on a screen of 100 x 100 pixels unless told otherwise: one unit is one pixel.
class RenderTest : public ::testing::Test {
public:
    static RuntimeOptions optionsFor(const std::filesystem::path& folder, int pw = 100, int ph = 100,
                                     double cw = 100, double ch = 100,
                                     ScaleMode mode = ScaleMode::Letterbox) {
        RuntimeOptions o;
        o.view = {cw, ch, pw, ph, mode};
        o.paths = Paths::inFolder(folder / "res", folder / "data");
        return o;
    }

protected:
    RenderTest() : folder_(scratchFolder()), runtime_(optionsFor(folder_)) {}

    Ref<Group> root() const { return runtime_.root(); }
    Renderer& renderer() { return *runtime_.renderer(); }
    Picture frame() {
        renderer().draw(runtime_.stage());
        return renderer().readFrame();
    }
    Rgba at(int x, int y) { return pixelAt(*frame(), x, y); }

    std::filesystem::path folder_;
    Runtime runtime_;
};

}  // namespace engine::testing

// tests/fuzz/fuzz_model_file.cpp: model text through the reader with each chapter's reading, then through the
// kit's build and projection, as the chapters use a model file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/misc/model_kit.h"
#include "game/misc/model_variants.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool finite(const vg::ModelPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Follows one model from text to cleared display objects. The checks on the cube come before
// makeModel, so a bad index stops the run here and not somewhere inside the build.
void readAndShow(std::string_view text, const vg::ModelVariant& variant) {
    const vg::ModelDataCube cube = vg::readObjModel(text, variant.reading);
    for (const vg::ModelPoint& p : cube.points) vgfuzz::expect(finite(p), "every point is finite");
    // Corners count from 1: with 8 points, 1 to 8 pass while 0 and 9 fail. The sign is tested
    // before the cast to an unsigned type.
    for (const auto& face : cube.faces)
        for (const int corner : face)
            vgfuzz::expect(corner >= 1 && static_cast<std::size_t>(corner) <= cube.points.size(),
                           "a face names only points the model has");

    // The fixed seed makes an input behave the same on every replay.
    engine::Random random(1);
    vg::Model model;
    model.group = engine::Group::make();
    vg::makeModel(model, cube, random, variant.build);
    vg::projectModel(model, 0.3, -0.2, variant.zoom.value_or(0.2), variant.projection);
    vg::updateModelEdges(model);
    vg::updateModelFaces(model);
    // Finite input points do not guarantee this, as the projection calculates with them again.
    for (const vg::ModelMarker& m : model.markers)
        vgfuzz::expect(std::isfinite(m.x) && std::isfinite(m.y) && std::isfinite(m.z),
                       "a projected point is finite");
    vg::clearModel(model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every input runs through all four variants, each with a new Model, so nothing carries over
    // between them.
    for (const vg::ModelVariant* variant :
         {&vg::starModel, &vg::pyramidModel, &vg::milkModel, &vg::houseModel})
        readAndShow(text, *variant);
    return 0;
}

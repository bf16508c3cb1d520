// game/misc/model_variants.h: how each chapter that shows a 3D model reads, builds and projects it with the
// kit.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/misc/model_kit.h"

namespace vg {

struct ModelVariant {
    std::string_view file;  // under the resource folder; empty when the chapter makes its own points
    ObjReading reading;
    ModelBuild build;
    ModelProjection projection;
    std::optional<double> zoom;  // empty: the chapter sets its own
    std::span<const int> hiddenEdges;
};

// The skin chapter uses only the markers, as the positions of its stars.
inline constexpr ModelVariant starModel{
    "misc/stellar.6.obj.txt", {}, {.markersVisible = false, .edgesVisible = false}, {}, 0, {}};

// The pyramid's world is stored z-away at a smaller scale; its depth and opacity count the other way.
inline constexpr ModelVariant pyramidModel{"misc/pyramide_08.obj.txt",
                                           {.scale = 1.2, .negateZ = true},
                                           {.markersVisible = false, .edges = false},
                                           {.negateDepth = true, .opacity = DepthOpacity{0, 0.001}},
                                           0.2,
                                           {}};

// The carton chapter eases its own yaw and pitch toward 0 before it projects.
inline constexpr ModelVariant milkModel{"misc/milk_03.obj.txt", {}, {.edges = false}, {}, 0.03, {}};

// The flipbook projects points it makes itself and writes no opacity.
inline constexpr ModelVariant flipbookModel{"", {}, {}, {.opacity = std::nullopt}, std::nullopt, {}};

inline constexpr std::array<int, 4> houseHiddenEdges{2, 3, 19, 20};
// The poem's house: its scale and its vertical shift depend on the screen, so the chapter fills them in.
inline constexpr ModelVariant houseModel{
    "misc/house_cube.5.obj.txt", {}, {.markerRadius = 10}, {}, 0.3, houseHiddenEdges};

}  // namespace vg

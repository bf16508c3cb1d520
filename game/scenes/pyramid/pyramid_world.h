// game/scenes/pyramid/pyramid_world.h: everything the pyramid chapter puts on the screen for one visit: the
// model with its flakes, the house's layers, the hints, the sky, the ground and the paper over it all.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/display/node.h"
#include "game/misc/model_kit.h"
#include "game/scenes/pyramid/pyramid_data.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

enum class PointRole { City, Pyramid, Sun, Snow, Petal };

// What the chapter keeps beside each marker of the model (model points first, then the flakes).
struct PointInfo {
    PointRole belongsTo = PointRole::Pyramid;
    double startYY = 0;
    double fallSpeed = 0, startRotation = 0;  // flakes only
};

struct Sign {
    engine::Ref<engine::Sprite> sprite;
    engine::Ref<engine::Image> halo;
};

struct LitWindow {
    engine::Ref<engine::Rect> rect;
    bool isPressed = false;
};

struct PyramidWorld {
    engine::Ref<engine::Group> group;
    Model model;
    std::vector<PointInfo> points;  // one per marker
    std::vector<int> faceOrder;     // face list positions, far to near after each frame's sort
    engine::Ref<engine::Rect> facade;
    engine::Ref<engine::Rect> frontLayer;
    LitWindow window;
    std::array<engine::Ref<engine::Rect>, 4> flipbookHints;  // in the order of pyramid_data::flipbookHints
    engine::Ref<engine::Rect> artHint;
    engine::Ref<engine::Sprite> spray;
    engine::Ref<engine::Rect> sky;
    engine::Ref<engine::Image> sunshine, sun, specialStar;
    std::array<Sign, 4> signs;
    engine::Ref<engine::Rect> ground, floor;
    engine::Ref<engine::Image> horizon;
    engine::Ref<engine::Rect> paper, paperPlus;  // over the world group
    engine::Ref<engine::Sprite> manImage;
};

// Builds the world into the stage in its drawing order; the sun starts at the given scale.
PyramidWorld makePyramidWorld(ChapterContext& game, const ModelDataCube& cube, double sunScale);
// Removes every object of the world and leaves it empty.
void removePyramidWorld(PyramidWorld& world);

// The model's face by its number, or null when the model has none.
ModelFace* faceNumber(PyramidWorld& world, int number);
ModelMarker* pointNumber(PyramidWorld& world, int number);
// Lays a node's four corners on the given positions of its group.
void layOn(engine::Node& node, const std::array<engine::Point, 4>& corners);
std::array<engine::Point, 4> cornersOf(const ModelFace& face);

// Colours and opacities beyond [0, 1] show as their bounds.
engine::Color shade(const pyramid_data::Rgb& c);
void tint(engine::Shape& shape, const pyramid_data::Rgb& c);
void setAlpha(engine::Node& node, double alpha);

}  // namespace vg::scenes

// game/scenes/poem/poem_house.h: the house hidden in the poem's grid: its corners, edges and faces built from
// the model, the perspective that the player turns, which corners its faces hide, and the glyphs it leaves in
// the cells it crosses.
#pragma once

#include <array>
#include <vector>

#include "engine/display/node.h"
#include "game/misc/model_kit.h"
#include "game/scenes/poem/poem_grid.h"

namespace vg::scenes {

struct HouseCorner {
    double x = 0, y = 0, z = 0;  // model coordinates
    double X = 0, Y = 0;         // projected, from the screen centre
    double depth = 0;            // larger is nearer
    bool visible = true;
};

struct HouseEdge {
    int ca = 0, cb = 0;   // corner numbers
    bool ignore = false;  // one of the model's hidden edges
    bool visible = true;
};

struct HouseFace {
    int index = 0;                           // the face's number in the model
    std::vector<int> corners;                // corner numbers, 3 or 4
    std::array<engine::Point, 4> outline{};  // projected; a triangle repeats its third corner
    double depth = 0;
};

// Angles in quarter turns. Dragging moves the targets; in "rotate" the view eases towards them.
struct HouseView {
    double yaw = 0, pitch = 0, yawTarget = 0, pitchTarget = 0;
};

struct House {
    std::vector<HouseCorner> corners;  // corner n is corners[n - 1]
    std::vector<HouseEdge> edges;      // edge n is edges[n - 1]
    std::vector<HouseFace> faces;
    HouseView view;
    double scale = 1.08;
    engine::Point centre;  // the screen centre

    const HouseCorner& corner(int number) const { return corners[static_cast<size_t>(number - 1)]; }
    engine::Point onScreen(int cornerNumber) const;
};

// Corners, edges (each shared side once, numbered as the faces walk them) and faces of the model.
House buildHouse(const ModelDataCube& model);
// 1.08, a little more on large screens, 1.05 on screens exactly 410 wide.
double houseScale(double W, int iPadOne);
// Projects every corner and face and works out what is hidden; the view eases towards its targets first
// when `turning`.
void projectHouse(House& house, const PoemGrid& grid, bool turning);
// Whether p lies inside a projected outline (a triangle when its last two corners coincide), either winding.
bool insideOutline(const std::array<engine::Point, 4>& outline, engine::Point p);
// Draws the visible lines and corners into the cells: in "paint" only into painted cells, marking the empty
// ones on a line to be revealed; in "rotate" into every cell they cross.
void drawHouse(const House& house, PoemGrid& grid, bool paint);
// Dragging in "rotate": the finger's movement since the previous event, with a resistance near the poles.
void dragHouse(HouseView& view, double dx, double dy);
// Once per frame with no finger down: the view levels out and, while a lit corner shows, swings to the
// nearest quarter turn.
void snapHouse(HouseView& view, bool litCornerShows);
// How bright a lit corner is when the house is seen at this view, before the flicker.
double litCornerBrightness(const HouseView& view);
// The roof's face as last projected, on the screen, each corner pulled in towards the roof's middle.
std::array<engine::Point, 3> roofTriangle(const House& house, int roofFace);
bool insideTriangle(const std::array<engine::Point, 3>& t, engine::Point p);

}  // namespace vg::scenes

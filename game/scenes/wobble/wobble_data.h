// game/scenes/wobble/wobble_data.h: the wobble chapter's phases, pictures and the numbers of its dot field,
// its wobbling disc and the spiral of dashes with the asterisk at its centre.
#pragma once

#include <array>
#include <string_view>

#include "engine/display/paint.h"

namespace vg::scenes::wobble_data {

namespace phase {
inline constexpr char fieldCache[] = "fieldCache";
inline constexpr char field[] = "field";
inline constexpr char wobble[] = "wobble";
inline constexpr char wobbleToCircles[] = "wobbleToCircles";
inline constexpr char circles[] = "circles";
}  // namespace phase

inline constexpr char ending[] = "wobble";
inline constexpr char music[] = "wobble";
// The position or level handed to switchMusic at three moments: when the field is built, when the
// zoom into the dot starts, and when the disc gives way to the spiral.
inline constexpr double musicField = 0.2, musicZoom = 0.7, musicSpiral = 1;

inline engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}

inline constexpr std::string_view dotPicture = "tex/wobble/dot_small.png";
inline constexpr std::string_view strokePicture = "tex/wobble/stroke_small.png";
inline constexpr std::string_view innerPicture = "tex/wobble/wobbleCircle_inner.png";
inline constexpr std::string_view outerPicture = "tex/wobble/wobbleCircle_outer.png";

// The field.
inline constexpr double cacheMs = 10;
inline constexpr double dotSpacingX = 20, dotSpacingY = 19;
inline constexpr double dotSize = 3, dotGrey = 0.8;
inline constexpr int chosenFromEdge = 6;  // the chosen dots lie this many columns and rows in
inline constexpr double touchPointRadius = 3, touchPointDamping = 2;
inline constexpr double touchForce = 1, touchFrequency = 60;
// Once the finger lifts, push_ is multiplied by pushFades each frame until its size is no more
// than pushGone; from -9 that takes 147 frames.
inline constexpr double noPush = 0.0001, pushFades = 0.95, pushGone = 0.005;
// Equal to heavyPush, and the test there is a strict less-than, so a finger without force sensing
// gives medium ticks.
inline constexpr double pushWithoutForce = -9;
inline constexpr double tickApart = 30;
inline constexpr double heavyPush = -9, mediumPush = -7.5;
inline constexpr double zoomReach = 30;
inline constexpr double zoomMs = 2000, cacheFadeMs = 500, cacheFadeFrom = 0.65;
// The field's scale runs from 1 to 100 during the zoom, so both limits are passed early in it:
// ticks stop first, then steering.
inline constexpr double fieldTouchesBelowScale = 1.5, fieldTicksBelowScale = 1.1;

// The disc.
inline constexpr int meshCells = 21;
// Divided by dotSize this gives the field's zoom, 300 / 3 = 100, so the grown dot is as wide as
// the disc that replaces it.
inline constexpr double meshSize = 300;
inline constexpr double deadInset = 100;
inline constexpr double circling = 20;
inline constexpr double innerGrey = 0.7, meshAlpha = 0.8;
// Compared with the distance to the dead point mapped from 0..150 to -0.3..1, so the release must
// come within about 63 units of it.
inline constexpr double spiralRelease = 0.25;

// The spiral.
inline constexpr double meshZoom = 8, spiralMs = 1600, dashGroupStart = 0.125;
inline constexpr double dashWidth = 4, dashHeight = 12, dashRadius = 2, dashApart = 20;
inline constexpr int walkerSteps = 2000;
inline constexpr int asteriskDashes = 6;
inline constexpr int tickEvery = 20;
struct DashHome {
    double dx, dy, rotation;
};
// Offsets from the screen's centre and rotations in degrees. The first dashes of the spiral take
// these places in order, so code elsewhere knows an asterisk dash by its index being below
// asteriskDashes.
inline constexpr std::array<DashHome, asteriskDashes> asterisk{{
    {5, -8, 30},
    {10, 0, 90},
    {5, 8, 150},
    {-5, -8, -30},
    {-10, 0, -90},
    {-5, 8, -150},
}};
inline constexpr double dashReach = 100;
inline constexpr double pressedAnchor = 0.9, restingAnchor = 0.5, pressSlide = 10;
// Both are sums over the six asterisk dashes. With all of them at home, a finger on the exact
// centre already scores about 58 in distance.
inline constexpr double pressDistances = 100, pressTurns = 30;
inline constexpr double contrastAlpha = 0.12, contrastFadeMs = 750;

}  // namespace vg::scenes::wobble_data

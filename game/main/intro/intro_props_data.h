// game/main/intro/intro_props_data.h: the props of two intro sets: the star set's five signs, and the
// walk-up's border, steep ground and the small tree the walker carries.
#pragma once

#include <array>
#include <string_view>

#include "game/main/shell/layers_data.h"

namespace vg::intro_props_data {

inline constexpr std::string_view starsStyle = "stars";

// Five star signs of five cells each; star i shows cells 5i-4 to 5i.
inline constexpr layers_data::SheetGeometry signSheet{"tex/stars_sheet_signs.png", 100, 100, 500, 500, 25};
inline constexpr int starCount = 5;
inline constexpr int cellsPerStar = 5;
inline constexpr int missingStar = 4;  // the player draws it
inline constexpr double starScale = 1.25;
inline constexpr int restingCountdown = -1000;

// The alpha of the stars on the transition's ticks: they fade in after the entry and out before leaving.
constexpr double starAlpha(int transition) {
    if (transition == 1 || transition == -1) return 1.0 / 3;
    if (transition == 3 || transition == -3) return 2.0 / 3;
    return 1;
}

// The walk-up: the walker climbs a slope towards a drawn border, loop after loop.
inline constexpr std::string_view walkupEmpty = "walkup_empty.3";
inline constexpr std::string_view walkupFull = "walkup_full.3";
inline constexpr double walkupSqueeze = 1.3;  // the picture is narrowed and shows its central part

inline constexpr std::string_view borderPicture = "tex/border_drawn.png";
inline constexpr double borderWidth = 192, borderHeight = 384;
inline constexpr double borderOffsetX = 0.001, borderScaleY = 0.5;
inline constexpr double borderPhoneX = 160, borderPadX = 192, borderY = -100;  // from the screen centre
inline constexpr double borderJitter = 50;                                     // hundredths of its height

// Multiplies every walk-up offset; kept as one factor so the layout can be tuned in one place.
inline constexpr double walkupFactor = 1;
inline constexpr double groundWidth = 96, groundHeight = 480, groundY = 117, groundRotation = 52;
inline constexpr double groundTextureScaleX = 5, groundOffsetX = 0.45;
// With an opaque final picture the ground follows that picture's own framing.
inline constexpr double groundFinalOffsetX = 0.435, groundFinalOffsetXNarrow = 0.425;
inline constexpr int groundNarrowFrom = 28, groundNarrowTo = 33;
inline constexpr double climbX = 62, climbY = -46;  // the walker's step on each wrap of the loop
inline constexpr int loopStart = 3;
inline constexpr double crossedAt = 96;  // a quarter of the picture's width past the border

// The carried tree: three cells from its first one, chosen by how many endings the player found.
inline constexpr std::array<int, 3> carryCellSteps{0, 3, 18};
inline constexpr double carryAnchorY = 0.8, carryScale = 1.5;
inline constexpr double carryX = 35, carryY = 80;  // from the walker's hands
inline constexpr double carryPictureUnit = 384.0 / 1024;

// The first cell of the carried tree for a count of found endings: the tree grows with the player.
constexpr int carryFirstCell(int unlocked, bool hasArt, bool hasCalendar) {
    if (unlocked <= 1) return 1;
    if (unlocked == 2) return 2;
    if (unlocked == 3) return hasArt ? 3 : 8;
    if (unlocked == 4) return hasCalendar ? 9 : 7;
    if (unlocked <= 9) return 13;
    return 15;
}

struct Offset {
    double x, y;
};

// Where the carried tree sits on each walk-up picture 1-58, in units of the 1024-unit drawing.
inline constexpr std::array<Offset, 58> carryTreeData{{
    {-189, -83},  {-185, -84},  {-181, -85},  {-178, -87},  {-174, -89},  {-171, -90},  {-167, -92},
    {-164, -94},  {-160, -96},  {-157, -98},  {-153, -99},  {-150, -101}, {-146, -103}, {-143, -105},
    {-139, -107}, {-136, -108}, {-133, -110}, {-129, -112}, {-126, -114}, {-122, -116}, {-119, -118},
    {-115, -119}, {-112, -121}, {-108, -123}, {-105, -125}, {-101, -127}, {-98, -128},  {-94, -130},
    {-91, -132},  {-87, -134},  {-83, -137},  {-79, -139},  {-75, -142},  {-71, -144},  {-67, -147},
    {-63, -149},  {-59, -152},  {-56, -154},  {-52, -156},  {-49, -159},  {-45, -161},  {-42, -164},
    {-39, -166},  {-36, -169},  {-33, -171},  {-30, -174},  {-27, -176},  {-25, -179},  {-22, -181},
    {-20, -183},  {-18, -186},  {-17, -188},  {-16, -191},  {-17, -193},  {-16, -196},  {-16, -198},
    {-17, -201},  {-16, -203},
}};

}  // namespace vg::intro_props_data

// game/scenes/flipbook/flipbook_data.h: the flipbook's two modes, its pictures, the cube and the camera it
// swings to.
#pragma once

#include <array>
#include <string_view>

#include "engine/display/paint.h"

namespace vg::scenes::flipbook_data {

// Pressure mode where the screen has reported a touch force, multitouch mode (finger count) elsewhere.
struct Mode {
    int n;  // pages beyond the first
    std::string_view sheet;
    double targetDivisor;  // force, or finger count, for the deepest page
    double ease;           // share of the way to the target the stack moves each frame
};
inline constexpr Mode pressureMode{15, "tex/flipbook/tree_pressure_sheet.png", 6, 1};
inline constexpr Mode multitouchMode{6, "tex/flipbook/tree_multitouch_sheet.png", 5, 0.2};

inline constexpr int sheetFrames = 16;  // 4 x 4
inline constexpr int sheetFrameSize = 512;

inline constexpr double pageHalf = 130;  // pages are 260 square
inline constexpr double cubeHalf = 129.5;
// Corners 1 to 8, signs of x, y and z.
inline constexpr std::array<std::array<int, 3>, 8> cubeCorners{{
    {-1, -1, -1},
    {1, -1, -1},
    {1, 1, -1},
    {-1, 1, -1},
    {-1, -1, 1},
    {1, -1, 1},
    {1, 1, 1},
    {-1, 1, 1},
}};
// The depth edges and the front square; the back square has no lines.
inline constexpr std::array<std::array<int, 2>, 8> cubeEdges{{
    {1, 5},
    {2, 6},
    {3, 7},
    {4, 8},
    {5, 6},
    {6, 7},
    {7, 8},
    {8, 5},
}};
// The gull lies on the floor: its top-left, bottom-left, bottom-right and top-right on these corners.
inline constexpr std::array<int, 4> gullCorners{5, 1, 2, 6};

inline constexpr std::string_view finalTree = "tex/flipbook/tree_ende.png";
inline constexpr std::string_view gull = "tex/flipbook/moewe_ende.png";
inline constexpr std::string_view stroke = "tex/stroke_mini.png";
inline constexpr std::string_view dot = "tex/dot_small.png";
inline constexpr engine::Color pressedTint{0.95, 0, 0, 1};

inline constexpr double zoomPerFlip = 0.15;
inline constexpr double finalRevealMs = 2000;
inline constexpr double finalRevealAlpha = 0.1;
inline constexpr int swingFrames = 30;
inline constexpr double swingYaw = -0.23;  // quarter turns
inline constexpr double swingPitch = 0.383;

inline constexpr int labelCount = 5;
inline constexpr double labelOffset = 30;  // labels sit up and to the right of their finger
inline constexpr double gullReach = 50;
inline constexpr double slideCancel = 50;  // a pressing finger that slides this far lets the stack go
inline constexpr int firstPreviousPage = 16;

}  // namespace vg::scenes::flipbook_data

// game/scenes/art/art_data.h: the art chapter's tables: the painting's cut-outs, black lines and outer
// rectangles, its colours, pictures and timings, in the order the chapter builds and plays them.
#pragma once

#include <array>
#include <string_view>

#include "engine/display/node.h"

namespace vg::scenes::art_data {

// Layout unit of the painting: a fraction of the intro pictures' base width (0.0025 x 384).
inline constexpr double uFactor = 0.0025;

struct Cutout {
    double width, height;  // factors of the base width
    double x, y;           // in layout units
    std::array<engine::Point, 6> outline;
    int outlineSize;  // the physics polygon, in the cut-out's own unscaled units
};

inline constexpr std::array<Cutout, 4> quadrixData{{
    {0.53, 0.5, 0, 31, {{{-90, -90}, {60, -95}, {86, -85}, {95, 15}, {89, 87}, {-99, 93}}}, 6},
    {0.51, 0.17, 0, 166, {{{-91, -26}, {-30, -31}, {94, -29}, {82, 25}, {-85, 28}}}, 5},
    {0.18, 0.22, -65, -114, {{{-31, -30}, {26, -39}, {30, 36}, {-28, 36}}}, 4},
    {0.33, 0.33, 37, -135, {{{-56, -60}, {55, -50}, {60, -20}, {50, 55}, {25, 60}, {-57, 55}}}, 6},
}};

struct BlackLine {
    double x, y;      // layout units
    double rotation;  // 0: an upright line, 90: a level one
};

inline constexpr std::array<BlackLine, 8> blackLineData{{
    {98, 0, 0},
    {0, 196, 90},
    {-98, 0, 0},
    {-300, -66, 90},
    {300, 130, 90},
    {370, -192, 90},
    {-27, -464, 0},
    {-430, -147, 90},
}};

struct OuterRect {
    double x, y, w, h;  // centre and size, layout units
};

// 1 to 3 are the hidden fields the margin covers lie over; 4 to 11 frame the painting left and right.
inline constexpr std::array<OuterRect, 11> outerRectData{{
    {34, -446, 120, 500},
    {-64, -400, 65, 500},
    {0, 446, 190, 500},
    {350, -33, 500, 320},
    {350, 160, 500, 60},
    {350, 446, 500, 500},
    {350, -446, 500, 500},
    {-350, 446, 500, 500},
    {-350, 60, 500, 258},
    {-350, -111, 500, 78},
    {-350, -403, 500, 500},
}};
inline constexpr size_t hiddenFields = 3;

// Colours.
inline constexpr engine::Color bloboBg{0.7, 0.67, 0.63, 1};
// Each channel lerp(1, c, 0.65) of the blobo background.
inline constexpr engine::Color paper{1 - 0.65 * (1 - 0.7), 1 - 0.65 * (1 - 0.67), 1 - 0.65 * (1 - 0.63), 1};

// Pictures.
inline constexpr std::string_view stijlSheet = "tex/stijl_sheet.5.png";
inline constexpr std::string_view lineSheet = "tex/stijl_sheet_blank.4.png";
inline constexpr std::string_view blueField = "tex/quadrix_blue.png";
inline constexpr std::string_view yellowField = "tex/quadrix_yellow.png";
inline constexpr std::string_view rectMask = "tex/rect_mask.png";
inline constexpr std::string_view circleMask = "tex/circle_mask.png";
inline constexpr std::string_view whiteSheet = "tex/quadrix_whitesheet.png";
inline constexpr std::string_view shadowSheet = "tex/quadrix_whitesheet_s_rips.png";
inline constexpr int ripFrameW = 150, ripFrameH = 90, ripSheetW = 300, ripSheetH = 270, ripFrames = 6;
inline constexpr double maskSize = 512;  // the mask pictures' side in pixels

// The painting takes over at the scale the intro's third set showed it.
inline constexpr double introSetScale = 1.35;
inline constexpr double fingerCircleRadius = 3;
inline constexpr engine::Point parked{-10000, -10000};
inline constexpr double groupLift = 20;  // the painting stands this far above the centre until blobo
inline constexpr double tabletScale = 0.75, targetScaleTablet = 0.2;
inline constexpr double tabletTweenDelayMs = 100;
inline constexpr double lineWidthFactor = 0.095, lineHeightFactor = 2;
inline constexpr double lineFillScaleX = 10, lineFillScaleY = 0.5, lineFillX = 0.374;
inline constexpr double lineShowMs = 200, lineShowStepMs = 50;

// The margin covers.
inline constexpr double coverExtraWidth = 10, coverHeight = 250;
inline constexpr double topCoverOverlap = 5;  // the top cover's lower edge below black line 8
inline constexpr double subtractShorter = 10;

// Rips.
inline constexpr double ripSpacing = 20, ripSpacingFast = 40, ripScaleFast = 1.8;
inline constexpr double ripGrowFrom = 0.97, ripGrowMs = 200, ripGrowDelayMs = 10;
inline constexpr double cornerReach = 45;  // per unit of a stamp's scale
inline constexpr size_t bloboStamps = 33;  // more than this many stamps, and the four corners ripped

// Music: the art stem's swell against the main stem, from 900 ms after each phase change.
inline constexpr int artChannel = 3, mainChannel = 1;
inline constexpr double musicHoldTwigTime = 30, musicSwellRate = 0.003;

}  // namespace vg::scenes::art_data

// game/scenes/knit/knit_data.h: the knitted surface's pictures and stitch bands, the wind, the snowfall, the
// snowman's hand-off, and the marked-stitch pictures of the star and the rocking figure.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/display/paint.h"

namespace vg::scenes::knit_data {

inline constexpr char snowStar[] = "snowStar";  // the phase once enough snow has landed

// Stitches: one sprite each, overlapping widely; every sheet holds two sequences of 24 frames.
inline constexpr std::string_view stitchSheet = "tex/knit/knit_sheet_hair.png";
inline constexpr int frameSize = 100;
inline constexpr int sheetWidth = 800, sheetHeight = 600, sheetFrames = 48;
inline constexpr int sequenceFrames = 24;
inline constexpr int firstSequenceBelow = 30;  // a draw of 1 to 100 below this takes sheet frames 1 to 24
struct Band {
    int first, last;
};
inline constexpr Band snowBand{1, 8}, plainBand{9, 16}, markedBand{17, 24};

// The stitches' placeholder dots while the art is missing, a stitch's width across.
inline constexpr engine::Color placeholderSnow{0.97, 0.97, 1, 1}, placeholderPlain{0.3, 0.36, 0.5, 1},
    placeholderMarked{0.86, 0.14, 0.16, 1}, placeholderWool{0.16, 0.2, 0.3, 1};
inline constexpr double placeholderDot = 0.22;

inline constexpr std::string_view background = "tex/knit/bg.jpg";
inline constexpr double backgroundTile = 200;                    // the picture repeats about every 200 units
inline constexpr std::string_view overlay = "skin_overlay.png";  // in the skin chapter's folder
inline constexpr double overlayAnchorMultiply = 0.25, overlayAnchorScreen = 0.75;

// Grid: two columns per 42 units, a row per 14 units, two margin stitches on every side.
inline constexpr double columnPair = 42, rowHeight = 14;
inline constexpr int margin = 2;
inline constexpr int starRow = 7, tallStarRow = 13, tallAbove = 55;

inline constexpr double snowBase = 100, snowPerFill = 50;
inline constexpr double fillPerLanding = 1.0 / 70;
inline constexpr int startFlakes = 20;
inline constexpr int speedMin = 80, speedMax = 200;  // hundredths of a row per step
inline constexpr int framesPerStep = 6;

// Wind, drawn anew every step.
inline constexpr int toSideBelow = 50;
inline constexpr int diameterMin = 350, diameterMax = 1800;
inline constexpr int horizontalMin = 25, horizontalMax = 75;
inline constexpr int verticalMin = 35, verticalMax = 65;
inline constexpr int strengthMin = 10, strengthMax = 20;

inline constexpr double overlayAlpha = 0.1, overlayPulse = 0.05, overlayPulseRate = 0.03;

// The snowfall mixes the music: the knit stem against the tree's and the art chapter's.
inline constexpr int knitChannel = 19, mainChannel = 1, artChannel = 3;
inline constexpr double flakesForFull = 20, mixFollow = 0.1, otherStemsSum = 1.4;

inline constexpr double twistPerRadian = 2, twistAbove = 0.5;  // per gyroscope reading
inline constexpr double twistPerUnit = 0.1;                    // a simulator's horizontal drag
inline constexpr double twistPerFlake = 10;

// The art chapter's cut-outs 1, 3, 4 as x, y pairs, then their widths; this when no such list came.
inline constexpr int handOffSize = 9;
inline constexpr std::array<double, handOffSize> defaultHandOff{187, 443, 179, 198, 184, 290, 203, 69, 127};
// Snowman squares top to bottom, with the hand-off entries of their centre and side, their slide in.
struct SquareRow {
    int xEntry, yEntry, sideEntry;
    double delayMs, slideMs;
};
inline constexpr std::array<SquareRow, 3> squareRows{{
    {3, 4, 8, 300, 1200},
    {5, 6, 9, 200, 1000},
    {1, 2, 7, 100, 800},
}};
inline constexpr double snowmanFat = 1.2;  // of a square's half diagonal
inline constexpr double fatTop = 0.5, fatTopFull = 0.15, fatReachFull = 1.18;

inline constexpr double starReach = 50;
inline constexpr double shrinkMs = 750, shrinkScale = 0.5;
inline constexpr int starFrames = 4;

// A cell offset from the centre cell: column, row.
struct Cell {
    int dc, dr;
};
using Picture = std::vector<Cell>;

// The star's four frames, row by row from three rows above its centre.
inline const std::array<Picture, starFrames> snowStarData{{
    {{-1, -3},
     {1, -3},
     {-1, -2},
     {1, -2},
     {0, -1},
     {-2, 0},
     {-1, 0},
     {0, 0},
     {1, 0},
     {2, 0},
     {0, 1},
     {-1, 2},
     {1, 2},
     {-1, 3},
     {1, 3}},
    {{-1, -2},
     {1, -2},
     {-1, -1},
     {0, -1},
     {0, 0},
     {1, 0},
     {2, 0},
     {-2, 1},
     {-1, 1},
     {0, 1},
     {0, 2},
     {1, 2},
     {-1, 3},
     {1, 3}},
    {{0, -3},
     {-2, -2},
     {0, -2},
     {2, -2},
     {-1, -1},
     {0, -1},
     {1, -1},
     {0, 0},
     {-1, 1},
     {0, 1},
     {1, 1},
     {-2, 2},
     {0, 2},
     {2, 2},
     {0, 3}},
    {{-1, -2},
     {1, -2},
     {0, -1},
     {1, -1},
     {-2, 0},
     {-1, 0},
     {0, 0},
     {0, 1},
     {1, 1},
     {2, 1},
     {-1, 2},
     {0, 2},
     {-1, 3},
     {1, 3}},
}};

// The rocking figure: the cells its three poses share, by row offset.
inline const std::vector<std::pair<int, std::vector<int>>> happySharedRows{
    {-3, {5, 6, 7}},
    {-2, {1, 5, 6}},
    {-1, {-1, 1, 6}},
    {0, {-3, -2, 0, 1, 3, 4, 6}},
    {1, {-4, -3, -1, 1, 3, 5, 6}},
    {2, {-5, -3, -1, 1, 3, 5, 6}},
    {3, {-5, -3, -1, 1, 3, 4, 6, 7}},
    {4, {-5, -3, -1, 2, 3}},
    {5, {-5, -3, -2, -1, 3, 4}},
    {6, {-5, -3, 2, 3}},
};
// Each pose: its own cells and the column shift of all its cells.
struct Pose {
    Picture own;
    int shift;
};
inline const Pose happyTextPose{{{-7, 4}, {9, 0}}, -1};
inline const Pose happyTextLeftPose{{{-8, 4}, {-7, 3}, {-7, 4}, {-7, 5}}, 0};
inline const Pose happyTextRightPose{{{10, 0}, {9, -1}, {9, 0}, {9, 1}}, -2};
inline constexpr int dissolveBelow = 50;  // a draw of 1 to 100 below this sends a figure cell away

}  // namespace vg::scenes::knit_data

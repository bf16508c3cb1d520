// game/scenes/comic/comic_data.h: the comic page's four panels (their windows onto the two sheets, their
// depth per layer, sizes and places), the asterisk, and the hand-off the art chapter's window leaves.
#pragma once

#include <array>
#include <string_view>

#include "engine/display/paint.h"

namespace vg::scenes::comic_data {

inline constexpr int panels = 4;
inline constexpr int layers = 4;  // 1 the front, 4 the back

// The picture window every layer of a panel shows: the picture spans `scale` times the layer, and a positive
// offset, in picture sizes, moves it toward negative x (toward the top for y).
struct Frame {
    double scaleX, scaleY, offsetX, offsetY;
};
inline constexpr std::array<Frame, panels> comicFrameData{{
    {1.27, 1.27, 0, 0.013},
    {1.27, 3.2, 0, -0.285},
    {3.6, 2.99, -0.297, 0.095},
    {2, 2, 0.15, 0.179},
}};

// How far the view shifts layers 2, 3 and 4 of a panel; the front layer never shifts.
inline constexpr std::array<std::array<double, 3>, panels> comicParallaxData{{
    {1, 3, 2},
    {2, 4, 6},
    {1, 1.5, 0.5},
    {-1, 3, 3.5},
}};
inline constexpr double parallaxPerView = 0.02;

// Every panel draws its pictures at panel 1's magnification: a 300-pixel frame covers 381 units.
inline constexpr double framePixels = 300;
inline constexpr double magnification = 1.27;
constexpr double layerWidth(int panel) {
    return framePixels * magnification / comicFrameData[static_cast<size_t>(panel - 1)].scaleX;
}
constexpr double layerHeight(int panel) {
    return framePixels * magnification / comicFrameData[static_cast<size_t>(panel - 1)].scaleY;
}
// Panel centres from the screen's centre.
inline constexpr std::array<std::array<double, 2>, panels> panelCentre{{
    {0, -155},
    {0, 55},
    {-95, 180},
    {56, 213},
}};

inline constexpr std::string_view topSheet = "tex/comic/top_sheet_b.png";        // panel 1
inline constexpr std::string_view bottomSheet = "tex/comic/bottom_sheet_b.png";  // panels 2 to 4
inline constexpr int sheetSize = 600;
inline constexpr int framesPerSheet = 4;

// The asterisk lies between layers 3 and 2 of the last panel, at layer 3's size and window.
inline constexpr int asteriskPanel = 4;
inline constexpr std::string_view asterisk = "tex/comic/asterisk_pan.png";
inline constexpr double asteriskScale = 2;
inline constexpr engine::Color idleTint{0, 0, 0, 1};
inline constexpr engine::Color pressedTint{1, 0, 0, 1};
// Where the asterisk sits in its picture, in its own sizes from the picture's centre.
inline constexpr double hotSpotX = 0.32, hotSpotY = 0.43;
inline constexpr double hotSpotRadius = 3;
inline constexpr double pressReach = 30;

inline constexpr engine::Color background{1, 190.0 / 255, 4.0 / 255, 1};

// The view turns 0.034 per degree the phone turns.
inline constexpr double viewPerDegree = 0.034;

// The art chapter's hand-off: cut-outs 1 to 4 as x, y pairs, their rotations, cut-out 1's width; this when
// none came.
inline constexpr int handOffSize = 13;
inline constexpr std::array<double, handOffSize> defaultHandOff{159.13311767578,
                                                                474.95056152344,
                                                                132.68154907227,
                                                                601.10522460938,
                                                                330.88949584961,
                                                                336.41702270508,
                                                                316.64904785156,
                                                                211.39788818359,
                                                                17.826848983765,
                                                                17.154401779175,
                                                                -33.623622894287,
                                                                -10.97305393219,
                                                                200};
inline constexpr int flyMsMin = 300, flyMsMax = 600;
inline constexpr int flyDelayMin = 200, flyDelayMax = 1000;

}  // namespace vg::scenes::comic_data

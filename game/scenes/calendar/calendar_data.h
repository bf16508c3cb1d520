// game/scenes/calendar/calendar_data.h: the calendar chapter's marked pages, glyph advances, pictures, page
// layout and the tuning of its cloth.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/display/paint.h"

namespace vg::scenes::calendar_data {

// Pages 0 to 17 carry a date; page 18 is the stock last sheet.
inline constexpr int lastPage = 18;
// Shaking the phone on these pages leads into the food, poem and airport chapters.
inline constexpr int cal2FoodAt = 4;
inline constexpr int cal2PoemAt = 9;
inline constexpr int cal2AirportAt = 13;

// The advance of a glyph in units of the text's size, by the glyph's own text.
struct Kerning {
    std::string_view glyph;
    double factor;
};
inline constexpr std::array<Kerning, 62> kerningData{{
    {"f", 0.35}, {"i", 0.35},                                                                 //
    {"J", 0.4},  {"j", 0.4},  {"l", 0.4},  {"t", 0.4},                                        //
    {"1", 0.5},  {"I", 0.5},  {"z", 0.5},                                                     //
    {"c", 0.55}, {"e", 0.55}, {"r", 0.55}, {"s", 0.55},                                       //
    {"0", 0.6},  {"2", 0.6},  {"3", 0.6},  {"4", 0.6},  {"5", 0.6},  {"6", 0.6}, {"7", 0.6},  //
    {"8", 0.6},  {"9", 0.6},  {"S", 0.6},  {"a", 0.6},  {"b", 0.6},  {"d", 0.6}, {"h", 0.6},  //
    {"k", 0.6},  {"n", 0.6},  {"o", 0.6},  {"p", 0.6},  {"q", 0.6},  {"u", 0.6}, {"v", 0.6},  //
    {"x", 0.6},  {"y", 0.6},                                                                  //
    {"g", 0.65},                                                                              //
    {"A", 0.7},  {"B", 0.7},  {"C", 0.7},  {"D", 0.7},  {"E", 0.7},  {"F", 0.7}, {"L", 0.7},  //
    {"P", 0.7},  {"T", 0.7},  {"V", 0.7},  {"Y", 0.7},  {"Z", 0.7},                           //
    {"G", 0.75}, {"K", 0.75}, {"R", 0.75}, {"U", 0.75}, {"X", 0.75},                          //
    {"H", 0.8},  {"N", 0.8},  {"O", 0.8},  {"Q", 0.8},  {"w", 0.8},                           //
    {"W", 0.95}, {"m", 0.95},                                                                 //
    {"M", 1.05},
}};
inline constexpr std::optional<double> kerningOf(std::string_view glyph) {
    for (const Kerning& k : kerningData)
        if (k.glyph == glyph) return k.factor;
    return std::nullopt;
}
inline constexpr double digitKerning = 0.6;  // a day digit without an entry
inline constexpr double wordKerning = 0.75;  // a word-line glyph without an entry

// Pictures.
inline constexpr std::string_view paperPicture = "tex/calendar/raw.png";
inline constexpr std::string_view pageMask = "tex/calendar/mask.png";
inline constexpr std::string_view stampSheet = "tex/calendar/strokesheet.png";
inline constexpr std::string_view shipPicture = "tex/calendar/ship.png";
inline constexpr std::string_view lastSheet = "tex/calendar/lastsheet.5.png";
inline constexpr std::string_view redSheet = "tex/calendar/redsheet.png";
inline constexpr std::string_view redSheetPressed = "tex/calendar/redsheet_pressed.png";
inline constexpr std::string_view growPicture = "tex/calendar/grow.png";
inline constexpr std::string_view shadowPicture = "tex/magazine_shadow_calendar.png";
inline constexpr std::string_view airportPicture = "airportstaffel.png";  // in the temporary directory

// The page as the cloth shows it, larger on a large screen.
inline constexpr double pageWidth(int iPadOne) {
    return 219 + 36 * iPadOne;
}
inline constexpr double pageHeight(int iPadOne) {
    return 220 + 35 * iPadOne;
}

// A page's composition, in content units around the screen centre.
inline constexpr double paperSize = 300;
inline constexpr double maskPixels = 300;  // the generated mask's side
inline constexpr double digitSize = 400;
inline constexpr int digitSizeSpread[2] = {-300, 600};
inline constexpr double digitOffset = 100;  // each digit's distance from the centre, times its advance
inline constexpr double digitPairShift = 70;
inline constexpr double wordSize = 94;
inline constexpr int wordSizeSpread[2] = {-60, 600};
inline constexpr double wordLineY = 110;
inline constexpr double wordAdvance = 44;
inline constexpr double glyphScale = 0.5;
inline constexpr double glyphAlpha = 0.9;
inline constexpr int scatterSpread = 100;
inline constexpr int turnSpread = 360;
inline constexpr int stampFrames = 16;
inline constexpr int stampCell = 250;
inline constexpr int stampSheetSide = 1000;
inline constexpr int stampSpread = 100;
inline constexpr double stampScale = 0.5;
inline constexpr double stampAlpha = 0.9;
inline constexpr engine::Color red{0.8, 0, 0, 1};
inline constexpr double shipSize = 160;
inline constexpr double shipAnchorY = 0.45;
inline constexpr double shipGrey = 0.1;
inline constexpr double strokeScale = 1.5;

// The cloth: 4 x 6 points, 3 x 5 cells.
inline constexpr int columns = 4;
inline constexpr int rows = 6;
inline constexpr int pointCount = columns * rows;
inline constexpr double pointRadius = 3;
inline constexpr int gravityScales[2] = {15, 25};
inline constexpr int dampings[2] = {5, 20};
inline constexpr double touchDamping = 0.9;
inline constexpr double edgeFrequency = 6;  // the horizontal edges' springs
// Touch-joint forces as the page's feel was tuned at a point mass of a radius-3 disc; our world weighs such a
// point at about 1 N under its gravity scale, so every force is scaled to hold the same balance: a grab lifts
// the page, a resting or torn point cannot hold its own weight.
inline constexpr double forceScale = 200;
inline constexpr double restForce = 0.001 * forceScale;
inline constexpr double grabForce = 0.05 * forceScale;
inline constexpr double tornForce = 0.004 * forceScale;
inline constexpr double fallingGravity = 0.85;  // of a torn point's, as its copy falls away
inline constexpr double tornGravity = 1.3;      // the points still held, once the page is torn
inline constexpr double grabBelow = 100;        // the grab area reaches below the page
inline constexpr double dragReach = 300;
inline constexpr double ripDrop = 100;      // below the finger's start
inline constexpr double ripBelowTop = 150;  // below point 1
inline constexpr int fallingSettleFrames = 20;
inline constexpr double freedAbove = 150;  // above the finger, torn points come loose
inline constexpr double pushFactor = 0.0003 * forceScale;
inline constexpr double pushLimit = 0.1 * forceScale;
inline constexpr double pushWakes = 0.002 * forceScale;
inline constexpr double gyroX = 0.0015 * forceScale, gyroXLimit = 0.03 * forceScale;
inline constexpr double gyroY = 0.003 * forceScale, gyroYUp = -0.06 * forceScale,
                        gyroYDown = 0.03 * forceScale;
inline constexpr double gyroWakes = 0.01 * forceScale;
// Point numbers (1-based) the shadow, the tear and the red sheet read.
inline constexpr int topLeft = 1, topRight = 7, bottomLeft = 21, bottomRight = 24, foldPoint = 22;
inline constexpr double foldAbove = 30;  // point 22 above the centre before the red sheet can be pressed
inline constexpr double pressRadius = 40;
inline constexpr double shadowAlpha = 0.3;
inline constexpr double shadowReach = 120;
inline constexpr double backdropRedness = 0.8;
inline constexpr double darkGrey = 0.1;
inline constexpr double backdropGrowMs = 800, backdropGrowDelayMs = 10;
inline constexpr double meshFadeMs = 100, meshFadeDelayMs = 800;
inline constexpr double gravityX = 0, gravityY = 9.8;

}  // namespace vg::scenes::calendar_data

// game/scenes/food/food_data.h: the food chapter's phases, pictures, sounds and the numbers its four dishes
// are built from: the popcorn field, the pudding mesh, the champagne bottle and the milkshake glass.
#pragma once

#include <array>
#include <string_view>

#include "engine/display/paint.h"

namespace vg::scenes::food_data {

namespace phase {
inline constexpr char popcorn[] = "popcorn";
inline constexpr char pudding[] = "pudding";
inline constexpr char wine[] = "wine";
inline constexpr char none[] = "none";  // the label's button released, the milkshake not yet built
inline constexpr char shake[] = "shake";
}  // namespace phase

namespace ending {
inline constexpr char zodiac[] = "zodiac";
inline constexpr char knit[] = "knit";
inline constexpr char food[] = "food";
}  // namespace ending

inline engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}
// A fill offset given in fractions of the picture, at a fill scale, in the object widths the engine's fills
// shift by.
constexpr double pictureOffset(double fraction, double scale) {
    return -fraction * scale;
}
// The offset that shows slice i (from 1) of n equal slices of the picture at fill scale n.
constexpr double sliceOffset(int i, int n) {
    return pictureOffset((i - 0.5) / n - 0.5, n);
}

inline constexpr engine::Color rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0, 1};
}
// A see-through tone for a stand-in picture that lies over what the player must see.
inline constexpr engine::Color faint(engine::Color c) {
    return {c.r, c.g, c.b, 0.25};
}

// The circle that every new dish opens in; a 512-pixel picture whose disc fills it.
inline constexpr std::string_view circleMask = "tex/circle_mask.png";
inline constexpr double maskPixels = 512;
inline constexpr double revealMs = 1000;
inline constexpr double revealCover = 1.3;  // times the screen height, when the circle has opened
inline constexpr double phaseDelayMs = 10;

// Popcorn.
inline constexpr double cornCellSize = 60;  // screen units a kernel's cell takes at least
inline constexpr engine::Color popcornBackground = rgb(253, 190, 52);
inline constexpr std::string_view cornSheet = "tex/food/corn_sheet.png";
inline constexpr std::string_view cornShadowSheet = "tex/food/corn_shadow.png";
inline constexpr std::string_view popcornSheet = "tex/food/popcorn_sheet.png";
inline constexpr std::string_view popcornShadowSheet = "tex/food/popcorn_shadow.png";
inline constexpr int cornFrame = 65, cornSheetW = 260, cornSheetH = 195, cornFrames = 12;
inline constexpr int popFrame = 200, popSheetSide = 600, popFrames = 9;
inline constexpr std::string_view asterisk = "tex/food/asterix.png";
inline constexpr std::string_view asteriskActive = "tex/food/asterix_active.png";
inline constexpr double asteriskSize = 40;
inline constexpr double asteriskReach = 30;
inline constexpr double asteriskUncovered = 10;  // its kernel thrown this far away shows it
inline constexpr std::string_view scribble = "tex/food/popcorn_gekrakel.png";
inline constexpr double scribbleSize = 1000, scribbleAbove = 10;
inline constexpr engine::Color scribbleTint = rgb(206, 25, 23);
inline constexpr double numberFontSize = 400;
inline constexpr double kernelRadius = 20, pieceRadius = 30;
inline constexpr double kernelDamping = 20;
inline constexpr double blastReach = 150;
inline constexpr double pushReach = 110, pushGain = 30;
inline constexpr double shadowDrop = 3;
inline constexpr double pinchMax = 1.2, pinchMin = 1.0 / 3;
inline constexpr double springBackMs = 200;
inline constexpr double tiltPushes = 1.5;
inline constexpr double tiltReleaseMs = 1000;
inline constexpr int popChannelBase = 10;  // "pop" n plays on channel 10 + n
inline constexpr int popSounds = 9;

// Pudding.
inline constexpr int pudColumns = 16, pudLines = 20;
inline constexpr double pudWidth = 450, pudHeight = 225;
inline constexpr int pudTopCentre = 161;  // column 9, line 1
inline constexpr int pudCentreColumn = 9;
inline constexpr engine::Color puddingRed = rgb(226, 25, 23);
inline constexpr std::string_view puddingBg = "tex/food/pudding_bg.png";
inline constexpr double puddingBgSize = 599.985, puddingBgBelow = 56;
inline constexpr std::string_view puddingFront = "tex/food/pudding_front.2.png";
inline constexpr double puddingFrontSize = 360, puddingFrontAbove = 150;
inline constexpr std::string_view puddingFg = "tex/food/pudding_fg.png";
inline constexpr std::string_view puddingCircle = "tex/food/puddingCircle.png";
inline constexpr std::string_view puddingCircleActive = "tex/food/puddingCircle_active.png";
inline constexpr double circleSize = 50, circleBelow = 116, circleReach = 40, circleSlide = 5;
inline constexpr double swayBallRadius = 10, swayBallApart = 112.5;
inline constexpr double swayDamping = 0.05;
inline constexpr double swayLow = -675, swayHigh = 180;
inline constexpr double squashArms = -0.3;  // pressed this far, a second finger arms the circle
inline constexpr double pudReach = 250;
inline constexpr int wobbleSounds = 4;
inline constexpr int wobbleChannel = 10;

// Champagne.
inline constexpr engine::Color wineBackground = rgb(247, 231, 213);
inline constexpr std::string_view wineText = "tex/food/wine_text.png";
inline constexpr double wineTextTile = 200;
inline constexpr double wineFriction = 0.9;
inline constexpr std::string_view bottle = "tex/food/champagner.2.png";
inline constexpr double bottleSize = 500;
inline constexpr double bottleHeightShare = 0.6;  // of the screen height, where the bottle's centre lies
// The bottle's invisible walls around its centre: the body, the shoulders, the neck and the plug under the
// mouth that keeps the drops outside.
struct Wall {
    double x, y, width, height, rotation;
};
inline constexpr std::array<Wall, 8> bottleWalls{{
    {-60, 120, 10, 250, 0},
    {60, 120, 10, 250, 0},
    {-20, -180, 10, 140, 0},
    {20, -180, 10, 140, 0},
    {-40, -75, 10, 150, 15},
    {40, -75, 10, 150, -15},
    {0, 240, 120, 10, 0},
    {0, -180, 50, 50, 0},
}};
inline constexpr int labelStrips = 11;
inline constexpr double labelLeft = -67.5, labelBelow = 119.5, labelBand = 83.33;
inline constexpr double labelFillScaleY = 11 * 1800.0 / 710;
inline constexpr double labelFillY = -0.021, labelFillYStep = 0.4 / labelStrips;
inline constexpr double labelNormalX = 1.0 / 3, labelPressedX = -0.32733;  // thirds of the picture
inline constexpr double labelTurn = 0.002;                                 // of the texture per unit dragged
inline constexpr double buttonRadius = 27, buttonReach = 30, buttonSlide = 5;
inline constexpr double buttonFrontLeft = -67.5, buttonFrontRight = 72.5;
inline constexpr std::string_view cork = "tex/food/korken.png";
inline constexpr double corkSize = 72, corkAbove = 240, corkPops = 20, corkSpeed = -5000;
inline constexpr std::string_view sprayPicture = "tex/food/champagne_particle.3.png";
inline constexpr double sprayAbove = 250;
inline constexpr std::string_view foam = "tex/food/wine_foam_cover.png";
inline constexpr double foamSize = 56, foamAbove = 246;
inline constexpr std::string_view drop = "tex/food/dot_small.png";
inline constexpr int maxDrops = 3000;
inline constexpr double dropAbove = 240;
inline constexpr engine::Color champagne = rgb(252, 245, 237);
inline constexpr double noneDelayMs = 20;

// Milkshake.
inline constexpr engine::Color shakeBackground = rgb(249, 163, 161);
inline constexpr double glassBelow = 120;
inline constexpr std::string_view glassBack = "tex/food/glass_back.3.png";
inline constexpr std::string_view glassFront = "tex/food/glass_front.3.png";
inline constexpr double glassSize = 500;
inline constexpr std::string_view headline = "tex/food/shake_headline.2.png";
inline constexpr double headlineSize = 360, headlineAbove = 210;
inline constexpr std::string_view creamPicture = "tex/food/particle_cream_big.png";
// The glass's walls around its centre; a zero height marks a round one, its width the diameter. The last two
// are the funnel above it, opened once the chocolate is poured.
inline constexpr std::array<Wall, 13> glassWalls{{
    {-105, 20, 20, 270, 0},
    {-85, -155, 30, 60, 0},
    {-95, -120, 30, 40, 45},
    {-95, 155, 30, 40, -45},
    {0, 165, 180, 20, 0},
    {105, 20, 20, 270, 0},
    {85, -155, 30, 60, 0},
    {95, -120, 30, 40, -45},
    {95, 155, 30, 40, 45},
    {-85, -180, 30, 0, 0},
    {85, -180, 30, 0, 0},
    {-140, -300, 26, 270, -25},
    {140, -300, 26, 270, 25},
}};
inline constexpr double chocolateFull = 3000, creamFull = 3500;
inline constexpr double chocolateThins = 2500, creamThins = 3000, thinsOver = 500;
inline constexpr std::string_view cherry = "tex/food/cherry.png";
inline constexpr std::string_view cherryReflection = "tex/food/cherry_reflection.png";
inline constexpr double cherrySize = 230, reflectionSize = 80, cherryReach = 40;
inline constexpr engine::Color cherryPressed{0.8, 0.7, 0.7, 1};
inline constexpr int gooSounds = 6, gooRepeatFrom = 4;
inline constexpr double sprayFadeMs = 100;

namespace topping {
inline constexpr char chocolate[] = "chocolate";
inline constexpr char cream[] = "cream";
inline constexpr char cherry[] = "cherry";
inline constexpr char none[] = "";  // a cherry can be pressed
}  // namespace topping

}  // namespace vg::scenes::food_data

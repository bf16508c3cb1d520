// game/scenes/art/art_data.h: the art chapter's tables: the painting's cut-outs, black lines and outer
// rectangles, its colours, pictures and timings, in the order the chapter builds and plays them.
#pragma once

#include <array>
#include <cstdint>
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

// The loose cut-outs.
inline constexpr std::string_view bloboSheet = "tex/blobo_sheet_2048.png";
inline constexpr std::string_view calendarHint = "tex/calendar_hint.2.png";
inline constexpr double hintSize = 90, hintY = 50;
inline constexpr double transitionShrink = 0.97, transitionMs = 200, apertureMs = 600;
inline constexpr double scaleBackMs = 200;
inline constexpr double growMs = 500, growStepMs = 100;  // cut-out i grows back over 500 - 100 i ms
inline constexpr double zoomMs = 500;
inline constexpr int spinLimit = 20;  // degrees per second either way
inline constexpr std::array<engine::Point, 4> startVelocity{{{0, 50}, {0, 100}, {-100, -50}, {100, 100}}};
inline constexpr std::uint16_t cutoutCategory = 2, cutoutMask = 3;
inline constexpr int dampingFrames = 60;
inline constexpr double linearDampingEnd = 15, angularDampingRamp = 50, angularDampingEnd = 60;
inline constexpr double hintUncovered = 130, hintCoveredAlpha = 0.9;
inline constexpr double sensorMs = 100, pickMs = 10, pickScale = 1.05, pickGrowMs = 150;
inline constexpr double jointDampingRatio = 1.5, jointMaxForce = 100;
inline constexpr double edgeReach = 20, liftedScale = 1.04, throwAlpha = 0.3, throwableAlpha = 0.8;
inline constexpr double discardMoved = 2, discardScale = 1.2, discardMs = 200;
inline constexpr double exitMs = 10;
inline constexpr double onHint = 20, inColumn = 20, knitBelow1 = 0.45, knitBelow4 = 0.25;

// The ball, the hole and the style cycle.
inline constexpr double ballSize = 75, ballRadius = 22.5, holeSize = 105, holeRadius = 33;
inline constexpr double ballBounce = 0.55, ballDensity = 0.0001, ballFriction = 0.9, holeBounce = 0.8;
inline constexpr double placeX = 0.3, placeY = 0.4,
                        tabletInset = 50;  // of the screen, from the group's centre
inline constexpr double windowX = -0.381, ballWindowY = 0.4, readyWindowY = -0.1, holeWindowY = 0.2;
inline constexpr double windowScale = 1.5;  // the 2048 sheets drawn 1.5 base widths square
inline constexpr double startSpeed = 123;
inline constexpr double ballReach = 30, cycleApertureMs = 450;
struct CycleStyle {
    std::string_view name;
    engine::Color bg;
    std::string_view sheet;
};
inline constexpr std::array<CycleStyle, 4> cycleData{{
    {"snipwell", {236 / 255.0, 229 / 255.0, 215 / 255.0, 1}, "tex/snipwell_sheet_1024.png"},
    {"gluemont", {220 / 255.0, 208 / 255.0, 159 / 255.0, 1}, "tex/gluemont_sheet_1024.png"},
    {"spirra", {226 / 255.0, 215 / 255.0, 186 / 255.0, 1}, "tex/spirra_sheet_1024.png"},
    {"doodla", {243 / 255.0, 238 / 255.0, 236 / 255.0, 1}, "tex/doodla_sheet_2048.png"},
}};
inline constexpr double cycleStepMs = 300;  // each next style of the cycle
inline constexpr std::string_view strokePicture = "tex/stroke.png";
inline constexpr double trailLineWidth = 6;
inline constexpr engine::Color trailColor{0.1, 0.1, 0.1, 1};
inline constexpr double ballDamping = 0.3, ballAngularDamping = 3, ballGravityScale = 1.5;
inline constexpr engine::Point launchVelocity{100, -200};
inline constexpr double markEvery = 50, trailEvery = 2, trailSide = 2, trailEase = 0.3, trailTremble = 0.001;
inline constexpr int markChance = 70;  // in 100
inline constexpr double markW = 90, markH = 40, markWindowX = 0.381, markGrowMs = 150, markBelowScreen = 100;
inline constexpr int markPictures = 9;
inline constexpr double restSpeed = 5, fallenBelow = 75;
inline constexpr double holeFallMs = 10, holeNudge = 0.005, holeFadeMs = 200, holeFadeDelayMs = 200;
inline constexpr double squashMs = 10, squashFrom = 2, squashPerUnit = 0.01, squashMost = 0.7,
                        squashBackMs = 200;
inline constexpr std::string_view comicSheet = "tex/comic_raw_sheet.png";
inline constexpr engine::Color comicYellow{255 / 255.0, 190 / 255.0, 4 / 255.0, 1};
inline constexpr double comicWindowStart = 80, comicGrowMs = 600, comicExitMs = 600, comicFollow = 0.3;

// The framed picture and its strips.
inline constexpr std::string_view artworkFile = "artwork.png";
inline constexpr engine::Color wallPaper{251 / 255.0, 248 / 255.0, 247 / 255.0, 1};
inline constexpr double framedScale = 0.5, framedY = 0.35, frameMs = 400, frameDelayMs = 10;
inline constexpr std::string_view wallPicture = "tex/shredley_bg_asterisk.jpg";
inline constexpr double tallScreen = 0.565, tallWallScale = 1.25;
inline constexpr std::string_view pushPicture = "tex/shredley_push.png";
inline constexpr double pushSide = 0.3, pushAlpha = 0.7;
inline constexpr engine::Color pushTint{0.95, 0, 0, 1};
inline constexpr std::string_view framePicture = "tex/frame.png";
inline constexpr double frameTexW = 922, frameTexH = 1024, frameCorner = 131, frameOut = 18,
                        frameEdgeShort = 95;
inline constexpr double frameFadeMs = 100, frameFadeDelayMs = 10;
struct FramePiece {
    int sx, sy;  // where it sits: -1, 0 or 1 of the half sizes, left to right and top to bottom
    double scaleX, scaleY, offsetX, offsetY;
};
inline constexpr double cornerScaleX = frameTexW / 262, cornerScaleY = frameTexH / 262;
inline constexpr double sideX = 330 / frameTexW, sideY = 381 / frameTexH;
inline constexpr std::array<FramePiece, 8> frameData{{
    {-1, -1, cornerScaleX, cornerScaleY, -sideX, -sideY},
    {1, -1, cornerScaleX, cornerScaleY, sideX, -sideY},
    {-1, 1, cornerScaleX, cornerScaleY, -sideX, sideY},
    {1, 1, cornerScaleX, cornerScaleY, sideX, sideY},
    {0, -1, frameTexW / 398, cornerScaleY, 0, -sideY},
    {0, 1, frameTexW / 398, cornerScaleY, 0, sideY},
    {-1, 0, cornerScaleX, frameTexH / 500, -sideX, 0},
    {1, 0, cornerScaleX, frameTexH / 500, sideX, 0},
}};
inline constexpr std::string_view signPicture = "tex/art_sign.png";
inline constexpr std::string_view signPreviewPicture = "tex/art_sign_prev.png";
inline constexpr double signSize = 120, signBelow = 140, signYearX = -39, signYearY = 15, signYearSize = 9;
inline constexpr double previewSize = 200, previewYearX = -50, previewYearY = 16, previewYearSize = 22;
inline constexpr double previewClosed = 0.0001953125, previewOpen = 0.390625, previewShut = 0.001953125;
inline constexpr double previewOpenMs = 500, previewCloseMs = 300, previewPhoneX = 110,
                        previewTabletLift = 130;
inline constexpr double stripWidth = 38;  // columns: the screen's width over this, rounded
inline constexpr int shredRows = 30;
inline constexpr double stripGap = 2, stripDensity = 0.00001, stripFriction = 0.6, stripGravityScale = 5;
inline constexpr int lonerChance = 5;  // in 100: a strip piece that collides with its neighbours
inline constexpr double pushReach = 50, pushForce = 0.000005, pullBand = 40, pullMost = 10;
inline constexpr double pushButtonReach = 30, pushButtonSlide = 10, previewSlide = 30, uncoveredToEnd = 0.54;
inline constexpr double tickEvery = 50;

// Music: the art stem's swell against the main stem, from 900 ms after each phase change.
inline constexpr int artChannel = 3, mainChannel = 1;
inline constexpr double musicHoldTwigTime = 30, musicSwellRate = 0.003;

}  // namespace vg::scenes::art_data

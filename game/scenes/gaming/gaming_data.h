// game/scenes/gaming/gaming_data.h: the gaming chapter's tables: where the volume buttons sit on each device,
// the tetris well, the objects' sizes, forces and timings, and the pictures and sounds it loads.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/display/node.h"

namespace vg::scenes::gaming_data {

// The chapter's phases, in the order the games follow each other.
namespace phase {
inline constexpr char pong[] = "pong";
inline constexpr char tetris[] = "tetris";
inline constexpr char asteroids[] = "asteroids";
inline constexpr char rocket[] = "rocket";
inline constexpr char waitForEnd[] = "waitForEnd";
}  // namespace phase

// ---- Where the volume buttons are ----

// What the device says about its screen, as the marker table reads it.
struct MarkerDevice {
    double W = 384, H = 682, H0 = 0, H1 = 682;
    double s = 1;  // content units per device pixel
    std::string model, hardwareId;
    int pixelWidth = 0, pixelHeight = 0;
};

// The markers' place: both share x (the left or the right screen edge); y of the volume-up (y1) and
// volume-down (y2) marker centres, and the length of each bar. Content units.
struct VolumeHeads {
    double x = 0, y1 = 0, y2 = 0, height = 0;
    bool operator==(const VolumeHeads&) const = default;
};

VolumeHeads volumeHeads(const MarkerDevice& device);

// ---- The tetris well ----

struct Cell {
    int column, row;
};
// Row by row from the top: a tower in columns 1 to 3, column 5 beside it, and between them a slot one cell
// wide (column 4) down to the full bottom row.
inline constexpr std::array<Cell, 27> tetrisCubeData{{
    {3, -1}, {3, 0}, {2, 1}, {3, 1}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3},
    {5, 3},  {1, 4}, {2, 4}, {3, 4}, {5, 4}, {0, 5}, {1, 5}, {2, 5}, {3, 5},
    {5, 5},  {6, 5}, {0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6},
}};
inline constexpr int slotDepthCube = 6;  // 0-based entry of the cell (1, 3): the row the bar must reach
inline constexpr int slotColumn = 4;     // the slot's column
inline constexpr double cell = 20;
inline constexpr double wellLeft = -60;  // column 0's x from the screen's middle
inline constexpr double wellTop = 340;   // row 0's y below the paddle
inline constexpr double cubeRadius = 8;
inline constexpr double cubeShowStepMs = 20;

// ---- The markers, ropes and paddle ----

inline constexpr double markerWidth = 8, markerGrey = 0.25;
inline constexpr double iosSignSize = 30, androidSignSize = 36;
inline constexpr double androidSignDx = 21, androidSignY = 250;  // beside the middle, below the safe top
inline constexpr double pressedScale = 1.1;
inline constexpr double pressedAnchorLeft = 0.25, pressedAnchorRight = 0.75;
inline constexpr double releaseDelayMs = 100, releaseMs = 10;
inline constexpr double hintWidth = 60, hintMs = 500, hintHoldMs = 1500;
inline constexpr double hintReach = 20;
inline constexpr double markersShown = 0.99;  // below this alpha a press is dropped (iOS)

inline constexpr double paddleWidth = 100, paddleHeight = 20;
inline constexpr double paddleTop = 70;  // below the safe top
inline constexpr double paddleFadeMs = 400;
inline constexpr int paddleGroup = 2;  // always meets the ball

inline constexpr int beads = 15;
inline constexpr double beadRadius = 3;
inline constexpr double ropeSag = 0.4;  // of the screen width, at the rope's middle
inline constexpr double beadGravityScale = 4;
inline constexpr double anchorFrequency = 10;
inline constexpr double ropeInset = 2;  // the ropes' upper ends, into the screen
inline constexpr double smoothing = 0.7;
inline constexpr double lineWidth = 2, lineGrey = 0.25;
inline constexpr double curveBend = 0.125, curveBendMiddle = 0.15;
inline constexpr double paddleTurn = 0.5;  // of the way to the wished rotation, per frame
inline constexpr double gyroPush = 0.0001, dragPush = 0.0001;

inline constexpr std::uint16_t beadCategory = 1, wallCategory = 2, wallMask = 3;
inline constexpr double wallTop = -500, wallBelow = 100;

// iOS keeps the level off both ends so that a press either way moves it.
inline constexpr double lowestLevel = 0.0625, highestLevel = 0.9375;
inline constexpr double androidLevel = 0.5;
inline constexpr double latchTolerance = 0.01;  // a read-back may differ in the last digits
inline constexpr double androidSettleTwigTime = 1;
inline constexpr double androidRestoreMs = 2200;

// ---- Pong ----

inline constexpr std::array<double, 8> defaultHandOff{0, 532, 96, 214, 195, 69, 0, 0};  // entry 1: _w
inline constexpr double ballSize = 20, shrinkMs = 400;
inline constexpr double ballFall = 400, ballSlowest = 200, ballSideways = 70, ballStraight = 5;
inline constexpr int aimSpread = 10;
inline constexpr double aimPast = 40;
inline constexpr double missedAbove = -450, passedBelow = 60;
inline constexpr double pongStep = 40;
inline constexpr double bottomBarWidth = 150, bottomBarHeight = 20;

// ---- Tetris ----

inline constexpr double tetrisStep = 20, tetrisTurn = 90, tetrisReach = 90;
inline constexpr double dropPerPulse = 8.0 / 3, pulseFrames = 80;
inline constexpr double hitCount = -120, riseFrom = 90, riseFrames = 60;
inline constexpr double blinkUntil = 30, blinkShift = 120, blinkFrames = 60, blinkOn = 30;
inline constexpr double demoPaddleGoesMs = 100;

// ---- Asteroids ----

inline constexpr double shipWidth = 140, shipHeight = 200;
inline constexpr double shipDamping = 8, shipTurn = 22.5, shipEase = 0.3;
inline constexpr double shipAbove = 10, shipHighUp = 100, shipHigh = 100;
inline constexpr double solidAfterMs = 10;
inline constexpr double bulletAhead = 90, bulletLifeMs = 1000, bulletAngularDamping = 10;
inline constexpr double shipKick = 0.2, bulletKick = 0.01;
inline constexpr double noseAhead = 40;
inline constexpr double centrePull = 0.002, rocketPull = 0.001, smallRockPull = 0.0002;
inline constexpr double bigRockStartY = -60, bigRockHomeY = 200, bigRockTurn = 90;
inline constexpr double bigRockRadius = 60, smallRockRadius = 40, rockSize = 120;
inline constexpr double rockDamping = 8, rockAngularDamping = 1;
inline constexpr double hitDelayMs = 10, rocksSolidMs = 200;
inline constexpr std::array<engine::Point, 3> fragmentOffsets{{{-20, 20}, {20, 20}, {0, -20}}};
inline constexpr std::array<double, 3> fragmentTurns{-100, 70, 50};
inline constexpr double fragmentPushX = 0.5, fragmentPushY = 0.2;
inline constexpr double debrisSize = 20, debrisDamping = 0.5, debrisAngularDamping = 1;
inline constexpr std::array<engine::Point, 4> bigRockDebris{{{-50, -10}, {-50, -30}, {50, -10}, {50, -30}}};
inline constexpr std::array<double, 8> smallRockDebrisFar{-25, 25, 115, 65, 155, 205, 295, 245};
inline constexpr std::array<double, 4> smallRockDebrisNear{45, 135, 225, 315};
inline constexpr double debrisFar = 31.62, debrisNear = 14;
inline constexpr double debrisPush = 0.0001;
inline constexpr int debrisPushMax = 40, debrisTurnMax = 50;
// The games' forces and impulses are a few hundredths of a newton: bullets, rocks and debris are light
// (kg per square metre) so that such pushes send them across the screen, while the ship keeps the common
// density and answers the rocket's turns calmly.
inline constexpr double bulletDensity = 0.02, rockDensity = 0.03, debrisDensity = 0.03;
inline constexpr double countdownShow = 46, countdownHide = 16, countdownCycle = 60, countdownEnd = 135;

// ---- Rocket ----

inline constexpr double rocketRiseGravity = -0.5, rocketGravityStep = 0.02, rocketGravity = 0.5;
inline constexpr double rocketDamping = 3, rocketAngularDamping = 1, rocketLaunch = -100;
inline constexpr double boostKick = 0.15;
inline constexpr double flameBehind = 110, flameTilt = 24, flameMs = 500;
inline constexpr double groundHeight = 40, baseWidth = 180, baseHeight = 80, groundBelow = 20;
inline constexpr double uprightWithin = 1;
inline constexpr int landedFrames = 10, landedContacts = 2;
inline constexpr double markersFadeMs = 300, sinkMs = 3000;

// ---- The end star ----

inline constexpr double starSize = 140, starStartY = -80, starMs = 3000;
inline constexpr double starPulse = 0.75, starPulseSize = 0.05, starPulseRate = 0.03;
inline constexpr double starNearlyThere = 50, starReach = 80;
inline constexpr engine::Color starPressed{0.85, 0, 0, 1};
inline constexpr double starShrink = 0.35, starShrinkMs = 750;

// ---- Pictures and sounds ----

inline constexpr std::string_view plusSign = "tex/gaming/plus.png";
inline constexpr std::string_view minusSign = "tex/gaming/minus.png";
inline constexpr std::string_view ropeStroke = "tex/stroke.png";
inline constexpr std::string_view shipPicture = "tex/gaming/asteroids_ship.png";
inline constexpr std::string_view rocketPicture = "tex/gaming/asteroids_ship_rocket.png";
inline constexpr std::string_view bigRockPicture = "tex/gaming/asteroids_bigrock.png";
inline constexpr std::string_view smallRockPicture = "tex/gaming/asteroids_smallrock.png";
inline constexpr std::string_view boostSheet = "tex/gaming/rocket_boost.png";
inline constexpr int boostFrame = 100, boostSheetWidth = 300, boostSheetHeight = 200, boostFrames = 6;
inline constexpr std::string_view starPicture = "tex/gaming/endstar.png";

inline constexpr std::string_view bounceSound = "8bit/4";
inline constexpr std::string_view shotSound = "8bit/11";
inline constexpr std::string_view crashSound = "8bit/12";
inline constexpr std::string_view boostSound = "8bit/13";

// The names the collision handler matches.
namespace name {
inline constexpr char ball[] = "pongBall";
inline constexpr char paddle[] = "pongBar";
inline constexpr char cube[] = "tetrisCube";
inline constexpr char ship[] = "asteroidsShip";
inline constexpr char rock[] = "asteroid";
inline constexpr char bullet[] = "asteroidsBullet";
inline constexpr char ground[] = "rocketGround";
}  // namespace name

// The ship's hull and legs, around its centre (y down), with their frictions.
struct ShipPart {
    std::array<engine::Point, 6> points;
    int count;
    double friction;
};
inline constexpr std::array<ShipPart, 3> shipParts{{
    {{{{10, -80}, {70, 40}, {70, 80}, {-70, 80}, {-70, 40}, {-10, -80}}}, 6, 0.2},
    {{{{50, 80}, {50, 99}, {30, 99}, {30, 80}}}, 4, 0.4},
    {{{{-50, 80}, {-50, 99}, {-30, 99}, {-30, 80}}}, 4, 0.4},
}};

}  // namespace vg::scenes::gaming_data

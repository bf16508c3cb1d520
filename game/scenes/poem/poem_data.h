// game/scenes/poem/poem_data.h: the poem chapter's glyph frames, pictures, brush and house numbers, and the
// house model it reads once as the chapters load.
#pragma once

#include <filesystem>
#include <string_view>

#include "game/misc/model_kit.h"

namespace vg::scenes::poem_data {

// The chapter's phases: painting, the glowing house turned, the yellow page.
namespace phase {
inline constexpr char paint[] = "paint";
inline constexpr char rotate[] = "rotate";
inline constexpr char erase[] = "erase";
}  // namespace phase

// The glyph sheet: 200 frames of 25 x 25 in a 250 x 500 sheet, numbered row by row from 1.
inline constexpr std::string_view letterSheet = "tex/lettersheet.7.png";
inline constexpr int sheetFrames = 200;
inline constexpr int frameSize = 25;
inline constexpr int sheetWidth = 250, sheetHeight = 500;
inline constexpr double cellSize = 25;

// Frames by role. A letter's ink frame is its alphabet number (a = 1), "." is 27; the other inks add to it.
namespace frame {
inline constexpr int dot = 27;
inline constexpr int markHorizontal = 28, markVertical = 30, markRising = 31, markFalling = 32, markDot = 33;
inline constexpr int firstMark = 28, lastMark = 40;  // a brush mark no word has replaced yet
inline constexpr int star = 30;                      // the "*" before the name; its red frame is 190
inline constexpr int lastLight = 67;                 // a letter or mark in "rotate" shows this or lower
inline constexpr int lineHorizontal = 69, lineLower = 74, lineUpper = 78;
inline constexpr int lineVertical = 70, lineLeft = 79, lineRight = 80;
inline constexpr int lineRising = 71, lineFalling = 72;
inline constexpr int corner = 73, litCorner = 75;
inline constexpr int empty = 83;
inline constexpr int inkCorner = 93;
inline constexpr int lastErasable = 128;  // an erase-phase letter, or emptiness, shows this or lower
inline constexpr int firstYellowLetter = 100;
inline constexpr int redEmpty = 189, redStar = 190;
inline constexpr int lightStep = 40;    // ink to light
inline constexpr int inkLineStep = 20;  // a light house line to its ink form
inline constexpr int eraseStep = 60;    // light to yellow paper, and yellow paper to red
inline constexpr int nameStep = 100;    // a character of the "erase" row, before the erase restyling
}  // namespace frame

// The grid: about one cell per 26 units, an odd count each way so that a middle column and row exist.
inline constexpr double cellPitch = 26;
inline constexpr double questionWordY = 0.62;  // of the screen's height
inline constexpr double nameRowBelowCentre = 260;
inline constexpr int nameNeighbourPercent = 49;  // a cell above or below the name gets a letter

// The paper and the pictures of the later phases.
inline constexpr std::string_view paper = "tex/paper_tex.png";
inline constexpr std::string_view screen = "tex/screen_tex.png";
inline constexpr std::string_view yellowPaper = "tex/paper_tex_yellow.jpg";
inline constexpr double paperTile = 384, screenTile = 300;
inline constexpr std::string_view houseDrawing = "tex/poem_house.png";
inline constexpr double houseDrawingCells = 15, houseDrawingMargin = 10, houseDrawingRaise = 5;

// Painting and rubbing.
inline constexpr double brushRadius = 40, fastBrushRadius = 15, brushSlowing = 2;
inline constexpr double stepLength = 24;
inline constexpr double rubSlowing = 0.002, rubFastest = 0.5, rubSlowest = 0.99, leastOpacity = 0.1;
inline constexpr double milkBelow =
    0.5;  // the brightest ordinary letter's opacity that opens the milk ending

// The word pass: every 10th frame; in "rotate" a row's first run is reworded now and then unasked.
inline constexpr int wordPassEvery = 10;
inline constexpr int rewordPercent = 9;
inline constexpr int longRun = 14;  // from this length a run holds two words and a "."
inline constexpr int longestWord = 14;
inline constexpr int catchUpPercent = 30;

// The "*" and the crumbs of the eraser.
inline constexpr double starReach = 40;
inline constexpr std::string_view crumbSheet = "tex/poem_fetzen.png";
inline constexpr int crumbFrames = 49, crumbSize = 50, crumbSheetSize = 350;
inline constexpr int maxCrumbs = 200;
inline constexpr double crumbSpacing = 20 / 1.5;
inline constexpr double crumbPushReach = 30, crumbWeakest = 0.2, crumbTurnLimit = 0.1;

// The house: its model, the roof face, the view.
inline constexpr int poemRedPoly = 5;
inline constexpr int firstLitCorner = 10;  // corners from this number on are the lit ones
inline constexpr double houseZoom = 0.3;
inline constexpr double viewEase = 0.3;
inline constexpr double dragTurn = 0.004;
inline constexpr double resistFrom = 0.3, resistTo = 0.9;
inline constexpr double armReach = 20, armBrightness = 0.3, disarmMove = 5;
inline constexpr double snapBrightness = 0.1, snapPitchWithin = 0.5, snapEase = 0.3;
inline constexpr double roofInset = 10;  // each roof corner is pulled this far towards the roof's middle

// The model read as the chapters load, with the house's hidden edges.
ModelDataCube loadHouseModel(const std::filesystem::path& resources);

}  // namespace vg::scenes::poem_data

// game/scenes/airport/airport_data.h: the departure board's sheet, symbols, words, hidden picture and the
// timings of a split-flap turn.
#pragma once

#include <array>
#include <string_view>

namespace vg::scenes::airport_data {

inline constexpr char phase[] = "flapping";

// 100 frames of 100 x 100 in a 1000 x 1000 sheet: rows of ten top halves alternate with their bottom halves.
inline constexpr std::string_view sheet = "tex/airport/airport_sheet.png";
inline constexpr int sheetSize = 1000;
inline constexpr int frameSize = 100;
inline constexpr int sheetFrames = 100;
// The calendar's day digits, laid over every cell until its first turn (temporary directory).
inline constexpr std::string_view overlay = "airportstaffel.png";

constexpr int apTopFrames(int symbol) {
    return 20 * ((symbol - 1) / 10) + (symbol - 1) % 10 + 1;
}
constexpr int apBottomFrames(int symbol) {
    return apTopFrames(symbol) + 10;
}

// Symbols 1 to 26 are the letters of `apAlphabet`; 28 is never shown.
namespace symbol {
inline constexpr int colon = 27;
inline constexpr int oddTouched = 29;
inline constexpr int fillerTouched = 30;
inline constexpr int digit0 = 31;
inline constexpr int odd = 41;
inline constexpr int filler = 49;
inline constexpr int blank = 50;
inline constexpr int firstLetter = 1, lastLetter = 26;
}  // namespace symbol

inline constexpr std::string_view apAlphabet = "abcdefghijklmnopqrstuvwxyz";
// The same in every language: the board speaks no other.
inline constexpr std::array<std::string_view, 4> apTextData{"you", "now", "belong", "here"};

inline constexpr int rows = 5;
constexpr int boardColumns(int iPadOne) {
    return 6 + 2 * iPadOne;
}

// Board units: columns stand 120 apart, rows 266; a cell's halves lie 51 above and below its middle.
inline constexpr double columnStep = 120;
inline constexpr double rowStep = 266;
inline constexpr double halfOffset = 51;
// Rubbing reaches a cell whose top half is nearer than this across, and whose middle nearer than this down.
inline constexpr double reachX = 60;
inline constexpr double reachY = 120;

// The hidden picture: rows 2 to 4, columns m - 2 to m + 3 with m half the column count; the rest is blank.
inline constexpr int pictureFirstRow = 2;
inline constexpr std::array<std::array<int, 6>, 3> picture{{
    {50, 42, 45, 44, 43, 50},
    {42, 48, 48, 48, 48, 43},
    {50, 42, 47, 46, 43, 50},
}};

// The board opens at the calendar page's scale and zooms out to this.
inline constexpr double defaultStartPercent = 300;
inline constexpr double minStartPercent = 50, maxStartPercent = 1000;
inline constexpr double endScale = 0.5;
inline constexpr double zoomMs = 900;
inline constexpr double zoomDelayMs = 10;

// Every wave over the board reaches cell (c, r) after 100 (c + r) ms; the first turns wait 700 ms more.
constexpr double delayOf(int column, int row) {
    return 100.0 * column + 100.0 * row;
}
inline constexpr double firstFlipMs = 700;

// One turn: the fold lasts d, the bounce onto the bottom half 2.5 d; fillers and the odd flap turn slower.
inline constexpr double foldMs = 80;
inline constexpr double slowFoldMs = 120;
inline constexpr double bounceShare = 2.5;
inline constexpr double foldDrop = 100;   // how far the flap's top corners fall
inline constexpr double foldSpread = 30;  // how far each moves outward as it comes nearer
inline constexpr int clickSounds = 9;     // "click1" to "click9"
// The clicks play on channels of their own: the music stems own channels 1 to 20, and an effect stops what
// plays on its channel.
inline constexpr int firstClickChannel = 21;

inline constexpr double endingDelayMs = 250;
inline constexpr double contrastAlpha = 0.15;
inline constexpr double contrastFadeMs = 750;

}  // namespace vg::scenes::airport_data

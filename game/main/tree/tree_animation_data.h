// game/main/tree/tree_animation_data.h: the numbers of the tree's motion: how twigs grow and where from, the
// cells of the blossom mask sheet, the zoomed blossoms' fixed turns, and the spotlight's shapes.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace vg::tree_animation_data {

inline constexpr double growStep = 0.02;          // a twig grows in 50 frames
inline constexpr double freshGrowSpeed = 0.65;    // the fresh twig takes 77
inline constexpr double freshMainGrowDelay = 80;  // frames past `startGrow`
inline constexpr double freshTwigGrowDelay = 150;
inline constexpr double giveWayBeforeGrowth = 40;  // the fresh bud gives way this many frames early
inline constexpr double boneDampingFloor = 5;
inline constexpr double boneDampingCeiling = 1000;
inline constexpr double growFlickerMax = 30;  // hundredths

struct GrowOffset {
    std::string_view name;
    double dx, dy;  // percent of the twig's width
};

// Where a growing twig slides in from; main, comic and flipbook grow in place.
inline constexpr std::array<GrowOffset, 16> growOffsetData{{
    {"pyramid", 0, -50},
    {"milk", 60, -15},
    {"skin", 15, -30},
    {"art", -5, -35},
    {"calendar", 5, -15},
    {"chat", -30, -25},
    {"food", 30, -35},
    {"poem", 60, -20},
    {"gaming", -30, -25},
    {"zodiac", 47, -30},
    {"tear", 0, -30},
    {"error", -20, -70},
    {"movie", -50, 5},
    {"knit", 20, -20},
    {"wobble", 0, -40},
    {"airport", 20, -20},
}};

// Mask cells: 1 to 36 open the blossom, 37 to 52 zoom it.
inline constexpr int openCell = 36;
inline constexpr int lastZoomCell = 52;

// The centre of mask cell k, in blossom widths from the blossom's centre.
constexpr std::pair<double, double> blueteMaskSheetPos(int k) {
    if (k <= 32) return {3.5 - (k - 1) % 4, 3.5 - (k - 1) / 4};
    return {-0.5 - (k - 33) % 4, 3.5 - (k - 33) / 4};
}

// The zoomed blossom's turn, one per blossom in build order: the picture is masked upright at these.
inline constexpr std::array<double, 19> fkingMaskBugTable{-0.036662600934505, 5,
                                                          -13.825347900391,   17.460460662842,
                                                          -15.718435287476,   -17.8166847229,
                                                          -70.3115234375,     14.327198028564,
                                                          -8.3471775054932,   -26.798854827881,
                                                          59.170791625977,    29.32409286499,
                                                          -83.769798278809,   -99.747253417969,
                                                          24.175159454346,    -8.3522148132324,
                                                          31.813449859619,    5,
                                                          -43.465682983398};

inline constexpr double zoomScale = 3;
inline constexpr double zoomedAbove = 1.01;
inline constexpr double openFrom = 0.01;
inline constexpr double openStep = 0.025;      // 40 frames
inline constexpr double freshOpenStep = 0.01;  // 100 frames
inline constexpr double freshOpenLater = 0.2;

// The spotlight's hole, in units across (the hole picture is 512 wide).
inline constexpr double spotMaskUnits = 512;
inline constexpr double spotOnBlossom = 15;  // units up the blossom's axis
inline constexpr double spotOnBud = 20;

// The darkened tree.
inline constexpr double darkenIn = 0.13;
inline constexpr double darkenOut = 0.05;

// Picking: the nearest item strictly within reach, measured this far up its axis.
inline constexpr double pickReach = 45;
inline constexpr double budPickUp = 20;
inline constexpr double blossomPickUp = 30;
inline constexpr double pickAfterFrames = 100;
inline constexpr double budCloseSpeed = -1.0 / 30;
inline constexpr double budPickedSpeed = 0.05;
inline constexpr double junctionCloseSpeed = -1.0 / 15;
inline constexpr int pathScans = 123;
inline constexpr double endLineGap = 17;
inline constexpr double endLineLean = 5;

struct DarkenText {
    std::string_view name;
    double anchor;  // 0: lines start at x, 1: they end there
    double dx, dy;  // from the blossom; a negative dy sets the block above it
};

inline constexpr std::array<DarkenText, 19> darkenTextData{{
    {"chat", 0, -30, -110},       {"movie", 0, -30, -90},     {"gaming", 0, -20, -100},
    {"art", 0, -20, -145},        {"comic", 0.15, 90, -30},   {"pyramid", 0.3, -20, -145},
    {"flipbook", 0.2, -20, -135}, {"knit", 0.2, 20, -140},    {"tear", 0.2, 0, -100},
    {"skin", 0.6, -90, 10},       {"zodiac", 0.6, -90, -135}, {"milk", 0.7, -110, -50},
    {"calendar", 1, -65, -100},   {"food", 1, -60, -100},     {"error", 0.7, -60, -130},
    {"wobble", 0.6, -60, -145},   {"airport", 1, -35, -100},  {"poem", 1, -40, -100},
    {"main", 0.5, 0, 20},
}};

struct ThinkBubbleRow {
    std::string_view bud, blossom;   // the bubble stands by the blossom of the chapter that revealed the bud
    double dx, dy, rotation, scale;  // a negative scale mirrors the bubble
};

inline constexpr std::array<ThinkBubbleRow, 19> thinkBubbleData{{
    {"pyramid", "nope", 0, 280, 0, 0.65},     {"art", "pyramid", -5, -15, 0, 0.65},
    {"skin", "pyramid", 14, 50, 0, -0.65},    {"calendar", "art", 53, 201, -2, 0.65},
    {"chat", "calendar", 0, -15, -2, -0.65},  {"food", "chat", -10, -5, -2, -0.5},
    {"poem", "chat", -10, -5, -2, -0.5},      {"airport", "chat", -10, -5, -2, -0.5},
    {"wobble", "chat", -10, -5, -2, -0.5},    {"gaming", "comic", -8, 52, 2, 0.6},
    {"zodiac", "food", -6, 75, 2, 0.5},       {"knit", "food", 0, 30, 2, -0.65},
    {"milk", "poem", 5, -15, 2, -0.6},        {"tear", "zodiac", -5, -15, 2, 0.6},
    {"movie", "milk", 15, -5, -4, -0.55},     {"error", "movie", -15, 5, -4, 0.65},
    {"flipbook", "error", -15, -10, -2, 0.6}, {"comic", "art", -5, -15, 0, 0.6},
    {"final", "flipbook", -3, -10, 2, -0.5},
}};

}  // namespace vg::tree_animation_data

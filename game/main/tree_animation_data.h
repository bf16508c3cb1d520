// game/main/tree_animation_data.h: the numbers of the tree's motion: how twigs grow and where from, the cells
// of the blossom mask sheet, the zoomed blossoms' fixed turns, and the spotlight's shapes.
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

}  // namespace vg::tree_animation_data

// game/main/shell/scene_switch_data.h: the menu button's colour in each chapter, and the timings of the
// blink.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vg::scene_switch_data {

struct MenuButtonRow {
    std::string_view name;
    bool light;  // white on a dark scene, black on a light one
};

// Chapters without a row keep the colour they find.
inline constexpr std::array<MenuButtonRow, 14> menuButtonData{{
    {"main", true},
    {"pyramid", true},
    {"calendar", true},
    {"food", false},
    {"skin", false},
    {"art", false},
    {"poem", false},
    {"chat", true},
    {"gaming", true},
    {"milk", false},
    {"knit", true},
    {"movie", true},
    {"tear", false},
    {"wobble", true},
}};

inline constexpr std::optional<bool> menuButtonLight(std::string_view name) {
    for (const MenuButtonRow& row : menuButtonData)
        if (row.name == name) return row.light;
    return std::nullopt;
}

inline constexpr double switchCloseMs = 200;
inline constexpr double switchOpenMs = 200;
inline constexpr double mainBlinkOpenMs = 250;
inline constexpr double openDelayMs = 10;  // the lids start 10 ms after the hand-over; the veil 10 ms later
inline constexpr double mediumPulseMs = 150, lightPulseMs = 300;  // after the heavy pulse
inline constexpr double menuBtnAlpha = 0.3;
inline constexpr double closedLidXScale = 3;

inline constexpr std::string_view apertureMask = "tex/circle_mask_i.png";
inline constexpr double apertureMaskStart = 0.1953125;  // a 100-unit window of the 512-unit mask
inline constexpr std::string_view showBackButtonAnywayFile = "showBackButtonAnyway.json";

}  // namespace vg::scene_switch_data

// game/main/settings/settings_page_data.h: the settings page's corner zones and drag, the language flag's
// resting look, and the credits text over the closed eyes.
#pragma once

#include <string_view>

namespace vg::settings_page_data {

// The corners of the tree screen that open (top right) and close (bottom right) the page.
inline constexpr double cornerSize = 80;
// A corner drag moves the tree at most this far, against a resistance that grows over the same distance.
inline constexpr double dragReach = 100;
inline constexpr double settleMs = 150;
// Frames of `time` before the page may open: it stands still on the title screen.
inline constexpr double openAfterTime = 1;

inline constexpr std::string_view flagText = "⚑";
inline constexpr double flagScale = 0.75;

inline constexpr double creditsYOffset = -5;
inline constexpr double creditsSize = 42;
inline constexpr double creditsScale = 0.5;
inline constexpr double creditsFadeMs = 1000;
inline constexpr double creditsFirstDelayMs = 1000;
// A page takes a touch only once it is fully shown.
inline constexpr double creditsShownAlpha = 0.99;

}  // namespace vg::settings_page_data

// game/main/shell/touch_router_data.h: the phases in which every finger counts, and the sizes of the touch
// rules.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace vg::touch_router_data {

// The food chapter's popcorn and pudding, the calendar's entry, the art chapter's sheets, the flipbook.
inline constexpr std::array<std::string_view, 5> gamePhasesThatAllowMultitouch{
    "popcorn", "pudding", "calendar", "sheets", "flipbook"};

inline bool allowsMultitouch(std::string_view phase) {
    return std::find(gamePhasesThatAllowMultitouch.begin(), gamePhasesThatAllowMultitouch.end(), phase) !=
           gamePhasesThatAllowMultitouch.end();
}

inline constexpr std::size_t maxRegisteredTouches = 5;  // more means ends were lost: start afresh
inline constexpr int menuPressAfterFrames = 30;         // since the last begin, so a quick second tap draws
inline constexpr int lostEndBegins = 3;                 // begins with a stale primary before the list frees
inline constexpr double boneDragReach = 100;
inline constexpr double boneDragForce = 0.003;
inline constexpr double boneTiltForce = 0.1, boneTiltMax = 0.01;

}  // namespace vg::touch_router_data

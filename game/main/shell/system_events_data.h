// game/main/shell/system_events_data.h: the system events' keys, the chapter phases a return to the
// foreground closes on Android, and the cloud overlay's fade.
#pragma once

#include <array>
#include <string_view>

namespace vg::system_events_data {

// The back key ("back" is Escape on the desktop) and the key that acts like it.
inline constexpr std::array<std::string_view, 2> backKeys{"back", "b"};
inline constexpr double backBlinkMs = 250;

struct ChapterPhase {
    std::string_view twig, gamePhase;
};
// Android stops these moments for good while the game is away; coming back leads to the tree.
inline constexpr std::array<ChapterPhase, 3> closedOnResume{{
    {"main", "mainEnd"},
    {"error", "rotatePopup"},
    {"art", "shred"},
}};
inline constexpr double resumeBlinkMs = 250;

inline constexpr double cloudOverlayFadeMs = 200;
inline constexpr double cloudOverlayDelayMs = 600;

}  // namespace vg::system_events_data

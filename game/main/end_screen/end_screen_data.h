// game/main/end_screen/end_screen_data.h: the end screen's pictures, timings and sizes. Durations are at the
// normal pace; the final ending runs them `finalPace` times slower.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vg::end_screen_data {

inline constexpr double finalPace = 1.6;
inline constexpr std::string_view finalEnding = "main";

inline constexpr std::string_view windowPicture = "tex/endScreen_window_200.png";
inline constexpr double windowSize = 2600;
inline constexpr std::string_view multiplyPicture = "tex/bluete_mask_multiply.png";
inline constexpr std::string_view addPicture = "tex/bluete_mask_add.png";
inline constexpr double overlaySize = 100;
inline constexpr double multiplyAlpha = 0.25;
inline constexpr double addAlpha = 0.35;

inline constexpr int blossomFrames = 36;
inline constexpr double blossomMs = 1300;
inline constexpr double androidBlossomDelayMs = 10;

inline constexpr double menuFadeMs = 200;
inline constexpr double overlayDelayMs = 500, overlayFadeMs = 1000;
inline constexpr double zoomMs = 1200;    // the window closing in; the paper zooms with it
inline constexpr double zoomWidths = 15;  // the window starts content width / 15 times its size
inline constexpr double paperZoomShare = 0.33;
inline constexpr double rotationRange = 25;  // tenths of a degree either way
inline constexpr double captureMs = 700;
inline constexpr double glideMs = 1800;

// Half the capture square: three times half the blossom; Android keeps one blossom's worth, never saved.
inline constexpr double captureHalf = 150;
inline constexpr double androidCaptureHalf = 50;
// Endings whose blossom shows its picture zoomed further, so their capture square is wider.
struct CaptureZoom {
    std::string_view name;
    double zoom;
};
inline constexpr std::array<CaptureZoom, 3> captureZoom{{{"flipbook", 2}, {"knit", 1}, {"calendar", 1.5}}};
inline constexpr std::optional<double> captureZoomOf(std::string_view name) {
    for (const CaptureZoom& row : captureZoom)
        if (row.name == name) return row.zoom;
    return std::nullopt;
}

inline constexpr int firstMusicChannel = 1, lastMusicChannel = 20;
inline constexpr double firstChannelFadeMs = 4000, otherChannelsFadeMs = 2000;
inline constexpr double ambientFadeInMs = 7000;
inline constexpr int ambientLatestSecond = 60;
inline constexpr double effectsFadeMs = 1000;

inline constexpr double lineFontSize = 38;
inline constexpr double lineScale = 0.5;
inline constexpr double lineTop = 40, lineSpacing = 26;

inline constexpr double textDelayMs = 2200;
inline constexpr double delayPerUnit = 2, maxPositionDelayMs = 600;  // a far ending waits for the glide
inline constexpr double revealShare = 0.85;
inline constexpr double revealMs = 1000, revealMsPerLetter = 17;
inline constexpr double tailMs = 400, tailMsPerLetter = 3;

inline constexpr std::string_view narratorFolder = "audio/texts/";
inline constexpr int maxVariants = 10;
inline constexpr std::string_view poemEnding = "poem";
inline constexpr std::string_view nameStem = "name";
inline constexpr double spokenNameLeadMs = 1500;
inline constexpr double finalVoiceDelayMs = 1000;

inline constexpr double buttonScale = 1.2;
inline constexpr double buttonDrop = 0.6;  // of half the content height, below the window's centre
inline constexpr double buttonDelayMs = 2500, buttonFadeMs = 1500;
inline constexpr double buttonRange = 40;
inline constexpr double pulseBelowScale = 1.25;
inline constexpr double pulseScale = 1.65, pulseMs = 500;
inline constexpr double settleDelayMs = 1000, settleMs = 800;
inline constexpr double closeEyesMs = 250;

}  // namespace vg::end_screen_data

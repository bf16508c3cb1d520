// game/data/platform_data.h: the asset folders and the audio extension of each platform flavour, and the
// values every flavour shares.
#pragma once

#include <array>
#include <string_view>

namespace vg::data {

struct PlatformFolders {
    std::string_view finalFolderName;  // under "tex/": the final sequence's pictures
    std::string_view budsFolderName;   // under "tex/": bud previews and hint pictures
    std::string_view skinFolderName;   // under "tex/": the skin chapter's pictures
    std::string_view m4a;              // appended to every sound name
};

inline constexpr PlatformFolders iosFolders{"FINAL", "buds_v3", "skin", ".m4a"};
inline constexpr PlatformFolders androidFolders{"FINAL android", "buds_v3 android", "skin android", ".ogg"};

// Gyroscope reports per second asked of Android as the content tables load.
inline constexpr double androidGyroscopeRate = 100;

// Base width of the intro pictures and of the art chapter's painting.
inline constexpr double baseW = 384;

// How the food chapter hands over to the wobble chapter, on every platform.
inline constexpr std::string_view foodToWobbleMode = "pinch";

// Narrator voices: one folder each under "audio/texts/".
inline constexpr std::array<std::string_view, 8> narratorVoices{
    "en_girl", "en_boy", "de_girl", "de_boy", "fr_girl", "es_boy", "ja_girl", "zh_girl",
};
inline constexpr std::string_view firstSpeaker = "en_girl";

}  // namespace vg::data

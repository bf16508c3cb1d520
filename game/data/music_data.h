// game/data/music_data.h: the music stems, one looped stem per chapter on its own channel, and the fixed
// channels of the narrator, the effects and the ambient stream.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vg::data {

inline constexpr int voiceChannel = 30;
inline constexpr int sfxChannel = 31;
inline constexpr int ambientChannel = 32;

// A stem's channel is its place in musicListData: the endings in tree order, then "calendarSecond".
inline constexpr std::string_view musicListExtra = "calendarSecond";

struct MusicRow {
    std::string_view name;
    std::string_view stem;  // under "audio/vol1/"
    bool wav;               // iOS loads it as ".wav"
    double fadeMs;
    std::optional<double> othersLevel;  // what the other audible stems fade to; none: they are left alone
    std::string_view startTwig;         // loaded and started on entering this twig instead of at start-up
};

// "movie" has no row: its channel stays silent.
inline constexpr std::array<MusicRow, 19> musicData{{
    {"main", "L3_goodloop", true, 0, std::nullopt, ""},
    {"calendar", "L8_short", true, 1000, 0, ""},
    {"art", "L19_goodloop", true, 400, std::nullopt, ""},
    {"food", "new food 2", true, 400, 0, "food"},
    {"skin", "new skin", true, 300, std::nullopt, ""},
    {"comic", "Corlane_game_L36_water3_Drums", false, 300, 0.7, ""},
    {"wobble", "new wobble 2", true, 800, 0.8, "food"},
    {"pyramid", "Dovrane_game_L7_duduk", false, 2500, std::nullopt, ""},
    {"tear", "Corlane_game_L34_water4_bass_same_lenght", true, 400, 0.6, ""},
    {"flipbook", "L26_goodloop", false, 800, std::nullopt, ""},
    {"milk", "L20_goodloop", true, 500, 0.8, ""},
    {"airport", "The Depression", true, 400, 0, "airport"},
    {"chat", "L24_goodloop", true, 400, std::nullopt, ""},
    {"gaming", "BeepBox-Song_2", false, 20, 0, ""},
    {"error", "L6_goodloop", true, 100, 0, "error"},
    {"poem", "L16_V2_loop", false, 800, 0, "poem"},
    {"zodiac", "Dovrane_game_L5_smyki_low_pad", true, 1200, 0.5, ""},
    {"knit", "L2_goodloop", true, 400, 0.7, ""},
    {"calendarSecond", "L9_short", true, 1000, 0, ""},
}};

inline constexpr const MusicRow* musicRow(std::string_view name) {
    for (const MusicRow& row : musicData)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace vg::data

// game/data/endings_data.h: the 19 endings, one per twig of the tree, in the tree sheet's order.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vg::data {

inline constexpr std::array<std::string_view, 19> endingNames{
    "main", "calendar", "art",  "food",   "skin",  "comic", "wobble", "pyramid", "tear", "flipbook",
    "milk", "airport",  "chat", "gaming", "movie", "error", "poem",   "zodiac",  "knit",
};

// Names a bud but never an unlocked ending: the announcement of the final sequence.
inline constexpr std::string_view finalBudName = "final";

inline bool isEndingName(std::string_view name) {
    return std::find(endingNames.begin(), endingNames.end(), name) != endingNames.end();
}

// Whether every ending is among the names: what opens the final, however many other names stand beside them.
inline bool everyEndingIn(const std::vector<std::string>& names) {
    return std::all_of(endingNames.begin(), endingNames.end(), [&](std::string_view ending) {
        return std::find(names.begin(), names.end(), ending) != names.end();
    });
}

}  // namespace vg::data

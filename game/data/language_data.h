// game/data/language_data.h: the language codes the player can choose, in the order the language button
// steps through them.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace vg::data {

inline constexpr std::array<std::string_view, 17> languageTable{
    "en", "de", "fr", "es", "zh-hant", "zh-hans", "ja", "ko", "ru",
    "pt", "it", "nl", "no", "sv",      "th",      "tr", "vi",
};

inline bool isLanguageCode(std::string_view code) {
    return std::find(languageTable.begin(), languageTable.end(), code) != languageTable.end();
}

}  // namespace vg::data

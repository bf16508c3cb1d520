// game/misc/language_chooser.h: which language set a game shows, the languages with a narrator of their own,
// the restart alert of each language, and the replacement of the English texts by the set's texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/misc/language_set.h"

namespace vg {

struct Content;

// The languages that have a narrator of their own besides the English one.
inline constexpr std::array<std::string_view, 6> languageVoiceTable{"de",      "fr",      "es",
                                                                    "zh-hant", "zh-hans", "ja"};

// The alert that asks for a restart into a newly chosen language, written in that language.
struct LanguageAlert {
    std::string title, message, confirm, cancel;
};

// One row per code of data::languageTable, in its order.
std::vector<LanguageAlert> ownLanguageAlertData();

// The Thai marks that the lettering joins to the letter before them: every combining mark, and SARA AM.
inline constexpr std::array<char32_t, 17> thaiRadicalTable{
    0x0E31, 0x0E33, 0x0E34, 0x0E35, 0x0E36, 0x0E37, 0x0E38, 0x0E39, 0x0E3A,
    0x0E47, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E4D, 0x0E4E,
};
bool isThaiRadical(char32_t character);

// The code of data::languageTable that names the set a game in `code` shows ("en": the English texts stay).
// The device's interface language ("zh-Hant-TW") and, on Android, its locale identifier ("zh_HK") tell the
// two Chinese scripts apart on a Chinese device. Two codes show the same texts exactly when their sets are
// equal.
std::string_view languageSetFor(std::string_view code, std::string_view uiLanguage,
                                std::string_view androidLocale, bool android);

// The texts of a set named by languageSetFor; nothing for English, whose texts are the tables themselves.
std::optional<LanguageSet> languageSet(std::string_view setCode);

// Puts the set's texts in place of the English ones in the run's content and in the intro's poem lines; the
// main ending's sentence becomes the final's last line.
void applyLanguage(const LanguageSet& set, Content& content, std::vector<std::string>& textDataMain,
                   std::vector<std::string>& textDataFinal);
// The same for the set named by languageSetFor; English leaves every text as it is.
void applyLanguage(std::string_view setCode, Content& content, std::vector<std::string>& textDataMain,
                   std::vector<std::string>& textDataFinal);

}  // namespace vg

// game/misc/word_lists.h: the long lists behind the player's name and the poem: the English word list
// (`misc.wordList_en`), the two gender lists (`misc.genderNameList`) and the English name table, read from
// the plain-text files that tools/make_word_lists.py writes into the resources' misc/ folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/misc/name_lists.h"

namespace vg {

// Entry n holds the words (or names) of exactly n characters; entry 0 stays empty.
using ByLength = std::vector<std::vector<std::string>>;

struct GenderNameLists {
    std::vector<std::string> femaleNameList, maleNameList;  // lower case, the most common first
};

namespace word_lists {
inline constexpr const char* wordListFile = "misc/word_list_en.txt";
inline constexpr const char* femaleNamesFile = "misc/female_names.txt";
inline constexpr const char* maleNamesFile = "misc/male_names.txt";
inline constexpr const char* nameListEnFile = "misc/name_list_en.txt";
}  // namespace word_lists

// `wordListByLetters`: line n of the file holds the n-letter words, most frequent first. A missing file gives
// only the empty entry 0.
ByLength loadWordListEn(const std::filesystem::path& resources);
GenderNameLists loadGenderNameLists(const std::filesystem::path& resources);
// `nameListEN`: one row a line, its written forms separated by spaces.
NameTable loadNameListEn(const std::filesystem::path& resources);

}  // namespace vg

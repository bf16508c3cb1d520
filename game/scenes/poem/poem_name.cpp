// game/scenes/poem/poem_name.cpp: guessing the player's name from the device's name.
#include "game/scenes/poem/poem_name.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/text/utf8.h"

namespace vg::scenes::poem_data {

namespace {

namespace utf8 = engine::utf8;

// In this order, so that "ä" is spelt "ae" before anything could take its accent away.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> folding{{
    {"ç", "c"},  {"ć", "c"}, {"č", "c"}, {"é", "e"}, {"è", "e"}, {"ê", "e"},  {"ë", "e"},  {"ė", "e"},
    {"ä", "ae"}, {"à", "a"}, {"á", "a"}, {"â", "a"}, {"å", "a"}, {"æ", "ae"}, {"ã", "a"},  {"ā", "a"},
    {"ï", "i"},  {"î", "i"}, {"í", "i"}, {"ì", "i"}, {"ī", "i"}, {"ÿ", "ij"}, {"ö", "oe"}, {"ô", "o"},
    {"ò", "o"},  {"ó", "o"}, {"ø", "o"}, {"ō", "o"}, {"õ", "o"}, {"œ", "oe"}, {"û", "u"},  {"ü", "ue"},
    {"ù", "u"},  {"ú", "u"}, {"ū", "u"}, {"ñ", "n"}, {"ń", "n"}, {"ß", "ss"}, {"ś", "s"},  {"š", "s"},
}};

// Case-sensitive, tried in order; the first one found decides.
constexpr std::array<std::string_view, 8> separators{" von ", " de ", " van ", " 由 ",
                                                     " af ",  " di ", " av ",  " por "};
// The five apostrophes a device name may carry, each read as "§".
constexpr std::array<std::string_view, 5> apostrophes{"\u2019", "\u2018", "\u00b4", "`", "'"};
// The forms with the mark must come before the bare ones, because "s iphone" also sits inside "§s
// iphone". For "Anna's iPhone" the bare form would be found one place later and leave the
// apostrophe on the name.
constexpr std::array<std::string_view, 9> possessives{
    "§s iphone", "§s ipad", "§s ipod", "§ iphone", "§ ipad", "§ ipod", "s iphone", "s ipad", "s ipod"};
// It is also the highest letter count that guessPlayerName gives a slot to.
constexpr long long longestName = 100;  // characters of the device name a separator's name may run to

// Compares the name as given, so the caller lower-cases it first. The place in each list serves as
// a rank: the name goes to the gender where it stands earlier, and a name in neither list stays
// undecided.
std::optional<bool> isMale(const std::string& name, const GenderNameLists& lists) {
    const auto position = [&](const std::vector<std::string>& list) {
        const auto at = std::find(list.begin(), list.end(), name);
        return at == list.end() ? std::optional<std::ptrdiff_t>{} : at - list.begin();
    };
    const auto female = position(lists.femaleNameList), male = position(lists.maleNameList);
    // With "kim" at female place 12 and male place 3, 12 >= 3 makes it male; equal places count as
    // male too.
    if (female && male) return *female >= *male;
    if (female || male) return male.has_value();
    return std::nullopt;
}

}  // namespace

// Lower-casing comes first because the table holds only small letters. The result can be longer
// than the text ("Jürgen" becomes "juergen"), so positions in it must not be used on the original.
std::string foldName(std::string_view text) {
    std::string folded = utf8::lowerOnePerChar(text);
    for (const auto& [from, to] : folding) folded = utf8::replaceAll(folded, from, to);
    return folded;
}

std::string nameFromDeviceName(std::string_view deviceName) {
    std::string name;
    for (std::string_view separator : separators) {
        if (const auto at = utf8::find(deviceName, separator)) {
            // Positions count characters from 1. In "iPhone von Anna" the separator is found at 7
            // and is 5 long, so the name starts at 12.
            const long long from = static_cast<long long>(*at + utf8::length(separator));
            // A name that would start beyond the limit stays empty, and the search still ends with
            // this separator.
            if (from <= longestName) name = utf8::sub(deviceName, from, longestName);
            break;
        }
    }
    // Lower-cased one for one, so a position in the copy is the same position in the device name.
    std::string copy = utf8::lowerOnePerChar(deviceName);
    // One character replaces one character, which keeps the positions in the copy valid for the
    // device name.
    for (std::string_view mark : apostrophes) copy = utf8::replaceAll(copy, mark, "§");
    for (std::string_view possessive : possessives) {
        // The cut is taken from deviceName, not from the copy, so the name keeps its capitals:
        // "Anna's iPhone" matches at 5 and yields characters 1 to 4.
        if (const auto at = utf8::find(copy, possessive)) return utf8::sub(deviceName, 1, *at - 1LL);
    }
    return name;
}

// The code is compared whole, so anything but exactly these three values gets the English table
// that was passed in.
NameTable activeNameTable(std::string_view systemLanguage, NameTable english) {
    if (systemLanguage == "de") return nameListDE();
    if (systemLanguage == "fr") return nameListFR();
    if (systemLanguage == "es") return nameListES();
    return english;
}

PlayerName guessPlayerName(std::string_view deviceName, const NameTable& activeTable,
                           const GenderNameLists& genderLists) {
    PlayerName guess;
    guess.userName = nameFromDeviceName(deviceName);
    guess.userNameClean = foldName(guess.userName);
    // The extra slot lets the letter count be the index directly; slot 0 stays empty.
    guess.nameListByLetters.assign(longestName + 1, {});
    for (const auto& row : activeTable) {
        for (const std::string& form : row) {
            std::string folded = foldName(form);
            const std::size_t n = utf8::length(folded);
            // The match must be tested before the push below moves the folded form away. Once a
            // spoken form is set, later matches are passed over, so the earlier row wins; any form
            // in a row can match, but its first form is the one spoken.
            if (!guess.userName.empty() && guess.userNameSoundsLike.empty() && folded == guess.userNameClean)
                guess.userNameSoundsLike = utf8::lowerOnePerChar(row.front());
            // The count is taken after folding, so "Jürgen" goes under 7 letters, not 6.
            if (n >= 1 && n <= longestName) guess.nameListByLetters[n].push_back(std::move(folded));
        }
    }
    // The gender lists are searched with the accents still in place, unlike the name table above.
    guess.userNameIsMale = isMale(utf8::lowerOnePerChar(guess.userName), genderLists);
    return guess;
}

PlayerName loadPlayerName(const std::filesystem::path& resources, std::string_view deviceName,
                          std::string_view systemLanguage) {
    // The English table is loaded for every language, as it is the fallback argument.
    PlayerName guess = guessPlayerName(deviceName, activeNameTable(systemLanguage, loadNameListEn(resources)),
                                       loadGenderNameLists(resources));
    guess.wordListByLetters = loadWordListEn(resources);
    return guess;
}

}  // namespace vg::scenes::poem_data

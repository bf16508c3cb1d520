// game/scenes/poem/poem_name.h: the name step of the poem's data module: the player's first name cut out of
// the device's name, its plain-letter form, the narrator's spoken form and a guess at the gender.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/main/shell/shared_state.h"
#include "game/misc/word_lists.h"

namespace vg::scenes::poem_data {

// Lower case, one code point for one, then the accented letters of European first names spelt plainly
// ("ü" -> "ue", "ß" -> "ss"); anything else passes through.
std::string foldName(std::string_view text);

// The first name a device name holds: the words after " von ", " de "... or, winning over those, what
// stands before a possessive "'s iPhone"; "" when there is neither.
std::string nameFromDeviceName(std::string_view deviceName);

// The table of the language: German, French, Spanish, else English.
NameTable activeNameTable(std::string_view systemLanguage, NameTable english);

// Every field of PlayerName but the word list.
PlayerName guessPlayerName(std::string_view deviceName, const NameTable& activeTable,
                           const GenderNameLists& genderLists);

// The whole load-time step: reads the lists from the resources, guesses and adds the word list.
PlayerName loadPlayerName(const std::filesystem::path& resources, std::string_view deviceName,
                          std::string_view systemLanguage);

}  // namespace vg::scenes::poem_data

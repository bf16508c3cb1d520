// game/misc/name_lists.h: the German, French and Spanish first-name tables of the player-name guess.
#pragma once

#include <string>
#include <vector>

namespace vg {

// Each row holds the written forms of one first name; the first is the canonical form, whose lower-case form
// names the narrator's recording of that name. A written form may stand in more than one row.
using NameTable = std::vector<std::vector<std::string>>;

NameTable nameListDE();
NameTable nameListFR();
NameTable nameListES();

}  // namespace vg

// game/misc/language_sets/en.h: the English poem lines and ending sentences, the text every translated set
// renders; the content module's English tables take them from here.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vg::language_sets::english {

std::vector<std::string> textDataMain();
std::vector<std::string> textDataFinal();
// All 19 endings; English keeps a sentence of its own for "main".
std::map<std::string, std::vector<std::string>> endTextData();

}  // namespace vg::language_sets::english

// game/misc/language_sets/language_sets.h: the translated texts, one function per language, each built only
// when a game runs in that language.
#pragma once

#include "game/misc/language_set.h"

namespace vg::language_sets {

LanguageSet german();
LanguageSet french();
LanguageSet spanish();
LanguageSet traditionalChinese();
LanguageSet simplifiedChinese();
LanguageSet japanese();
LanguageSet korean();
LanguageSet russian();
LanguageSet portuguese();
LanguageSet italian();
LanguageSet dutch();
LanguageSet norwegian();
LanguageSet swedish();
LanguageSet turkish();
LanguageSet vietnamese();

}  // namespace vg::language_sets

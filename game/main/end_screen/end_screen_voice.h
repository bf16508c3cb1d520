// game/main/end_screen/end_screen_voice.h: which recording the narrator speaks an ending's sentence from.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vg {

// "audio/texts/<speaker>/e<stem><n><ext>"; the first variant has no number.
std::string narratorFile(std::string_view speaker, std::string_view stem, int variant, std::string_view ext);

// How many variants of a line lie on disk: 1, then one more for each numbered file up to the first missing
// one, at most ten.
int narratorVariants(std::string_view speaker, std::string_view stem, std::string_view ext,
                     const std::function<bool(const std::string&)>& exists);

// The player's name, as the narrator recorded it.
std::string spokenNameFile(std::string_view speaker, std::string_view soundsLike, std::string_view ext);

}  // namespace vg

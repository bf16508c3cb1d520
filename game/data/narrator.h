// game/data/narrator.h: the narrator voice chosen from the language, the narrator setting and the player's
// guessed gender, and the poem ending's sentence with the player's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vg::data {

std::string chooseSpeakerType(std::string_view systemLanguage, bool useOriginalVoice,
                              std::optional<bool> userNameIsMale);

// The poem ending's lines when the player's name is known (a guessed gender or a spoken form), else nothing.
std::optional<std::vector<std::string>> poemNameSentence(std::string_view userName,
                                                         std::optional<bool> userNameIsMale,
                                                         std::string_view userNameSoundsLike,
                                                         const std::vector<std::string>& poemNameEnd);

// Each character followed by an EN SPACE, the last one too, so the headline reads as spaced capitals.
std::string spacedStartText(std::string_view text);

}  // namespace vg::data

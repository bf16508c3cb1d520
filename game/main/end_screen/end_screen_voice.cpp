// game/main/end_screen/end_screen_voice.cpp: the narrator's recordings of the ending sentences.
#include "game/main/end_screen/end_screen_voice.h"

#include "game/main/end_screen/end_screen_data.h"

namespace vg {

namespace esd = end_screen_data;

// Speaker "a", stem "poem" and extension ".m4a" give "audio/texts/a/epoem.m4a"; variant 3 gives
// "epoem3.m4a".
std::string narratorFile(std::string_view speaker, std::string_view stem, int variant, std::string_view ext) {
    std::string file = std::string(esd::narratorFolder) + std::string(speaker) + "/e" + std::string(stem);
    if (variant > 1) file += std::to_string(variant);
    return file + std::string(ext);
}

// Counts upwards until the first gap: with files 2, 3 and 5 present the result is 3.
int narratorVariants(std::string_view speaker, std::string_view stem, std::string_view ext,
                     const std::function<bool(const std::string&)>& exists) {
    // Variant 1 is assumed without a check, so the caller's random draw from 1 has a valid range.
    int count = 1;
    while (count < esd::maxVariants && exists(narratorFile(speaker, stem, count + 1, ext))) ++count;
    return count;
}

// The dash, where sentences have an "e", keeps names and endings apart in the same folder.
std::string spokenNameFile(std::string_view speaker, std::string_view soundsLike, std::string_view ext) {
    return std::string(esd::narratorFolder) + std::string(speaker) + "/-" + std::string(soundsLike) +
           std::string(ext);
}

}  // namespace vg

// game/data/narrator.cpp: the narrator choice and the spaced START text.
#include "game/data/narrator.h"

#include "engine/text/utf8.h"

namespace vg::data {

// Picks the narrator's voice and builds two texts, the poem ending's sentence and the spaced
// headline. An unknown gender counts as not male, and languages without a voice of their own fall
// back to English: "it" gives "en_girl". With useOriginalVoice set, even "de" and "fr" get an
// English voice.
std::string chooseSpeakerType(std::string_view language, bool useOriginalVoice, std::optional<bool> isMale) {
    const bool male = isMale.value_or(false);
    const bool ownVoice = !useOriginalVoice;
    std::string voice;
    if (language == "de" && ownVoice) {
        voice = male ? "de_boy" : "de_girl";
    } else {
        voice = male ? "en_boy" : "en_girl";
    }
    if (ownVoice) {
        if (language == "fr") voice = "fr_girl";
        if (language == "es") voice = "es_boy";
        if (language == "ja") voice = "ja_girl";
        if (language == "zh" || language == "zh-hant" || language == "zh-hans") voice = "zh_girl";
    }
    return voice;
}

std::optional<std::vector<std::string>> poemNameSentence(std::string_view userName,
                                                         std::optional<bool> userNameIsMale,
                                                         std::string_view userNameSoundsLike,
                                                         const std::vector<std::string>& poemNameEnd) {
    if (!userNameIsMale && userNameSoundsLike.empty()) return std::nullopt;
    std::vector<std::string> lines = poemNameEnd;
    // front() needs a line to exist; with an empty list the name becomes the only line.
    if (lines.empty()) lines.emplace_back();
    lines.front().insert(0, userName);
    return lines;
}

std::string spacedStartText(std::string_view text) {
    std::string out;
    // Splits by character, not byte, so a multi-byte letter stays whole.
    for (const std::string& c : engine::utf8::chars(text)) out += c + "\u2002";
    return out;
}

}  // namespace vg::data

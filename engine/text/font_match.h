// engine/text/font_match.h: fontconfig answers: which installed file a font name means, and which font has
// a glyph the chosen one lacks.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct _FcConfig;
struct _FcFontSet;

namespace engine {

struct FontFile {
    std::string path;
    int index = 0;  // the face within a collection (.ttc)
    auto operator<=>(const FontFile&) const = default;
};

class FontMatcher {
public:
    FontMatcher();
    ~FontMatcher();
    FontMatcher(const FontMatcher&) = delete;
    FontMatcher& operator=(const FontMatcher&) = delete;

    // An installed file's name without its extension ("Vollkorn-SemiBold", "Courier Prime Bold"; spaces,
    // dashes and case do not matter), a PostScript name ("Roboto-Medium"), or a fontconfig pattern
    // ("Vollkorn:semibold", "DejaVu Serif"). An unknown family gives the system's default font; empty only
    // when there are no fonts at all.
    std::optional<FontFile> match(const std::string& name);
    // The first font in the system's order of preference that has a glyph for c.
    std::optional<FontFile> covering(char32_t c);

private:
    std::optional<FontFile> byFileName(const std::string& name);
    std::optional<FontFile> byPostscriptName(const std::string& name) const;
    _FcConfig* config_;
    std::vector<std::pair<std::string, FontFile>> files_;  // every installed face by its squeezed file stem
    _FcFontSet* preferred_ = nullptr;                      // every font, sorted once for fallback look-ups
    std::unordered_map<char32_t, std::optional<FontFile>> covering_;
};

}  // namespace engine

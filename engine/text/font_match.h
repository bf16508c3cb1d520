// engine/text/font_match.h: fontconfig answers: which installed file a font name means, and which font has
// a glyph the chosen one lacks.
#pragma once

#include <compare>
#include <future>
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
    // Every installed face by its squeezed file stem.
    using FileTable = std::vector<std::pair<std::string, FontFile>>;
    struct Installed {
        _FcConfig* config = nullptr;
        FileTable files;
    };
    static Installed readInstalled();
    // Reading the configuration and listing the installed fonts takes milliseconds: it runs beside the rest
    // of a start-up, and the first question waits for it.
    void ready();
    std::optional<FontFile> byFileName(const std::string& name) const;
    std::optional<FontFile> byPostscriptName(const std::string& name) const;
    std::future<Installed> installed_;
    _FcConfig* config_ = nullptr;
    FileTable files_;
    _FcFontSet* preferred_ = nullptr;  // every font, sorted once for fallback look-ups
    std::unordered_map<char32_t, std::optional<FontFile>> covering_;
};

}  // namespace engine

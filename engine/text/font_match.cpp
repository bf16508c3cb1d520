// engine/text/font_match.cpp: the fontconfig queries, each pattern freed where it was made.
#include "engine/text/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "engine/app/log.h"

namespace engine {

namespace {

// Answers font questions from a fontconfig configuration that a background task loads once. The
// constructor starts the task, and ready moves its result into the members, so it must run before
// config_ or files_ is read. match tries the sorted table of file names, then PostScript names,
// then fontconfig's own matching. covering walks a preference list, built on first need, and
// remembers its answer for each character.
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

const FcChar8* bytes(const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
}

// Copies the value, because fontconfig's pointer belongs to the pattern and dies with it. A
// missing value gives an empty string, which hasFamily takes as the end of the family list.
std::string text(const FcPattern* p, const char* object, int n = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, n, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

// Names compared the way people write them: "Courier Prime", "CourierPrime" and "courier-prime" agree.
std::string squeezed(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // In the default C locale, bytes outside ASCII are dropped, so accented letters do not
        // take part in comparisons.
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::optional<FontFile> fileOf(const FcPattern* font) {
    std::string path = text(font, FC_FILE);
    if (path.empty()) return std::nullopt;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return FontFile{std::move(path), index};
}

// Both substitutions must come before FcFontMatch, and they change the caller's pattern in place.
// The returned pattern is a new one that the caller owns.
Pattern bestMatch(FcConfig* config, FcPattern* wanted) {
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(config, wanted, &result));
}

bool hasFamily(const FcPattern* font, const std::string& family) {
    for (int n = 0;; ++n) {
        const std::string f = text(font, FC_FAMILY, n);
        if (f.empty()) return false;
        if (squeezed(f) == squeezed(family)) return true;
    }
}

}  // namespace

// Static because it runs on another thread: it touches no member and hands everything back by
// value. With no configuration, the null pointer makes match answer with nothing.
FontMatcher::Installed FontMatcher::readInstalled() {
    Installed installed;
    installed.config = FcInitLoadConfigAndFonts();
    if (!installed.config) return installed;
    // An empty pattern sets no conditions, so the list holds every installed font.
    Pattern all(FcPatternCreate());
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* list = FcFontList(installed.config, all.get(), objects);
    FcObjectSetDestroy(objects);
    for (int i = 0; list && i < list->nfont; ++i) {
        if (auto file = fileOf(list->fonts[i]))
            installed.files.emplace_back(squeezed(std::filesystem::path(file->path).stem().string()), *file);
    }
    if (list) FcFontSetDestroy(list);
    // Sorted, so that one stem in two folders always gives the same file.
    std::sort(installed.files.begin(), installed.files.end());
    return installed;
}

FontMatcher::FontMatcher() : installed_(std::async(std::launch::async, readInstalled)) {}

void FontMatcher::ready() {
    // Taking the result makes the future invalid, so later calls return here at once.
    if (!installed_.valid()) return;
    Installed installed = installed_.get();
    config_ = installed.config;
    files_ = std::move(installed.files);
}

FontMatcher::~FontMatcher() {
    // Collects the result even if nothing was ever asked, as the configuration would otherwise
    // never be freed.
    ready();
    if (preferred_) FcFontSetDestroy(preferred_);
    if (config_) FcConfigDestroy(config_);
}

std::optional<FontFile> FontMatcher::byPostscriptName(const std::string& name) const {
    Pattern wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_POSTSCRIPT_NAME, bytes(name));
    const Pattern found = bestMatch(config_, wanted.get());
    if (!found) return std::nullopt;
    // Fontconfig always answers with something; only a name that shares its beginning is this font.
    const std::string got = squeezed(text(found.get(), FC_POSTSCRIPT_NAME));
    const std::string asked = squeezed(name);
    // An answer of "Roboto" is accepted for "Roboto-Medium", one of "DejaVuSans" is not. An empty
    // answer needs its own test, since every string starts with an empty one.
    if (got.empty() || !(asked.starts_with(got) || got.starts_with(asked))) return std::nullopt;
    return fileOf(found.get());
}

std::optional<FontFile> FontMatcher::byFileName(const std::string& name) const {
    const std::string wanted = squeezed(name);
    // Relies on the sort in readInstalled. Among equal stems it lands on the lowest path, then the
    // lowest face index.
    const auto found =
        std::lower_bound(files_.begin(), files_.end(), wanted,
                         [](const auto& entry, const std::string& key) { return entry.first < key; });
    if (found == files_.end() || found->first != wanted) return std::nullopt;
    return found->second;
}

std::optional<FontFile> FontMatcher::match(const std::string& name) {
    ready();
    if (!config_) return std::nullopt;
    // A colon or equals sign marks a fontconfig pattern, which cannot be a file or PostScript name
    // here.
    if (name.find_first_of(":=") == std::string::npos && !name.empty()) {
        if (auto file = byFileName(name)) return file;
        if (name.find('-') != std::string::npos && name.find(' ') == std::string::npos) {
            if (auto file = byPostscriptName(name)) return file;
        }
    }
    Pattern wanted(FcNameParse(bytes(name)));
    if (!wanted) wanted.reset(FcPatternCreate());
    // Read before bestMatch, whose substitutions add further families to the pattern.
    const std::string family = text(wanted.get(), FC_FAMILY);
    const Pattern found = bestMatch(config_, wanted.get());
    if (!found) return std::nullopt;
    if (!family.empty() && !hasFamily(found.get(), family)) {
        logError("fonts", "\"" + name + "\" is not installed; using " + text(found.get(), FC_FAMILY));
    }
    return fileOf(found.get());
}

std::optional<FontFile> FontMatcher::covering(char32_t c) {
    // Failures are remembered too, so a character that no font has is searched for only once.
    if (const auto known = covering_.find(c); known != covering_.end()) return known->second;
    ready();
    if (!preferred_ && config_) {
        Pattern any(FcPatternCreate());
        FcConfigSubstitute(config_, any.get(), FcMatchPattern);
        FcDefaultSubstitute(any.get());
        FcResult result = FcResultNoMatch;
        // FcFalse keeps the whole list, rather than dropping fonts that add no new characters.
        preferred_ = FcFontSort(config_, any.get(), FcFalse, nullptr, &result);
    }
    std::optional<FontFile> file;
    for (int i = 0; preferred_ && i < preferred_->nfont && !file; ++i) {
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(preferred_->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, c)) {
            file = fileOf(preferred_->fonts[i]);
        }
    }
    covering_.emplace(c, file);
    return file;
}

}  // namespace engine

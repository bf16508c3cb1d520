// engine/text/fonts.h: named fonts found through fontconfig, measured and rasterised with SDL_ttf.
#pragma once

#include <memory>
#include <string>

#include "engine/display/node.h"
#include "engine/io/paths.h"

namespace engine {

class FontLibrary {
public:
    explicit FontLibrary(Paths paths);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Maps a font name the game uses to a fontconfig pattern ("Vollkorn:semibold"), a PostScript name
    // ("Roboto-Medium") or a font file (absolute, or under the resources).
    void alias(const std::string& name, const std::string& patternOrFile);
    // The file a name resolves to: its alias first; then a file of that name (absolute or under the
    // resources); then an installed file of that name or, for a font file, stem (spaces, dashes and case
    // aside: "misc/font/CourierPrime-Bold.ttf" finds "Courier Prime Bold.otf"); then a PostScript name;
    // then fontconfig, whose default family stands in for a font that is not installed (logged once).
    // Empty only when the system has no fonts.
    std::string resolve(const std::string& name) const;

    // Size in content units of the text laid out at `size` (the em size), wrapped at wrapWidth when it is
    // above 0, in which case the width is wrapWidth. Independent of any screen's pixel density.
    Point measure(const std::string& text, const std::string& font, double size, double wrapWidth);
    // White glyphs on transparent, straight alpha (rgb 255, alpha the coverage), `pixelScale` pixels per
    // content unit: the picture is measure() x pixelScale rounded up (at least 1 x 1), each line aligned
    // within its width. Glyphs the font lacks come from a fallback font that has them.
    Picture rasterize(const std::string& text, const std::string& font, double size, double wrapWidth,
                      TextAlign align, double pixelScale);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

// engine/text/fonts.h: named fonts found through fontconfig, measured and rasterised with SDL_ttf.
#pragma once

#include <map>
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

    // Maps a font name the game uses to a fontconfig pattern ("Vollkorn:semibold") or a font file.
    void alias(const std::string& name, const std::string& patternOrFile);
    // The file a name resolves to (aliases first, then fontconfig; a fallback family covers missing ones).
    std::string resolve(const std::string& name) const;

    // Size in content units of the text laid out at `size`, wrapped at wrapWidth when it is above 0.
    Point measure(const std::string& text, const std::string& font, double size, double wrapWidth);
    // White glyphs on transparent, `pixelScale` pixels per content unit, aligned within the wrap width.
    Picture rasterize(const std::string& text, const std::string& font, double size, double wrapWidth,
                      TextAlign align, double pixelScale);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

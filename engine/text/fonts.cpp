// engine/text/fonts.cpp: the font library: names to files, and text laid out once at a reference scale so
// its measure is the same on every screen, then drawn at the screen's.
#include "engine/text/fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "engine/io/files.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_raster.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Turns font names into files, and text into a size or a picture. fileFor resolves a name and
// caches the answer, and layout sets the text at this fixed scale. measure converts that layout
// back to content units, while rasterize scales the same layout to the screen, so lines break
// alike at every pixel density.
constexpr double kMeasureScale = 4;  // pixels per content unit when measuring
constexpr int kMaxFontPixels = 4096;
constexpr int kMaxPictureSide = 4096;  // a picture of 64 MB at most

int fontPixels(double size, double scale) {
    return static_cast<int>(std::clamp(std::lround(size * scale), 1L, static_cast<long>(kMaxFontPixels)));
}

// The small allowance absorbs rounding error: 10.0000001 gives 10 pixels, not 11.
int pictureSide(double units) {
    return static_cast<int>(std::clamp(std::ceil(units - 1e-6), 1.0, static_cast<double>(kMaxPictureSide)));
}

// Also turns away NaN and infinity, and keeps layout from dividing by zero.
bool usable(double size) {
    return std::isfinite(size) && size > 0;
}

bool isFontFile(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

}  // namespace

struct FontLibrary::Impl {
    Paths paths;
    FontMatcher matcher;
    FaceCache faces;
    std::map<std::string, std::string> aliases;
    // Keyed by the name asked for, before its alias, with failures kept as well.
    std::map<std::string, std::optional<FontFile>> resolved;

    std::optional<FontFile> fileFor(const std::string& name) {
        if (const auto known = resolved.find(name); known != resolved.end()) return known->second;
        const auto alias = aliases.find(name);
        // Aliases are followed one step only: a target that is itself an alias is taken literally.
        const std::string& target = alias == aliases.end() ? name : alias->second;
        std::optional<FontFile> file;
        const fs::path path(target);
        if (!target.empty() && path.is_absolute() && fileExists(path)) {
            file = FontFile{path.string()};
        } else if (!target.empty() && fileExists(paths.resources / path)) {
            file = FontFile{(paths.resources / path).string()};
        } else {
            // Only a font extension is cut off, so a name such as "Font 1.5" reaches the matcher
            // whole.
            file = matcher.match(isFontFile(path) ? path.stem().string() : target);
        }
        resolved.emplace(name, file);
        return file;
    }

    // Laid out at the reference scale; a file that will not open as a font gives way to the default one.
    std::optional<TextLayout> layout(const std::string& text, const std::string& font, double size,
                                     double wrap) {
        const int pixels = fontPixels(size, kMeasureScale);
        // Uses the rounded font size, not the nominal scale: size 12.3 becomes 49 pixels, so a
        // wrap of 100 units is 398.4 pixels, not 400.
        const double wrapPixels = wrap > 0 ? wrap * pixels / size : 0;
        // The empty name skips the file checks in fileFor and, unless aliased, gets fontconfig's
        // default font.
        for (const std::string& name : {font, std::string()}) {
            if (const auto file = fileFor(name)) {
                TextLayout laid = layoutText(text, *file, pixels, wrapPixels, faces, matcher);
                if (!laid.lines.empty()) return laid;
            }
        }
        return std::nullopt;
    }
};

FontLibrary::FontLibrary(Paths paths) : impl_(new Impl{std::move(paths), {}, {}, {}, {}}) {}

FontLibrary::~FontLibrary() = default;

void FontLibrary::alias(const std::string& name, const std::string& patternOrFile) {
    impl_->aliases[name] = patternOrFile;
    // Any cached answer may rest on the old alias, so all are dropped.
    impl_->resolved.clear();
}

std::string FontLibrary::resolve(const std::string& name) const {
    const auto file = impl_->fileFor(name);
    return file ? file->path : std::string();
}

Point FontLibrary::measure(const std::string& text, const std::string& font, double size, double wrapWidth) {
    const double width = wrapWidth > 0 ? wrapWidth : 0;
    if (!usable(size)) return {width, 0};
    const auto laid = impl_->layout(text, font, size, wrapWidth);
    if (!laid) return {width, 0};
    // Divides by the layout's own pixel size, which undoes the rounding and the upper limit in
    // fontPixels.
    const double unit = size / laid->pixels;
    return {wrapWidth > 0 ? wrapWidth : laid->width * unit, laid->height * unit};
}

Picture FontLibrary::rasterize(const std::string& text, const std::string& font, double size,
                               double wrapWidth, TextAlign align, double pixelScale) {
    const auto laid =
        usable(size) && usable(pixelScale) ? impl_->layout(text, font, size, wrapWidth) : std::nullopt;
    // An unusable size or scale, or text with no font to set it, still yields a 1 x 1 picture.
    if (!laid) return drawText(TextLayout{}, 1, 1, 1, 1, align, impl_->faces);
    const double unit = size / laid->pixels;
    const double width = wrapWidth > 0 ? wrapWidth : laid->width * unit;
    // Glyphs are opened at the screen's size while positions are scaled from the layout. At size
    // 12 and pixelScale 2, a layout made at 48 pixels is drawn with a 24 pixel font and positions
    // halved; a width of 101 becomes 50.5, so the picture is 51 wide.
    return drawText(*laid, fontPixels(size, pixelScale), unit * pixelScale, pictureSide(width * pixelScale),
                    pictureSide(laid->height * unit * pixelScale), align, impl_->faces);
}

}  // namespace engine

// Placeholder font measuring until the real font library lands.
#include "engine/text/fonts.h"

namespace engine {

// Four bytes per pixel, all zero, so the picture starts out fully transparent. The cast makes the
// product a size_t before the multiplications.
static Picture blank(int w, int h) {
    auto p = std::make_shared<PictureData>();
    p->width = w;
    p->height = h;
    p->pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    return p;
}

struct FontLibrary::Impl {};
FontLibrary::FontLibrary(Paths) : impl_(new Impl) {}
FontLibrary::~FontLibrary() = default;
void FontLibrary::alias(const std::string&, const std::string&) {}
std::string FontLibrary::resolve(const std::string& name) const {
    return name;
}
// An estimate from bytes, not glyphs: 10 bytes at size 20 give 110 by 24, and a newline adds no
// height.
Point FontLibrary::measure(const std::string& text, const std::string&, double size, double) {
    return {text.size() * size * 0.55, size * 1.2};
}
Picture FontLibrary::rasterize(const std::string&, const std::string&, double, double, TextAlign, double) {
    return blank(1, 1);
}

}  // namespace engine

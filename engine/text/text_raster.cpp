// engine/text/text_raster.cpp: each run rendered by SDL_ttf and laid over the picture's alpha.
#include "engine/text/text_raster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The colour is white even where alpha is 0, so lay needs to write alpha alone and soft glyph
// edges do not blend towards black.
Picture blank(int width, int height) {
    auto p = std::make_shared<PictureData>();
    p->width = width;
    p->height = height;
    p->pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 3; i < p->pixels.size(); i += 4) p->pixels[i] = 0;
    return p;
}

// Coverage laid "over" what is there, so glyphs of neighbouring runs that touch do not cut into each other.
void lay(PictureData& into, const SDL_Surface& run, int x, int y) {
    const auto* rows = static_cast<const std::uint8_t*>(run.pixels);
    // Starting at -y or -x when these are negative skips the part of the run that lies outside the
    // picture; the other bounds cut it at the bottom and right. Source rows are pitch bytes apart,
    // which may be more than the width needs.
    for (int sy = std::max(0, -y); sy < run.h && y + sy < into.height; ++sy) {
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(sy) * run.pitch);
        std::uint8_t* dst = into.pixels.data() + (static_cast<std::size_t>(y + sy) * into.width) * 4;
        for (int sx = std::max(0, -x); sx < run.w && x + sx < into.width; ++sx) {
            const unsigned a = src[sx] >> 24;
            std::uint8_t& d = dst[static_cast<std::size_t>(x + sx) * 4 + 3];
            // Two half-covered pixels add up without overflowing: 128 over 128 gives 128 + 128 *
            // 127 / 255 = 191.
            d = static_cast<std::uint8_t>(a + d * (255 - a) / 255);
        }
    }
}

}  // namespace

// Widths are measured again at this size because hinted glyphs do not grow in exact proportion.
// The vertical positions do come from the layout, multiplied by scale.
Picture drawText(const TextLayout& layout, int pixels, double scale, int width, int height, TextAlign align,
                 FaceCache& faces) {
    Picture picture = blank(width, height);
    std::vector<Face> open;
    // Kept in the order of layout.fonts, so that a run's font index works here too. A face that
    // fails to open leaves a null entry, which measures as 0 and is skipped when drawing.
    for (const FontFile& f : layout.fonts) open.push_back(faces.get(f, pixels));
    const SDL_Color white{255, 255, 255, 255};
    double top = 0;
    for (const TextLine& line : layout.lines) {
        int lineWidth = 0;
        for (const TextRun& r : line.runs) {
            lineWidth += advance(open[r.font], std::string_view(layout.text).substr(r.begin, r.end - r.begin),
                                 r.script);
        }
        int x = 0;
        if (align == TextAlign::Center) x = (width - lineWidth) / 2;
        if (align == TextAlign::Right) x = width - lineWidth;
        // A line wider than the picture starts at the left edge and loses its end, whatever the
        // alignment.
        x = std::max(x, 0);
        const double baseline = (top + line.ascent) * scale;
        for (const TextRun& r : line.runs) {
            TTF_Font* face = open[r.font].get();
            if (!face) continue;
            const std::string text = layout.text.substr(r.begin, r.end - r.begin);
            useScript(face, r.script);
            SDL_Surface* run = TTF_RenderUTF8_Blended(face, text.c_str(), white);
            if (!run) continue;
            if (SDL_LockSurface(run) == 0) {
                // A rendered run has its baseline one font ascent below its top, so subtracting
                // that ascent puts runs of different fonts on one baseline. With top 30, line
                // ascent 20 and scale 2 the baseline is 100, and a face with ascent 38 starts at
                // row 62.
                lay(*picture, *run, x, static_cast<int>(std::lround(baseline)) - TTF_FontAscent(face));
                SDL_UnlockSurface(run);
            }
            x += run->w;
            SDL_FreeSurface(run);
        }
        top += line.height;
    }
    picture->touch();
    return picture;
}

}  // namespace engine

// engine/text/text_layout.h: text cut into lines and into runs of one font and script, measured in pixels.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_faces.h"

namespace engine {

struct TextRun {
    std::size_t begin, end;  // bytes of TextLayout::text
    std::size_t font;        // index into TextLayout::fonts
    int script;              // ICU script code, for shaping
};

struct TextLine {
    std::size_t begin = 0, end = 0;  // a wrapped line without its trailing spaces
    std::vector<TextRun> runs;
    int width = 0;
    int ascent = 0;  // top of the line to its baseline
    int height = 0;
};

struct TextLayout {
    std::string text;
    std::vector<FontFile> fonts;  // the chosen font first, then the fallbacks some glyphs needed
    std::vector<TextLine> lines;  // empty when not even the chosen font could be opened
    int pixels = 0;               // the size it was laid out at
    int width = 0;                // the widest line
    int height = 0;
};

// Lines break at "\n" and, when wrapWidth is above 0, where a line would grow wider than wrapWidth pixels;
// the spaces that end a wrapped line hang past its edge, so they do not count.
TextLayout layoutText(std::string_view text, const FontFile& font, int pixels, double wrapWidth,
                      FaceCache& faces, FontMatcher& matcher);

// Tells the shaper which script the next text of this face is in.
void useScript(_TTF_Font* face, int script);
// The shaped width of `text` in one face, in pixels.
int advance(const Face& face, std::string_view text, int script);

}  // namespace engine

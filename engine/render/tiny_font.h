// engine/render/tiny_font.h: a 5x7 bitmap font of digits, capitals and a few marks, for placeholder labels.
#pragma once

#include <string_view>

#include "engine/display/paint.h"

namespace engine::tiny_font {

inline constexpr int glyphWidth = 5, glyphHeight = 7, advance = 6, lineHeight = 9;

// Width in pixels of a line of text at `scale` pixels per font dot.
int lineWidth(std::string_view text, int scale);
// Writes one line into the picture, clipped to it; lower case is shown as capitals.
void drawLine(PictureData& picture, std::string_view text, int x, int y, int scale, Color ink);

}  // namespace engine::tiny_font

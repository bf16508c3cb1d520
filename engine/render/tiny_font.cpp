// engine/render/tiny_font.cpp: the placeholder font's glyphs, five bits per row with the left column highest.
#include "engine/render/tiny_font.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace engine::tiny_font {

namespace {

// Draws text straight into a picture's RGBA bytes from a fixed table of glyphs. drawLine goes
// through the text byte by byte, glyphFor finds the glyph, and dot fills one square of scale by
// scale pixels for each set bit. Clipping is done per pixel in dot, so a line may start or end
// outside the picture. lineWidth repeats drawLine's spacing without drawing, so the two must
// change together.
struct Glyph {
    char c;
    std::array<std::uint8_t, glyphHeight> rows;
};

// The '?' entry has to stay: glyphFor falls back on it by calling itself, and without it an
// unlisted character would recurse without end. Letters are listed as capitals only, because the
// look-up raises the case first.
constexpr Glyph glyphs[] = {
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11100, 0b10010, 0b10001, 0b10001, 0b10001, 0b10010, 0b11100}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'_', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b11111}},
    {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
    {'@', {0b01110, 0b10001, 0b10111, 0b10101, 0b10111, 0b10000, 0b01111}},
    {'?', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};

const Glyph& glyphFor(char c) {
    // The inner cast matters: toupper is undefined for negative values, which bytes above 127
    // become where char is signed. Such bytes match no glyph, so a two-byte UTF-8 character shows
    // as two question marks.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : glyphs)
        if (g.c == upper) return g;
    return glyphFor('?');
}

void dot(PictureData& p, int x, int y, int scale, Color ink) {
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
            // Rows are packed with no padding, four bytes to a pixel: in a picture 10 wide, pixel
            // (3, 2) starts at (2 * 10 + 3) * 4 = 92. Widening py first keeps the product out of
            // int range limits.
            std::uint8_t* q = &p.pixels[(static_cast<size_t>(py) * p.width + px) * 4];
            // Channels are expected between 0 and 1 and are cut, not rounded: 0.5 gives 127. The
            // ink replaces the old pixel, alpha included, with no blending.
            q[0] = static_cast<std::uint8_t>(ink.r * 255);
            q[1] = static_cast<std::uint8_t>(ink.g * 255);
            q[2] = static_cast<std::uint8_t>(ink.b * 255);
            q[3] = static_cast<std::uint8_t>(ink.a * 255);
        }
    }
}

}  // namespace

int lineWidth(std::string_view text, int scale) {
    // The last glyph has no gap after it, hence the 1 taken off: "AB" at scale 2 is (2 * 6 - 1) *
    // 2 = 22 pixels. Empty text is handled apart, as the formula would give a negative width.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * advance - 1) * scale;
}

void drawLine(PictureData& picture, std::string_view text, int x, int y, int scale, Color ink) {
    for (char c : text) {
        const Glyph& g = glyphFor(c);
        // Column 0 tests bit 4 and column 4 tests bit 0. Clear bits paint nothing, so the
        // background shows through.
        for (int row = 0; row < glyphHeight; ++row)
            for (int col = 0; col < glyphWidth; ++col)
                if (g.rows[row] & (1 << (glyphWidth - 1 - col)))
                    dot(picture, x + col * scale, y + row * scale, scale, ink);
        x += advance * scale;
    }
}

}  // namespace engine::tiny_font

// engine/render/placeholder.cpp: paper, ink outlines and tiny-font labels for missing pictures.
#include "engine/render/placeholder.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/render/tiny_font.h"

namespace engine {

namespace {

constexpr Color paper{0.94, 0.91, 0.84, 1};
constexpr Color ink{0.22, 0.19, 0.17, 1};
constexpr int largestSide = 1024;

struct Box {
    int x0, y0, x1, y1;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

Picture canvas(int w, int h, double density, const std::string& label, Color fill) {
    auto p = std::make_shared<PictureData>();
    p->width = std::max(1, w);
    p->height = std::max(1, h);
    p->density = density;
    p->label = label;
    p->placeholder = true;
    const std::uint8_t px[4] = {
        static_cast<std::uint8_t>(fill.r * 255), static_cast<std::uint8_t>(fill.g * 255),
        static_cast<std::uint8_t>(fill.b * 255), static_cast<std::uint8_t>(fill.a * 255)};
    p->pixels.resize(static_cast<size_t>(p->width) * p->height * 4);
    for (size_t i = 0; i < p->pixels.size(); i += 4)
        std::copy(px, px + 4, p->pixels.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
}

void fillBox(PictureData& p, Box b, Color c) {
    b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, p.width), std::min(b.y1, p.height)};
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            std::uint8_t* q = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4];
            q[0] = static_cast<std::uint8_t>(c.r * 255);
            q[1] = static_cast<std::uint8_t>(c.g * 255);
            q[2] = static_cast<std::uint8_t>(c.b * 255);
            q[3] = static_cast<std::uint8_t>(c.a * 255);
        }
    }
}

void outline(PictureData& p, Box b, int t) {
    fillBox(p, {b.x0, b.y0, b.x1, b.y0 + t}, ink);
    fillBox(p, {b.x0, b.y1 - t, b.x1, b.y1}, ink);
    fillBox(p, {b.x0, b.y0, b.x0 + t, b.y1}, ink);
    fillBox(p, {b.x1 - t, b.y0, b.x1, b.y1}, ink);
}

// The text centred in the box, as large as fits, broken into lines when even the smallest size is too wide.
void label(PictureData& p, std::string_view text, Box b) {
    if (text.empty() || b.width() < tiny_font::glyphWidth || b.height() < tiny_font::glyphHeight) return;
    const int widthPerChar = tiny_font::advance * static_cast<int>(text.size());
    int scale = std::min(b.width() * 9 / 10 / widthPerChar, b.height() / 2 / tiny_font::lineHeight);
    scale = std::max(scale, 1);
    const size_t perLine = std::max<size_t>(1, static_cast<size_t>(b.width() / (tiny_font::advance * scale)));
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size(); at += perLine) lines.push_back(text.substr(at, perLine));
    const int maxLines = std::max(1, b.height() / (tiny_font::lineHeight * scale));
    if (static_cast<int>(lines.size()) > maxLines) lines.resize(static_cast<size_t>(maxLines));
    const int blockHeight = static_cast<int>(lines.size()) * tiny_font::lineHeight * scale - 2 * scale;
    int y = b.y0 + (b.height() - blockHeight) / 2;
    for (std::string_view line : lines) {
        const int x = b.x0 + (b.width() - tiny_font::lineWidth(line, scale)) / 2;
        tiny_font::drawLine(p, line, x, y, scale, ink);
        y += tiny_font::lineHeight * scale;
    }
}

int pixels(double units, double density) {
    return std::max(1, static_cast<int>(std::lround(units * density)));
}

int strokeFor(int w, int h) {
    return std::max(1, std::min(w, h) / 40);
}

}  // namespace

double placeholderDensity(double w, double h, double screenDensity) {
    const double side = std::max({w, h, 1.0});
    return std::clamp(std::min(screenDensity, 2.0), 0.01, largestSide / side);
}

Picture makePlaceholder(const std::string& text, double w, double h, double density) {
    Picture p = canvas(pixels(w, density), pixels(h, density), density, text, paper);
    const int t = strokeFor(p->width, p->height);
    outline(*p, {0, 0, p->width, p->height}, t);
    label(*p, text, {2 * t, 2 * t, p->width - 2 * t, p->height - 2 * t});
    return p;
}

Picture makeSheetPlaceholder(const std::string& text, const ImageSheet& sheet, double density) {
    Picture p =
        canvas(pixels(sheet.sheetWidth, density), pixels(sheet.sheetHeight, density), density, text, paper);
    const int cols = sheet.frameWidth > 0 ? std::max(1, sheet.sheetWidth / sheet.frameWidth) : 1;
    for (int f = 0; f < sheet.numFrames; ++f) {
        const int col = f % cols, row = f / cols;
        const Box cell{static_cast<int>(std::lround(col * sheet.frameWidth * density)),
                       static_cast<int>(std::lround(row * sheet.frameHeight * density)),
                       static_cast<int>(std::lround((col + 1) * sheet.frameWidth * density)),
                       static_cast<int>(std::lround((row + 1) * sheet.frameHeight * density))};
        if (cell.y0 >= p->height) break;
        const int t = strokeFor(cell.width(), cell.height());
        outline(*p, cell, t);
        const int mid = cell.y0 + cell.height() * 3 / 5;
        label(*p, std::to_string(f + 1), {cell.x0 + 2 * t, cell.y0 + 2 * t, cell.x1 - 2 * t, mid});
        label(*p, text, {cell.x0 + 2 * t, mid, cell.x1 - 2 * t, cell.y1 - 2 * t});
    }
    return p;
}

Picture makeMaskPlaceholder(double size, double density) {
    Picture p = canvas(pixels(size, density), pixels(size, density), density, "mask", {0, 0, 0, 1});
    const double r = p->width * 0.4, c = p->width / 2.0;
    for (int y = 0; y < p->height; ++y) {
        for (int x = 0; x < p->width; ++x) {
            // A soft rim of one pixel keeps the window's edge from stepping.
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            const auto v = static_cast<std::uint8_t>(std::clamp(r - d + 0.5, 0.0, 1.0) * 255);
            std::uint8_t* q = &p->pixels[(static_cast<size_t>(y) * p->width + x) * 4];
            q[0] = q[1] = q[2] = v;
        }
    }
    return p;
}

}  // namespace engine

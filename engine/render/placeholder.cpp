// engine/render/placeholder.cpp: paper, ink outlines and tiny-font labels for missing pictures, flat
// backdrops, lettering sheets written in a font, and sheets told apart by round marks.
#include "engine/render/placeholder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/render/tiny_font.h"

namespace engine {

namespace {

// Short local aliases for the shared placeholder colours; the drawing helpers below read them
// directly, so a change of either reaches the frames, grids and labels alike.
constexpr Color paper = placeholderPaper;
constexpr Color ink = placeholderInk;
// In pixels: placeholderDensity lowers the density until the longer side of a placeholder fits
// this.
constexpr int largestSide = 1024;
// The longer side, in pixels, of a placeholder that is one flat tone.
constexpr double flatSide = 4;
constexpr double faintOverlay = 0.15;         // the alpha of a repeated picture nobody described
constexpr double letterSize = 0.8;            // a letter's em size, in cell heights
constexpr double cornerLabelFraction = 0.02;  // a backdrop label's dot size, in the shorter side's pixels

// Pixel edges with x1 and y1 exclusive, so neighbouring boxes can share an edge without sharing
// pixels. A box may be empty or reach past the canvas; the helpers that write pixels clip it
// first.
struct Box {
    int x0, y0, x1, y1;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// Both sides are at least 1, so pixels is never empty, and it holds exactly width x height x 4
// bytes; the pixel offsets in the helpers below rely on that layout.
Picture canvas(int w, int h, double density, const std::string& label, Color fill) {
    auto p = std::make_shared<PictureData>();
    p->width = std::max(1, w);
    p->height = std::max(1, h);
    p->density = density;
    p->label = label;
    p->placeholder = true;
    // The cast drops the fraction, so a channel of 0.5 becomes 127. Channels are expected within 0
    // to 1, as nothing clamps them here.
    const std::uint8_t px[4] = {
        static_cast<std::uint8_t>(fill.r * 255), static_cast<std::uint8_t>(fill.g * 255),
        static_cast<std::uint8_t>(fill.b * 255), static_cast<std::uint8_t>(fill.a * 255)};
    p->pixels.resize(static_cast<size_t>(p->width) * p->height * 4);
    for (size_t i = 0; i < p->pixels.size(); i += 4)
        std::copy(px, px + 4, p->pixels.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
}

// Overwrites all four channels, alpha included, rather than blending.
void fillBox(PictureData& p, Box b, Color c) {
    // Clipping to the canvas keeps the writes below inside the pixel array. A box that ends up
    // inverted simply runs no loop.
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

// The four strips lie inside the box, so a cell's outline does not spill into its neighbour. They
// overlap at the corners, which is harmless because fillBox overwrites.
void outline(PictureData& p, Box b, int t) {
    fillBox(p, {b.x0, b.y0, b.x1, b.y0 + t}, ink);
    fillBox(p, {b.x0, b.y1 - t, b.x1, b.y1}, ink);
    fillBox(p, {b.x0, b.y0, b.x0 + t, b.y1}, ink);
    fillBox(p, {b.x1 - t, b.y0, b.x1, b.y1}, ink);
}

// The text centred in the box, as large as fits, broken into lines when even the smallest size is too wide.
void label(PictureData& p, std::string_view text, Box b) {
    // Empty text has to leave here, since its width is a divisor below. A box smaller than one
    // glyph stays unlabelled.
    if (text.empty() || b.width() < tiny_font::glyphWidth || b.height() < tiny_font::glyphHeight) return;
    // This is the width of the whole text at scale 1, not of one character.
    const int widthPerChar = tiny_font::advance * static_cast<int>(text.size());
    // The text may take nine tenths of the width and a line half the height. With text 30 pixels
    // wide at scale 1 in a box 100 wide, 100 * 9 / 10 / 30 allows scale 3; a result of 0 is raised
    // to 1 and the text is split instead.
    int scale = std::min(b.width() * 9 / 10 / widthPerChar, b.height() / 2 / tiny_font::lineHeight);
    scale = std::max(scale, 1);
    // At least one character a line, or the loop that cuts the text would never advance. Cuts fall
    // at a character count, not between words.
    const size_t perLine = std::max<size_t>(1, static_cast<size_t>(b.width() / (tiny_font::advance * scale)));
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size(); at += perLine) lines.push_back(text.substr(at, perLine));
    // Lines that do not fit the height are dropped from the end, though one is always kept.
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

// Rounds to the nearest pixel and never gives 0, so a tiny or zero size still yields a canvas.
int pixels(double units, double density) {
    return std::max(1, static_cast<int>(std::lround(units * density)));
}

// A fortieth of the shorter side: 200 x 120 pixels gives 3, and anything under 80 gives 1.
int strokeFor(int w, int h) {
    return std::max(1, std::min(w, h) / 40);
}

// The pixels of a 0-based frame of a sheet read left to right, top to bottom.
Box cellBox(const ImageSheet& sheet, int cols, int f, double density) {
    // `cols` must not be 0; the callers keep it at 1 or more. Each edge is rounded from its own
    // position instead of adding up a rounded width, so cells meet without gaps: frames 33 units
    // wide at density 0.5 have edges at 0, 17, 33 and 50.
    const int col = f % cols, row = f / cols;
    return {static_cast<int>(std::lround(col * sheet.frameWidth * density)),
            static_cast<int>(std::lround(row * sheet.frameHeight * density)),
            static_cast<int>(std::lround((col + 1) * sheet.frameWidth * density)),
            static_cast<int>(std::lround((row + 1) * sheet.frameHeight * density))};
}

// Lays a white-on-transparent picture over the canvas at (x, y), kept inside `clip`.
void blendLetter(PictureData& p, const PictureData& letter, int x, int y, Box clip, Color tone) {
    const auto channel = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
    };
    const std::uint8_t r = channel(tone.r), g = channel(tone.g), b = channel(tone.b);
    // The letter may start left of or above the canvas, so the clip is cut to the canvas before
    // any pixel offset is computed.
    clip = {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, p.width),
            std::min(clip.y1, p.height)};
    for (int ly = 0; ly < letter.height; ++ly) {
        const int py = y + ly;
        if (py < clip.y0 || py >= clip.y1) continue;
        for (int lx = 0; lx < letter.width; ++lx) {
            const int px = x + lx;
            if (px < clip.x0 || px >= clip.x1) continue;
            // Only the letter's alpha is read; its colour is replaced by the tone.
            const std::uint8_t a = letter.pixels[(static_cast<size_t>(ly) * letter.width + lx) * 4 + 3];
            std::uint8_t* q = &p.pixels[(static_cast<size_t>(py) * p.width + px) * 4];
            q[0] = r;
            q[1] = g;
            q[2] = b;
            // Keeping the larger alpha means a letter's transparent surround never clears what is
            // already opaque.
            q[3] = std::max(q[3], a);
        }
    }
}

// A round dot of the cell, its rim softened by a pixel, laid over what the canvas holds.
void dot(PictureData& p, Box cell, const PlaceholderDot& d) {
    // A dot's x and y are fractions of the cell, and its size is a diameter measured against the
    // shorter side: size 0.5 in a 100 x 60 cell gives a radius of 15.
    const double cx = cell.x0 + d.x * cell.width(), cy = cell.y0 + d.y * cell.height();
    const double r = d.size * std::min(cell.width(), cell.height()) / 2;
    // The extra pixels leave room for the soft rim and the exclusive far edge. Cutting to the cell
    // as well as the canvas keeps a dot near the border out of the next frame.
    const Box b{std::max({cell.x0, 0, static_cast<int>(cx - r - 1)}),
                std::max({cell.y0, 0, static_cast<int>(cy - r - 1)}),
                std::min({cell.x1, p.width, static_cast<int>(cx + r + 2)}),
                std::min({cell.y1, p.height, static_cast<int>(cy + r + 2)})};
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            // Measured from the pixel's centre: 1 up to half a pixel inside the radius, 0 from
            // half a pixel outside. At radius 15, a distance of 14.8 gives 0.7.
            const double cover = std::clamp(r - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5, 0.0, 1.0);
            if (cover <= 0) continue;
            std::uint8_t* q = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4];
            q[0] = static_cast<std::uint8_t>(d.tone.r * 255);
            q[1] = static_cast<std::uint8_t>(d.tone.g * 255);
            q[2] = static_cast<std::uint8_t>(d.tone.b * 255);
            // The colour is replaced but the alpha only rises, so a later dot in the list covers
            // an earlier one without thinning it.
            q[3] = std::max(q[3], static_cast<std::uint8_t>(d.tone.a * cover * 255));
        }
}

void dots(PictureData& p, Box cell, const std::vector<PlaceholderDot>& list) {
    for (const PlaceholderDot& d : list) dot(p, cell, d);
}

}  // namespace

double placeholderDensity(double w, double h, double screenDensity) {
    // The floor of 1 avoids dividing by zero for a picture without a size.
    const double side = std::max({w, h, 1.0});
    // At most two pixels a unit, and less when the longer side would pass largestSide: 2048 x 512
    // units at density 2 drops to 0.5, a canvas of 1024 x 256.
    return std::clamp(std::min(screenDensity, 2.0), 0.01, largestSide / side);
}

// A name that starts with a digit says little alone, so its folder goes in front:
// "tex/walk/03.png" gives "walk 03", while "tex/03.png" stays "03".
std::string PlaceholderPainter::labelOf(const std::string& file) {
    const std::filesystem::path path(file);
    const std::string stem = path.stem().string();
    const std::string folder = path.parent_path().filename().string();
    if (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem[0])) && !folder.empty() &&
        folder != "tex")
        return folder + " " + stem;
    return stem;
}

// Matches the file name exactly as the caller wrote it; null means nobody described the picture.
// The pointer refers into looks_, so it is not for keeping.
const PlaceholderLook* PlaceholderPainter::lookOf(const std::string& file) const {
    const auto it = looks_.find(file);
    return it == looks_.end() ? nullptr : &it->second;
}

Picture PlaceholderPainter::picture(const std::string& file, double w, double h, double density,
                                    bool repeated) const {
    const std::string text = labelOf(file);
    const PlaceholderLook* look = lookOf(file);
    // Marks are tested before `repeated`, so a repeated picture with marks keeps its dots instead
    // of becoming a flat tone.
    if (look && look->kind == PlaceholderLook::Kind::Marks) {
        Picture p = canvas(pixels(w, density), pixels(h, density), density, text, {1, 1, 1, 0});
        // A single picture counts as cell 1 of a sheet, with the whole canvas as its cell.
        if (const auto it = look->dots.find(1); it != look->dots.end())
            dots(*p, {0, 0, p->width, p->height}, it->second);
        return p;
    }
    if ((look && look->kind == PlaceholderLook::Kind::Backdrop) || repeated) {
        Color tone = look ? look->tone : paper;
        const bool jpeg = file.ends_with(".jpg") || file.ends_with(".jpeg");
        // Without a look, only a repeated picture gets this far. It is made faint so that what
        // lies beneath still shows, except for a JPEG, a format that has no transparency.
        if (!look && !jpeg) tone.a *= faintOverlay;
        // A repeated one is a single flat tone: a few pixels stretched over its box draw the very same
        // colours as a full-size one would, without its memory (a screen's worth at a phone's density).
        if (repeated) density = std::min(density, flatSide / std::max({w, h, 1.0}));
        // The lowered density goes into the picture too, so its size in units holds: 400 x 200
        // units at 0.01 is 4 x 2 pixels, still 400 x 200 units when drawn.
        Picture p = canvas(pixels(w, density), pixels(h, density), density, text, tone);
        if (!repeated) {
            // One small label in the top-left corner, in ink on light tones and in paper on dark ones.
            const bool dark = tone.r + tone.g + tone.b < 1.5;
            const int scale = std::max(1, static_cast<int>(std::min(p->width, p->height) *
                                                           cornerLabelFraction / tiny_font::glyphHeight));
            const int margin = 2 * scale * tiny_font::glyphWidth;
            tiny_font::drawLine(*p, text, margin, margin, scale, dark ? paper : ink);
        }
        return p;
    }
    Picture p = canvas(pixels(w, density), pixels(h, density), density, text, paper);
    const int t = strokeFor(p->width, p->height);
    outline(*p, {0, 0, p->width, p->height}, t);
    // An inset of twice the stroke leaves one stroke's width of paper between outline and text.
    label(*p, text, {2 * t, 2 * t, p->width - 2 * t, p->height - 2 * t});
    return p;
}

Picture PlaceholderPainter::sheet(const std::string& file, const ImageSheet& sheet, double density) const {
    // Without a writer_, a lettering sheet falls through to the numbered grid below.
    if (const PlaceholderLook* look = lookOf(file);
        look && look->kind == PlaceholderLook::Kind::Lettering && writer_)
        return lettering(file, *look, sheet, density);
    const std::string text = labelOf(file);
    // Whole frames across, so 500 / 120 gives 4 and the last 20 units belong to no cell. The
    // minimum of 1 protects the division in cellBox.
    const int cols = sheet.frameWidth > 0 ? std::max(1, sheet.sheetWidth / sheet.frameWidth) : 1;
    if (const PlaceholderLook* look = lookOf(file); look && look->kind == PlaceholderLook::Kind::Marks) {
        Picture p = canvas(pixels(sheet.sheetWidth, density), pixels(sheet.sheetHeight, density), density,
                           text, {1, 1, 1, 0});
        // Looks number cells from 1 and cellBox from 0, hence the subtraction; numbers outside the
        // sheet are skipped.
        for (const auto& [cellNumber, list] : look->dots)
            if (cellNumber >= 1 && cellNumber <= sheet.numFrames)
                dots(*p, cellBox(sheet, cols, cellNumber - 1, density), list);
        return p;
    }
    Picture p =
        canvas(pixels(sheet.sheetWidth, density), pixels(sheet.sheetHeight, density), density, text, paper);
    for (int f = 0; f < sheet.numFrames; ++f) {
        const Box cell = cellBox(sheet, cols, f, density);
        // Frames run row by row, so once one starts below the canvas all later ones do too.
        if (cell.y0 >= p->height) break;
        const int t = strokeFor(cell.width(), cell.height());
        outline(*p, cell, t);
        // The frame number gets the upper three fifths of the cell and the file's label the rest:
        // a cell 100 pixels high splits at 60.
        const int mid = cell.y0 + cell.height() * 3 / 5;
        label(*p, std::to_string(f + 1), {cell.x0 + 2 * t, cell.y0 + 2 * t, cell.x1 - 2 * t, mid});
        label(*p, text, {cell.x0 + 2 * t, mid, cell.x1 - 2 * t, cell.y1 - 2 * t});
    }
    return p;
}

Picture PlaceholderPainter::lettering(const std::string& file, const PlaceholderLook& look,
                                      const ImageSheet& sheet, double density) const {
    Picture p = canvas(pixels(sheet.sheetWidth, density), pixels(sheet.sheetHeight, density), density,
                       labelOf(file), {1, 1, 1, 0});
    const int cols = sheet.frameWidth > 0 ? std::max(1, sheet.sheetWidth / sheet.frameWidth) : 1;
    // Each text is written once and copied into every cell that shows it.
    std::map<std::string, Picture> written;
    for (const auto& [cellNumber, text] : look.cells) {
        if (cellNumber < 1 || cellNumber > sheet.numFrames || text.empty()) continue;
        // A reference into the map, so the picture written below is kept for the next cell with
        // this text. When the writer returns null the entry stays null, the cell stays
        // transparent, and the next such cell asks again.
        Picture& letter = written[text];
        // The em size is in content units, with the density passed beside it: a frame 100 units
        // high asks for 80.
        if (!letter) letter = writer_(text, look.font, sheet.frameHeight * letterSize, density);
        if (!letter) continue;
        const Box cell = cellBox(sheet, cols, cellNumber - 1, density);
        // Centred in its cell, as a drawn glyph sits in its cell and the sprite's anchor is the cell's
        // centre.
        const auto tone = look.tones.find(cellNumber);
        // A letter larger than its cell gets a negative offset and hangs over evenly; blendLetter
        // cuts it at the cell. Cells without a tone of their own are white.
        blendLetter(*p, *letter, cell.x0 + (cell.width() - letter->width) / 2,
                    cell.y0 + (cell.height() - letter->height) / 2, cell,
                    tone == look.tones.end() ? Color{1, 1, 1, 1} : tone->second);
    }
    return p;
}

// A white disc on opaque black: the window is in the colour channels, and alpha stays full
// everywhere.
Picture PlaceholderPainter::mask(double size, double density) {
    Picture p = canvas(pixels(size, density), pixels(size, density), density, "mask", {0, 0, 0, 1});
    // The disc spans four fifths of the width. PictureCache::getMask asks for 512 units at density
    // 0.25, so the canvas is 128 pixels, the radius 51.2 and the centre 64.
    const double r = p->width * 0.4, c = p->width / 2.0;
    for (int y = 0; y < p->height; ++y) {
        for (int x = 0; x < p->width; ++x) {
            // A soft rim of one pixel keeps the window's edge from stepping.
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            // With that radius, a pixel centre 50 away is fully white and one 52 away fully black.
            const auto v = static_cast<std::uint8_t>(std::clamp(r - d + 0.5, 0.0, 1.0) * 255);
            std::uint8_t* q = &p->pixels[(static_cast<size_t>(y) * p->width + x) * 4];
            q[0] = q[1] = q[2] = v;
        }
    }
    return p;
}

}  // namespace engine

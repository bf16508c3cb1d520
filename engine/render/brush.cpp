// engine/render/brush.cpp: from Paint to Brush: pictures from the cache, sheet cells, fill transforms.
#include "engine/render/brush.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/picture_cache.h"
#include "engine/render/textures.h"

namespace engine {

namespace {

// Turns a node's paint into a brush the painter can use. Image, camera and sheet paints go through
// resolve, which fetches the picture and its texture and, for a sheet, the frame's cell; colours
// and gradients skip it. Fills then get a mapping from box to picture coordinates, while strokes
// get repeat wrapping and an aspect ratio. An empty result means nothing is drawn, and a brush
// half filled by then is discarded.
Affine translate(double x, double y) {
    return {1, 0, 0, 1, x, y};
}
Affine scale(double x, double y) {
    return {x, 0, 0, y, 0, 0};
}

// Keeps the sign while holding a divisor away from zero, so a scale of 0 gives a huge but finite
// mapping.
double nonZero(double v) {
    return std::abs(v) < 1e-9 ? (v < 0 ? -1e-9 : 1e-9) : v;
}

// Needs a picture that is not null. Sizes are at least 1, so later ratios do not divide by zero.
void usePicture(Brush& b, const Picture& p, TextureCache& textures) {
    b.kind = FillKind::Texture;
    b.texture = textures.get(p);
    b.opaque = textures.isOpaque(p.get());
    b.textureWidth = std::max(1, p->width);
    b.textureHeight = std::max(1, p->height);
    b.placeholder = p->placeholder;
}

// The cell of a 1-based frame of a fixed grid read left to right, top to bottom, in texture coordinates.
std::array<double, 4> cellOf(const ImageSheet& s, int frame) {
    // Without usable sizes the whole picture serves as the cell.
    if (s.frameWidth <= 0 || s.frameHeight <= 0 || s.sheetWidth <= 0 || s.sheetHeight <= 0)
        return {0, 0, 1, 1};
    // On a 100 x 64 sheet of 32 x 32 frames there are 3 columns, the leftover 4 being ignored.
    // Frame 5 has index 4, so column 1, row 1, and the cell is {0.32, 0.5, 0.32, 0.5}.
    const int cols = std::max(1, s.sheetWidth / s.frameWidth);
    // Frames out of range show the first or last one.
    const int f = std::clamp(frame, 1, std::max(1, s.numFrames)) - 1;
    const double w = static_cast<double>(s.frameWidth) / s.sheetWidth,
                 h = static_cast<double>(s.frameHeight) / s.sheetHeight;
    return {(f % cols) * w, (f / cols) * h, w, h};
}

// The picture a picture-like paint shows, and its cell when it is a sheet frame.
bool resolve(Brush& b, const Paint& paint, double wantW, double wantH, PictureCache& pictures,
             TextureCache& textures) {
    switch (paint.kind) {
        case Paint::Kind::Image:
        case Paint::Kind::Camera:
            // The cache is told the wanted size and whether either axis wraps.
            if (Picture p = pictures.get(paint.image, wantW, wantH,
                                         paint.wrapX != Wrap::Clamp || paint.wrapY != Wrap::Clamp)) {
                usePicture(b, p, textures);
                return true;
            }
            return false;
        case Paint::Kind::SheetFrame:
            if (!paint.sheet) return false;
            if (Picture p = pictures.getSheet(*paint.sheet)) {
                usePicture(b, p, textures);
                b.subRect = true;
                b.cell = cellOf(*paint.sheet, paint.frame);
                return true;
            }
            return false;
        case Paint::Kind::None:
        case Paint::Kind::Color:
        case Paint::Kind::Gradient:
            break;
    }
    return false;
}

}  // namespace

Affine fillMapping(const Paint& paint, double w, double h) {
    // Rotation turns the picture in the box's own units, so a non-square box does not shear it.
    const double bw = w > 0 ? w : 1, bh = h > 0 ? h : 1;
    const double rad = -paint.rotation * std::numbers::pi / 180;
    const Affine rotate{std::cos(rad), std::sin(rad), -std::sin(rad), std::cos(rad), 0, 0};
    // Applied right to left: centre and offset, go to box units, rotate, divide by the scaled
    // size, move back. With no rotation and a scale of 0.5, the box's edges 0 and 1 map to -0.5
    // and 1.5, so two copies fit.
    return translate(0.5, 0.5) * scale(1 / (nonZero(paint.scaleX) * bw), 1 / (nonZero(paint.scaleY) * bh)) *
           rotate * scale(bw, bh) * translate(-0.5 - paint.x, -0.5 - paint.y);
}

std::optional<Brush> fillBrush(const Paint& paint, const Bounds& box, PictureCache& pictures,
                               TextureCache& textures) {
    Brush b;
    b.color = paint.color;
    switch (paint.kind) {
        case Paint::Kind::None:
            return std::nullopt;
        case Paint::Kind::Color:
            return b;
        case Paint::Kind::Gradient:
            b.kind = FillKind::Gradient;
            b.color2 = paint.color2;
            return b;
        default:
            break;
    }
    // The box size goes along as the wanted picture size.
    if (!resolve(b, paint, box.width(), box.height(), pictures, textures)) return std::nullopt;
    b.paint = fillMapping(paint, box.width(), box.height());
    b.wrapX = paint.wrapX;
    b.wrapY = paint.wrapY;
    b.monotone = paint.monotone;
    b.monotoneTint = paint.monotoneTint;
    return b;
}

std::optional<Brush> strokeBrush(const Paint& paint, PictureCache& pictures, TextureCache& textures,
                                 double& aspect) {
    // Set before the early returns, so the caller gets 1 for colours and for paints without a
    // picture.
    aspect = 1;
    Brush b;
    b.color = paint.color;
    if (paint.kind == Paint::Kind::None) return std::nullopt;
    // A gradient strokes as a solid line in its first colour.
    if (paint.kind == Paint::Kind::Color || paint.kind == Paint::Kind::Gradient) {
        b.kind = FillKind::Solid;
        return b;
    }
    if (!resolve(b, paint, 0, 0, pictures, textures)) return std::nullopt;
    // A cell is in fractions, so it is turned back into pixels: a cell 0.25 wide and 1 high on a
    // 256 x 32 texture is 64 x 32, aspect 2.
    const double w = b.subRect ? b.cell[2] * b.textureWidth : b.textureWidth;
    const double h = b.subRect ? b.cell[3] * b.textureHeight : b.textureHeight;
    aspect = h > 0 ? w / h : 1;
    // Repeats along the line but clamps across it, so the stroke's width shows the picture once.
    b.wrapX = Wrap::Repeat;
    b.wrapY = Wrap::Clamp;
    b.monotone = paint.monotone;
    b.monotoneTint = paint.monotoneTint;
    return b;
}

Brush textureBrush(GLuint texture, int width, int height, Color tint) {
    Brush b;
    b.kind = FillKind::Texture;
    b.texture = texture;
    b.textureWidth = std::max(1, width);
    b.textureHeight = std::max(1, height);
    b.color = tint;
    return b;
}

}  // namespace engine

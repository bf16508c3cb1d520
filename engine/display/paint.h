// engine/display/paint.h: colours, pictures and the fills and strokes that paint a node.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    static Color grey(double v, double a = 1) { return {v, v, v, a}; }
    bool operator==(const Color&) const = default;
};

// A picture in memory: RGBA8 pixels, top row first. Captures, snapshots and loaded files all end up as one;
// the renderer keeps its GPU copy in step through `version`.
struct PictureData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    std::uint64_t version = 0;         // bump after changing pixels
    double density = 1;                // pixels per content unit ("@2x": 2); natural size = pixels / density
    std::string label;                 // the file stem for placeholders, for logs otherwise
    bool placeholder = false;          // drawn from a missing file
    // Only ever drawn (a loaded file, a placeholder, rasterised text): once its texture is made, the renderer
    // frees `pixels`, keeping width and height; a new version brings new pixels.
    bool dropPixelsOnUpload = false;
    void touch() { ++version; }
};
using Picture = std::shared_ptr<PictureData>;

// Where a picture comes from: a file under the resource, documents or temporary directory, or memory.
enum class BaseDir { Resource, Documents, Temporary };

struct PictureSource {
    std::string file;  // empty when `picture` is set
    BaseDir base = BaseDir::Resource;
    Picture picture;  // a capture or generated picture
    bool empty() const { return file.empty() && !picture; }
};

enum class Wrap { Clamp, Repeat, MirroredRepeat };

// Fixed-grid sprite sheet: frames of frameWidth x frameHeight read left to right, top to bottom.
struct ImageSheet {
    PictureSource source;
    int frameWidth = 0;
    int frameHeight = 0;
    int sheetWidth = 0;  // the sheet's size in the units the frame sizes use
    int sheetHeight = 0;
    int numFrames = 0;
};
using Sheet = std::shared_ptr<const ImageSheet>;

struct Paint {
    enum class Kind { None, Color, Image, Gradient, SheetFrame, Camera };
    Kind kind = Kind::None;
    Color color;          // the colour, or the tint of an image fill
    Color color2;         // the gradient's bottom colour (color is the top)
    PictureSource image;  // Image kind
    Sheet sheet;          // SheetFrame kind
    int frame = 1;        // 1-based frame of `sheet`
    // Image transform, in fractions of the painted object: x/y shift, scale s repeats every s x size.
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    Wrap wrapX = Wrap::Clamp, wrapY = Wrap::Clamp;
    bool monotone = false;  // grey the picture and then tint it with `color`
    Color monotoneTint{1, 1, 1, 1};

    static Paint solid(Color c) {
        Paint p;
        p.kind = Kind::Color;
        p.color = c;
        return p;
    }
    static Paint picture(PictureSource src) {
        Paint p;
        p.kind = Kind::Image;
        p.image = std::move(src);
        return p;
    }
    static Paint gradient(Color top, Color bottom) {
        Paint p;
        p.kind = Kind::Gradient;
        p.color = top;
        p.color2 = bottom;
        return p;
    }
    static Paint fromSheet(Sheet s, int frame) {
        Paint p;
        p.kind = Kind::SheetFrame;
        p.sheet = std::move(s);
        p.frame = frame;
        return p;
    }
};

enum class BlendMode { Normal, Add, Multiply, Screen, Erase };

// A luminance mask: white shows, black hides; beyond the picture its edge pixels extend.
struct Mask {
    PictureSource source;
    double x = 0, y = 0;            // mask centre in the masked node's local units
    double scaleX = 1, scaleY = 1;  // mask picture size is its pixel size times these
    double rotation = 0;            // degrees
};

}  // namespace engine

// engine/render/placeholder.h: pictures drawn on the CPU for files that are missing, looking as much like
// what they stand for as the game can say, so that the game stays playable without its art.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/display/paint.h"

namespace engine {

inline constexpr Color placeholderPaper{0.94, 0.91, 0.84, 1};
inline constexpr Color placeholderInk{0.22, 0.19, 0.17, 1};

// A round mark of a Marks placeholder: its centre and diameter in fractions of the cell (of the shorter side
// for the diameter).
struct PlaceholderDot {
    Color tone;
    double x = 0.5, y = 0.5, size = 0.25;
};

// What a missing picture stands for, as the game describes the pictures it knows.
struct PlaceholderLook {
    enum class Kind {
        Object,     // a thing on the screen: paper tone, ink outline, its name in the middle
        Backdrop,   // a full-screen or repeated ground: a flat tone, one small label in a corner
        Lettering,  // a sheet of letters: each cell writes its text in a font, white (or its tone) on
                    // transparent
        Marks,      // layers or states told apart by round dots: each cell its own, the rest transparent
    };
    Kind kind = Kind::Object;
    Color tone = placeholderPaper;  // Backdrop: the colour the picture has as a whole
    std::string font;               // Lettering: the font the letters are written in
    std::map<int, std::string>
        cells;  // Lettering: the text of each 1-based cell; cells not listed stay empty
    // Marks: the dots of each 1-based cell (a plain picture is cell 1); cells not listed stay clear.
    std::map<int, std::vector<PlaceholderDot>> dots;
    // Lettering: the colour of a cell's text, for sheets that draw their letters in several inks; white where
    // a cell is not listed.
    std::map<int, Color> tones;

    static PlaceholderLook backdrop(Color tone) {
        PlaceholderLook look;
        look.kind = Kind::Backdrop;
        look.tone = tone;
        return look;
    }
};

// Writes text white on transparent at `pixelsPerUnit` pixels a content unit, `size` the em size in content
// units; null when it cannot.
using PlaceholderWriter = std::function<Picture(const std::string& text, const std::string& font, double size,
                                                double pixelsPerUnit)>;

// The pixels per content unit a placeholder of w x h units is drawn at: the screen's, but never so many that
// a large missing sheet costs much memory.
double placeholderDensity(double w, double h, double screenDensity);

// Makes the placeholders for missing files. Every picture of the game's that is not described is an
// object, except that a picture drawn repeated is a backdrop of paper tone (faint unless a JPEG, which
// cannot be an overlay), so a missing overlay never hides what it covers and a repeated label never tiles
// the screen.
class PlaceholderPainter {
public:
    void describe(const std::string& file, PlaceholderLook look) { looks_[file] = std::move(look); }
    void setWriter(PlaceholderWriter writer) { writer_ = std::move(writer); }

    // The name a placeholder shows: the file's stem, after its folder's name when the stem starts with a
    // digit ("tex/window/15.png" is "window 15").
    static std::string labelOf(const std::string& file);

    // w x h content units. `repeated`: the picture fills its object repeated (a repeated backdrop has no
    // label, which would tile).
    Picture picture(const std::string& file, double w, double h, double density, bool repeated) const;
    // A sheet's grid of frames, each outlined with its 1-based number and the label; a lettering sheet
    // writes its cells instead.
    Picture sheet(const std::string& file, const ImageSheet& sheet, double density) const;
    // A round window: a white disc inside a black border, `size` units square.
    static Picture mask(double size, double density);

    // Whether the file's placeholder writes its cells in a font (a lettering sheet), which wants the screen's
    // density to stay sharp; every other placeholder draws in flat tones and a pixel font.
    bool writesInAFont(const std::string& file) const {
        const PlaceholderLook* look = lookOf(file);
        return look && look->kind == PlaceholderLook::Kind::Lettering && writer_;
    }

private:
    const PlaceholderLook* lookOf(const std::string& file) const;
    Picture lettering(const std::string& file, const PlaceholderLook& look, const ImageSheet& sheet,
                      double density) const;

    std::map<std::string, PlaceholderLook> looks_;
    PlaceholderWriter writer_;
};

}  // namespace engine

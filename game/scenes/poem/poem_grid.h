// game/scenes/poem/poem_grid.h: the poem's letter grid: the cells with the frames they show and are to show,
// and the small rules that pick a cell, a brush mark, a house line glyph and a character's glyph.
#pragma once

#include <optional>
#include <vector>

#include "engine/display/node.h"

namespace vg::scenes {

struct PoemCell {
    engine::Ref<engine::Image> sprite;
    double x = 0, y = 0;            // centre on the screen
    int frame = 0;                  // the frame shown
    int willBe = 0;                 // the frame the catch-up brings it to
    bool wasTouched = false;        // painted in "paint"; each cell once
    bool shouldBeRevealed = false;  // on a visible house line in "paint" and still empty
    bool touched = false;           // the "*" being pressed in "erase"

    void show(int f);
    double opacity() const { return sprite->alpha; }
    void setOpacity(double a) { sprite->alpha = a; }
    bool empty() const;
};

struct GridSize {
    int columns = 0, rows = 0;
};
// About one cell per 26 units each way, rounded, and then made odd.
GridSize gridSize(double W, double H);

struct PoemGrid {
    int columns = 0, rows = 0;
    double W = 0, H = 0;
    std::vector<PoemCell> cells;  // row by row from the top; cell number n is cells[n - 1]

    double columnWidth() const { return W / columns; }
    double rowHeight() const { return H / rows; }
    PoemCell& cell(int number) { return cells[static_cast<size_t>(number - 1)]; }
    const PoemCell& cell(int number) const { return cells[static_cast<size_t>(number - 1)]; }
    int number(const PoemCell& c) const { return static_cast<int>(&c - cells.data()) + 1; }
    // The first cell in cell order whose centre lies less than hx from x and less than hy from y.
    PoemCell* firstCellNear(double x, double y, double hx, double hy);
    // The cell nearest to the point, the first in cell order among equally near ones.
    int nearestCell(double x, double y) const;
};

// The brush mark a stroke leaves at the angle of its movement, in degrees with y growing downwards.
int brushMark(double thetaDegrees);
// The house line glyph of an edge at angle phi (degrees, x difference first), whichever way it was walked.
int lineGlyph(double phiDegrees);
// The frame base of a character written into the grid: nothing for one past the plain characters, which
// leaves its cell as it was; the empty frame for one the sheet has no glyph for.
std::optional<int> glyphBase(char32_t c);
// The frame a converted word's character takes in "paint" (a letter, "." for anything below "a", "e" for
// anything beyond "z").
int wordFrame(char32_t c);

}  // namespace vg::scenes

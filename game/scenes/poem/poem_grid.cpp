// game/scenes/poem/poem_grid.cpp: the letters of the poem's grid: writing the question word and the name,
// painting and rubbing along a finger's path, the word pass over painted runs, and the catch-up that shows
// the new letters one by one.
#include "game/scenes/poem/poem_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.h"
#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/poem/poem.h"
#include "game/scenes/poem/poem_data.h"

namespace vg::scenes {

namespace pd = poem_data;
namespace fr = poem_data::frame;

// Each cell carries the frame its sprite shows and, in willBe, the frame it is to show. The text
// writer and the word pass change only willBe, and the catch-up later moves the shown frame to it.
// The brush sets both at once, so a fresh mark stands until the word pass finds its run and plans
// letters over it. Rubbing leaves the frames alone and works on opacity, from which the milk
// ending is judged.
void PoemCell::show(int f) {
    frame = f;
    sprite->fill.frame = f;
}

bool PoemCell::empty() const {
    return frame == fr::empty;
}

// Rounds to the nearest whole count, then adds one to an even result: 320 units give 12.3, so 12,
// so 13, while 1024 give 39 and stay. A size of 0 still yields 1, which keeps the column width and
// row height from dividing by zero.
GridSize gridSize(double W, double H) {
    const auto odd = [](double units) {
        const int n = static_cast<int>(std::floor(units / pd::cellPitch + 0.5));
        return n % 2 == 0 ? n + 1 : n;
    };
    return {odd(W), odd(H)};
}

PoemCell* PoemGrid::firstCellNear(double x, double y, double hx, double hy) {
    // Only the rows and columns around the point can hold such a centre, in cell order.
    const double cw = columnWidth(), rh = rowHeight();
    // Row r is taken to have its centre at (r - 0.5) row heights, and these bounds solve that for
    // r, rounding outwards. With rows of 26, y = 65 and hy = 13 they give rows 2 to 4, and the
    // strict test below keeps only row 3, centred at 65.
    const int row0 = std::max(1, static_cast<int>(std::floor((y - hy) / rh + 0.5)));
    const int row1 = std::min(rows, static_cast<int>(std::ceil((y + hy) / rh + 0.5)));
    const int col0 = std::max(1, static_cast<int>(std::floor((x - hx) / cw + 0.5)));
    const int col1 = std::min(columns, static_cast<int>(std::ceil((x + hx) / cw + 0.5)));
    for (int r = row0; r <= row1; ++r)
        for (int c = col0; c <= col1; ++c) {
            PoemCell& cell = this->cell((r - 1) * columns + c);
            if (std::abs(cell.x - x) < hx && std::abs(cell.y - y) < hy) return &cell;
        }
    return nullptr;
}

int PoemGrid::nearestCell(double x, double y) const {
    int best = 1;
    // Starts above any real distance so that the first cell is taken. With no cells the result is
    // still 1, so a caller must check the number against the grid.
    double bestDistance = 1e300;
    for (size_t i = 0; i < cells.size(); ++i) {
        const double d = len(cells[i].x, cells[i].y, x, y);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

int brushMark(double theta) {
    // The diagonals go first and take 45 degrees each. The wider 45 and 135 limits further down
    // therefore only decide what is left: 20 and exactly 22.5 are horizontal, 30 is falling, 67.5
    // is vertical.
    if ((theta > 22.5 && theta < 67.5) || (theta > -157.5 && theta < -112.5)) return fr::markFalling;
    if ((theta > 112.5 && theta < 157.5) || (theta > -67.5 && theta < -22.5)) return fr::markRising;
    if (std::abs(theta) < 45 || std::abs(theta) > 135) return fr::markHorizontal;
    return fr::markVertical;
}

int lineGlyph(double phi) {
    // Folding into half a turn makes both walking directions equal: -90 and 90 are both
    // horizontal. Diagonals get only 15 degrees here, so 45 is falling but 30 is already vertical
    // and 60 horizontal.
    phi = floorMod(phi, 180);
    if (phi > 37.5 && phi < 52.5) return fr::lineFalling;
    if (phi > 127.5 && phi < 142.5) return fr::lineRising;
    if (phi > 45 && phi < 135) return fr::lineHorizontal;
    return fr::lineVertical;
}

std::optional<int> glyphBase(char32_t c) {
    if (c >= U'a' && c <= U'z') return static_cast<int>(c) - 96;
    // Must come before the cut at 126, which would otherwise drop it; it borrows the frame of "e".
    if (c == U'é') return 5;
    if (c == U'.') return fr::dot;
    if (c == U'*') return fr::star;
    if (c > 126) return std::nullopt;
    return fr::empty;
}

int wordFrame(char32_t c) {
    const int f = static_cast<int>(c) - 96;
    if (f <= 0) return fr::dot;
    if (f > 26) return 5;
    return f;
}

void Poem::writeGridText() {
    ChapterContext& g = game_;
    if (!built()) return;
    const bool erase = g.gamePhase == pd::phase::erase;
    std::string text;
    double targetY = 0;
    if (erase) {
        text = "*";
        // The name must be shorter than a row so that "*" and name together fit into one; a longer
        // name is left out and the "*" stands alone.
        if (engine::utf8::length(g.userNameClean) < static_cast<size_t>(grid_.columns))
            text += g.userNameClean;
        targetY = g._h + pd::nameRowBelowCentre;
    } else {
        const auto& english = g.substituteWhoWithEnglishWhoList;
        text = std::find(english.begin(), english.end(), g.systemLanguage) != english.end()
                   ? "who"
                   : engine::utf8::lower(g.poemQuestionWord);
        targetY = pd::questionWordY * g._H;
    }
    const std::vector<char32_t> chars = engine::utf8::codePoints(text);
    const int anchor = grid_.nearestCell(g._w, targetY);
    // Centres the text on the anchor: three characters take the cells from anchor - 1 to anchor +
    // 1, four reach one further to the right.
    const int first = anchor - static_cast<int>(std::ceil(chars.size() / 2.0));
    for (size_t k = 1; k <= chars.size(); ++k) {
        const int number = first + static_cast<int>(k);
        if (number < 1 || number > static_cast<int>(grid_.cells.size())) continue;
        const std::optional<int> base = glyphBase(chars[k - 1]);
        // A skipped character still uses up its position, so the letters after it don't move.
        if (!base) continue;
        PoemCell& cell = grid_.cell(number);
        if (!erase) {
            cell.willBe = *base;
            continue;
        }
        // An empty cell stays empty through the erase restyling; a glyph turns red there.
        cell.willBe = *base == fr::empty ? fr::empty : *base + fr::nameStep;
        // Text runs along one row, so these letters above and below don't overwrite the name.
        // Their frames, 41 to 66, are light letters.
        for (const int neighbour : {number + grid_.columns, number - grid_.columns}) {
            if (neighbour < 1 || neighbour > static_cast<int>(grid_.cells.size())) continue;
            if (g.ran(1, 100) < pd::nameNeighbourPercent + 1)
                grid_.cell(neighbour).willBe = fr::lightStep + g.ran(1, 26);
        }
    }
}

void Poem::brushCells(engine::Point p, std::optional<engine::Point> previous, bool erasing) {
    const engine::Point q = previous.value_or(p);
    const double distance = len(p.x, p.y, q.x, q.y);
    // At least one step, and steps no further apart than 24: a movement of 60 gives 4 steps of 15.
    // Even the smallest radius of 15 then leaves no gap between neighbouring circles.
    const int steps = static_cast<int>(std::ceil(distance / pd::stepLength + 1));
    // A fast stroke is thinner: a movement of 10 paints with radius 20, one of 12.5 or more with
    // 15. The eraser and the first touch keep the full 40.
    const double radius = erasing || !previous ? pd::brushRadius
                                               : cut(pd::brushRadius - pd::brushSlowing * distance,
                                                     pd::fastBrushRadius, pd::brushRadius);
    const int mark = previous ? brushMark(deg(std::atan2(p.y - q.y, p.x - q.x))) : fr::markDot;
    // Applied at each step that reaches a cell, so overlapping steps fade it repeatedly. A
    // movement of 50 multiplies by 0.9, a resting finger by 0.99.
    const double fading = cut(1 - pd::rubSlowing * distance, pd::rubFastest, pd::rubSlowest);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double sx = p.x * t + q.x * (1 - t), sy = p.y * t + q.y * (1 - t);
        for (PoemCell& cell : grid_.cells) {
            if (len(cell.x, cell.y, sx, sy) >= radius) continue;
            if (!erasing) {
                // Without this a second stroke would put marks back over words already formed.
                if (cell.wasTouched) continue;
                cell.show(mark);
                cell.willBe = mark;
                cell.wasTouched = true;
            } else if (cell.frame <= fr::lastErasable) {
                cell.setOpacity(cut(cell.opacity() * fading, pd::leastOpacity, 1));
            }
        }
        // One letter still at 0.5 or above holds the ending back, because the brightest counts,
        // not the average.
        if (erasing && brightestLetter() < pd::milkBelow) game_.makeEndPossible("milk");
    }
}

double Poem::brightestLetter() const {
    double brightest = 0;
    for (const PoemCell& cell : grid_.cells)
        if (cell.frame >= fr::firstYellowLetter && cell.frame <= fr::lastErasable)
            brightest = std::max(brightest, cell.opacity());
    return brightest;
}

std::string Poem::pick(const std::vector<std::string>& list) {
    // The front of the list, its most common words, is strongly favoured.
    const double u = game_.ran(1, 999) / 1000.0;
    // The fourth power crowds the draws to the front: with 100 words, u = 0.5 gives 6.25 and so
    // the 7th word. The list must not be empty, which the callers check first.
    const auto position = static_cast<size_t>(std::ceil(std::pow(u, 4) * static_cast<double>(list.size())));
    return list[std::clamp<size_t>(position, 1, list.size()) - 1];
}

std::string Poem::wordOfLength(int length) {
    const auto& words = game_.wordListByLetters;
    const auto has = [&](int n) { return n > 0 && n < static_cast<int>(words.size()) && !words[n].empty(); };
    std::string text;
    if (length < pd::longRun) {
        text = has(length) ? pick(words[length]) : std::string(static_cast<size_t>(length), 'x');
    } else {
        int k = game_.ran(3, length - 3);
        // Two words and the "." must add up to the run. For 20 cells, k = 3 would leave a second
        // word of 16, so k becomes 14 and leaves 5.
        if (k > pd::longestWord || length - k - 1 > pd::longestWord) k = pd::longestWord;
        text = has(k) && has(length - k - 1) ? pick(words[k]) + "." + pick(words[length - k - 1])
                                             : std::string(static_cast<size_t>(length), 'x');
    }
    const auto& names = game_.nameListByLetters;
    if (length < static_cast<int>(names.size())) {
        const auto& some = names[length];
        // More names of this length make a name likelier: one is never enough, four win 3 times in
        // 10, and eleven always do.
        if (game_.ran(1, 10) < static_cast<int>(some.size()))
            text = some[static_cast<size_t>(game_.ran(1, static_cast<int>(some.size())) - 1)];
    }
    return text;
}

void Poem::fillWords() {
    const bool rotate = game_.gamePhase == pd::phase::rotate;
    const int add = rotate ? fr::lightStep : 0;
    for (int row = 1; row <= grid_.rows; ++row) {
        const bool reword = rotate && game_.ran(1, 100) < pd::rewordPercent + 1;
        bool firstRun = true;
        int column = 1;
        while (column <= grid_.columns) {
            const int rowStart = (row - 1) * grid_.columns;
            if (grid_.cell(rowStart + column).empty()) {
                ++column;
                continue;
            }
            // Runs are found by the frames shown and stop at the row's end, so no word continues
            // on the next row.
            int end = column;
            while (end < grid_.columns && !grid_.cell(rowStart + end + 1).empty()) ++end;
            bool painted = false;
            for (int c = column; c <= end; ++c) {
                const int willBe = grid_.cell(rowStart + c).willBe;
                painted = painted || (willBe >= fr::firstMark && willBe <= fr::lastMark);
            }
            // One new mark is enough to reword the whole run, older letters included, since its
            // length may have changed. Afterwards willBe holds no mark and the run rests until it
            // is painted again.
            if (painted || (reword && firstRun)) {
                const std::vector<char32_t> text = engine::utf8::codePoints(wordOfLength(end - column + 1));
                for (int c = column; c <= end; ++c) {
                    const size_t k = static_cast<size_t>(c - column);
                    grid_.cell(rowStart + c).willBe = (k < text.size() ? wordFrame(text[k]) : fr::dot) + add;
                }
            }
            firstRun = false;
            column = end + 1;
        }
    }
}

void Poem::catchUp() {
    for (PoemCell& cell : grid_.cells) {
        if (cell.frame == cell.willBe) continue;
        // Line glyphs and empty cells follow at once; letters change a few at a time.
        if (cell.frame > fr::lastLight || game_.ran(1, 100) <= pd::catchUpPercent) cell.show(cell.willBe);
    }
}

}  // namespace vg::scenes

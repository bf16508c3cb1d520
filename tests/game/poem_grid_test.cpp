// tests/game/poem_grid_test.cpp: the poem's letter grid on a 384 x 832 phone: its size, the question word,
// what a touch paints, the brush marks, the word pass, rubbing on the yellow page, the name row and the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "engine/io/json_file.h"
#include "game/scenes/poem/poem_grid.h"
#include "tests/game/poem_player.h"

namespace vgtest {
namespace {

namespace pd = vg::scenes::poem_data;
namespace fr = vg::scenes::poem_data::frame;
using vg::scenes::PoemCell;

std::set<int> paintedCells(const vg::scenes::PoemGrid& grid) {
    std::set<int> cells;
    for (const PoemCell& c : grid.cells)
        if (c.wasTouched) cells.insert(grid.number(c));
    return cells;
}

TEST(PoemGrid, At384By832ItHas15By33CellsWithWhoOnTheMiddleOfRow21) {
    PoemPlayer p;
    const auto& grid = p.poem().grid();
    EXPECT_EQ(p.game()._W, 384);
    EXPECT_EQ(p.game()._H, 832);
    EXPECT_EQ(grid.columns, 15);
    EXPECT_EQ(grid.rows, 33);
    EXPECT_EQ(grid.cells.size(), 495u);
    EXPECT_EQ(grid.cell(308).x, 192);
    EXPECT_EQ(grid.cell(307).willBe, 23);
    EXPECT_EQ(grid.cell(308).willBe, 8);
    EXPECT_EQ(grid.cell(309).willBe, 15);
    EXPECT_EQ(grid.cell(306).willBe, fr::empty);
    EXPECT_EQ(grid.cell(310).willBe, fr::empty);
    EXPECT_EQ(p.game().gamePhase, "paint");
}

// Even sizes are made odd, so the grid always has a middle column and a middle row.
TEST(PoemGrid, SizesRoundToTheNearestOddCount) {
    EXPECT_EQ(vg::scenes::gridSize(384, 683).columns, 15);
    EXPECT_EQ(vg::scenes::gridSize(384, 683).rows, 27);
    EXPECT_EQ(vg::scenes::gridSize(652, 869).columns, 25);
    EXPECT_EQ(vg::scenes::gridSize(390, 845).rows, 33);  // 32.5 rounds up to 33, odd already
}

TEST(PoemGrid, ATouchStartPaintsTheDotIntoEveryUnpaintedCellWithin40Units) {
    PoemPlayer p;
    p.down(192, 100);
    EXPECT_EQ(paintedCells(p.poem().grid()), (std::set<int>{38, 52, 53, 54, 67, 68, 69, 83}));
    for (int n : {38, 52, 53, 54, 67, 68, 69, 83})
        EXPECT_EQ(p.poem().grid().cell(n).willBe, fr::markDot) << n;
    // Moving on paints only new cells: the dots keep their first mark.
    p.move(250, 100);
    EXPECT_EQ(p.poem().grid().cell(53).willBe, fr::markDot);
    EXPECT_EQ(p.poem().grid().cell(55).willBe, fr::markHorizontal);
}

struct MarkCase {
    double theta;
    int mark;
};
void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << "theta " << c.theta;
}

class BrushMark : public testing::TestWithParam<MarkCase> {};

TEST_P(BrushMark, FollowsTheStrokesDirection) {
    EXPECT_EQ(vg::scenes::brushMark(GetParam().theta), GetParam().mark);
}

INSTANTIATE_TEST_SUITE_P(Poem, BrushMark,
                         testing::Values(MarkCase{0, fr::markHorizontal}, MarkCase{22.5, fr::markHorizontal},
                                         MarkCase{30, fr::markFalling}, MarkCase{67.4, fr::markFalling},
                                         MarkCase{67.5, fr::markVertical}, MarkCase{90, fr::markVertical},
                                         MarkCase{120, fr::markRising}, MarkCase{157.5, fr::markHorizontal},
                                         MarkCase{180, fr::markHorizontal}, MarkCase{-30, fr::markRising},
                                         MarkCase{-90, fr::markVertical}, MarkCase{-130, fr::markFalling},
                                         MarkCase{-170, fr::markHorizontal}));

// A fast stroke paints narrower: 15 units from 12.5 units per event on.
TEST(PoemGrid, AFastStrokePaintsANarrowTrack) {
    PoemPlayer p;
    p.down(20, 400);
    const size_t dot = paintedCells(p.poem().grid()).size();
    p.move(120, 400);
    const std::set<int> fast = paintedCells(p.poem().grid());
    const auto& grid = p.poem().grid();
    for (int n : fast) EXPECT_LT(std::abs(grid.cell(n).y - 400), 40) << n;
    EXPECT_LE(fast.size() - dot, 5u) << "a track of one row, four cells along";
}

// Painting beside the question word joins it to the painted run, and the pass turns the whole run into one
// word of the run's length from the list (or a name of that length).
TEST(PoemGrid, ThePassTurnsAPaintedRunWithTheQuestionWordIntoOneWord) {
    PoemPlayer p;
    const auto& grid = p.poem().grid();
    const double y = grid.cell(308).y;
    p.down(grid.cell(305).x, y);  // rows 20 to 22 around cell 305, the "w" of "who" among them
    p.up();
    p.frames(20);
    int first = 301;
    while (grid.cell(first).empty()) ++first;
    int last = first;
    while (last < 315 && !grid.cell(last + 1).empty()) ++last;
    EXPECT_LE(first, 304);
    EXPECT_EQ(last, 309) << "the run reaches through the question word";
    std::string word;
    for (int n = first; n <= last; ++n) {
        const int f = grid.cell(n).willBe;
        ASSERT_GE(f, 1) << n;
        ASSERT_LE(f, fr::dot) << n;
        word += f == fr::dot ? '.' : static_cast<char>('a' + f - 1);
    }
    const size_t length = static_cast<size_t>(last - first + 1);
    const auto& words = p.game().wordListByLetters[length];
    const auto& names = p.game().nameListByLetters[length];
    EXPECT_TRUE(std::find(words.begin(), words.end(), word) != words.end() ||
                std::find(names.begin(), names.end(), word) != names.end())
        << word;
}

// Rubbing fades the erasable letters and emptiness, never below 10 %, and never the red ones; once the
// brightest ordinary letter is below half the milk ending is open.
TEST(PoemGrid, RubbingFadesLettersToATenthAndOpensTheMilkEnding) {
    PoemPlayer p;
    p.enterPhase(pd::phase::rotate);
    // As the press on the lit corner leaves it: the whole text lit.
    for (PoemCell& cell : p.poem().grid().cells) cell.setOpacity(1);
    p.game().gamePhase = pd::phase::erase;
    p.poem().writeGridText();
    p.frames(1);
    EXPECT_EQ(engine::readJsonFile(p.t.documents / "endsPossible.json")->back(), "milk#");
    auto& grid = p.poem().grid();
    for (int pass = 0; pass < 12; ++pass) {
        for (int row = 1; row <= grid.rows; ++row) {
            const double y = grid.cell((row - 1) * grid.columns + 1).y;
            p.down(2, y);
            for (double x = 40; x <= 382; x += 38) p.move(x, y);
            p.up();
        }
    }
    double least = 1;
    for (const PoemCell& c : grid.cells) {
        if (c.frame <= fr::lastErasable) least = std::min(least, c.opacity());
        if (c.frame > fr::lastErasable) {
            EXPECT_EQ(c.opacity(), 1) << grid.number(c) << " frame " << c.frame;
        }
    }
    EXPECT_DOUBLE_EQ(least, pd::leastOpacity);
    const auto possible = engine::readJsonFile(p.t.documents / "endsPossible.json");
    EXPECT_EQ(possible->back(), "milk");
    EXPECT_EQ(std::count(possible->begin(), possible->end(), "milk#"), 0);
}

struct NameRowCase {
    const char* what;
    const char* name;
    std::vector<int> frames;  // from the "*" on
};
void PrintTo(const NameRowCase& c, std::ostream* os) {
    *os << c.what;
}

class NameRow : public testing::TestWithParam<NameRowCase> {};

// The "erase" row: the "*" and the name in red; a character the sheet has no glyph for leaves its cell
// empty, one past the plain characters leaves it as it was, and a name as wide as the grid is left out.
TEST_P(NameRow, IsWrittenInRedFromTheStar) {
    const NameRowCase& c = GetParam();
    PoemPlayer p;
    p.game().userNameClean = c.name;
    p.enterPhase(pd::phase::rotate);
    // The letters around the row are cleared so that what the name leaves alone shows as empty.
    for (PoemCell& cell : p.poem().grid().cells) cell.willBe = fr::empty;
    p.game().gamePhase = pd::phase::erase;
    p.poem().writeGridText();
    p.frames(1);
    const auto& grid = p.poem().grid();
    const int star = p.poem().starCell();
    ASSERT_GT(star, 0);
    const int row = (star - 1) / grid.columns + 1;
    EXPECT_EQ(grid.cell(star).y, grid.cell(grid.nearestCell(p.game()._w, p.game()._h + 260)).y);
    EXPECT_EQ(row, (grid.nearestCell(p.game()._w, p.game()._h + 260) - 1) / grid.columns + 1);
    for (size_t k = 0; k < c.frames.size(); ++k)
        EXPECT_EQ(grid.cell(star + static_cast<int>(k)).frame, c.frames[k]) << k;
}

INSTANTIATE_TEST_SUITE_P(Poem, NameRow,
                         testing::Values(NameRowCase{"plain", "anna", {190, 161, 174, 174, 161}},
                                         NameRowCase{"accent and dot", "zoé.", {190, 186, 175, 165, 187}},
                                         NameRowCase{
                                             "digit space hyphen", "a-1 b", {190, 161, 83, 83, 83, 162}},
                                         NameRowCase{"no name", "", {190, 83}},
                                         NameRowCase{"as wide as the grid", "abcdefghijklmno", {190, 83}}),
                         [](const auto& info) { return caseName(info.param.what); });

// The developer's key walks the phases on the desktop preview, writing the "*" row into the yellow page;
// on a phone it does nothing.
TEST(PoemGrid, TheKeyOneWalksThePhasesOnlyInTheSimulator) {
    PoemPlayer device;
    device.key("1");
    EXPECT_EQ(device.game().gamePhase, "paint");

    PoemPlayer simulator(poemPhone(2340, "simulator"));
    simulator.key("1");
    EXPECT_EQ(simulator.game().gamePhase, "rotate");
    simulator.key("1");
    EXPECT_EQ(simulator.game().gamePhase, "erase");
    EXPECT_GT(simulator.poem().starCell(), 0);
    EXPECT_EQ(simulator.poem().starRowText(), "*mira");
}

}  // namespace
}  // namespace vgtest

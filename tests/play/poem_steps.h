// tests/play/poem_steps.h: the poem chapter played as a player plays it, reading the grid before each stroke:
// the rows painted until the house is uncovered, its lit corner pressed, the yellow page rubbed out and the
// "*" pressed. `Player` plays script lines (`play`) on a game it shows (`game`, `chapter<T>(twig)`).
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "game/scenes/poem/poem.h"

#include "tests/play/script_point.h"

namespace vgtest {

template <class Player>
struct PoemSteps {
    Player& p;
    vg::scenes::Poem& poem() { return p.template chapter<vg::scenes::Poem>("poem"); }
    const vg::scenes::PoemGrid& grid() { return poem().grid(); }
    double rowY(int row) { return grid().cell((row - 1) * grid().columns + 1).y; }

    // Drags across every row, from the top, until no cell on the house's visible lines is left empty.
    void uncoverHouse() {
        for (int row = 1; row <= grid().rows && p.game.gamePhase == "paint"; ++row)
            p.play("drag 5 " + std::to_string(rowY(row)) + " " + std::to_string(p.game._W - 5) + " " +
                   std::to_string(rowY(row)) + " 10\n");
    }
    void pressLitCorner() {
        const nlohmann::json lit = poem().stateJson()["litCorners"];
        ASSERT_EQ(lit.size(), 1u);
        p.play("tap " + at(lit[0]["x"].get<double>(), lit[0]["y"].get<double>()) + "\nwait 2\n");
    }
    void rubEverything() {
        for (int row = 1; row <= grid().rows; ++row)
            p.play("drag 2 " + std::to_string(rowY(row)) + " " + std::to_string(p.game._W - 2) + " " +
                   std::to_string(rowY(row)) + " 5\n");
    }
    // Presses the "*" and tells where it was.
    engine::Point pressStar() {
        const vg::scenes::PoemCell& star = grid().cell(poem().starCell());
        p.play("touch began 1 " + at(star.x, star.y) + "\ntouch ended 1 " + at(star.x, star.y) + "\n");
        return {star.x, star.y};
    }
};

}  // namespace vgtest

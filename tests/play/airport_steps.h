// tests/play/airport_steps.h: the departure board played as a player plays it, reading the flaps before each
// tap: the picture rubbed in cell by cell, then the odd flap pressed. `Player` plays script lines (`play`) on
// a game it shows (`chapter<T>(twig)`).
#pragma once

#include <string>

#include "game/scenes/airport/airport.h"

#include "tests/play/script_point.h"

namespace vgtest {

template <class Player>
struct AirportSteps {
    Player& p;
    vg::scenes::Airport& airport() { return p.template chapter<vg::scenes::Airport>("airport"); }
    // Where cell k lies on the screen: midway between its halves.
    engine::Point middleOf(int k) {
        const auto& c = airport().cell(k);
        return airport().board()->localToContent({c.top->x, (c.top->y + c.bottom->y) / 2});
    }
    // A tap on every cell that does not show its target yet; the wave of fillers follows the last release.
    void rubPicture() {
        for (int k = 1; k <= airport().cellCount(); ++k)
            if (airport().cell(k).showing != airport().cell(k).target)
                p.play("tap " + at(middleOf(k)) + "\n");
    }
    // Begun and ended on the odd flap: the ending at its cell, a quarter second later.
    void pressTheOddFlap() {
        const std::string odd = at(middleOf(*airport().oddCell()));
        p.play("touch began 1 " + odd + "\nwait 3\ntouch ended 1 " + odd + "\nwait 15\n");
    }
};

}  // namespace vgtest

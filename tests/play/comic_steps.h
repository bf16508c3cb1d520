// tests/play/comic_steps.h: the comic page played as a player plays it on a phone that sends no gyroscope
// readings: the view turned by the finger to the side where the asterisk shows, and the asterisk pressed
// where it lies. `Player` plays script lines (`play`) on a game it shows (`game`, `chapter<T>(twig)`),
// which has entered the chapter.
#pragma once

#include <string>

#include "game/scenes/comic/comic.h"

#include "tests/play/script_point.h"

namespace vgtest {

template <class Player>
struct ComicSteps {
    Player& p;
    vg::scenes::Comic& comic() { return p.template chapter<vg::scenes::Comic>("comic"); }

    // A drag of the finger from one point to another, one move a frame, and the lift.
    void drag(engine::Point from, engine::Point to, int steps = 10) {
        std::string s = "touch began 1 " + at(from) + "\n";
        for (int k = 1; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            s += "touch moved 1 " + at({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}) + "\n";
        }
        p.play(s + "touch ended 1 " + at(to) + "\nwait 2\n");
    }
    // From the centre into the upper-left corner: the view turns to the side where the asterisk shows.
    void turnToTheAsterisk() { drag({p.game._w, p.game._h}, {2, 2}); }
    // A press on the asterisk with a finger's small moves; its release ends the chapter there.
    void pressTheAsterisk() {
        const engine::Point spot = comic().hotSpotOnScreen();
        p.play("touch began 1 " + at(spot) + "\ntouch moved 1 " + at({spot.x + 4, spot.y + 3}) +
               "\nwait 2\n");
    }
    // The press let go where its moves left it, the asterisk still under it.
    void letGo() {
        const engine::Point spot = comic().hotSpotOnScreen();
        p.play("touch ended 1 " + at({spot.x + 4, spot.y + 3}) + "\nwait 2\n");
    }
};

}  // namespace vgtest

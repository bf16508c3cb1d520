// tests/play/flipbook_steps.h: the flipbook flipped as a player does on the screen at hand, pressing harder
// where it senses force and laying five fingers down where it does not, then the gull pressed on the
// floor of the cube. `Player` plays script lines (`play`) on a game it shows (`game`, `chapter<T>(twig)`),
// which has entered the chapter.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "game/scenes/flipbook/flipbook.h"

#include "tests/play/script_point.h"

namespace vgtest {

template <class Player>
struct FlipbookSteps {
    Player& p;
    vg::scenes::Flipbook& book() { return p.template chapter<vg::scenes::Flipbook>("flipbook"); }

    // Flips to the deepest page, which reveals the final tree, and lets the stack ease back to the front.
    void flipToTheFinalTree() {
        if (book().pressureMode()) {
            const std::string below = at(p.game._w, p.game._H - 100);
            p.play("touch began 1 " + below + " 0\ntouch moved 1 " + below + " 6.5\nwait 40\ntouch ended 1 " +
                   below + "\nwait 10\n");
        } else {
            const double fingers[5][2] = {{100, 300}, {250, 300}, {100, 500}, {200, 500}, {300, 500}};
            std::string down, up;
            for (int i = 0; i < 5; ++i) {
                down +=
                    "touch began " + std::to_string(i + 1) + " " + at(fingers[i][0], fingers[i][1]) + "\n";
                up += "touch ended " + std::to_string(i + 1) + " " + at(fingers[i][0], fingers[i][1]) + "\n";
            }
            p.play(down + "wait 15\n" + up + "wait 40\n");
        }
        ASSERT_TRUE(book().revealed());
    }
    // The gull on the floor, pressed and let go where it lies: the final's bud opens and the chapter ends.
    void pressTheGull() {
        const std::string gull = at(book().gullCentre().x, book().gullCentre().y);
        p.play("touch began 1 " + gull + "\nwait 2\ntouch ended 1 " + gull + "\nwait 5\n");
    }
};

}  // namespace vgtest

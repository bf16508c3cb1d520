// tests/play/error_steps.h: the error chapter played as a player plays it: the phone turned about the axis
// through the screen, the alert's strip pressed where it stands, the arm swept round, the hub pressed.
// `Player` plays script lines (`play`) on a game it shows (`game`, `chapter<T>(twig)`).
#pragma once

#include <cstdlib>
#include <string>

#include "game/misc/engine/math.h"
#include "game/scenes/error/error.h"

#include "tests/play/script_point.h"

namespace vgtest {

template <class Player>
struct ErrorSteps {
    Player& p;
    vg::scenes::Error& error() { return p.template chapter<vg::scenes::Error>("error"); }

    // Turns the phone about the axis through the screen, one degree a reading.
    void turn(int degrees) {
        const double rate = vg::rad(degrees > 0 ? 1 : -1) / 0.01;
        std::string lines;
        for (int k = 0; k < std::abs(degrees); ++k) lines += "gyro 0 0 " + std::to_string(rate) + " 0.01\n";
        p.play(lines);
    }
    engine::Point stripOnScreen() { return error().popupBottom()->localToContent({0, 0}); }

    // Once the alert stands (its strip takes touches): the strip pressed and released elsewhere, the arm
    // swept once round back to the blossom, and the hub pressed and released.
    void playToTheEnding() {
        for (int f = 0; f < 300 && error().popupBottom()->parent() != error().rotationGroup().get(); ++f)
            p.play("wait 1\n");
        p.play("wait 10\ntouch began 1 " + at(stripOnScreen()) +
               "\nwait 5\ntouch moved 1 100 100\ntouch ended 1 100 100\nwait 40\n");
        turn(-360);
        const engine::Point hub{p.game._w + 10, p.game._h - 10};
        p.play("wait 40\ntouch began 1 " + at(hub) + "\ntouch ended 1 " + at(hub) + "\nwait 10\n");
    }
};

}  // namespace vgtest

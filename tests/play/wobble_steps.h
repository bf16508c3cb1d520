// tests/play/wobble_steps.h: the wobble chapter played as a player plays it, looking before each touch: the
// dot chosen by a first touch and zoomed into, the disc stroked from its dead point's far corner until the
// mesh zooms out into the circles, the asterisk stirred home and pressed. `Player` plays script lines
// (`play`) on a game it shows (`game`, `chapter<T>(twig)`), which has entered the chapter.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/scenes/wobble/wobble.h"

#include "tests/play/script_point.h"

namespace vgtest {

template <class Player>
struct WobbleSteps {
    Player& p;
    vg::scenes::Wobble& wobble() { return p.template chapter<vg::scenes::Wobble>("wobble"); }

    // A first touch in the upper half leaves the lower-right dot chosen; a release on it zooms into it.
    void intoDisc() {
        p.play("wait 2\n");
        ASSERT_EQ(p.game.gamePhase, "field");
        p.play("tap " + at(p.game._w, 100) + "\nwait 30\n");
        const vg::scenes::Wobble::Dot* dot = wobble().chosenDot();
        ASSERT_TRUE(dot);
        p.play("tap " + at(dot->image->x, dot->image->y) + "\nwait 140\n");
        ASSERT_EQ(p.game.gamePhase, "wobble");
    }
    // The first disc touch lower right sets the dead point top left; two strokes bring the controller to it,
    // and the mesh zooms out into the circles.
    void intoMeshZoom() {
        intoDisc();
        p.play("touch began 1 300 600\nwait 1\n");
        std::string s;
        for (int stroke = 0; stroke < 2; ++stroke) {
            if (stroke > 0) s += "touch began 1 300 600\n";
            for (int k = 1; k <= 20; ++k) s += "touch moved 1 " + at(300 - 10 * k, 600 - 25 * k) + "\n";
            s += "wait 60\n";
            if (stroke == 0) s += "touch ended 1 100 100\nwait 2\n";
        }
        p.play(s + "touch ended 1 100 100\nwait 1\n");
        ASSERT_EQ(p.game.gamePhase, "wobbleToCircles");
    }
    void intoSpiral() {
        intoMeshZoom();
        p.play("wait 100\n");
        ASSERT_EQ(p.game.gamePhase, "circles");
    }
    // Stirring over the centre brings the asterisk home quickly.
    void stirTheAsteriskHome() {
        const double cx = p.game._w, cy = p.game._h;
        std::string stir = "touch began 1 " + at(cx + 30, cy) + "\n";
        for (int k = 1; k <= 40; ++k)
            stir += "touch moved 1 " + at(cx + 30 * std::cos(k * 0.4), cy + 30 * std::sin(k * 0.4)) + "\n";
        p.play(stir + "touch ended 1 " + at(cx + 30, cy) + "\nwait 240\n");
    }
    // A press and release at the centre, once the asterisk is home: the end of the chapter.
    void pressTheAsterisk() {
        const std::string centre = at(p.game._w, p.game._h);
        p.play("touch began 1 " + centre + "\nwait 5\ntouch ended 1 " + centre + "\n");
    }
};

}  // namespace vgtest

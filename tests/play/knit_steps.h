// tests/play/knit_steps.h: the knit chapter played as a player plays it, the phone twisted about the axis
// out of the screen until the star comes, then the star pressed where it shows. `Player` plays script lines
// (`play`) on a game it shows (`game`, `chapter<T>(twig)`), which has entered the chapter.
#pragma once

#include <sstream>
#include <string>

#include "game/scenes/knit/knit.h"

namespace vgtest {

template <class Player>
struct KnitSteps {
    Player& p;
    vg::scenes::Knit& knit() { return p.template chapter<vg::scenes::Knit>("knit"); }

    // Two readings in every step of six frames, `steps` times: a flake a step.
    void twist(int steps) {
        for (int s = 0; s < steps; ++s) p.play("gyro 0 0 3\ngyro 0 0 3\nwait 4\n");
    }
    void twistToTheStar() {
        for (int s = 0; s < 1000 && p.game.gamePhase != "snowStar"; ++s) twist(1);
    }
    // The star comes down half a row a step into its place; a press on it and the release end the chapter.
    void pressTheStar() {
        p.play("wait 120\n");
        std::ostringstream star;
        star << knit().centreOnScreen().x << " " << knit().centreOnScreen().y;
        p.play("touch began 1 " + star.str() + "\nwait 1\ntouch ended 1 " + star.str() + "\n");
    }
};

}  // namespace vgtest

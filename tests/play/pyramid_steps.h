// tests/play/pyramid_steps.h: the pyramid chapter played as a player plays it, watching the world turn: drags
// from right to left until the world has turned near a yaw, one slow drag that holds it there, and a tilt
// down at yaw 6 that looks into the pyramid and hands over to the flipbook. `Player` plays script lines
// (`play`) on a game it shows (`game`, `chapter<T>(twig)`), which has entered the chapter.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/scenes/pyramid/pyramid.h"
#include "game/scenes/pyramid/pyramid_cycle.h"

#include "tests/play/script_point.h"

namespace vgtest {

template <class Player>
struct PyramidSteps {
    Player& p;
    vg::scenes::Pyramid& pyramid() { return p.template chapter<vg::scenes::Pyramid>("pyramid"); }
    const vg::scenes::PyramidCamera& camera() { return pyramid().camera(); }

    // Whole drags across the screen while the world is more than one drag's turn short of `yaw`, each fling
    // let run out; then a finger held down and moved until the world stands at `yaw`, and let go so slowly
    // that nothing flings. Released within 0.02 of 6, the world snaps to 6.
    void turnTo(double yaw) {
        while (yaw - camera().targetYaw > 1) p.play("drag 360 400 40 400 8\nwait 90\n");
        double x = 192;
        const double y = 400;
        p.play("touch began 1 " + at(x, y) + "\nwait 2\n");
        for (int i = 0; i < 200 && std::abs(camera().targetYaw - yaw) > 1e-9; ++i) {
            const double gain = vg::scenes::pyramid_cycle::dragGain(camera().yaw);
            if (gain == 0) break;
            x += std::clamp(-(yaw - camera().targetYaw) / gain, -100.0, 100.0);
            p.play("touch moved 1 " + at(x, y) + "\n");
        }
        p.play("wait 60\ntouch ended 1 " + at(x, y) + "\nwait 2\n");
    }
    // At yaw 6 a finger drawn down tilts the camera until it looks straight down into the pyramid, and holds
    // there until the blink has closed the eyes. Each move carries `force` where the screen senses one.
    void tiltIntoTheFlipbook(const std::string& force = "") {
        ASSERT_EQ(camera().targetYaw, 6) << "the world has not snapped to 6";
        const double x = 192;
        double y = 250;
        p.play("touch began 1 " + at(x, y) + "\n");
        while (camera().targetPitch > -1 && y < 600) {
            y += 5;
            p.play("touch moved 1 " + at(x, y) + (force.empty() ? "" : " " + force) + "\n");
        }
        for (int f = 0; f < 60 && p.game.twig == "pyramid"; ++f) p.play("wait 1\n");
        p.play("touch ended 1 " + at(x, y) + "\nwait 30\n");
        ASSERT_EQ(p.game.twig, "flipbook");
    }
};

}  // namespace vgtest

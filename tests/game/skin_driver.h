// tests/game/skin_driver.h: plays the skin chapter through the shell: touches and gyroscope readings go in
// as the device's events, and the game's own frame loop runs the chapter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/scenes/stars/stars.h"
#include "tests/game/test_game.h"

namespace vgtest {

struct SkinDriver {
    // Drawn offscreen with `render`, on a screen of half a phone's pixels to keep the frames cheap.
    explicit SkinDriver(bool render = false, const std::string& environment = "device");

    // Enters the chapter through the shell's blink and waits until the eyes are open.
    void enter();
    void frames(int n = 1);
    // Runs frames until `done`, at most `most` of them; whether it came.
    bool framesUntil(const std::function<bool()>& done, int most = 120);
    // One event of finger 1, delivered with the next frame (as are gyroscope readings).
    void touch(engine::TouchPhase phase, double x, double y);
    // A finger put down at the first point, moved in steps of `step` units with a frame between moves
    // through the other points, and lifted unless `lift` is false.
    void drag(const std::vector<engine::Point>& path, bool lift = true, double step = 8);
    // A stroke from star a to star b; `via` bends it past stars in between (offsets from the screen centre).
    void paint(int a, int b, std::vector<engine::Point> via = {});
    void gyro(double xRate, double yRate, double zRate, double dt = 1.0 / 60);
    engine::Point star(int number) const;
    engine::Point centre() const { return {t.game._w, t.game._h}; }
    int lines() const { return static_cast<int>(stars->starLines().size()); }

    TestGame t;
    vg::scenes::Stars* stars = nullptr;
    engine::Point finger, start;
};

// The four right lines, and all ten with a wrong one first, drawn stroke by stroke. Star 1 lies on the
// straight way from 13 to 15.
void paintRightLines(SkinDriver& d);
void paintAllLines(SkinDriver& d);

}  // namespace vgtest

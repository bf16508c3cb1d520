// tests/game/skin_driver.cpp: the skin chapter's test driver.
#include "tests/game/skin_driver.h"

#include <cmath>

namespace vgtest {

using engine::Point;
using engine::TouchPhase;

namespace {

engine::DeviceOptions phone(bool render, const std::string& environment) {
    engine::DeviceOptions d = iPhone();
    d.environment = environment;
    // Halves the pixel counts by integer division, and just for drawn runs; a logic-only run keeps
    // the phone's full resolution.
    if (render) {
        d.screenWidth /= 2;
        d.screenHeight /= 2;
    }
    return d;
}

}  // namespace

SkinDriver::SkinDriver(bool render, const std::string& environment)
    : t(phone(render, environment), {}, render) {
    t.game.start();
    // Looked up after start(). The driver doesn't own the chapter, and the pointer is null if the
    // module is of another type.
    stars = dynamic_cast<vg::scenes::Stars*>(t.game.chapters().module("skin"));
}

void SkinDriver::enter() {
    t.game.titleMode = false;  // as after the title tap, so the frame counter runs
    t.game.switchScene("skin");
    // The shell starts the chapter once the eyes have closed, and the veil lifts as they open.
    for (int frame = 0; frame < 120 && (t.game.twig != "skin" || t.game.blinkBg->isVisible); ++frame)
        frames();
    // A fatal assertion returns from enter() alone, so the calling test runs on after it.
    ASSERT_EQ(t.game.twig, "skin");
}

void SkinDriver::frames(int n) {
    for (int i = 0; i < n; ++i) t.runtime.runFrames(1);
}

bool SkinDriver::framesUntil(const std::function<bool()>& done, int most) {
    // The condition is tested before each frame and once more at the end, so one that comes true
    // with the last permitted frame still counts. It is called repeatedly and should have no side
    // effects.
    for (int frame = 0; frame < most && !done(); ++frame) frames();
    return done();
}

void SkinDriver::touch(TouchPhase phase, double x, double y) {
    t.runtime.inject(
        engine::TouchEvent{.id = 1, .phase = phase, .x = x, .y = y, .xStart = start.x, .yStart = start.y});
    if (phase == TouchPhase::Began) start = {x, y};
    finger = {x, y};
    frames();
}

void SkinDriver::drag(const std::vector<Point>& path, bool lift, double step) {
    touch(TouchPhase::Began, path.front().x, path.front().y);
    for (size_t i = 1; i < path.size(); ++i) {
        const Point a = path[i - 1], b = path[i];
        // At least one move, even between equal points, where the distance is 0. With a step of 8,
        // 100 units take ceil(12.5) = 13 moves, and the last, k = n, lands on b.
        const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step)));
        for (int k = 1; k <= n; ++k)
            touch(TouchPhase::Moved, a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n);
    }
    if (lift) touch(TouchPhase::Ended, path.back().x, path.back().y);
}

void SkinDriver::paint(int a, int b, std::vector<Point> via) {
    std::vector<Point> path{star(a)};
    for (const Point& p : via) path.push_back({centre().x + p.x, centre().y + p.y});
    path.push_back(star(b));
    drag(path);
}

void SkinDriver::gyro(double xRate, double yRate, double zRate, double dt) {
    t.runtime.inject(engine::GyroscopeEvent{xRate, yRate, zRate, dt});
    frames();
}

Point SkinDriver::star(int number) const {
    // Star numbers count from 1. Number 0 wraps to a huge index, which at() answers with an
    // exception.
    const auto& s = stars->stars().at(static_cast<size_t>(number - 1)).sprite;
    return {s->x, s->y};
}

void paintRightLines(SkinDriver& d) {
    d.paint(13, 16);
    d.paint(1, 15);
    d.paint(14, 1);
    d.paint(16, 14);
}

void paintAllLines(SkinDriver& d) {
    d.paint(1, 13);  // first, so that the four right lines never stand alone at a lift
    paintRightLines(d);
    d.paint(1, 16);
    d.paint(13, 14);
    d.paint(14, 15);
    d.paint(15, 16);
    // Bent to the lower left, because the straight way would meet star 1 first and join the wrong
    // pair. This is the tenth and last pair of the five stars.
    d.paint(15, 13, {{-80, 40}});
}

}  // namespace vgtest

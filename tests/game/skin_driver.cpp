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
    stars = dynamic_cast<vg::scenes::Stars*>(t.game.chapters().module("skin"));
}

void SkinDriver::enter() {
    t.game.switchScene("skin");
    t.game.gamePhaseWas = t.game.gamePhase;
}

void SkinDriver::frames(int n) {
    vg::Game& g = t.game;
    for (int i = 0; i < n; ++i) {
        t.runtime.runFrames(1);
        g.time += 1;
        g.twigTime = g.gamePhase == g.gamePhaseWas ? g.twigTime + engine::Runtime::frameMs / 30 : 0;
        g.phaseTime += engine::Runtime::frameMs / 30;
        if (g.twig == "skin") stars->eachFrame();
        g.gamePhaseWas = g.gamePhase;
    }
}

void SkinDriver::touch(TouchPhase phase, double x, double y) {
    vg::Game& g = t.game;
    if (phase == TouchPhase::Began) {
        g.touching = true;
        g.touchStartAtGamePhase = g.gamePhase;
        g.touchOldX = x;
        g.touchOldY = y;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) g.touching = false;
    if (g.twig == "skin") stars->touch({.id = 1, .phase = phase, .x = x, .y = y});
    g.touchOldX = x;
    g.touchOldY = y;
    finger = {x, y};
}

void SkinDriver::drag(const std::vector<Point>& path, bool lift, double step) {
    touch(TouchPhase::Began, path.front().x, path.front().y);
    frames();
    for (size_t i = 1; i < path.size(); ++i) {
        const Point a = path[i - 1], b = path[i];
        const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step)));
        for (int k = 1; k <= n; ++k) {
            touch(TouchPhase::Moved, a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n);
            frames();
        }
    }
    if (lift) {
        touch(TouchPhase::Ended, path.back().x, path.back().y);
        frames();
    }
}

void SkinDriver::paint(int a, int b, std::vector<Point> via) {
    std::vector<Point> path{star(a)};
    for (const Point& p : via) path.push_back({centre().x + p.x, centre().y + p.y});
    path.push_back(star(b));
    drag(path);
}

void SkinDriver::gyro(double xRate, double yRate, double zRate, double dt) {
    if (t.game.twig == "skin") stars->gyro({xRate, yRate, zRate, dt});
}

Point SkinDriver::star(int number) const {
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
    d.paint(15, 13, {{-80, 40}});
}

}  // namespace vgtest

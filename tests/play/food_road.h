// tests/play/food_road.h: the food chapter played as a player does, for its own play tests and for the
// chapters it leads to: the asterisk under its kernel, the pudding pressed and its circle, the label turned
// to its button, and the champagne poured out.
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "game/scenes/food/food.h"
#include "tests/play/chapter_play.h"

namespace vgtest {

using vg::scenes::Food;

struct FoodPlay : ChapterPlay {
    explicit FoodPlay(const engine::DeviceOptions& device = iPhone(),
                      const std::function<void(const std::filesystem::path& documents)>& beforeStart = {})
        : ChapterPlay(device, beforeStart) {}
    static std::string at(double x, double y) {
        std::ostringstream s;
        s << x << " " << y;
        return s.str();
    }
    Food& food() { return chapter<Food>("food"); }
    engine::Point asterisk() {
        const auto& a = food().asterisk();
        return food().popcornGroup()->localToContent({a.image->x, a.image->y});
    }
    // Pops the asterisk's kernel with a tap and arms the asterisk with a second one.
    void armAsterisk() {
        const engine::Point star = asterisk();
        play("tap " + at(star.x, star.y) + "\nwait 2\ntouch began 1 " + at(star.x, star.y) + "\nwait 1\n");
    }
    void intoPudding() {
        armAsterisk();
        const engine::Point star = asterisk();
        play("touch ended 1 " + at(star.x, star.y) + "\nwait 70\n");
    }
    // One finger presses the pudding's top well down, a second taps the circle.
    void intoWine() {
        intoPudding();
        const Food::PudPoint& top = food().pudPoints()[160];
        std::string press = "touch began 1 " + at(top.origX, top.origY) + "\n";
        for (int dy = 5; dy <= 90; dy += 5) press += "touch moved 1 " + at(top.origX, top.origY + dy) + "\n";
        const std::string circle = at(game._w, game._h + 116);
        play(press + "wait 10\ntouch began 2 " + circle + "\nwait 1\ntouch ended 2 " + circle +
             "\ntouch ended 1 " + at(top.origX, top.origY + 90) + "\nwait 70\n");
    }
    // Drags the label `dx` to the side along its band, one step a frame.
    void turnLabel(double dx) {
        const double y = food().wineButton()->y, x0 = dx < 0 ? game._w + 58 : game._w - 58;
        std::string s = "touch began 1 " + at(x0, y) + "\n";
        const int steps = 27;
        for (int k = 1; k <= steps; ++k) s += "touch moved 1 " + at(x0 + dx * k / steps, y) + "\n";
        play(s + "touch ended 1 " + at(x0 + dx, y) + "\nwait 2\n");
    }
    // Turns the label's button to the front, presses and releases it.
    void intoShake() {
        intoWine();
        turnLabel(-162);
        const engine::Ref<engine::Circle>& b = food().wineButton();
        play("tap " + at(b->x, b->y) + "\nwait 80\n");
    }
    // Jolts pop the cork (on Android each moves it half as far), and the bottle is turned upside down.
    void popTheCork() {
        for (int k = 0; k < 120 && food().openTime() == 0; ++k) play("accel 0 1 0\naccel 0 -1 0\n");
        ASSERT_GT(food().openTime(), 0);
        play("accel 0 1 0\nwait 1\n");
    }
    // Upside down the bottle pours until its 3000th drop spills the scene into the error chapter, at once.
    void pourIntoTheError() {
        popTheCork();
        for (int frame = 0; frame < 400 && game.twig == "food"; ++frame) play("wait 1\n");
    }
    bool velocitiesFinite() {
        for (const auto* list : {&food().corn(), &food().cornPopped()})
            for (const Food::Corn& c : *list) {
                const engine::Point v = c.body.linearVelocity();
                if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
            }
        return true;
    }
};

}  // namespace vgtest

// tests/play/food_steps.h: the food chapter played as a player plays it, reading the screen before each
// touch: the asterisk's kernel popped and armed, the pudding pressed into the champagne, its label turned to
// the button that opens the milkshake. `Player` plays script lines (`play`) on a game it shows (`game`,
// `chapter<T>(twig)`).
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "game/scenes/food/food.h"

#include "tests/play/script_point.h"

namespace vgtest {

template <class Player>
struct FoodSteps {
    Player& p;
    vg::scenes::Food& food() { return p.template chapter<vg::scenes::Food>("food"); }
    engine::Point asterisk() {
        const auto& a = food().asterisk();
        return food().popcornGroup()->localToContent({a.image->x, a.image->y});
    }
    // Pops the asterisk's kernel with a tap and arms the asterisk with a second one.
    void armAsterisk() {
        const engine::Point star = asterisk();
        p.play("tap " + at(star.x, star.y) + "\nwait 2\ntouch began 1 " + at(star.x, star.y) + "\nwait 1\n");
    }
    void intoPudding() {
        armAsterisk();
        const engine::Point star = asterisk();
        p.play("touch ended 1 " + at(star.x, star.y) + "\nwait 70\n");
    }
    // One finger presses the pudding's top well down, a second taps the circle.
    void intoWine() {
        intoPudding();
        const vg::scenes::Food::PudPoint& top = food().pudPoints()[160];
        std::string press = "touch began 1 " + at(top.origX, top.origY) + "\n";
        for (int dy = 5; dy <= 90; dy += 5) press += "touch moved 1 " + at(top.origX, top.origY + dy) + "\n";
        const std::string circle = at(p.game._w, p.game._h + 116);
        p.play(press + "wait 10\ntouch began 2 " + circle + "\nwait 1\ntouch ended 2 " + circle +
               "\ntouch ended 1 " + at(top.origX, top.origY + 90) + "\nwait 70\n");
    }
    // Drags the label `dx` to the side along its band, one step a frame.
    void turnLabel(double dx) {
        const double y = food().wineButton()->y, x0 = dx < 0 ? p.game._w + 58 : p.game._w - 58;
        std::string s = "touch began 1 " + at(x0, y) + "\n";
        const int steps = 27;
        for (int k = 1; k <= steps; ++k) s += "touch moved 1 " + at(x0 + dx * k / steps, y) + "\n";
        p.play(s + "touch ended 1 " + at(x0 + dx, y) + "\nwait 2\n");
    }
    // Turns the label's button to the front, presses and releases it.
    void intoShake() {
        intoWine();
        turnLabel(-162);
        const engine::Ref<engine::Circle>& b = food().wineButton();
        p.play("tap " + at(b->x, b->y) + "\nwait 80\n");
    }
    // Jolts pop the cork (on Android each moves it half as far), and the bottle is turned upside down.
    void popTheCork() {
        for (int k = 0; k < 120 && food().openTime() == 0; ++k) p.play("accel 0 1 0\naccel 0 -1 0\n");
        ASSERT_GT(food().openTime(), 0);
        p.play("accel 0 1 0\nwait 1\n");
    }
    // Upside down the bottle pours until its 3000th drop spills the scene into the error chapter, at once.
    void pourIntoTheError() {
        popTheCork();
        for (int frame = 0; frame < 400 && p.game.twig == "food"; ++frame) p.play("wait 1\n");
    }
    // Chocolate held until it stops at its amount, then cream, then the cherry dropped into the glass.
    void makeTheMilkshake() {
        p.play("touch began 1 192 300\nwait 300\ntouch ended 1 192 300\nwait 2\n");
        p.play("touch began 1 192 300\nwait 320\ntouch ended 1 192 300\nwait 2\ntap 192 300\nwait 150\n");
    }
    // The cherry pressed where it lies and let go: the end of the chapter.
    void pressTheCherry() {
        const engine::Point cherry = food().sprinkle().front().body.position();
        p.play("touch began 1 " + at(cherry.x, cherry.y) + "\ntouch ended 1 " + at(cherry.x, cherry.y) +
               "\n");
    }
};

}  // namespace vgtest

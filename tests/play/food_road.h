// tests/play/food_road.h: the food chapter played as a player does, for its own play tests and for the
// chapters it leads to: the asterisk under its kernel, the pudding pressed and its circle, the label turned
// to its button, and the champagne poured out.
#pragma once

#include <cmath>
#include <string>

#include "game/scenes/food/food.h"
#include "tests/play/chapter_play.h"
#include "tests/play/food_steps.h"
#include "tests/play/script_point.h"

namespace vgtest {

using vg::scenes::Food;

struct FoodPlay : ChapterPlay {
    explicit FoodPlay(const engine::DeviceOptions& device = iPhone(),
                      const std::function<void(const std::filesystem::path& documents)>& beforeStart = {})
        : ChapterPlay(device, beforeStart) {}
    Food& food() { return chapter<Food>("food"); }
    engine::Point asterisk() { return steps.asterisk(); }
    void armAsterisk() { steps.armAsterisk(); }
    void intoPudding() { steps.intoPudding(); }
    void intoWine() { steps.intoWine(); }
    void turnLabel(double dx) { steps.turnLabel(dx); }
    void intoShake() { steps.intoShake(); }
    void popTheCork() { steps.popTheCork(); }
    void pourIntoTheError() { steps.pourIntoTheError(); }
    bool velocitiesFinite() {
        for (const auto* list : {&food().corn(), &food().cornPopped()})
            for (const Food::Corn& c : *list) {
                const engine::Point v = c.body.linearVelocity();
                if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
            }
        return true;
    }
    FoodSteps<ChapterPlay> steps{*this};
};

}  // namespace vgtest

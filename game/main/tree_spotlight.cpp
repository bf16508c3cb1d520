// game/main/tree_spotlight.cpp: the spotlight that darkens the tree around a freshly found ending and leads
// the eye from its bud along the growing twig to its blossom, then fades and gives the headline back.
#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "game/main/game.h"
#include "game/main/title_screen.h"
#include "game/main/tree.h"
#include "game/main/tree_animation_data.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace ta = tree_animation_data;

namespace {

using engine::Easing;
using engine::Prop;

double units(double across) {
    return across / ta::spotMaskUnits;
}

}  // namespace

engine::Point Tree::spotUp(const engine::Node& node, double n) const {
    const double r = rad(node.rotation);
    return {node.x - game_._w + n * std::sin(r), node.y - game_._h - n * std::cos(r)};
}

// Shown at once when only the blossom is new; it follows the blossom and closes once it is mostly open.
void Tree::spotlightOnFreshBlossom(const BlossomRecord& b) {
    engine::Rect& spot = *game_.spotlightFg;
    engine::Tweens& tweens = game_.runtime().tweens();
    if (!spot.isVisible) {
        spot.isVisible = true;
        spot.alpha = 0;
        spot.mask->scaleX = spot.mask->scaleY = units(180);
        tweens.to(game_.spotlightFg, {{Prop::MaskScaleX, units(130)}, {Prop::MaskScaleY, units(130)}},
                  {.time = 700, .delay = 100, .easing = Easing::OutCirc});
        tweens.to(game_.spotlightFg, {{Prop::Alpha, 1}},
                  {.time = 700, .delay = 100, .easing = Easing::InOutCirc});
    }
    const engine::Point at = spotUp(*b.picture, ta::spotOnBlossom);
    spot.mask->x = at.x;
    spot.mask->y = at.y;
    if (b.openF >= 0.8 && spot.alpha > 0.99) {
        // Just under full, so the close starts once.
        spot.alpha = 0.98;
        game_.freshEnding.clear();
        spotlightFadesOut(180, 500, 0);
    }
}

// From the bud that gave way to the fresh blossom, or after the first intro from the seed to the pyramid bud.
void Tree::spotlightGlides() {
    engine::Tweens& tweens = game_.runtime().tweens();
    engine::Rect& spot = *game_.spotlightFg;
    const bool first = game_.freshEnding == "main";
    engine::Point to{0, 0};
    if (first) {
        const auto pyramid = std::find_if(treeBuds.begin(), treeBuds.end(),
                                          [](const BudRecord& bud) { return bud.name == "pyramid"; });
        if (pyramid != treeBuds.end()) to = spotUp(*pyramid->group, ta::spotOnBud);
    } else {
        for (const BlossomRecord& b : treeBlossoms)
            if (b.name == game_.freshEnding) to = spotUp(*b.picture, ta::spotOnBlossom);
    }
    tweens.to(game_.spotlightFg,
              {{Prop::MaskX, to.x},
               {Prop::MaskY, to.y},
               {Prop::MaskScaleX, units(150)},
               {Prop::MaskScaleY, units(150)}},
              {.time = 1700, .delay = 300, .easing = Easing::InOutCubic});
    if (spot.alpha < 1)
        tweens.to(game_.spotlightFg, {{Prop::Alpha, 1}},
                  {.time = 600, .delay = 1200, .easing = Easing::InOutSine});
    if (!first) spotlightFadesOut(180, 700, 2400, true);
}

void Tree::spotlightFadesOut(double maskUnits, double ms, double delayMs, bool clearsWhenDone) {
    engine::Tweens& tweens = game_.runtime().tweens();
    tweens.to(game_.spotlightFg,
              {{Prop::MaskScaleX, units(maskUnits)}, {Prop::MaskScaleY, units(maskUnits)}, {Prop::Alpha, 0}},
              {.time = ms,
               .delay = delayMs,
               .easing = Easing::InOutCirc,
               .onComplete = [this, clearsWhenDone](engine::Ref<engine::Node>) {
                   if (clearsWhenDone) game_.freshEnding.clear();
               }});
    if (const auto& headline = game_.titleScreen().snapshot())
        tweens.to(headline, {{Prop::Alpha, 1}}, {.time = ms, .delay = delayMs, .easing = Easing::InOutCirc});
}

}  // namespace vg

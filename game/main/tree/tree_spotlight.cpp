// game/main/tree/tree_spotlight.cpp: the spotlight that darkens the tree around a freshly found ending and
// leads the eye from its bud along the growing twig to its blossom, then fades and gives the headline back.
#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "game/main/shell/game.h"
#include "game/main/title/title_screen.h"
#include "game/main/tree/tree.h"
#include "game/main/tree/tree_animation_data.h"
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

void Tree::spotlightShows(double fromUnits, double toUnits, double delayMs) {
    engine::Rect& spot = *game_.spotlightFg;
    engine::Tweens& tweens = game_.runtime().tweens();
    spot.isVisible = true;
    spot.alpha = 0;
    spot.mask->scaleX = spot.mask->scaleY = units(fromUnits);
    tweens.to(game_.spotlightFg, {{Prop::MaskScaleX, units(toUnits)}, {Prop::MaskScaleY, units(toUnits)}},
              {.time = 700, .delay = delayMs, .easing = Easing::OutCirc});
    tweens.to(game_.spotlightFg, {{Prop::Alpha, 1}},
              {.time = 700, .delay = delayMs, .easing = Easing::InOutCirc});
}

// After the first intro: on the seed, then with the pyramid bud as it opens.
void Tree::firstSpotlightOn(const BudRecord& bud) {
    engine::Rect& spot = *game_.spotlightFg;
    if (bud.name == "main" && !spot.isVisible) spotlightShows(160, 130, 500);
    if (bud.name == "pyramid" && spot.alpha > 0.69 && bud.openF > 0.01) {
        const engine::Point at = spotUp(*bud.group, 15 + 110 * bud.openF);
        spot.mask->x = at.x;
        spot.mask->y = at.y;
        spot.mask->scaleX = spot.mask->scaleY = units(150 + 200 * bud.openF);
        spot.alpha = 1 - 0.3 * bud.openF;
    }
}

// The spotlight finds the fresh bud as soon as it shows.
void Tree::spotlightCatchUp() {
    engine::Mask& mask = *game_.spotlightFg->mask;
    if (mask.x != 0 || mask.y != 0) return;
    for (const BudRecord& bud : treeBuds)
        if (bud.name == game_.freshEnding && bud.group->isVisible) {
            const engine::Point at = spotUp(*bud.group, ta::spotOnBud);
            mask.x = at.x;
            mask.y = at.y;
        }
}

// The first spotlight stays until the player has opened the pyramid bud and watched its preview begin.
void Tree::firstSpotlightEnds() {
    engine::Rect& spot = *game_.spotlightFg;
    if (game_.freshEnding != "main" || spot.alpha <= 0.69) return;
    for (const BudRecord& bud : treeBuds) {
        const auto* sprite = bud.budSheet ? dynamic_cast<const engine::Sprite*>(bud.image.get()) : nullptr;
        if (bud.name != "pyramid" || bud.openF < 0.8 || !sprite || sprite->frame() <= 14) continue;
        spot.alpha = 0.68;
        game_.freshEnding.clear();
        spotlightFadesOut(380, 800, 0);
        return;
    }
}

engine::Point Tree::spotUp(const engine::Node& node, double n) const {
    const double r = rad(node.rotation);
    return {node.x - game_._w + n * std::sin(r), node.y - game_._h - n * std::cos(r)};
}

// Shown at once when only the blossom is new; it follows the blossom and closes once it is mostly open.
void Tree::spotlightOnFreshBlossom(const BlossomRecord& b) {
    engine::Rect& spot = *game_.spotlightFg;
    if (!spot.isVisible) spotlightShows(180, 130, 100);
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

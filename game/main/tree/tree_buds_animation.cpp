// game/main/tree/tree_buds_animation.cpp: buds popping in on their grown parents, breathing and peeking for
// attention, and opening under the finger until the cover tears and the preview plays.
#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "game/main/shell/game.h"
#include "game/main/tree/tree.h"
#include "game/main/tree/tree_animation_data.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace ta = tree_animation_data;

namespace {

using engine::Easing;
using engine::Prop;

// Below the resting limit of 0.4, so a peek opens a bud less far than a resting one.
constexpr double peekHeight = 0.28;
// A teaser cannot get here: its restAt stays within 0.4 to 0.5, and finalF only trails openF,
// which restAt limits.
constexpr double revealAt = 0.9;
// Must equal previewMaskWidth in the tree data, which sizes the same mask when the bud is built.
constexpr double previewMaskUnits = 512;

// Null for placeholders and question cards, which have no budSheet, so callers must test the
// result.
engine::Sprite* spriteOf(const BudRecord& bud) {
    return bud.budSheet ? dynamic_cast<engine::Sprite*>(bud.image.get()) : nullptr;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with no slope at either end. The peek of 0.28 becomes only
// about 0.14.
double smootherstep(double s) {
    return s * s * s * (s * (6 * s - 15) + 10);
}

}  // namespace

void Tree::budPass() {
    for (size_t k = 0; k < treeBuds.size(); ++k) {
        BudRecord& bud = treeBuds[k];
        // The number counts from 1 and shifts the phase of each bud's breathing and peeking, so
        // neighbours do not move in step.
        if (!bud.shrinkMe) stepBud(bud, static_cast<double>(k + 1));
        spotlightCatchUp();
    }
    seedFollowsFirstBud();
}

void Tree::stepBud(BudRecord& bud, double k) {
    engine::Group& group = *bud.group;
    const bool fresh = bud.name == game_.freshEnding;
    const double time = game_.time;
    // The same height curve as for blossoms, but from 0.85: a parent 60 high releases its buds at
    // growF 0.45, one 540 high at 0.85. The visibility test keeps popIn from running again.
    if (bud.twig && bud.twig->growF > 0.85 - cut(map(bud.twig->height, 60, 540, 0.4, 0), 0, 0.799) &&
        !group.isVisible)
        popIn(bud, fresh && !blueteOnly);
    if (game_.freshEnding == "main") firstSpotlightOn(bud);

    // Waits for allowAttention because the pop-in tween drives the same scales. At rest the bud
    // breathes by 0.2 around full size and sways by 3 degrees; once open it eases back to
    // straight.
    if (bud.allowAttention && !fresh) {
        const bool open = bud.openF > 0;
        const double scale = open ? 1 : 1 + 0.2 * std::sin(0.037 * time + 4 * k);
        const double sway = open ? 0 : 3 * std::sin(0.02 * time + 4 * k);
        const double t = open ? 0.1 : 0.02;
        group.xScale = group.yScale = lerp(group.xScale, scale, t);
        bud.attentionRot = lerp(bud.attentionRot, sway, t);
    }

    // Before any ending the seed stays where the build set it, under the headline, not on the far soil.
    if (!game_.js.endsUnlocked.empty()) {
        const engine::Rect& bone = *bud.bone->rect;
        const double a = rad(group.rotation);
        group.x = bone.x + std::cos(a) * bud.offsetX - std::sin(a) * bud.offsetY;
        group.y = bone.y + std::sin(a) * bud.offsetX + std::cos(a) * bud.offsetY;
        group.rotation = bone.rotation + bud.rot + bud.attentionRot;
    }

    // The sign of openSpeed decides the direction. At -1/30 a bud at 0.4 closes in 12 calls, and
    // finalF follows by a quarter of the gap on each call.
    bud.openF = cut(bud.openF + bud.openSpeed, 0, bud.restAt);
    bud.finalF = lerp(bud.finalF, bud.openF, 0.25);

    if (group.isVisible && bud.openF < 0.01 && group.xScale > 0.9 && bud.name != "main") {
        // The cubed sine cut at zero gives a short peek and a long pause, one cycle in about 314
        // units of time. Each bud comes 15 later than the one before.
        const double p = cut(std::pow(std::sin(0.02 * (time - 15 * k)), 3), 0, 1) * peekHeight;
        const double darkness = game_.darkenFg->alpha;
        // Readiness changes only while p is 0, so darkening the screen never starts or cuts off a
        // peek halfway.
        if (!bud.readyForAttention && p == 0 && darkness < 0.5) bud.readyForAttention = true;
        if (bud.readyForAttention) {
            bud.finalF = p;
            bud.cover->alpha = 1;
            if (p == 0 && darkness > 0.5) bud.readyForAttention = false;
        }
    }

    // Testing the petal's last rotation as well lets the drawing go on until the petals are laid
    // shut, even when finalF has already dropped.
    if (bud.right->rotation > 0.01 || bud.finalF > 0.01) {
        openPetalsAndPreview(bud);
    } else {
        bud.image->isVisible = false;
        bud.cover->isVisible = false;
    }
    stepThinkBubble(bud);
}

void Tree::popIn(BudRecord& bud, bool fresh) {
    engine::Tweens& tweens = game_.runtime().tweens();
    bud.group->isVisible = true;
    bud.allowAttention = false;
    // The address only serves to recognise the group. The callback searches the records again, so
    // it does nothing if the bud has gone and needs no pointer into the vector.
    const engine::Group* group = bud.group.get();
    engine::TweenOptions options{.time = fresh ? 800.0 : game_.ran(400, 800),
                                 .delay = fresh ? 0.0 : game_.ran(300),
                                 .easing = Easing::InOutQuad,
                                 .onComplete = [this, group](engine::Ref<engine::Node>) {
                                     for (BudRecord& b : treeBuds)
                                         if (b.group.get() == group) b.allowAttention = true;
                                 }};
    tweens.from(bud.group, {{Prop::XScale, 0.1}, {Prop::YScale, 0.1}}, options);
    if (fresh) spotlightShows(140, 100, 0);
}

void Tree::openPetalsAndPreview(BudRecord& bud) {
    engine::Group& group = *bud.group;
    const double time = game_.time;
    const bool touching = game_.touching;
    if (bud.teasing) {
        const double m = std::hypot(game_.touchDeltaX, game_.touchDeltaY);
        // Dragging 20 units or more gives the full extra 0.1, so a teaser yields to at most 0.5.
        bud.restAt = lerp(bud.restAt, 0.4 + cut(0.005 * m, 0, 0.1), 0.2);
    } else {
        const double d = len(game_.touchOldX, game_.touchOldY, group.x, group.y);
        // The finger's distance sets how far the bud may open: 50 units give 0.7, 100 give 1. With
        // its own value as lower limit, restAt only rises here, so moving the finger back does not
        // close the bud.
        bud.restAt = cut(map(d, 0, 100, 0.4, 1), bud.restAt, 1);
        if (touching && bud.finalF > game_.budPulseStep && bud.finalF < revealAt) {
            // Raising the mark by 0.05 with each pulse spaces the pulses over the opening instead
            // of firing on each call.
            game_.budPulseStep += 0.05;
            game_.vibrate(game_.budPulseStep < 0.7 ? Pulse::Light : Pulse::Medium);
        }
    }
    // reveal lowers the cover to 0.98 at once, which makes this test fail on the next call, so one
    // opening reveals only once.
    if (touching && bud.finalF > revealAt && bud.cover->alpha > 0.99) reveal(bud);
    bud.image->isVisible = true;

    double w = 0;
    // The added half turn puts the negative half of the wave first, and the cut flattens it. The
    // nudge of up to 0.04 therefore starts about 90 units of time after the touch began.
    if (touching && !bud.teasing && bud.cover->alpha > 0.9)
        w = cut(std::pow(std::sin(0.035 * (time - game_.beganTouchOnFrame) + _pi), 3), 0, 1) * 0.04;
    const double e = smootherstep(bud.finalF + w);
    engine::Node& image = *bud.image;
    // Fully open petals stand at 60 degrees to either side for a full-size preview; a scale of 0.8
    // gives 0.94 of that, about 56.
    bud.left->rotation = -60 * e * map(image.xScale, 0, 1, 0.7, 1);
    bud.right->rotation = -bud.left->rotation;

    const double pw = image.width(), ph = image.height();
    engine::Mask& mask = *image.mask;
    // The 0.001 keeps the mask's width above zero when the bud is shut.
    const double target = 0.001 + e * pw / previewMaskUnits;
    mask.scaleX = bud.openF <= 0.6 ? target : lerp(mask.scaleX, target, 0.2);
    // The root makes the height lead the width: at e = 0.25 the height is at about 0.35 of full.
    // The line below lowers the opening by 0.4 of the picture's height when shut and by nothing
    // when full.
    mask.scaleY = lerp(e, std::sqrt(e + 0.001), 0.4) * pw / previewMaskUnits;
    mask.y = ph * map(mask.scaleY, 0, pw / previewMaskUnits, 0.4, 0);

    const double r = group.rotation, ar = rad(r);
    auto* shape = dynamic_cast<engine::Shape*>(bud.image.get());
    if (shape) {
        engine::Paint& fill = shape->fill;
        // The slide is split by the group's angle and shrinks to nothing at e = 1, where only the
        // bud's own fill offset is left. The rotation of -r holds the picture upright on a tilted
        // bud.
        fill.y = -0.6 * (1 - e) * std::cos(ar) - bud.fillOffsetY * bud.openF;
        fill.x = 0.4 * (1 - e) * std::sin(ar) - bud.fillOffsetX * bud.openF;
        fill.rotation = -r + std::sin(0.02 * time);
        fill.scaleX = map(e, 0, 1, 0.2, 1) + 0.01 * std::sin(0.03 * time);
        fill.scaleY = map(e, 0, 1, 0.5, 1) + 0.01 * std::sin(0.04 * time);
        // Once the cover is more than half gone, a card shivers in bursts: the slow cubed sine
        // swells the fast one to 0.04 at most, with a tilt of up to 1.2 degrees.
        if (!bud.questionWord.empty() && bud.cover->alpha < 0.5) {
            fill.x = 0.04 * std::sin(0.3 * time) * std::pow(std::sin(0.03 * time), 3);
            fill.rotation = -r - 30 * fill.x;
        }
        engine::Image& cover = *bud.cover;
        cover.mask->x = mask.x;
        cover.mask->y = mask.y;
        cover.mask->scaleX = mask.scaleX;
        cover.mask->scaleY = mask.scaleY;
        cover.fill.x = lerp(fill.x, 0, 0.15) - 3 * w * std::sin(ar);
        cover.fill.y = lerp(fill.y, 0, 0.35) + 3 * w * std::cos(ar);
        cover.fill.scaleX = lerp(fill.scaleX, 1, 0.35);
        cover.fill.scaleY = lerp(fill.scaleY, 1, 0.35);
        cover.fill.rotation = -r;
    }
    bud.cover->isVisible = image.isVisible;

    if (mask.scaleX > 0.01) {
        // Zero at a mask width of 0.025 and 0.7 at 0.2 under a full cover. The cover's alpha is a
        // factor, so the arrow fades with it.
        bud.arrow->alpha = 4 * mask.scaleX * bud.cover->alpha - 0.1;
        bud.arrow->xScale = (0.6 * mask.scaleX + 0.1) * image.xScale;
        bud.arrow->yScale = (0.6 * mask.scaleY + 0.1) * image.yScale;
    }

    const engine::Sprite* sprite = spriteOf(bud);
    // Closes once the sequence stands at its closing place and no finger is down; 0 is excluded
    // because it means never. The junctions get the same speed, so all close together.
    if (bud.closeAtFrame != 0 && sprite && sprite->frame() == bud.closeAtFrame && game_.touchId.empty()) {
        bud.openSpeed = ta::budCloseSpeed;
        for (JunctionRecord& junction : treeJunctions) junction.openSpeed = ta::budCloseSpeed;
    }
}

// The cover tears away with a heavy pulse and the preview starts a moment later.
void Tree::reveal(BudRecord& bud) {
    engine::Tweens& tweens = game_.runtime().tweens();
    bud.cover->alpha = 0.98;
    game_.vibrateHeavy();
    tweens.to(bud.cover, {{Prop::Alpha, 0}}, {.time = 600, .easing = Easing::InOutQuad});
    const engine::Group* group = bud.group.get();
    // 400 ms lies inside the cover's 600 ms fade, so the preview is already moving as the last of
    // the cover goes.
    bud.timer = game_.runtime().timers().after(400, [this, group] {
        for (BudRecord& b : treeBuds)
            if (b.group.get() == group)
                if (engine::Sprite* sprite = spriteOf(b)) {
                    sprite->setFrame(1);
                    sprite->play();
                }
    });
    for (JunctionRecord& junction : treeJunctions) {
        // Junctions come forward first and the bud after them, which leaves the bud on top.
        junction.snapshot->toFront();
        tweens.from(junction.snapshot, {{Prop::Alpha, 0.7}}, {.time = 300});
    }
    bud.group->toFront();
    if (bud.name == "final") missingEndingsLightUp();
}

// The places of the endings still missing light up once.
void Tree::missingEndingsLightUp() {
    engine::Tweens& tweens = game_.runtime().tweens();
    for (const BlossomRecord& b : treeBlossoms) {
        if (b.picture->isVisible) continue;
        auto dot = engine::newImage(game_.treeGroup, engine::PictureSource{"tex/dot_blurred.png"},
                                    b.picture->x, b.picture->y, 100, 100);
        dot->setFillColor({0.75, 0.75, 0.75, 0.7});
        // The fade in ends at 800 ms and the fade out starts at 1200, so the two alpha tweens do
        // not overlap. The dot removes itself at 2800 ms.
        tweens.from(dot, {{Prop::Alpha, 0}, {Prop::XScale, 0.7}, {Prop::YScale, 0.7}},
                    {.time = 800, .easing = Easing::InOutSine});
        tweens.to(dot, {{Prop::Alpha, 0}},
                  {.time = 1600,
                   .delay = 1200,
                   .easing = Easing::InOutSine,
                   .onComplete = [](engine::Ref<engine::Node> node) { node->removeSelf(); }});
    }
}

void Tree::seedFollowsFirstBud() {
    if (!seedAnimation || treeBuds.empty()) return;
    // The exact time makes this a single start, and the frame test skips a seed that has already
    // moved on.
    if (game_.time == 94 && seedAnimation->frame() == 1) seedAnimation->play();
    seedAnimation->x = treeBuds.front().group->x + 1;
    seedAnimation->y = treeBuds.front().group->y;
}

}  // namespace vg

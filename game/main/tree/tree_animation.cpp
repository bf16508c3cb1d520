// game/main/tree/tree_animation.cpp: the tree's work in each frame, and its twigs unrolling along their
// swinging bones as they grow.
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

// A quarter circle that rises steeply and then levels off: 0 gives 0, 0.5 gives about 0.87 and 1
// gives 1. The input must lie between 0 and 1, as a negative one would put a negative number under
// the root.
double easeOutRoot(double g) {
    return std::sqrt(1 - (1 - g) * (1 - g));
}

engine::Point lerpPoint(engine::Point a, engine::Point b, double t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

// Two upper corners per bone from the tip down, then the base bone's lower corners: one per mesh vertex.
std::vector<engine::Point> cornerPoints(const std::vector<BoneRecord>& bones) {
    // Neighbouring bones share an edge, so three bones give 8 points rather than 12.
    std::vector<engine::Point> points;
    points.reserve(2 * bones.size() + 2);
    // Side and end are -1 or 1 and choose the corner, which is then turned with the bone. An
    // unturned 10 by 40 bone at (100, 200) has its corner for -1, -1 at (95, 180).
    auto corner = [&](const engine::Rect& r, double side, double end) {
        const double a = rad(r.rotation), hw = r.width() / 2 * side, hh = r.height() / 2 * end;
        points.push_back(
            {r.x + hw * std::cos(a) - hh * std::sin(a), r.y + hw * std::sin(a) + hh * std::cos(a)});
    };
    for (const BoneRecord& bone : bones) {
        corner(*bone.rect, -1, -1);
        corner(*bone.rect, 1, -1);
    }
    // The base bone is last in the list. There must be at least one bone, which twigPass checks
    // before it calls followBones.
    corner(*bones.back().rect, -1, 1);
    corner(*bones.back().rect, 1, 1);
    return points;
}

}  // namespace

// Twigs go first, so a bud told to shrink is already marked when budPass runs. The veil goes
// before the buds and so reads their opening speeds as they stood before this frame's bud step.
void Tree::eachFrame() {
    twigPass();
    blossomPass();
    darkenPass();
    budPass();
    junctionPass();
    firstSpotlightEnds();
}

void Tree::twigPass() {
    for (TwigRecord& twig : treeTwigs) {
        const bool fresh = twig.name == game_.freshEnding && !blueteOnly;
        const double delay =
            fresh ? (twig.name == "main" ? ta::freshMainGrowDelay : ta::freshTwigGrowDelay) : 0;
        const double speed = fresh ? ta::freshGrowSpeed : 1;
        if (game_.time > twig.startGrow + delay && twig.growF < 1) {
            twig.growF += ta::growStep * speed;
            // Sums of the step drift just short of 1; a twig that has had all its steps is grown.
            if (twig.growF > 1 - 1e-9) twig.growF = 1;
        } else if (fresh && game_.time > twig.startGrow + delay - ta::giveWayBeforeGrowth) {
            // Reached in the last 40 frames before growth and again in every frame once the twig
            // is grown, so the call has to bear repeating. With a delay of 150 it starts once time
            // passes startGrow + 110.
            freshTwigGivesWay(twig);
        }
        // Checked after growF has moved, so growth advances even for a twig that has nothing to
        // draw.
        if (twig.bone.empty() || !twig.mesh) continue;
        // High damping wears off by 1 a frame, letting the bones swing more freely: from 8 it
        // reaches the floor of 5 in three frames and stays there.
        for (BoneRecord& bone : twig.bone)
            bone.body.setLinearDamping(
                cut(bone.body.linearDamping() - 1, ta::boneDampingFloor, ta::boneDampingCeiling));
        followBones(twig);
    }
}

// The bud that stood for the fresh ending shrinks away before its twig grows, and the spotlight moves on.
void Tree::freshTwigGivesWay(const TwigRecord& twig) {
    engine::Tweens& tweens = game_.runtime().tweens();
    for (BudRecord& bud : treeBuds) {
        if (bud.name != twig.name || bud.shrinkMe) continue;
        // Marks the bud as dealt with, so later frames skip it and neither the tweens nor the
        // glide below start again.
        bud.shrinkMe = true;
        if (bud.name == "main") {
            // The paper is sent back after the bud, which leaves the bud just above the paper and
            // behind the twig.
            bud.group->toBack();
            game_.paperBg->toBack();
            // Shape and fade are separate tweens that both end at 1100 ms. The mesh appears
            // between 600 and 700 ms, just before the bud starts to fade.
            tweens.to(bud.group, {{engine::Prop::XScale, 0.5}, {engine::Prop::YScale, 0.1}},
                      {.time = 1000, .delay = 100, .easing = engine::Easing::InOutQuad});
            tweens.to(bud.group, {{engine::Prop::Alpha, 0}},
                      {.time = 400, .delay = 700, .easing = engine::Easing::InOutQuad});
            if (twig.mesh)
                tweens.from(twig.mesh, {{engine::Prop::Alpha, 0}},
                            {.time = 100, .delay = 600, .easing = engine::Easing::InOutQuad});
        } else {
            tweens.to(bud.group,
                      {{engine::Prop::XScale, 0.5},
                       {engine::Prop::YScale, 0.3},
                       {engine::Prop::Alpha, 0},
                       {engine::Prop::Rotation, bud.group->rotation * 2 / 3}},
                      {.time = 1100, .easing = engine::Easing::InOutExpo});
        }
        spotlightGlides();
    }
}

// The mesh unrolls from the pinned base along the bones: sections that have not yet passed the one below
// stay folded onto it, and the whole twig slides in from its offset as it grows.
void Tree::followBones(TwigRecord& twig) {
    const std::vector<engine::Point> points = cornerPoints(twig.bone);
    const int P = static_cast<int>(points.size());
    const bool growing = twig.growF < 1;
    engine::Point offset{0, 0};
    if (growing) {
        // Eased twice, so the slide is nearly over by half growth: growF 0.5 gives about 0.99, and
        // a start offset of 120 is down to about 1.
        const double g = easeOutRoot(easeOutRoot(twig.growF));
        const auto row = std::find_if(ta::growOffsetData.begin(), ta::growOffsetData.end(),
                                      [&](const ta::GrowOffset& r) { return r.name == twig.name; });
        if (row != ta::growOffsetData.end())
            offset = {lerp(row->dx * twig.width / 100, 0, g), lerp(row->dy * twig.width / 100, 0, g)};
    }
    std::vector<engine::Point>& vertices = twig.mesh->vertices;
    engine::Point previousA = twig.origin, previousB = twig.origin;
    double previousDistance = 0;
    // Goes from the base pair to the tip pair, two points at a time; with 8 points j is 7, 5, 3,
    // 1.
    for (int j = P - 1; j >= 1; j -= 2) {
        double f = 1;
        if (growing) {
            const double r = game_.ran(0, static_cast<int>(ta::growFlickerMax)) * 0.01;
            // The power rises towards the tip, so the base leads: at half growth the factors begin
            // as 0.5, 0.125, 0.031 and so on. The random part makes the edge flicker, and the cut
            // keeps f in the range easeOutRoot needs.
            f = cut(std::pow(twig.growF, P - j) * (2 - 1.0 / j - r), 0, 1);
            for (int i = 0; i < 3; ++i) f = easeOutRoot(f);
        }
        engine::Point a = lerpPoint(twig.origin, points[j - 1], f);
        engine::Point b = lerpPoint(twig.origin, points[j], f);
        const double d = len(twig.origin.x, twig.origin.y, a.x, a.y);
        // The two pairs nearest the base are exempt and keep their own place. A folded pair still
        // passes on its own distance, so the next one is measured against that and not against the
        // fold.
        if (d <= previousDistance && j < P - 3) {
            a = previousA;
            b = previousB;
        }
        previousDistance = d;
        previousA = a;
        previousB = b;
        vertices[j - 1] = {a.x + offset.x, a.y - twig.avoidOffscreenPlusY + offset.y};
        vertices[j] = {b.x + offset.x, b.y - twig.avoidOffscreenPlusY + offset.y};
    }
}

void Tree::junctionPass() {
    for (JunctionRecord& j : treeJunctions) {
        engine::Snapshot& snapshot = *j.snapshot;
        j.openF = cut(j.openF + j.openSpeed, 0, 1);
        snapshot.isVisible = j.openF > 0;
        // Leaving at zero also protects the division by openF further down, and keeps a closed
        // junction from creeping open again.
        if (!snapshot.isVisible) continue;
        // Eases a little further towards open each frame, 0.5 becoming 0.51; a closing speed of
        // -1/15 outweighs this.
        j.openF = lerp(j.openF, 1, 0.02);
        const double a = rad(snapshot.rotation);
        snapshot.x = j.bone->rect->x + std::cos(a) * j.offsetX - std::sin(a) * j.offsetY;
        snapshot.y = j.bone->rect->y + std::sin(a) * j.offsetX + std::cos(a) * j.offsetY;
        snapshot.alpha = std::sin(j.openF * _pi / 2);
        snapshot.xScale = snapshot.yScale = 0.6 * j.openF;
        // The picture inside is enlarged against the shrinking frame: at openF 0.5 the frame is at
        // 0.3 and the fill at 1.7.
        snapshot.fill.scaleX = snapshot.fill.scaleY = lerp(1, 1 / j.openF, 0.7);
    }
}

void Tree::darkenPass() {
    bool active = std::any_of(treeBlossoms.begin(), treeBlossoms.end(),
                              [](const BlossomRecord& b) { return b.touched; });
    active = active || std::any_of(treeBuds.begin(), treeBuds.end(),
                                   [](const BudRecord& bud) { return bud.openSpeed > 0; });
    engine::Rect& darken = *game_.darkenFg;
    // Moves a fixed share of the remaining way each frame, so the veil comes quickly and lifts
    // slowly: from 0 it goes to 0.13, then about 0.24.
    darken.alpha = lerp(darken.alpha, active ? 1 : 0, active ? ta::darkenIn : ta::darkenOut);
    game_.paperFg->alpha = (1 - darken.alpha) * (1 - darken.alpha);
    // The lines follow the cube of the veil and so come in late: at 0.5 they are at 0.125.
    if (darkenIsLight && darken.alpha > 0.01)
        for (const auto& line : game_.endTextLines) line->alpha = std::pow(darken.alpha, 3);
}

}  // namespace vg

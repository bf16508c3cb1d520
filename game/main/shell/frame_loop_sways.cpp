// game/main/shell/frame_loop_sways.cpp: the hand-held sways of the frame step, all read from the one shake
// track.
#include "game/main/intro/intro.h"
#include "game/main/shell/frame_loop.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/main/shell/shake_track.h"
#include "game/main/title/title_screen.h"
#include "game/misc/engine/math.h"

namespace vg {

// The spotlight sways independently, but at most one of the other three sways runs per frame. In
// the final mode the first branch is closed, so a "main" twig reaches the stage sway even in the
// mainEnd phase.
void FrameLoop::sways() {
    spotlightSway();
    if (game_.gamePhase == phase::mainEnd && !game_.finalMode) {
        game_.intro().shakeLastPicture();
    } else if (game_.twig == twig::main && game_.finalMode) {
        stageSway();
    } else if (game_.twig == twig::main && game_.titleMode && !game_.titleScreen().logo()) {
        titleSway();
    }
}

// The title screen's own counter, since `time` stands still there.
void FrameLoop::titleSway() {
    engine::Group* tree = game_.treeGroup.get();
    if (!tree) return;
    game_.timeBeforeTime += 1;
    const auto t = static_cast<std::int64_t>(game_.timeBeforeTime);
    const ShakeSample s = shakeStep(t);
    const double a = shakeAmplitude(t);
    tree->x = 0.5 * a * s.x;
    // The offset starts from the untouched height, not from the tree's current y, so the sway does
    // not build up from frame to frame.
    tree->y = game_.titleScreen().untouchedY() + 0.5 * a * s.y;
    tree->rotation = 5 * a * s.rotation;
    tree->xScale = tree->yScale = 1 + 0.1 * a * s.rotation;
    // Shifts the tree sideways in proportion to its tilt: 5 units per degree at y 0, none at half
    // the screen height, -5 at the bottom. It needs this frame's y and rotation, so it has to come
    // last; x was set afresh above, so nothing accumulates.
    tree->x += map(tree->y, 0, game_._H, 5, -5) * tree->rotation;
}

void FrameLoop::spotlightSway() {
    engine::Rect* spot = game_.spotlightFg.get();
    if (!spot || !spot->isVisible || spot->alpha <= 0) return;
    const auto t = static_cast<std::int64_t>(game_.time);
    const ShakeSample s = shakeStep(t);
    const double a = shakeAmplitude(t);
    // Sways through the anchor, leaving x and y untouched. With an amplitude of 1 and a sample of
    // 2 the anchor becomes 0.51, a shift of one hundredth of the width.
    spot->anchorX = 0.5 + 0.005 * a * s.x;
    spot->anchorY = 0.5 + 0.005 * a * s.y;
    spot->rotation = 10 * a * s.rotation;
    spot->xScale = spot->yScale = 1 + 0.1 * a * s.rotation;
}

// The smaller the final shrinks the stage, the harder it sways, while staying centred.
void FrameLoop::stageSway() {
    engine::Group* stage = game_.rotoGroup.get();
    if (!stage) return;
    const auto t = static_cast<std::int64_t>(game_.time);
    const ShakeSample s = shakeStep(t);
    const double a = shakeAmplitude(t);
    const double scale = stage->xScale;
    // k is 1 at full size, 1.5 at a scale of 0.9 and 2 at 0.8.
    const double k = 2 * map(scale, 1, 0.8, 0.5, 1);
    // The first term keeps the centre in place: a point at _w inside the stage lands on _w * (1 -
    // scale) + _w * scale = _w. The sway is added on top of that.
    stage->x = game_._w * (1 - scale) + a * s.x * k;
    stage->y = game_._h * (1 - scale) + a * s.y * k;
    stage->rotation = 15 * a * s.rotation * k;
}

}  // namespace vg

// game/scenes/pyramid/pyramid_outcomes.cpp: how the pyramid chapter ends: the camera under the finger, the
// house's lit window that leads to the end screen, the help nudge, and the spray-paint hint beyond the end of
// the cycle.
#include <cmath>

#include "engine/audio/audio.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/pyramid/pyramid.h"

namespace vg::scenes {

namespace pd = pyramid_data;
namespace pc = pyramid_cycle;
using engine::TouchPhase;

// A touch counts only while the game is in the phase it began in. Each touch either turns or
// tilts, decided when it begins: it can tilt only if the target then stands at pd::snapYaw.
void Pyramid::touch(const engine::TouchEvent& e) {
    if (!world_.group || game_.touchStartAtGamePhase != game_.gamePhase) return;
    PyramidCamera& c = camera_;
    switch (e.phase) {
        case TouchPhase::Began:
            // Rounding to hundredths lets a target of 5.997 pass as 6.
            tiltTouch_ = vg::round(c.targetYaw * 100) == vg::round(pd::snapYaw * 100);
            c.momentum = 0;
            pressWindow(e);
            break;
        case TouchPhase::Moved:
            if (!tiltTouch_) {
                // The step is limited to 100 per event, so one jump of the finger turns the target
                // by 0.15 at most. Dragging right lowers the yaw.
                c.targetYaw -= cut(e.x - game_.touchOldX, -100, 100) * pc::dragGain(c.yaw);
            } else if (std::abs(e.x - e.xStart) > 10 && c.targetPitch > pd::tiltedBelow) {
                // A sideways start gives up the tilt; this one move still turns the world.
                tiltTouch_ = false;
                c.targetYaw -= (e.x - game_.touchOldX) * pd::tiltTurnGain;
            } else if (e.y - e.yStart > 10 || c.targetPitch < pd::tiltedBelow) {
                // The tilt begins after 10 downwards; once tilted, the pitch follows the finger
                // both ways and sideways moves no longer end it. At this gain about 207 of travel
                // leads from rest to -1.
                c.targetPitch =
                    cut(c.targetPitch - (e.y - game_.touchOldY) * pd::tiltGain, -1, pd::restPitch);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // The last frame's turn becomes the fling.
            c.momentum = c.yaw - c.previousYaw;
            // A nearly still release close to pd::snapYaw settles exactly on it, which lets the
            // next touch tilt.
            if (std::abs(pd::snapYaw - c.yaw) < 0.02 && std::abs(c.momentum) < 0.002) {
                c.targetYaw = pd::snapYaw;
                c.momentum = 0;
            }
            // Letting go always sends the camera back to its rest pitch.
            c.targetPitch = pd::restPitch;
            releaseWindow();
            nudge();
            break;
    }
}

// Runs only at the start yaw, while help is still wanted and no nudge is under way. Even a lasting
// push of 0.05 would settle the yaw just 0.2 off its target, short of the 0.25 at which eachFrame
// takes the player to have found the drag.
void Pyramid::nudge() {
    if (std::abs(camera_.yaw - pd::startYaw) >= 0.01 || !help_.needsHelp || help_.plus != 0) return;
    auto& tweens = game_.tweens();
    auto setPlus = [this](double v) { help_.plus = v; };
    engine::TweenOptions forward{.time = 400, .easing = engine::Easing::OutSine};
    forward.onComplete = [this, setPlus](const engine::Ref<engine::Node>&) {
        // The chapter may have changed while the first half ran; then the way back is not started.
        if (game_.twig != twig::pyramid) return;
        // This handle is stored as well, so destroy can cancel the second half too.
        tweens_.push_back(game_.tweens().value(setPlus, 0.05, 0,
                                               {.time = 500, .easing = engine::Easing::InOutSine}, life_));
    };
    tweens_.push_back(tweens.value(setPlus, 0, 0.05, forward, life_));
}

engine::Point Pyramid::windowOnScreen() const {
    if (!world_.group) return {};
    return {world_.group->x + world_.window.rect->x, world_.group->y + world_.window.rect->y};
}

void Pyramid::lightWindow() {
    LitWindow& w = world_.window;
    engine::Rect& r = *w.rect;
    const double yaw = camera_.yaw;
    if (yaw <= pd::windowFromYaw || yaw >= pd::windowToYaw || game_.gamePhase == phase::endScreen) {
        r.isVisible = false;
        // Turning the window out of range drops the press, so a later release does not end the
        // chapter.
        w.isPressed = false;
        r.alpha = 0;
        return;
    }
    r.isVisible = true;
    // The window crosses the middle at yaw 16; at 15.5 it stands about 42 to the right.
    r.x = -110 * std::sin(yaw * _pi / 4);
    r.toFront();
    // A pressed window keeps the look pressWindow gave it instead of flickering.
    if (w.isPressed) return;
    // About 9 frames in 100 light a new colour. Squaring keeps most flashes faint and none above
    // 0.09, and between them the light decays by small random steps.
    if (game_.ran(1, 100) < 10) {
        r.setFillColor({game_.ran(1, 80) / 100.0, game_.ran(1, 50) / 100.0, game_.ran(1, 20) / 100.0, 1});
        const double n = game_.ran(0, 30) * 0.01;
        r.alpha = n * n;
        r.blendMode = game_.ran(1, 100) < 30 ? engine::BlendMode::Add : engine::BlendMode::Multiply;
    }
    if (game_.ran(1, 100) < 30) r.alpha *= 0.95;
}

void Pyramid::pressWindow(const engine::TouchEvent& e) {
    LitWindow& w = world_.window;
    if (!w.rect->isVisible) return;
    const engine::Point at = windowOnScreen();
    // The reach is a square around the window's centre point, its edges excluded.
    if (std::abs(e.x - at.x) >= pd::windowReach || std::abs(e.y - at.y) >= pd::windowReach) return;
    w.isPressed = true;
    w.rect->alpha = 1;
    w.rect->setFillColor(shade(pd::windowPressed));
    w.rect->blendMode = engine::BlendMode::Add;
}

void Pyramid::releaseWindow() {
    LitWindow& w = world_.window;
    // Where the finger lifts doesn't matter, only that the press began on the window and the
    // window still shows.
    if (!w.rect->isVisible || !w.isPressed) return;
    w.isPressed = false;
    w.rect->alpha = 0;
    // The phase is set before the steps are queued because each of them checks it when it runs.
    game_.gamePhase = pd::phase::nearEnd;
    auto& timers = game_.timers();
    for (const pd::EndingStep& step : pd::facadeSteps)
        timers_.push_back(timers.after(step.ms, [this, step] { endingStep(step.facadeOffset); }));
    timers_.push_back(timers.after(pd::endScreenMs, [this] {
        // A second press starts its own steps; whichever comes later finds the end screen open.
        if (game_.gamePhase != pd::phase::nearEnd) return;
        game_.makeEndPossible("art", true);
        game_.endScreen("pyramid");
    }));
}

void Pyramid::endingStep(double facadeOffset) {
    // A step that fires after the end screen has opened leaves the facade alone.
    if (game_.gamePhase == pd::phase::nearEnd && world_.facade) world_.facade->fill.x = facadeOffset;
}

void Pyramid::showArtHint() {
    engine::Rect& hint = *world_.artHint;
    engine::Sprite& spray = *world_.spray;
    const ModelFace* face = faceNumber(world_, pd::artHintFace);
    const double yaw = camera_.yaw;
    hint.isVisible = spray.isVisible = face && yaw > pd::artHintFromYaw;
    if (!hint.isVisible) return;
    // The spray and its sound start once per visit; start clears the flag.
    if (!sprayStarted_) {
        sprayStarted_ = true;
        spray.play();
        game_.playSoundEffect(std::string(pd::protest), true);
    }
    setAlpha(hint, map(yaw, 16, 16.3, 0, 1));
    setAlpha(spray, map(yaw, 16, 16.3, 0, 1));
    // The volume follows the yaw in every frame, so turning back quietens the sound. It is full
    // only at 16.5, later than the paint at 16.3.
    game_.audio().setVolume(ChapterContext::sfxChannel, cut(map(yaw, 16, 16.5, 0, 1)));
    // Corners 0 and 3 form the lower edge, 1 and 2 the upper. Each side is interpolated by itself,
    // so the band keeps the wall's slant.
    const std::array<engine::Point, 4> c = cornersOf(*face);
    // The paint stands on the wall in a band above its lower edge; corner order follows the face's winding.
    auto band = [&](double from, double height) {
        return std::array<engine::Point, 4>{{{c[2].x, lerp(c[3].y, c[2].y, from + height)},
                                             {c[3].x, lerp(c[3].y, c[2].y, from)},
                                             {c[0].x, lerp(c[0].y, c[1].y, from)},
                                             {c[1].x, lerp(c[0].y, c[1].y, from + height)}}};
    };
    // The hint fills the wall from 0.05 to about 0.38 of its height, and the spray lies inside
    // that, from 0.107 to about 0.27.
    layOn(hint, band(0.05, 1.0 / 3));
    layOn(spray, band(0.107, 1.0 / 6));
}

}  // namespace vg::scenes

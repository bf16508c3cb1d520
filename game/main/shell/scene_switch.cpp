// game/main/shell/scene_switch.cpp: entering a chapter through the eyelid blink and leaving it for the tree.
#include "game/main/shell/scene_switch.h"

#include <exception>
#include <utility>

#include "engine/app/log.h"
#include "engine/device/services.h"
#include "engine/io/json_file.h"
#include "game/data/settings.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/main/shell/scene_switch_data.h"

namespace vg {

namespace sd = scene_switch_data;
using engine::Easing;
using engine::Prop;

void Shell::cancelLidTweens() {
    engine::Tweens& tweens = game_.runtime().tweens();
    tweens.cancel(game_.blinkTop.image.get());
    tweens.cancel(game_.blinkBottom.image.get());
    tweens.cancel(game_.blinkBg.get());
}

// A blink asked for while the lids still close takes over their motion but keeps the earlier completion, so a
// switch under way still hands over before, say, the way back to the tree runs.
void Shell::closeEyes(double ms, std::function<void()> onComplete) {
    cancelLidTweens();
    if (onComplete) whenClosed_.push_back(std::move(onComplete));
    engine::Tweens& tweens = game_.runtime().tweens();
    for (Eyelid* lid : {&game_.blinkTop, &game_.blinkBottom}) {
        lid->image->isVisible = true;
        engine::TweenOptions o{ms, 0, Easing::OutQuad};
        if (lid == &game_.blinkTop) o.onComplete = [this](auto) { closed(); };
        tweens.to(lid->image, {{Prop::Y, game_._h}, {Prop::XScale, sd::closedLidXScale}}, std::move(o));
    }
    game_.blinkBg->isVisible = true;
    game_.blinkBg->alpha = 0;
    tweens.to(game_.blinkBg, {{Prop::Alpha, 1}}, {ms, 0, Easing::OutQuad});
}

void Shell::closed() {
    const std::vector<std::function<void()>> done = std::exchange(whenClosed_, {});
    for (const auto& fn : done) fn();
}

// Opening in the middle of a close gives that close up, and what waited for it with it.
void Shell::openEyes(double ms, double delayMs) {
    cancelLidTweens();
    whenClosed_.clear();
    engine::Tweens& tweens = game_.runtime().tweens();
    for (Eyelid* lid : {&game_.blinkTop, &game_.blinkBottom}) {
        engine::TweenOptions o{ms, delayMs, Easing::InQuad};
        if (lid == &game_.blinkTop)
            o.onComplete = [this](auto) {
                game_.blinkTop.image->isVisible = game_.blinkBottom.image->isVisible = false;
            };
        tweens.to(lid->image, {{Prop::Y, lid->origY}, {Prop::XScale, 1}}, std::move(o));
    }
    tweens.to(
        game_.blinkBg, {{Prop::Alpha, 0}},
        {ms, delayMs + sd::openDelayMs, Easing::InQuad, [this](auto) { game_.blinkBg->isVisible = false; }});
}

void Shell::switchScene(const std::string& name, bool resetClocks, std::function<void()> before) {
    const std::string leaving = game_.twig;
    if (name == "error") {
        handOver(leaving, name, resetClocks, before);
        return;
    }
    gamePhaseForStrokeProtocoll = game_.gamePhase;
    game_.gamePhase = phase::switching;
    // The calendar keeps its frames and touches during the blink, until its own destroy runs.
    if (game_.twig != twig::calendar) game_.twig = twig::none;
    closeEyes(sd::switchCloseMs, [this, leaving, name, resetClocks, before = std::move(before)] {
        handOver(leaving, name, resetClocks, before);
    });
}

void Shell::handOver(const std::string& leaving, const std::string& name, bool resetClocks,
                     const std::function<void()>& before) {
    for (const engine::Ref<engine::Node>& layer :
         {engine::Ref<engine::Node>(game_.rotoImage), engine::Ref<engine::Node>(game_.rotoBg),
          engine::Ref<engine::Node>(game_.grainFg), engine::Ref<engine::Node>(game_.paperFg),
          engine::Ref<engine::Node>(game_.paperBg)})
        layer->isVisible = false;
    if (auto light = sd::menuButtonLight(name)) changeMenuBtn(*light);
    try {
        enter(leaving, name, resetClocks, before);
    } catch (const std::exception& e) {
        // A chapter that fails to leave or to start would otherwise keep the eyes shut for good.
        engine::logError("switchScene", name + ": " + e.what());
        game_.twig = twig::main;
        game_.gamePhase = phase::tree;
        game_.makeTree();
    }
    pulsesAndOpen();
    overlaysToFront();
}

void Shell::enter(const std::string& leaving, const std::string& name, bool resetClocks,
                  const std::function<void()>& before) {
    // Into the calendar the strokes stay on screen for that chapter to take over.
    if (leaving == "main" && name != "calendar") game_.removeStrokes();
    if (before) before();
    game_.twig = game_.gamePhase = name;
    game_.writeText();
    game_.switchMusic(name);
    if (resetClocks) game_.twigTime = game_.phaseTime = 0;
    if (SceneModule* module = game_.moduleOrTree(name)) {
        module->start();
        module->eachFrame();
    }
}

void Shell::overlaysToFront() {
    for (const engine::Ref<engine::Node>& overlay :
         {engine::Ref<engine::Node>(game_.menuBtn.sprite), engine::Ref<engine::Node>(game_.blinkBg),
          engine::Ref<engine::Node>(game_.blinkTop.image),
          engine::Ref<engine::Node>(game_.blinkBottom.image)})
        if (overlay) overlay->toFront();
}

void Shell::pulsesAndOpen() {
    engine::Timers& timers = game_.runtime().timers();
    timers.after(sd::openDelayMs, [this] { game_.vibrateHeavy(); });
    timers.after(sd::openDelayMs + sd::mediumPulseMs, [this] { game_.vibrate(); });
    timers.after(sd::openDelayMs + sd::lightPulseMs, [this] { game_.vibrateLight(); });
    openEyes(sd::switchOpenMs, sd::openDelayMs);
}

void Shell::changeMenuBtn(bool light) {
    MenuButton& btn = game_.menuBtn;
    btn.sprite->isVisible = true;
    game_.runtime().tweens().cancel(btn.sprite.get());
    btn.sprite->alpha = sd::menuBtnAlpha;
    btn.sprite->setFillColor(light ? 1 : 0);
    if (!game_.android) return;
    const auto anyway =
        data::storedFlag(engine::readJsonFile(game_.documents() / sd::showBackButtonAnywayFile));
    if (anyway.value_or(false)) return;
    // The back key does the button's job; only the end-of-intro hint brings the button back.
    btn.sprite->setFillColor(engine::Color{light ? 1.0 : 0.0, light ? 1.0 : 0.0, light ? 1.0 : 0.0, 0});
    btn.isDisabled = true;
}

void Shell::mainBlink() {
    // A refused blink still opens the eyes, so a second request cannot leave the game behind closed lids.
    const bool again = game_.blinkDone;
    game_.blinkDone = true;
    openEyes(sd::mainBlinkOpenMs, sd::openDelayMs);
    if (again) return;
    if (lastText) lastText->removeSelf();
    lastText.reset();
    if (game_.twig == twig::main) {
        if (game_.gamePhase == phase::tree) return;
        game_.removeStrokes();
        game_.makeTree();
    } else if (SceneModule* module = game_.chapters().module(game_.twig)) {
        module->blink();
    }
}

void Shell::apertureTransition(std::optional<double> x, std::optional<double> y, double ms) {
    engine::Tweens& tweens = game_.runtime().tweens();
    if (transitionScreenCap) {
        tweens.cancel(transitionScreenCap.get());
        transitionScreenCap->removeSelf();
    }
    engine::Picture shot = game_.runtime().captureToDraw();
    auto cap = engine::newImage(game_.stage(), engine::PictureSource{"", engine::BaseDir::Resource, shot},
                                game_._w, game_._h, game_._W, game_._H);
    transitionScreenCap = cap;
    const double s = cap->xScale;
    engine::Mask mask{engine::PictureSource{std::string(sd::apertureMask)}};
    mask.scaleX = mask.scaleY = sd::apertureMaskStart;
    if (x && y) {
        mask.x = (*x - cap->x) / s;
        mask.y = (*y - cap->y) / s;
    }
    cap->mask = mask;
    const double end = 2 * game_._H / (512 * s);
    tweens.to(cap, {{Prop::MaskScaleX, end}, {Prop::MaskScaleY, end}},
              {ms, 0, Easing::InOutSine, [this, cap](auto) {
                   cap->removeSelf();
                   if (transitionScreenCap == cap) transitionScreenCap.reset();
               }});
}

}  // namespace vg

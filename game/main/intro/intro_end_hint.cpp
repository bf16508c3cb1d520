// game/main/intro/intro_end_hint.cpp: a tap on the intro's last picture darkens it for a moment and points at
// the way out: the menu button, and on Android the back key.
#include "engine/io/json_file.h"

#include <nlohmann/json.hpp>
#include "game/data/settings.h"
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"

namespace vg {

namespace id = intro_data;
using engine::Easing;
using engine::Prop;

// Runs only outside the final; there dropInk takes the touch on the same picture. Two opposite
// tweens are queued per node up front, the second held back by its delay.
void Intro::flashEndHint(double y) {
    Game& g = game_;
    engine::Sprite& menu = *g.menuBtn.sprite;
    // A menu button already grown to 1.05 is pressed or still swollen from the last hint, and
    // touches down to 70 units below its y are left to the button.
    if (g.finalMode || g.gamePhase != phase::mainEnd || menu.xScale >= 1.05 || y <= menu.y + 70) return;
    // The dark sheet doubles as the lock: until its fade-out removes it, further taps change
    // nothing.
    if (darkenLastFrame_.alive()) return;
    auto& tweens = g.runtime().tweens();
    darkenLastFrame_ = engine::newRect(g.stage(), g._w, g._h, g._W + 4, g._H + 4);
    darkenLastFrame_->setFillColor(0, 0.6);
    darkenLastFrame_->alpha = 0;
    tweens.to(darkenLastFrame_, {{Prop::Alpha, 1}}, {.time = 300, .easing = Easing::InOutSine});
    // The delay counts from the tap, so the sheet is gone after 1300 ms, or 1800 ms on Android,
    // where the back key's hint also starts to fade at 1800.
    tweens.to(darkenLastFrame_, {{Prop::Alpha, 0}},
              {.time = 300,
               .delay = g.android ? 1500.0 : 1000.0,
               .easing = Easing::InOutSine,
               .onComplete = [](engine::Ref<engine::Node> n) { n->removeSelf(); }});
    tweens.to(g.menuBtn.sprite,
              {{Prop::Alpha, 1},
               {Prop::XScale, 1.1},
               {Prop::YScale, 1.1},
               {Prop::AnchorX, 0.05},
               {Prop::AnchorY, 0.05}},
              {.time = 300, .delay = 200, .easing = Easing::OutQuad});
    tweens.to(
        g.menuBtn.sprite,
        {{Prop::Alpha, 0.3}, {Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::AnchorX, 0}, {Prop::AnchorY, 0}},
        {.time = 800, .delay = 1300, .easing = Easing::InOutQuad});
    if (!backBtnHint_.alive()) return;

    engine::Image& hint = *backBtnHint_;
    // Tweens left from an earlier tap would otherwise pull against the new ones.
    tweens.cancel(&hint);
    // Must be read before the new tweens move alpha.
    const bool wasShown = hint.alpha > 0.99;
    tweens.to(backBtnHint_, {{Prop::Alpha, 1}, {Prop::XScale, 1.1}, {Prop::YScale, 1.1}},
              {.time = 300, .delay = 200, .easing = Easing::OutQuad});
    tweens.to(backBtnHint_, {{Prop::Alpha, 0}, {Prop::XScale, 1}, {Prop::YScale, 1}},
              {.time = 800, .delay = 1800, .easing = Easing::InOutQuad});
    double& counter = hint.userValues["counter"];
    counter += 1;
    // A counter of 3 before the tap becomes 4 and passes; a hint already fully visible passes at
    // once.
    if (counter <= 3 && !wasShown) return;
    // The player looks for a way out: the menu button stays, in this run and the next ones.
    if (backBtnTextHint_.alive()) {
        tweens.to(backBtnTextHint_, {{Prop::Alpha, 1}},
                  {.time = 800, .delay = 200, .easing = Easing::OutQuad});
        tweens.to(backBtnTextHint_, {{Prop::Alpha, 0}},
                  {.time = 1000, .delay = 1800, .easing = Easing::InOutQuad});
    }
    g.changeMenuBtn(true);
    g.menuBtn.isDisabled = false;
    engine::writeJsonFile(g.documents() / data::showBackButtonAnywayFile, true);
}

}  // namespace vg

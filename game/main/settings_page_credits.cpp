// game/main/settings_page_credits.cpp: the credits text over the closed eyes at the end of the game, one page
// per touch, and the way back to the tree after the last.
#include "game/main/game.h"
#include "game/main/settings_page.h"
#include "game/main/settings_page_data.h"

namespace vg {

namespace sp = settings_page_data;

namespace {

engine::TweenOptions creditsFade(double delay = 0) {
    engine::TweenOptions options;
    options.time = sp::creditsFadeMs;
    options.delay = delay;
    options.easing = engine::Easing::InOutSine;
    return options;
}

}  // namespace

void SettingsPage::goThroughCredits() {
    // The first test makes a repeated call harmless while a page is up; the second guards front(),
    // which is undefined on an empty list.
    if (lastText_.alive() || game_.creditsTextData.empty()) return;
    lastText_ = engine::newText(game_.stage(), game_.creditsTextData.front(), game_._w,
                                game_._h + sp::creditsYOffset, game_.serifReg, sp::creditsSize);
    lastText_->xScale = lastText_->yScale = sp::creditsScale;
    lastText_->setFillColor(1);
    lastText_->alpha = 0;
    at_ = 1;
    game_.runtime().tweens().to(lastText_, {{engine::Prop::Alpha, 1}}, creditsFade(sp::creditsFirstDelayMs));
}

bool SettingsPage::advanceCredits() {
    // Accepting a touch starts a fade-out, and once that has lowered alpha to the threshold,
    // further touches return false until the next page has faded in.
    if (!lastText_.alive() || lastText_->alpha <= sp::creditsShownAlpha) return false;
    engine::Tweens& tweens = game_.runtime().tweens();
    engine::TweenOptions out = creditsFade();
    if (at_ < game_.creditsTextData.size()) {
        // Pages count from 1, so the callback reads entry at_ - 1. With three pages, a touch on
        // page 1 makes at_ 2 and shows entry 1; at page 3 the test 3 < 3 fails and the credits
        // end.
        ++at_;
        out.onComplete = [this, &tweens](engine::Ref<engine::Node>) {
            lastText_->setText(game_.creditsTextData[at_ - 1]);
            tweens.to(lastText_, {{engine::Prop::Alpha, 1}}, creditsFade());
        };
    } else {
        out.onComplete = [this](engine::Ref<engine::Node>) {
            lastText_->removeSelf();
            // Dropped before the blink starts, so nothing run from there finds a live credits
            // text.
            lastText_.reset();
            game_.mainBlink();
        };
    }
    tweens.to(lastText_, {{engine::Prop::Alpha, 0}}, out);
    return true;
}

}  // namespace vg

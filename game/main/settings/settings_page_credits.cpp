// game/main/settings/settings_page_credits.cpp: the credits text over the closed eyes at the end of the game,
// one page per touch, and the way back to the tree after the last.
#include "game/main/settings/settings_page.h"
#include "game/main/settings/settings_page_data.h"
#include "game/main/shell/game.h"
#include "game/main/shell/scene_switch.h"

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

engine::Ref<engine::Text> SettingsPage::creditsText() const {
    return game_.shell().lastText.as<engine::Text>();
}

void SettingsPage::goThroughCredits() {
    if (game_.shell().lastText.alive() || game_.creditsTextData.empty()) return;
    const auto text = engine::newText(game_.stage(), game_.creditsTextData.front(), game_._w,
                                      game_._h + sp::creditsYOffset, game_.serifReg, sp::creditsSize);
    text->xScale = text->yScale = sp::creditsScale;
    text->setFillColor(1);
    text->alpha = 0;
    game_.shell().lastText = text;
    at_ = 1;
    game_.runtime().tweens().to(text, {{engine::Prop::Alpha, 1}}, creditsFade(sp::creditsFirstDelayMs));
}

size_t SettingsPage::creditsPage() const {
    return creditsText().alive() ? at_ : 0;
}

bool SettingsPage::advanceCredits() {
    const engine::Ref<engine::Text> text = creditsText();
    if (!text.alive() || text->alpha <= sp::creditsShownAlpha) return false;
    engine::Tweens& tweens = game_.runtime().tweens();
    engine::TweenOptions out = creditsFade();
    if (at_ < game_.creditsTextData.size()) {
        ++at_;
        out.onComplete = [this, text, &tweens](engine::Ref<engine::Node>) {
            text->setText(game_.creditsTextData[at_ - 1]);
            tweens.to(text, {{engine::Prop::Alpha, 1}}, creditsFade());
        };
    } else {
        // Gone before the eyes open, so the tree never shows it.
        out.onComplete = [this](engine::Ref<engine::Node> faded) {
            faded->removeSelf();
            game_.mainBlink();
        };
    }
    tweens.to(text, {{engine::Prop::Alpha, 0}}, out);
    return true;
}

}  // namespace vg

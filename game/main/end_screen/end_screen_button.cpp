// game/main/end_screen/end_screen_button.cpp: the end screen while it shows: the end button, the sentence's
// letters and the captured picture's size; and its removal when the tree is built again.
#include <cmath>

#include "engine/text/utf8.h"
#include "game/main/end_screen/end_screen.h"
#include "game/main/end_screen/end_screen_data.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace esd = end_screen_data;
using engine::Easing;
using engine::Prop;

void EndScreen::teardown() {
    for (const auto& t : timers_) t.cancel();
    for (const auto& t : tweens_) t.cancel();
    timers_.clear();
    tweens_.clear();
    // The menu can leave before the paper has zoomed in; the tree needs it whole.
    for (const PaperRest& rest : paperRest_) {
        rest.paper->alpha = rest.alpha;
        rest.paper->xScale = rest.xScale;
        rest.paper->yScale = rest.yScale;
    }
    paperRest_.clear();
    // The narrator may still speak: the channel keeps its sound until the tree's clean-up stops it.
    sounds_.clear();
    alive_.reset();
    if (group_) group_->removeSelf();
    group_ = {};
    window_ = multiply_ = add_ = capture_ = {};
    blossom_ = button_ = {};
    lines_.clear();
    targetTexts_.clear();
    letters_ = 0;
    buttonShown_ = false;
}

void EndScreen::touch(const engine::TouchEvent& event) {
    if (game_.gamePhase != phase::endScreen || !button_.alive()) return;
    if (event.phase == engine::TouchPhase::Began) {
        const double bx = group_->x + button_->x, by = group_->y + button_->y;
        // Before it is fully shown the button takes no press: the ending's picture is not taken yet.
        if (buttonShown_ && len(event.x, event.y, bx, by) < esd::buttonRange)
            button_->setFrame(2);
        else
            pulseButton();
    } else if (event.phase == engine::TouchPhase::Ended) {
        if (button_->frame() == 2) pressButton();
        button_->setFrame(1);
    }
}

void EndScreen::pulseButton() {
    if (button_->xScale >= esd::pulseBelowScale) return;
    auto& tweens = game_.runtime().tweens();
    keep(tweens.to(button_, {{Prop::XScale, esd::pulseScale}, {Prop::YScale, esd::pulseScale}},
                   {.time = esd::pulseMs, .easing = Easing::OutQuad}));
    keep(tweens.to(button_, {{Prop::XScale, esd::buttonScale}, {Prop::YScale, esd::buttonScale}},
                   {.time = esd::settleMs, .delay = esd::settleDelayMs, .easing = Easing::InOutQuad}));
}

void EndScreen::pressButton() {
    button_->setFrame(1);
    game_.vibrate();
    // At the close of the final the credits run over the closed eyes; every other ending goes back to the
    // tree.
    if (game_.finalMode) {
        game_.closeEyes(esd::closeEyesMs, [&game = game_] { game.goThroughCredits(); });
    } else {
        game_.closeEyes(esd::closeEyesMs, [&game = game_] { game.mainBlink(); });
    }
}

void EndScreen::revealLetters() {
    if (!blossom_.alive() || std::fmod(game_.time, 2) != 0) return;
    const auto n = static_cast<long long>(std::floor(letters_));
    long long before = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto length = static_cast<long long>(engine::utf8::length(targetTexts_[i]));
        // The third line takes whatever is left; two lines stop changing once both are whole.
        if (n <= before + length || i == 2) {
            for (size_t k = 0; k < i; ++k) lines_[k]->setText(targetTexts_[k]);
            lines_[i]->setText(engine::utf8::sub(targetTexts_[i], 1, n - before));
            return;
        }
        before += length;
    }
}

void EndScreen::keepCaptureSize() {
    if (!capture_.alive() || game_.gamePhase != phase::endScreen) return;
    if (group_->xScale != 0) capture_->xScale = captureStartScale_ / group_->xScale;
    if (group_->yScale != 0) capture_->yScale = captureStartScale_ / group_->yScale;
}

}  // namespace vg

// game/main/title/title_screen_motion.cpp: the frame work of the headline and the title: the letter morph,
// the maker's logo, and the tree group's travel to the settings page and after the title tap.
#include <cmath>

#include "engine/text/utf8.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/main/title/title_screen.h"
#include "game/main/title/title_screen_data.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace tsd = title_screen_data;
namespace utf8 = engine::utf8;
using engine::Easing;
using engine::Prop;

namespace {

// Signed on purpose: the lengths enter products and comparisons with signed positions. They count
// characters, matching the 1-based positions of the utf8 calls below.
long long lengthOf(const std::string& s) {
    return static_cast<long long>(utf8::length(s));
}

}  // namespace

// Each step brings the length at most one character nearer the target, then corrects one random
// position. Once the lengths agree, a position maps to itself, so correct letters stay and the
// text converges.
void TitleScreen::headlineMorph() {
    if (!headline_.alive() || std::fmod(game_.time, 2) != 0) return;
    std::string text = headline_->text();
    const std::string& target = game_.headlineTarget;
    // The chance of a step grows with the frames since the target was set: about half at 25
    // frames, certain beyond 50.
    if (text != target && game_.ran(50) < game_.time - game_.headlineTargetTime) {
        const long long targetLength = lengthOf(target);
        if (lengthOf(text) > targetLength) {
            text = utf8::remove(text, game_.ran(static_cast<int>(lengthOf(text))));
        } else if (lengthOf(text) < targetLength) {
            // Empty text has no character to double, so it is seeded with the target's first one.
            // Otherwise a random character is copied next to itself.
            if (text.empty()) {
                text = utf8::sub(target, 1, 1);
            } else {
                const long long p = game_.ran(static_cast<int>(lengthOf(text)));
                text = utf8::insert(text, p + 1, utf8::sub(text, p, p));
            }
        }
        for (int n = game_.ran(0, 4); n > 0 && !subline_->text().empty(); --n)
            subline_->setText(
                utf8::remove(subline_->text(), game_.ran(static_cast<int>(lengthOf(subline_->text())))));
        if (!text.empty()) {
            const long long length = lengthOf(text);
            const long long p = game_.ran(static_cast<int>(length));
            // Maps the position proportionally into the target. At length 5 and target length 4,
            // position 3 gives 2.4, so 2. A result of 0, as for position 1 of 3 with target length
            // 1, has no counterpart, and the character is removed.
            const auto q = static_cast<long long>(round(static_cast<double>(p * targetLength) / length));
            text = q == 0 ? utf8::remove(text, p) : utf8::replaceAt(text, p, utf8::sub(target, q, q));
        }
        headline_->setText(text);
        snapshot_->invalidate();
    } else if (text == target && !game_.titleMode && subline_->isVisible) {
        // The visibility test above lets this happen once, sparing the snapshot a redraw on every
        // later even frame.
        subline_->isVisible = false;
        snapshot_->invalidate();
    }
}

// Holds the bare white logo scene by setting it again each frame while the logo lives. finishLogo
// reverses these settings.
void TitleScreen::logoStep() {
    if (game_.twig != twig::main || game_.gamePhase != phase::tree || !logo_.alive() || !snapshot_.alive())
        return;
    snapshot_->isVisible = false;
    logo_->toFront();
    for (const auto& paper : {game_.paperFg, game_.paperBg})
        if (paper) paper->isVisible = false;
    game_.runtime().stage().background = {1, 1, 1, 1};
    atFrame_ += tsd::logoFrameStep;
    // Half steps are exact in floating point, so this comparison is reliable and each picture
    // lasts two calls. The count runs on while the eyes close, and the clamp then holds the last
    // picture.
    if (atFrame_ == std::floor(atFrame_))
        logo_->setFrame(static_cast<int>(cut(atFrame_, 1, tsd::logoFrames)));
    // From 1 in steps of 0.5, frame 58 is reached after 114 calls. The flag keeps the closing from
    // being started twice.
    if (atFrame_ == tsd::logoFrames && !logoClosing_) {
        logoClosing_ = true;
        game_.closeEyes(tsd::logoCloseEyesMs, [this] { finishLogo(); });
    }
}

// Runs once the eyes have closed, so the change from logo to tree happens behind the lids, which
// then open.
void TitleScreen::finishLogo() {
    auto& tweens = game_.runtime().tweens();
    if (game_.menuBtn.sprite)
        tweens.from(
            game_.menuBtn.sprite,
            {{Prop::Alpha, 1}, {Prop::XScale, tsd::menuPulseScale}, {Prop::YScale, tsd::menuPulseScale}},
            {.time = tsd::menuPulseMs, .delay = tsd::menuPulseDelayMs, .easing = Easing::InOutSine});
    if (game_.spotlightFg) game_.spotlightFg->isVisible = false;
    for (const Eyelid* lid : {&game_.blinkTop, &game_.blinkBottom})
        if (lid->image)
            tweens.to(lid->image, {{Prop::Y, lid->origY}, {Prop::XScale, 1}},
                      {.time = tsd::lidsOpenMs, .easing = Easing::InQuad});
    // Delay and fade end at 210 ms, after the lids' 200 ms, so the lids can be hidden when the
    // veil is done.
    if (game_.blinkBg)
        tweens.to(game_.blinkBg, {{Prop::Alpha, 0}},
                  {.time = tsd::lidsOpenMs,
                   .delay = tsd::veilDelayMs,
                   .easing = Easing::InQuad,
                   .onComplete = [&game = game_](engine::Ref<engine::Node> veil) {
                       veil->isVisible = false;
                       for (const Eyelid* lid : {&game.blinkTop, &game.blinkBottom})
                           if (lid->image) lid->image->isVisible = false;
                   }});
    for (const auto& paper : {game_.paperFg, game_.paperBg})
        if (paper) paper->isVisible = true;
    game_.runtime().stage().background = {0, 0, 0, 1};
    if (snapshot_) snapshot_->isVisible = true;
    if (logo_) logo_->removeSelf();
    // Without a living logo, logoStep returns early and no longer hides the snapshot restored
    // above.
    logo_ = {};
}

void TitleScreen::settingsSlide() {
    if (game_.settingsDragging) return;
    const engine::Ref<engine::Group>& tree = game_.treeGroup;
    game_.settingsSlide = cut(game_.settingsSlide + game_.settingsSlideDir, 0, MotionPath::steps);
    const double slide = game_.settingsSlide;
    // The flight after the title uses the game time itself as its step, for the first 67 frames,
    // while the group is still displaced.
    const bool flyIn = game_.time >= 1 && game_.time <= MotionPath::steps && tree->y != 0;
    if (slide > 0 || flyIn) {
        // Path y is a percentage: base plus y times factor leads from untouchedY_ at 0 to 0 at
        // 100.
        double k = game_.time, base = untouchedY_, factor = -untouchedY_ / 100, sway = 0.45;
        if (slide > 0) {
            const bool opening = game_.settingsSlideDir > 0;
            // Closing walks the same path from its start, so slide 50 gives step 17. With a height
            // of 800, opening leads from 0 to 800 and closing from 800 back to 0.
            k = opening ? slide : MotionPath::steps - slide;
            base = opening ? 0 : game_._H;
            factor = (opening ? 1 : -1) * game_._H / 100;
            sway = 0.3 + 0.25 * std::sin(0.05 * game_.time);
        }
        // Clamped before the cast: k is 0 when slide is 67 without a positive direction, and an
        // index of minus 1 would wrap round.
        const auto i = static_cast<size_t>(cut(k, 1, MotionPath::steps)) - 1;
        tree->x = path_.position[i].x * factor * sway;
        tree->y = base + path_.position[i].y * factor;
        tree->rotation = path_.rotation[i] * sway;
        // Needs y and rotation already set. The sideways correction per degree runs from 5 at the
        // top through 0 halfway to -5 at full travel.
        tree->x += map(tree->y, 0, game_._H, 5, -5) * tree->rotation;
    } else if (slide == 0 && !game_.titleMode && tree->x + tree->y + tree->rotation != 0) {
        // Clears what the path leaves over, since its last point need not land exactly on zero. In
        // title mode the group keeps its offset.
        tree->x = tree->y = tree->rotation = 0;
    }
}

}  // namespace vg

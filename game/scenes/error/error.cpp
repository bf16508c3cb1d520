// game/scenes/error/error.cpp: the error chapter's alert: the capture of the scene it came from, the veil,
// the alert drawn into a snapshot from the player's chat texts, its button strip, the turn, and the way
// from the dismissed alert into the puzzle.
#include "game/scenes/error/error.h"

#include <algorithm>
#include <cmath>

#include "engine/device/services.h"
#include "engine/text/utf8.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/error/error_data.h"

namespace vg::scenes {

namespace ed = error_data;
using engine::Easing;
using engine::Prop;

// Sorts a copy of the chat texts by UTF-8 length, longest first, and deals them to the roles by
// position; the stable sort keeps equal lengths in chat order. With two texts and three roles,
// role 2 gets its placeholder. A noText entry still uses up its place: that role takes the
// placeholder, not the next text down.
AlertTexts alertTexts(const std::vector<std::string>& chatProtocoll, const std::string& systemFont) {
    std::vector<std::string> sorted = chatProtocoll;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return engine::utf8::length(a) > engine::utf8::length(b);
    });
    AlertTexts out;
    for (size_t i = 0; i < out.roles.size(); ++i) {
        const ed::TextRole& role = ed::textRoles[i];
        if (i < sorted.size() && sorted[i] != ed::noText)
            out.roles[i] = {sorted[i], systemFont, role.size};
        else
            out.roles[i] = {std::string(role.placeholder), std::string(ed::placeholderFont),
                            role.placeholderSize};
    }
    return out;
}

// The alert comes before the puzzle, and the phase showAlert() sets keeps eachFrame() from running
// puzzleFrame() until dismiss() changes it. The angle returns to 0 because the rotation group is
// built anew.
void Error::start() {
    game_.device().motion.setGyroscopeRate(ed::gyroscopeRate);
    r_ = 0;
    stripActive_ = false;
    showAlert();
    buildPuzzle();
}

void Error::showAlert() {
    ChapterContext& g = game_;
    g.gamePhase = ed::phase::rotatePopup;
    // The scene this chapter came from, still on the screen; the menu button and the eyelids stay out of it.
    const engine::Picture capture = g.captureScene();
    // The group's origin is the screen's centre and its children are placed around 0, 0, so
    // turning the group spins them all about that centre.
    rotationGroup_ = engine::newGroup(g.stage());
    rotationGroup_->x = g._w;
    rotationGroup_->y = g._h;
    screenCap_ = engine::newImage(
        rotationGroup_, engine::PictureSource{"", engine::BaseDir::Temporary, capture}, 0, 0, g._W, g._H);

    // A square twice the screen's height still covers the screen at every angle. On 320 by 480 the
    // corners lie about 288 from the centre, while the square reaches at least 480.
    blackBg_ = engine::newRect(rotationGroup_, 0, 0, 2 * g._H, 2 * g._H);
    blackBg_->setFillColor(0);
    blackBg_->alpha = 0;
    g.tweens().to(blackBg_, {{Prop::Alpha, ed::veilAlpha}},
                  {.time = ed::fadeMs, .delay = ed::fadeDelayMs, .easing = Easing::InOutQuart});
    g.switchMusic("error", ed::startMusicLevel);

    popupSnap_ = engine::newSnapshot(rotationGroup_, 0, 0, g._W, g._W);
    layOutAlert();
    // The snapshot keeps a drawn picture of its group, so it has to be redrawn once layOutAlert()
    // has filled it.
    popupSnap_->invalidate();
    popupSnap_->xScale = popupSnap_->yScale = ed::snapStartScale;
    popupSnap_->alpha = 0;
    g.tweens().to(popupSnap_, {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Alpha, 1}},
                  {.time = ed::fadeMs,
                   .delay = ed::fadeDelayMs,
                   .easing = Easing::InOutQuart,
                   .onComplete = [this](auto) { stripOut(); }});
}

// Drawn at twice its size and halved, as a phone draws its alerts; B is the body's height before halving.
void Error::layOutAlert() {
    ChapterContext& g = game_;
    const engine::Ref<engine::Group> snap = popupSnap_->groupRef();
    const AlertTexts texts = alertTexts(g.js.chatProtocoll, g.sansRegular);
    auto text = [&](const AlertTexts::Role& role) {
        auto t = engine::newText(snap, role.text, 0, 0, role.font, role.size, ed::textWrap);
        t->xScale = t->yScale = ed::textScale;
        t->setFillColor(0);
        return t;
    };
    popupText_ = text(texts.roles[0]);
    popupHeadline_ = text(texts.roles[1]);
    popupOK_ = text(texts.roles[2]);
    // The unscaled height. With b = 200 the body shows 100 high and so reaches 50 above its
    // middle, hence b / 4 for the headline and b / 2 for the box.
    const double b = popupText_->height();
    popupText_->y = ed::bodyY;
    popupHeadline_->y = ed::bodyY - b / 4 - ed::headlineGap;
    const double boxHeight = b / 2 + ed::boxExtraHeight;
    const double bottom = boxHeight / 2;
    popupOK_->y = bottom - ed::stripHeight / 2;
    popupOK_->setFillColor(ed::labelColor);

    popupBg_ = engine::RoundedRect::make(2 * ed::boxWidth, 2 * boxHeight, 2 * ed::boxRadius);
    popupBg_->xScale = popupBg_->yScale = ed::textScale;
    popupBg_->setFillColor(ed::boxColor);
    popupBg_->stroke = engine::Paint::picture(engine::PictureSource{std::string(ed::boxStroke)});
    popupBg_->strokeWidth = ed::boxStrokeWidth;
    // The texts are already in the group, so index 0 puts the box behind them; the strip then goes
    // in at 1, over the box but under the texts.
    snap->insert(0, popupBg_);

    popupBottom_ =
        engine::Image::make(engine::PictureSource{std::string(ed::strip)}, ed::boxWidth, ed::stripHeight);
    popupBottom_->y = bottom - ed::stripHeight / 2;
    popupBottom_->blendMode = engine::BlendMode::Multiply;
    popupBottom_->touchListener = [this](const engine::TouchEvent& e) { pressStrip(e); };
    snap->insert(1, popupBottom_);
}

// Once the alert stands, its strip leaves the picture so that it can take touches.
void Error::stripOut() {
    // Nothing happens if the alert is gone or the strip is already out.
    if (!popupBottom_.alive() || !rotationGroup_.alive() || popupBottom_->parent() == rotationGroup_.get())
        return;
    // The strip keeps its own x and y. They still fit because the snapshot sits at 0, 0 in this
    // group and has just reached scale 1. It now lies above the OK label, which shows through its
    // multiply blend.
    rotationGroup_->insert(popupBottom_);
    popupSnap_->invalidate();
}

// Presses count only while the strip is outside the snapshot, so not during the fades. This only
// arms the strip; touch() acts when the finger lifts, wherever that is.
void Error::pressStrip(const engine::TouchEvent& event) {
    if (event.phase != engine::TouchPhase::Began || popupBottom_->parent() != rotationGroup_.get()) return;
    stripActive_ = true;
    popupBottom_->setFillColor(ed::stripPressedGrey);
}

std::string Error::stripPlace() const {
    if (!popupBottom_.alive()) return "";
    return popupBottom_->parent() == rotationGroup_.get() ? "rotationGroup" : "snapshot";
}

void Error::dismiss() {
    ChapterContext& g = game_;
    stripActive_ = false;
    popupBottom_->setFillColor(1);
    // Back in its old place between box and texts, the strip shrinks and fades with the alert, and
    // pressStrip() refuses further presses.
    popupSnap_->groupRef()->insert(1, popupBottom_);
    popupSnap_->invalidate();
    g.tweens().to(popupSnap_,
                  {{Prop::XScale, ed::snapStartScale}, {Prop::YScale, ed::snapStartScale}, {Prop::Alpha, 0}},
                  {.time = ed::fadeMs, .delay = ed::fadeDelayMs, .easing = Easing::InOutQuart});
    // The veil has no delay, so it starts to clear before the alert does.
    g.tweens().to(blackBg_, {{Prop::Alpha, 0}}, {.time = ed::fadeMs, .easing = Easing::InOutQuart});
    screenCap_->isVisible = false;
    // Behind the fading veil and alert.
    puzzleGroup_->isVisible = true;
    puzzleGroup_->toBack();
    // From here eachFrame() runs the puzzle and touch() passes presses to the hub.
    g.gamePhase = ed::phase::system;
    g.changeMenuBtn(false);
    g.makeEndPossible("flipbook");
    g.switchMusic("error", 1);
}

void Error::eachFrame() {
    if (puzzleGroup_.alive() && game_.gamePhase == ed::phase::system) puzzleFrame();
}

void Error::touch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    if (!rotationGroup_.alive()) return;
    const bool turning = g.gamePhase == ed::phase::rotatePopup || g.gamePhase == ed::phase::system;
    // The desktop preview has no gyroscope in the hand: a drag turns instead.
    if (turning && g.simulator()) {
        // A tenth of a degree per unit: 100 units to the right of touchOldX add 10 degrees.
        r_ += 0.1 * (event.x - g.touchOldX);
        turn();
    }
    if (g.gamePhase == ed::phase::rotatePopup) {
        // The else below keeps the touch that dismisses the alert from also reaching the hub,
        // although dismiss() has by then changed the phase.
        if (event.phase == engine::TouchPhase::Ended && popupBottom_.alive() && stripActive_) dismiss();
    } else if (g.gamePhase == ed::phase::system) {
        if (event.phase == engine::TouchPhase::Began)
            pressHub(event);
        else if (event.phase == engine::TouchPhase::Ended && hubFrame() == ed::hubPressed)
            releaseHub();
    }
}

void Error::gyro(const engine::GyroscopeEvent& event) {
    const std::string& phase = game_.gamePhase;
    if (!rotationGroup_.alive() || (phase != ed::phase::rotatePopup && phase != ed::phase::system)) return;
    // The rate is in radians per second: 1 for 0.02 seconds adds about 1.15 degrees. The angle
    // adds up without limit and carries over from the alert into the puzzle.
    r_ += deg(event.zRotation * event.deltaTime);
    turn();
}

void Error::turn() {
    rotationGroup_->rotation = r_;
}

void Error::blink() {
    destroy();
    game_.makeTree();
}

// Null references are skipped, so this can run before start() or twice. Resetting the members
// afterwards makes the checks in touch(), gyro() and stripOut() turn late calls away.
void Error::destroy() {
    clearPuzzle();
    for (engine::Ref<engine::Node> node :
         {engine::Ref<engine::Node>(blackBg_), engine::Ref<engine::Node>(popupSnap_),
          engine::Ref<engine::Node>(popupText_), engine::Ref<engine::Node>(popupHeadline_),
          engine::Ref<engine::Node>(popupOK_), engine::Ref<engine::Node>(popupBg_),
          engine::Ref<engine::Node>(popupBottom_), engine::Ref<engine::Node>(screenCap_),
          engine::Ref<engine::Node>(rotationGroup_)})
        if (node) node->removeSelf();
    blackBg_.reset();
    popupSnap_.reset();
    popupText_.reset();
    popupHeadline_.reset();
    popupOK_.reset();
    popupBg_.reset();
    popupBottom_.reset();
    screenCap_.reset();
    rotationGroup_.reset();
    stripActive_ = false;
    if (game_.contrastBg) game_.contrastBg->removeSelf();
    game_.contrastBg.reset();
}

nlohmann::json Error::stateJson() const {
    nlohmann::json texts = nlohmann::json::array();
    // After destroy() the references are empty, so the list is too.
    for (const auto* t : {&popupText_, &popupHeadline_, &popupOK_})
        if (*t) texts.push_back({{"text", (*t)->text()}, {"font", (*t)->font()}, {"size", (*t)->size()}});
    return {{"R", r_},
            {"strip", stripPlace()},
            {"texts", texts},
            {"visibleDots", visibleDots_},
            {"blossom", blossomShown()},
            {"hubFrame", hubFrame()}};
}

}  // namespace vg::scenes

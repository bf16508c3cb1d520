// game/scenes/food/food.cpp: the food chapter's module: its start, the dispatch of frames, touches and
// sensors by phase, the circle each new dish opens in, and the removal of everything it made.
#include "game/scenes/food/food.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/placeholder.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/scenes/food/food_data.h"

namespace vg::scenes {

namespace fd = food_data;

namespace {

// Takes a node off the stage and empties the reference. An empty reference passes through
// untouched, which lets destroy() run in any phase and more than once.
template <class T>
void drop(engine::Ref<T>& node) {
    if (node) node->removeSelf();
    node.reset();
}

}  // namespace

// The kernel grid is rounded down so that a cell never gets narrower than 60 units: a width of 768
// gives 768 / 60 = 12.8, so 12 columns of 64 units each.
Food::Food(ChapterContext& game)
    : game_(game),
      xResCorn_(static_cast<int>(std::floor(game._W / fd::cornCellSize))),
      yResCorn_(static_cast<int>(std::floor(game._H / fd::cornCellSize))) {
    // Without the art, the scribble must not hide the day, the champagne's backdrop must cover the pudding
    // under it, and the glass must show what is poured into it.
    auto tone = [](engine::Color c) {
        return engine::PlaceholderLook{.kind = engine::PlaceholderLook::Kind::Backdrop, .tone = c};
    };
    // faint() keeps the colour but sets alpha to 0.25, for the scribble and both glass pictures.
    // The champagne's backdrop keeps its full tone because it has to cover.
    game.describePlaceholder(std::string(fd::scribble), tone(fd::faint(fd::scribbleTint)));
    game.describePlaceholder(std::string(fd::wineText), tone(fd::wineBackground));
    game.describePlaceholder(std::string(fd::glassBack), tone(fd::faint(engine::placeholderPaper)));
    game.describePlaceholder(std::string(fd::glassFront), tone(fd::faint({1, 1, 1, 1})));
}

void Food::start() {
    // -1000 lies far outside the pudding, so no touch position is left over from an earlier visit.
    puddingTouchX_ = puddingTouchY_ = puddingTouchWasX_ = puddingTouchWasY_ = -1000;
    // A template only: revealPhase() copies it for each dish and sets position and scale on the
    // copy.
    revealMask_ = engine::Mask{.source = fd::resource(fd::circleMask)};
    startPopcorn();
}

// The branches exclude each other, so a handler that moves the chapter to another phase doesn't
// also run the next dish's frame in the same pass. The milkshake waits for a touch that began in
// its own phase.
void Food::eachFrame() {
    const std::string& p = game_.gamePhase;
    if (p == fd::phase::popcorn) {
        popcornFrame();
    } else if (p == fd::phase::pudding) {
        puddingFrame();
    } else if (p == fd::phase::wine) {
        wineFrame();
    } else if (p == fd::phase::shake && game_.touchStartAtGamePhase == fd::phase::shake) {
        shakeFrame();
    }
}

void Food::touch(const engine::TouchEvent& event) {
    const std::string& p = game_.gamePhase;
    // The desktop preview has no tilt to pour with: the finger's height stands for it.
    if (p == fd::phase::wine && game_.simulator()) tiltBySimulator(event);
    // A finger still down from the dish before must not act on the new one; it has to be lifted
    // and laid down again. The simulator's tilt above is exempt from this.
    if (game_.touchStartAtGamePhase != p) return;
    if (p == fd::phase::popcorn) {
        touchPopcorn(event);
    } else if (p == fd::phase::pudding) {
        touchPudding(event);
    } else if (p == fd::phase::wine) {
        touchLabel(event);
    } else if (p == fd::phase::shake) {
        touchShake(event);
    }
}

void Food::gyro(const engine::GyroscopeEvent& event) {
    const std::string& p = game_.gamePhase;
    // While a finger is on the screen it alone shapes the pudding, and tilting is ignored.
    if (p == fd::phase::pudding && !game_.touching) {
        tiltPudding(event);
    } else if (p == fd::phase::popcorn) {
        tiltPopcorn(event);
    }
}

void Food::accelerometer(const engine::AccelerometerEvent& event) {
    const std::string& p = game_.gamePhase;
    if (p == fd::phase::wine) {
        openBottle(event);
    } else if (p == fd::phase::shake) {
        // Straight down at 9.8 upright, 6 upside down, up to 3 sideways.
        game_.physics.setGravity(3 * event.xGravity, 7.9 - 1.9 * event.yGravity);
    }
    // Stored last, so that during openBottle() these fields still hold the previous reading.
    lastAccelX_ = event.xGravity;
    lastAccelY_ = event.yGravity;
}

// Opens the group through a growing circle. The dish before stays on the stage underneath until
// the tween completes, and only then do the removals run.
void Food::revealPhase(const engine::Ref<engine::Group>& group, engine::Point from, double scaleX,
                       double scaleY, std::function<void()> removals) {
    const ChapterContext& g = game_;
    engine::Mask mask = revealMask_;
    mask.x = from.x;
    mask.y = from.y;
    mask.scaleX = scaleX;
    mask.scaleY = scaleY;
    group->mask = mask;
    // The scale is relative to the 512-pixel mask picture: at a screen height of 1024 it is 1.3 *
    // 1024 / 512 = 2.6, a disc about 1331 units across.
    const double open = fd::revealCover * g._H / fd::maskPixels;
    using engine::Prop;
    game_.tweens().to(
        group, {{Prop::MaskX, g._w}, {Prop::MaskY, g._h}, {Prop::MaskScaleX, open}, {Prop::MaskScaleY, open}},
        {.time = fd::revealMs,
         .easing = engine::Easing::InOutExpo,
         .onComplete = [this, removals = std::move(removals)](engine::Ref<engine::Node> node) {
             // The old dish goes before the mask does. The group itself may be gone by now, hence
             // the check before touching its mask.
             removals();
             if (node.alive()) node->mask.reset();
         }});
}

void Food::after(double ms, std::function<void()> fn) {
    // The handle is kept so that destroy() can cancel a call that is still pending.
    foodTimers_.push_back(game_.timers().after(ms, std::move(fn)));
}

void Food::blink() {
    destroy();
    game_.makeTree();
}

// Clears all four dishes whatever the phase, since two of them can be on the stage while a circle
// opens.
void Food::destroy() {
    auto removeAll = [](std::vector<Corn>& list) {
        for (Corn& c : list) {
            c.body.remove();
            drop(c.image);
            drop(c.shadow);
        }
        list.clear();
    };
    removeAll(corn_);
    removeAll(cornPopped_);
    popcornSheet_.reset();
    popcornSheetS_.reset();
    drop(puddingBgMono_);
    drop(puddingBg_);
    drop(puddingFront_);
    drop(puddingCircle_);
    dropSwayBalls();
    pPud_.clear();
    engine::clear(iPud_);
    drop(puddingGroup_);
    drop(cornText1_);
    drop(cornFront_);
    drop(asterisk_.image);
    // Also resets hiddenBehind, an index into the kernel list that was emptied above.
    asterisk_ = {};
    drop(popcornGroup_);

    removeShake();
    removeWine();
    drop(wineGroup_);
    revealMask_ = {};
    // A pending call would otherwise act on a dish that has been removed.
    for (const auto& t : foodTimers_) t.cancel();
    foodTimers_.clear();
}

// Assigning a fresh SwayBall also lets go of the joint, which belongs to the body just removed.
void Food::dropSwayBalls() {
    for (SwayBall* ball : {&puddingAccBallL_, &puddingAccBallR_}) {
        ball->body.remove();
        drop(ball->node);
        *ball = {};
    }
}

// Reports a section only for what currently exists, so readers must expect missing keys, and more
// than one dish during a change.
nlohmann::json Food::stateJson() const {
    nlohmann::json s{{"frozen", frozen_}};
    if (asterisk_.image.alive()) {
        const engine::Point at = onScreen(asterisk_.image);
        s["asterisk"] = {
            {"x", at.x}, {"y", at.y}, {"visible", asterisk_.image->isVisible}, {"active", asterisk_.active}};
    }
    if (popcornGroup_.alive()) {
        int popped = 0;
        // A popped kernel stays in the list with its image hidden, so the list's size remains the
        // full kernel count.
        for (const Corn& c : corn_) popped += c.image.alive() && !c.image->isVisible;
        s["popcorn"] = {{"kernels", corn_.size()},
                        {"popped", popped},
                        {"pieces", cornPopped_.size()},
                        {"scale", popcornGroup_->xScale}};
    }
    if (!pPud_.empty()) {
        const PudPoint& top = pPud_[fd::pudTopCentre - 1];
        s["pudding"] = {{"squash", puddingSquash_},
                        {"top", {{"x", top.fx}, {"y", top.fy}}},
                        {"circleActive", circleActive_}};
    }
    if (wineGroup_.alive() && wineButton_) {
        s["wine"] = {{"openTime", openTime_},
                     {"particles", particles_},
                     {"drops", wineSystem_.count()},
                     {"cork", {{"x", wineKorken_->x}, {"y", wineKorken_->y}}},
                     {"button", {{"x", wineButton_->x}, {"y", wineButton_->y}}}};
    }
    if (shakeGroup_.alive()) {
        nlohmann::json cherries = nlohmann::json::array();
        for (const Cherry& c : sprinkle_)
            cherries.push_back(
                {{"x", c.node->x}, {"y", c.node->y}, {"name", c.name}, {"pressed", c.isPressed}});
        s["shake"] = {{"toppingMode", toppingMode_},
                      {"chocolateAmount", chocolateAmount_},
                      {"creamAmount", creamAmount_},
                      {"particles", creamSystem_.count()},
                      {"cherries", cherries}};
    }
    return s;
}

}  // namespace vg::scenes

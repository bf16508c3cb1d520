// game/main/shell/touch_router.cpp: the touch listener in its fixed order: the nodes' own listeners, the
// watchdog for lost ends, the menu corner, the fingers' registration and the end button, the main module's
// own handling, the running chapter, and last the shared touch state the frame loop and the chapters read.
#include "game/main/shell/touch_router.h"

#include <algorithm>

#include "engine/device/services.h"
#include "engine/display/touch_listeners.h"
#include "game/main/end_screen/end_screen.h"
#include "game/main/intro/intro.h"
#include "game/main/settings/settings_page.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/main/shell/touch_router_data.h"
#include "game/main/title/title_screen.h"
#include "game/main/tree/tree.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace td = touch_router_data;
using engine::TouchPhase;

namespace {

// A cancelled touch counts as a release too, so a finger the system takes away still leaves the
// list in bookkeeping.
bool releases(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

}  // namespace

// The registered callbacks capture this router, so they have to go before it does. A collision id
// of 0 means that listen() has not run.
TouchRouter::~TouchRouter() {
    for (auto id : listeners_) game_.runtime().removeListener(id);
    if (collisionListener_) game_.physics.removeCollisionListener(collisionListener_);
}

// Asks for the sensors once and keeps the answers in the callback, which drops sensor events the
// device should not send. One runtime listener serves touches and both sensors; collisions come
// from the physics instead.
void TouchRouter::listen() {
    const bool hasGyro = game_.device().motion.hasGyroscope();
    const bool hasAccelerometer = game_.device().motion.hasAccelerometer();
    listeners_.push_back(
        game_.runtime().addEventListener([this, hasGyro, hasAccelerometer](const engine::Event& e) {
            if (const auto* touch = std::get_if<engine::TouchEvent>(&e)) mainTouch(*touch);
            if (const auto* g = std::get_if<engine::GyroscopeEvent>(&e); g && hasGyro) gyro(*g);
            if (const auto* a = std::get_if<engine::AccelerometerEvent>(&e); a && hasAccelerometer)
                accelerometer(*a);
        }));
    collisionListener_ =
        game_.physics.addCollisionListener([this](const engine::Collision& c) { collision(c); });
}

// The primary is the finger at the front of the list, the earliest one still registered. With an
// empty list no finger is primary.
bool TouchRouter::isPrimary(int id) const {
    return !game_.touchId.empty() && game_.touchId.front() == id;
}

bool TouchRouter::isSolePrimary(int id) const {
    return game_.touchId.size() == 1 && game_.touchId.front() == id;
}

// The order matters: registerFinger runs before mainModule, so a new finger can already be primary
// there, and bookkeeping runs last, so a lifted finger is still on the list while the tree, the
// intro and the chapter handle its end. The deltas are zeroed here and filled in by bookkeeping,
// so they stand only after the handlers have run.
void TouchRouter::mainTouch(const engine::TouchEvent& event) {
    // A node's own listener (a sign, a text field, an alert's button) sees the touch first and never takes
    // it.
    engine::callTouchListeners(game_.runtime().stage(), event);
    const double step = static_cast<double>(game_.runtime().frame());
    game_.touchDeltaX = game_.touchDeltaY = 0;
    game_.touchEndedAtX = event.x;
    game_.touchEndedAtY = event.y;
    watchdog(event, step);
    menuCorner(event, step);
    if (event.phase == TouchPhase::Began) {
        registerFinger(event);
        game_.endScreenPart().touch(event);
    } else if (event.phase == TouchPhase::Ended) {
        if (game_.gamePhase == phase::tree) game_.tree().hideThinkBubble();
        game_.endScreenPart().touch(event);
        game_.settingsPage().advanceCredits();
    }
    // Frame 2 on a begin means that menuCorner has just taken this press, so neither the tree nor
    // the chapter gets it. The finger may already be registered; its end still comes through
    // bookkeeping.
    if (event.phase == TouchPhase::Began && game_.menuBtn.sprite->frame() == 2) return;
    if (!mainModule(event, step)) return;
    if (isSolePrimary(event.id) || td::allowsMultitouch(game_.gamePhase)) chapterTouch(event);
    bookkeeping(event);
}

// Frees the list when the primary's end never arrived. Say finger 1 is stale in a phase that takes
// one finger: begins of other fingers in later frames count 1, 2, 3, the end of the third clears
// the list, and the fourth touch becomes primary. A begin in the same frame as the primary's last
// event sets the count back to 0.
void TouchRouter::watchdog(const engine::TouchEvent& event, double step) {
    auto& dog = game_.touchWatchdog;
    if (isPrimary(event.id)) dog.lastMoveOfTouchId1 = step;
    if (game_.touchId.size() != 1) return;
    if (event.phase == TouchPhase::Began) {
        dog.triesToTouchAgain = step > dog.lastMoveOfTouchId1 ? dog.triesToTouchAgain + 1 : 0;
    } else if (event.phase == TouchPhase::Ended && dog.triesToTouchAgain >= td::lostEndBegins) {
        // With the list empty, bookkeeping goes on in this same event to its last-finger steps and
        // clears the touching flag.
        dog.lastMoveOfTouchId1 = 0;
        dog.triesToTouchAgain = 0;
        game_.touchId.clear();
        lastAt_.clear();
    }
}

// A press needs more than 30 frames since the last begin that mainModule stamped: after a begin on
// frame 100, frame 130 is still refused and 131 is taken. The menu press itself never reaches that
// stamp, because mainTouch returns first; otherwise its own quick release would be refused here.
void TouchRouter::menuCorner(const engine::TouchEvent& event, double step) {
    MenuButton& btn = game_.menuBtn;
    const bool inCorner = event.x < btn.range && event.y < btn.range;
    if (!inCorner || step - beganOnStep_ <= td::menuPressAfterFrames || btn.isDisabled ||
        event.phase == TouchPhase::Cancelled) {
        btn.sprite->setFrame(1);
        game_.outsideMenuCorner = true;
        return;
    }
    game_.outsideMenuCorner = false;
    if (event.phase == TouchPhase::Began) {
        // Only a begin inside the corner sets frame 2, so a finger that slides in from outside and
        // lifts there does not press the button. The veil check keeps a second release from
        // closing the eyes again.
        btn.sprite->setFrame(2);
    } else if (event.phase == TouchPhase::Ended && btn.sprite->frame() == 2 && btn.sprite->isVisible &&
               !game_.blinkBg->isVisible) {
        btn.sprite->setFrame(1);
        game_.vibrate();
        game_.closeEyes(250, [this] { game_.mainBlink(); });
    }
}

// Outside the multitouch phases a second finger is not registered, so it can never become primary,
// even when the first one lifts.
void TouchRouter::registerFinger(const engine::TouchEvent& event) {
    std::vector<int>& ids = game_.touchId;
    if (ids.empty() || td::allowsMultitouch(game_.gamePhase)) {
        ids.push_back(event.id);
        lastAt_[event.id] = {event.x, event.y};
    }
    // The sixth finger empties the whole list, itself included; five are kept.
    if (ids.size() > td::maxRegisteredTouches) {
        ids.clear();
        lastAt_.clear();
    }
}

// The result is false only when the tree takes a begin for itself; mainTouch then skips both the
// chapter and bookkeeping.
bool TouchRouter::mainModule(const engine::TouchEvent& event, double step) {
    const bool sole = isSolePrimary(event.id);
    const bool onTree = game_.gamePhase == phase::tree;
    switch (event.phase) {
        case TouchPhase::Began:
            // Starting from the finger's own position makes the delta of this begin 0 in
            // bookkeeping, instead of a jump from where the previous finger was.
            if (isPrimary(event.id)) {
                game_.touchOldX = event.x;
                game_.touchOldY = event.y;
            }
            if (!sole) return true;
            // Kept for the matching end: if the phase has changed while the finger was down, the
            // release is not passed to the tree or the intro.
            game_.touchStartAtGamePhase = game_.gamePhase;
            game_.touching = true;
            game_.blinkDone = false;
            game_.beganTouchOnFrame = game_.time;
            beganOnStep_ = step;
            if (game_.twig != twig::main) return true;
            if (!onTree) {
                game_.intro().touch(event);
                return true;
            }
            // Touching while a bud opens only closes that bud.
            if (game_.tree().touch(event)) return false;
            game_.titleScreen().touch(event);
            return true;
        case TouchPhase::Moved:
            // Pressure is taken from whichever finger moves, before the test for the sole primary.
            if (event.pressure && !game_.android) game_.pressure = *event.pressure;
            if (!sole || game_.twig != twig::main) return true;
            if (onTree) {
                game_.tree().touch(event);
                game_.settingsPage().touch(event);
                game_.titleScreen().touch(event);
            } else {
                game_.intro().touch(event);
            }
            return true;
        case TouchPhase::Ended:
            if (!sole || game_.twig != twig::main || game_.touchStartAtGamePhase != game_.gamePhase)
                return true;
            if (onTree) {
                game_.titleScreen().touch(event);
                game_.tree().touch(event);
                game_.settingsPage().touch(event);
            } else {
                game_.intro().touch(event);
            }
            return true;
        case TouchPhase::Cancelled:
            return true;
    }
    return true;
}

// Uses the twig as it stands now, so if an earlier handler in the same event switched the chapter,
// the new one gets the touch.
void TouchRouter::chapterTouch(const engine::TouchEvent& event) {
    if (game_.gamePhase == phase::endScreen) return;
    if (SceneModule* module = game_.chapters().module(game_.twig)) module->touch(event);
}

void TouchRouter::bookkeeping(const engine::TouchEvent& event) {
    std::vector<int>& ids = game_.touchId;
    if (!releases(event.phase)) {
        // Unregistered fingers are kept out of the map, since their release could come while they
        // were never on the list.
        if (std::find(ids.begin(), ids.end(), event.id) != ids.end()) lastAt_[event.id] = {event.x, event.y};
        if (!isPrimary(event.id)) return;
        // Movement since the primary's previous event: from 100 to 112 gives a delta of 12, and
        // 112 becomes the next starting point.
        game_.touchDeltaX = event.x - game_.touchOldX;
        game_.touchDeltaY = event.y - game_.touchOldY;
        game_.touchOldX = event.x;
        game_.touchOldY = event.y;
        return;
    }
    if (isPrimary(event.id)) {
        // A finger that stays down takes over from where it is, so the next delta is its own movement.
        engine::Point next{0, 0};
        // Has to be read before the erase below, while the second finger, the next primary, is
        // still at index 1.
        if (ids.size() > 1) next = lastAt_[ids[1]];
        game_.touchOldX = next.x;
        game_.touchOldY = next.y;
    }
    // These resets follow the release of any finger, even an unregistered one; the steps after the
    // empty check wait for the last registered finger.
    game_.budPulseStep = 10;
    game_.strokeStarted = false;
    game_.menuBtn.sprite->setFrame(1);
    std::erase(ids, event.id);
    lastAt_.erase(event.id);
    if (!ids.empty()) return;
    game_.endedTouchOnFrame = game_.time;
    if (game_.pressure > 0) game_.pressure = 0;
    game_.touching = false;
}

// The route's flag decides whether a chapter takes collisions at all; a twig without a route or a
// module is passed over. gyro works the same way.
void TouchRouter::collision(const engine::Collision& event) {
    const ChapterRoute* route = Chapters::route(game_.twig);
    if (!route || !route->collision) return;
    if (SceneModule* module = game_.chapters().module(game_.twig)) module->collision(event);
}

void TouchRouter::gyro(const engine::GyroscopeEvent& event) {
    const ChapterRoute* route = Chapters::route(game_.twig);
    if (!route || !route->gyro) return;
    if (SceneModule* module = game_.chapters().module(game_.twig)) module->gyro(event);
}

// One event can reach a chapter twice, as the raw reading and as a shake, each under its own route
// flag. The tree's bones are pushed apart from any route.
void TouchRouter::accelerometer(const engine::AccelerometerEvent& event) {
    const ChapterRoute* route = Chapters::route(game_.twig);
    SceneModule* module = route ? game_.chapters().module(game_.twig) : nullptr;
    if (module && route->accelerometer) module->accelerometer(event);
    if (module && route->shake && event.isShake) module->shake();
    if (game_.twig == twig::main && game_.gamePhase == phase::tree) {
        // With a force of 0.1 and a limit of 0.01, a reading of 0.05 gives 0.005, while 0.3 would
        // give 0.03 and is held at 0.01.
        auto tilt = [](double instant) {
            return cut(td::boneTiltForce * instant, -td::boneTiltMax, td::boneTiltMax);
        };
        game_.tree().pushBones(tilt(event.xInstant), tilt(event.yInstant), {0, 0});
    }
}

}  // namespace vg

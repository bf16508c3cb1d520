// game/main/intro/intro_touch.cpp: the intro's share of the touch listener: a tap at the line's "*" moves on,
// any other touch paints, and lifting the finger tests the drawing against the chapters' spots.
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace id = intro_data;

// Takes a finger from touch to lift, and ignores it outside the main twig or in the tree phase.
// touchBegan sets strokeStarted, without which moves draw nothing; lifting clears it only after
// touchEnded has used it to recognise a tap. A lift leads on to checkDrawing through checkLater,
// provided the finger went down in the same phase.
void Intro::touch(const engine::TouchEvent& event) {
    Game& g = game_;
    if (g.twig != twig::main || g.gamePhase == phase::tree) return;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            touchBegan(event);
            break;
        case engine::TouchPhase::Moved:
            if (g.gamePhase == phase::mainEnd || g.finalMode || g.touchSkipLocked || !g.strokeStarted) break;
            if (len(lastStrokePoint_.x, lastStrokePoint_.y, event.x, event.y) > id::minStep)
                makeStroke(event.x, event.y);
            break;
        case engine::TouchPhase::Ended:
            if (g.touchStartAtGamePhase == g.gamePhase) touchEnded(event);
            g.strokeStarted = false;
            break;
        case engine::TouchPhase::Cancelled:
            g.strokeStarted = false;
            break;
    }
}

void Intro::touchBegan(const engine::TouchEvent& event) {
    Game& g = game_;
    // Set before makeStroke, so the stroke's first step measures a distance of 0.
    lastStrokePoint_ = {event.x, event.y};
    if (g.gamePhase == phase::mainEnd) {
        dropInk(event);
        return;
    }
    if (g.touchSkipLocked) return;
    if (!letters_.empty() && letters_.back().letter == "*") {
        const double markerY = letters_.back().node->y + g.rotoGroup->y;
        if (event.y > markerY - id::markerReach) {
            requestNextSet();
            return;
        }
    }
    // The limit is tested only here, so a stroke already under way may run past maxPoints.
    if (g.finalMode || pointCount() >= id::maxPoints) return;
    brushWidth_ = id::brushStartWidth;
    makeStroke(event.x, event.y, true);
    g.strokeStarted = true;
}

void Intro::touchEnded(const engine::TouchEvent& event) {
    Game& g = game_;
    const bool tap =
        g.strokeStarted && !g.stroke.empty() && g.stroke.back()->userValues["len"] < id::tapLength;
    if (tap) {
        if (g.outsideMenuCorner) finishTap();
        checkLater(id::tapCheckMs, g.gamePhase);
    } else {
        checkLater(0, g.gamePhase);
    }
    flashEndHint(event.y);
}

// The check runs only while the phase in which the finger lifted lasts.
void Intro::checkLater(double ms, const std::string& phase) {
    // The phase is captured by value because the timer may run it long after the caller's string
    // has changed.
    auto check = [this, phase] {
        if (game_.gamePhase == phase && !game_.finalMode) checkDrawing();
    };
    if (ms <= 0) {
        check();
        return;
    }
    // Handles of timers that are no longer active are dropped first, so the list doesn't grow with
    // every tap.
    std::erase_if(checks_, [](const engine::TimerHandle& t) { return !t.active(); });
    checks_.push_back(game_.runtime().timers().after(ms, check));
}

}  // namespace vg

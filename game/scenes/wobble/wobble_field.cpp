// game/scenes/wobble/wobble_field.cpp: the field of dots that flee a sprung touch point, with haptic detents
// as the finger crosses it, and the zoom into the one dot that hardly moves.
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/wobble/wobble.h"
#include "game/scenes/wobble/wobble_data.h"

namespace vg::scenes {

namespace wd = wobble_data;
using engine::Prop;

// Sets up an invisible body that a spring joint draws after the finger; the dots flee this body,
// not the finger itself. It waits at (-200, -200), off the screen, until the first touch.
void Wobble::buildField() {
    ChapterContext& g = game_;
    g.gamePhase = wd::phase::field;
    fieldGroup_ = engine::newGroup(g.stage());
    fieldGroup_->toBack();
    g.switchMusic(wd::music, wd::musicField);

    fieldTouchPoint_ = engine::newCircle(g.stage(), -200, -200, wd::touchPointRadius);
    fieldTouchPoint_->isVisible = false;
    push_ = wd::noPush;
    touchBody_ = g.physics.addBody(fieldTouchPoint_,
                                   {.fixtures = {{.shape = engine::CircleShape{wd::touchPointRadius}}},
                                    .gravityScale = 0,
                                    .linearDamping = wd::touchPointDamping});
    touchJoint_ = g.physics.touch(touchBody_, {-200, -200});
    touchJoint_.setMaxForce(wd::touchForce);
    touchJoint_.setFrequency(wd::touchFrequency);
    isTouched_ = false;
    makeDots();
}

void Wobble::makeDots() {
    ChapterContext& g = game_;
    fieldDots_.clear();
    // Dots sit in the middle of their cells, hence the half subtracted below. Both counts must be
    // above 0 by now.
    const double cw = g._W / fieldColumns_, ch = g._H / fieldRows_;
    for (int c = 1; c <= fieldColumns_; ++c) {
        for (int r = 1; r <= fieldRows_; ++r) {
            Dot d;
            d.origX = d.toX = (c - 0.5) * cw;
            d.origY = d.toY = (r - 0.5) * ch;
            d.image = engine::newImage(fieldGroup_, wd::resource(wd::dotPicture), d.origX, d.origY,
                                       wd::dotSize, wd::dotSize);
            d.image->fill.color = engine::Color::grey(wd::dotGrey);
            // Width 0 and an anchor at its left end: the stroke starts at the dot's home, and
            // fieldFrame stretches and turns it to reach the dot.
            d.stroke = engine::newImage(fieldGroup_, wd::resource(wd::strokePicture), d.origX, d.origY, 0,
                                        wd::dotSize);
            d.stroke->anchorX = 0;
            d.stroke->fill.color = engine::Color::grey(wd::dotGrey);
            // Dots near the edges hardly move.
            d.edgeFactor =
                std::min(std::sqrt(cut(0.5 - std::abs(g._h - d.origY) / (g._H - g._h / fieldRows_))),
                         std::sqrt(cut(0.5 - std::abs(g._w - d.origX) / (g._W - g._w / fieldColumns_))));
            // Columns and rows count from 1, so the candidates are (6, 6) and its counterpart six
            // short of the last column and row. The first touch drops one of them.
            d.chosenOne = (c == wd::chosenFromEdge && r == wd::chosenFromEdge) ||
                          (c == fieldColumns_ - wd::chosenFromEdge && r == fieldRows_ - wd::chosenFromEdge);
            fieldDots_.push_back(std::move(d));
        }
    }
}

// Before the first touch two dots are chosen, and this gives the upper left one, which comes first
// in column order. The pointer is void once makeDots refills the list.
const Wobble::Dot* Wobble::chosenDot() const {
    for (const Dot& d : fieldDots_)
        if (d.chosenOne) return &d;
    return nullptr;
}

void Wobble::fieldFrame() {
    ChapterContext& g = game_;
    if (!isTouched_ && std::abs(push_) > wd::pushGone) push_ *= wd::pushFades;

    const engine::Point tp = touchBody_.position();
    const bool onScreen = tp.x >= 0 && tp.x <= g._W && tp.y >= 0 && tp.y <= g._H;
    // The distance is that of the sprung body, not the finger, and the anchor moves only on a
    // tick, so ticks come at steps of just over 30 units.
    if (len(tp.x, tp.y, tickAnchorX_, tickAnchorY_) > wd::tickApart &&
        fieldGroup_->xScale < wd::fieldTicksBelowScale && onScreen) {
        g.vibrate(push_ < wd::heavyPush    ? Pulse::Heavy
                  : push_ < wd::mediumPush ? Pulse::Medium
                                           : Pulse::Light);
        tickAnchorX_ = tp.x;
        tickAnchorY_ = tp.y;
    }

    const double k = g.pressure != 0 ? 0.3 : 0.2;
    for (Dot& d : fieldDots_) {
        const double dist = len(tp.x, tp.y, d.origX, d.origY);
        // push_ is negative, so f drives the dot away from the body. The 5 avoids a division by
        // zero and bounds the flight: at push -9 no dot is sent farther than 45 units, less by its
        // edge factor, which is about 0.7 in the middle of the field and near 0 at its rim.
        double f = push_ / ((dist + 5) * 0.2) * d.edgeFactor;
        if (d.chosenOne) f *= 0.3;
        // Near dots react quickly, far ones lazily: full speed at the body, 0.55 at 100 units, 0.1
        // from 200 on.
        const double w = cut(map(dist, 0, 200, 1, 0.1), 0.1, 1);
        d.toX = d.origX + f * (tp.x - d.origX);
        d.toY = d.origY + f * (tp.y - d.origY);
        engine::Image& dot = *d.image;
        dot.x += (d.toX - dot.x) * k * w;
        dot.y += (d.toY - dot.y) * k * w;
        d.stroke->setSize(len(d.origX, d.origY, dot.x, dot.y), wd::dotSize);
        d.stroke->rotation = deg(std::atan2(dot.y - d.origY, dot.x - d.origX));
    }
}

void Wobble::touchField(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    using engine::TouchPhase;
    // Once the zoom is under way, touches no longer steer the field. Below that scale, a pressure
    // of 0 gives no push, 1 gives -6.25 and 4 gives -10; it can never pass -12.5.
    if (fieldGroup_->xScale < wd::fieldTouchesBelowScale) {
        // Harder presses push further; without force sensing the finger pushes at a middling strength.
        push_ = event.pressure ? (5 / (*event.pressure + 1) - 5) * 2.5 : wd::pushWithoutForce;
        touchJoint_.setTarget({event.x, event.y});
    }
    if (event.phase == TouchPhase::Began) {
        touchJoint_.setMaxForce(wd::touchForce);
        // Puts the body under the finger at once; the spring alone would drag it across the field
        // from where it was last left.
        touchBody_.setTransform({event.x, event.y}, 0);
        isTouched_ = true;
        tickAnchorX_ = event.x;
        tickAnchorY_ = event.y;
        // The chosen dot lies in the other half of the screen from the first touch.
        Dot* upperLeft = nullptr;
        Dot* lowerRight = nullptr;
        // Columns are filled from the left, so the first chosen dot found is the upper left one.
        for (Dot& d : fieldDots_)
            if (d.chosenOne) (upperLeft ? lowerRight : upperLeft) = &d;
        // After the first touch only one chosen dot remains, so later touches leave it alone.
        if (upperLeft && lowerRight) (event.y < g._h ? upperLeft : lowerRight)->chosenOne = false;
    } else if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
        // With no force the joint lets go and the body coasts to rest by its damping. A cancelled
        // touch stops here too, but cannot start the zoom.
        touchJoint_.setMaxForce(0);
        isTouched_ = false;
        if (event.phase == TouchPhase::Ended) releaseField(event);
    }
}

void Wobble::releaseField(const engine::TouchEvent& event) {
    for (Dot& d : fieldDots_) {
        if (!d.chosenOne) continue;
        // The exact test for scale 1 keeps a release from starting another zoom once the field has
        // begun to grow.
        if (len(event.x, event.y, d.image->x, d.image->y) < wd::zoomReach && fieldGroup_->xScale == 1)
            zoomInto(d);
        return;
    }
}

// The field grows about the dot until it fills the middle of the screen as the disc.
void Wobble::zoomInto(Dot& dot) {
    ChapterContext& g = game_;
    const double z = wd::meshSize / wd::dotSize;
    dot.image->isVisible = false;
    dot.stroke->isVisible = false;
    // Takes the hidden dot's place at its present position. The tween's target is worked out from
    // the same position, so later movement of the dot does not matter.
    cacheCircle_ = engine::newImage(fieldGroup_, wd::resource(wd::outerPicture), dot.image->x, dot.image->y,
                                    wd::dotSize, wd::dotSize);
    cacheCircle_->alpha = wd::cacheFadeFrom;
    zoomTweens_.push_back(g.tweens().to(cacheCircle_, {{Prop::Alpha, 1}},
                                        {.time = wd::cacheFadeMs, .easing = engine::Easing::InOutQuint}));
    // Group position plus dot position times z must come to the screen's centre, hence _w - x *
    // 100; scale and shift run on one easing.
    zoomTweens_.push_back(g.tweens().to(fieldGroup_,
                                        {{Prop::X, g._w - dot.image->x * z},
                                         {Prop::Y, g._h - dot.image->y * z},
                                         {Prop::XScale, z},
                                         {Prop::YScale, z}},
                                        {.time = wd::zoomMs,
                                         .easing = engine::Easing::InOutQuint,
                                         .onComplete = [this](engine::Ref<engine::Node> node) {
                                             // The disc is built only if the group still exists
                                             // and the phase is still the field's, as the chapter
                                             // may have been left during the zoom.
                                             if (node.alive() && game_.gamePhase == wd::phase::field)
                                                 buildDisc();
                                         }}));
    g.switchMusic(wd::music, wd::musicZoom);
}

}  // namespace vg::scenes

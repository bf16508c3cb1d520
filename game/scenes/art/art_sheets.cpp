// game/scenes/art/art_sheets.cpp: the painting fallen apart into loose cut-outs: the blobo style, picking a
// cut-out with the finger circle, dragging and turning it, throwing it off the screen, the calendar bud under
// cut-out 1, and the arrangements that hand the cut-outs to the gaming or the knit chapter.
#include <algorithm>
#include <cmath>

#include "game/misc/engine/math.h"
#include "game/scenes/art/art.h"
#include "game/scenes/art/art_data.h"
#include "game/scenes/art/art_fill.h"

namespace vg::scenes {

namespace ad = art_data;
using engine::Point;
using engine::Prop;

namespace {

double angleOf(double x1, double y1, double x2, double y2) {
    return deg(std::atan2(y2 - y1, x2 - x1));
}

}  // namespace

Point Art::inGroup(const engine::TouchEvent& event) const {
    return artGroup_->contentToLocal({event.x, event.y});
}

void Art::setArtStyle(const std::string& style) {
    game_.vibrateLight();
    artStyle_ = style;
    removeTrail();
    for (Cutout& c : stijlMain_)
        if (c.image->xScale > 1)
            game_.tweens().to(c.image, {{Prop::XScale, 1}, {Prop::YScale, 1}},
                              {.time = ad::scaleBackMs, .easing = engine::Easing::InOutQuad});
    if (style == "blobo")
        becomeBlobo();
    else
        styleOfTheCycle(style);
}

// Strips the painting down to its cut-outs. Emptying whiteOut_ also takes the stamps away from the
// release tests, and the new fill replaces the window into the painting. The covers are only
// hidden, so coverOf() still finds them.
void Art::becomeBlobo() {
    ChapterContext& g = game_;
    g.makeEndPossible("calendar", true);
    g.apertureTransition(g.touchEndedAtX, g.touchEndedAtY, ad::apertureMs);
    g.gamePhase = "sheets";
    calendarHint_ =
        engine::newImage(artGroup_, resource(ad::calendarHint), 0, ad::hintY, ad::hintSize, ad::hintSize);
    calendarHint_->toBack();

    engine::clear(deco_);
    engine::clear(blackLine_);
    for (auto* cover : {&topCover_, &bottomCover_})
        if (*cover) (*cover)->snapshot->isVisible = false;
    for (Stamp& s : whiteOut_) {
        if (s.shadow) s.shadow->removeSelf();
        if (s.image) s.image->removeSelf();
    }
    whiteOut_.clear();
    engine::clear(outerRect_);

    for (Cutout& c : stijlMain_) {
        c.image->fill = engine::Paint::picture(resource(ad::bloboSheet));
        c.image->xScale *= ad::transitionShrink;
        c.image->yScale *= ad::transitionShrink;
    }
    artStyle_ = "bloboTransition";
    // If another style is chosen before the timer fires, the name no longer matches and the
    // cut-outs are not loosened.
    after(ad::transitionMs, [this] {
        if (artStyle_ == "bloboTransition") loosenCutouts();
    });
}

// Gives each cut-out a body with its own outline and sets it floating, with no gravity, a random
// spin and a start velocity from the table. Later tests take a cut-out without a body as gone.
void Art::loosenCutouts() {
    ChapterContext& g = game_;
    artStyle_ = "blobo";
    for (Cutout& c : stijlMain_) {
        // Higher numbers finish sooner: with growMs 400 and steps of 50, cut-out 1 takes 350 and
        // cut-out 4 takes 200. growMs has to stay above the largest product of step and index.
        g.tweens().to(c.image, {{Prop::XScale, 1}, {Prop::YScale, 1}},
                      {.time = ad::growMs - ad::growStepMs * c.index, .easing = engine::Easing::OutSine});
        const ad::Cutout& row = ad::quadrixData[static_cast<size_t>(c.index - 1)];
        engine::PolygonShape outline;
        outline.vertices.assign(row.outline.begin(), row.outline.begin() + row.outlineSize);
        c.body = g.physics.addBody(
            c.image, {.type = engine::BodyType::Dynamic,
                      .fixtures = {{.shape = outline,
                                    .friction = 1,
                                    .filter = {.category = ad::cutoutCategory, .mask = ad::cutoutMask}}},
                      .gravityScale = 0});
        c.body.setAngularVelocity(g.ran(-ad::spinLimit, ad::spinLimit));
        const Point v = ad::startVelocity[static_cast<size_t>(c.index - 1)];
        c.body.setLinearVelocity(v.x, v.y);
    }
    g.tweens().to(artGroup_, {{Prop::XScale, targetScale_}, {Prop::YScale, targetScale_}, {Prop::Y, g._h}},
                  {.time = ad::zoomMs, .easing = engine::Easing::OutSine, .onComplete = [this](auto) {
                       if (game_.gamePhase == "sheets") ballAndHoleIntoGroup();
                   }});
    bg_->setFillColor(ad::bloboBg);
}

// Damping rises evenly from near nothing, so the cut-outs set off freely and then slow down: with
// 100 damping frames, frame 50 has half of it. At frame dampingFrames the angular value is set a
// last time and the ramp is over.
void Art::bloboFrame() {
    ++bloboFrames_;
    for (Cutout& c : stijlMain_) {
        if (!c.body || c.body.type() != engine::BodyType::Dynamic) continue;
        if (bloboFrames_ < ad::dampingFrames) {
            const double f = static_cast<double>(bloboFrames_) / ad::dampingFrames;
            c.body.setLinearDamping(ad::linearDampingEnd * f);
            c.body.setAngularDamping(ad::angularDampingRamp * f);
        } else if (bloboFrames_ == ad::dampingFrames) {
            c.body.setAngularDamping(ad::angularDampingEnd);
        }
    }
    const Cutout& one = piece(1);
    if (calendarHint_.alive() &&
        (len(calendarHint_->x, calendarHint_->y, one.image->x, one.image->y) > ad::hintUncovered ||
         one.image->alpha < ad::hintCoveredAlpha))
        game_.makeEndPossible("calendar");

    // Cut-outs pushed off the screen go as if thrown.
    for (Cutout& c : stijlMain_) {
        // An enlarged cut-out is held or still shrinking back, so it is left alone here. One
        // without a body is already discarded and must not start its fade again on the next frame.
        if (!c.body || c.image->xScale > 1) continue;
        const Point p = cutoutOnScreen(c.index);
        const double hw = c.image->width() / 2, hh = c.image->height() / 2;
        if (p.x < -hw || p.x > game_._W + hw || p.y < -hh || p.y > game_._H + hh) discard(c);
    }
}

// The missing body marks a cut-out as discarded, so it goes before the fade begins. The entry
// stays in stijlMain_, which keeps the other numbers valid, and the exit is checked when the fade
// is done.
void Art::discard(Cutout& c) {
    c.body.remove();
    game_.tweens().to(
        c.image, {{Prop::Alpha, 0}, {Prop::XScale, ad::discardScale}, {Prop::YScale, ad::discardScale}},
        {.time = ad::discardMs, .easing = engine::Easing::InOutSine, .onComplete = [this](auto) {
             checkGamingExit();
         }});
}

void Art::parkFingerCircle() {
    touchCircle_->x = ad::parked.x;
    touchCircle_->y = ad::parked.y;
}

// The circle becomes a sensor before it jumps to the finger, or it could knock cut-outs away. If
// nothing is held after sensorMs, it turns solid and pushes them along.
void Art::pickBegan(const engine::TouchEvent& event) {
    if (!picking()) return;
    const Point p = inGroup(event);
    touchCircleBody_.setSensor(true);
    touchCircle_->x = p.x;
    touchCircle_->y = p.y;
    after(ad::sensorMs, [this] {
        if (picking() && heldPiece_ == 0) touchCircleBody_.setSensor(false);
    });
    if (artStyle_ != "blobo") return;
    for (Cutout& c : stijlMain_) {
        c.startX = c.image->x;
        c.startY = c.image->y;
    }
}

void Art::secondFingerBegan(const engine::TouchEvent& event) {
    twoFingerAngle_ = angleOf(game_.touchOldX, game_.touchOldY, event.x, event.y);
}

// A single finger drags the cut-out through the joint's target. Once the second finger moves, the
// joint has no force left and stays that way until letGo() removes it; pick() makes a new one.
void Art::heldMoved(const engine::TouchEvent& event, bool first) {
    if (heldPiece_ == 0 || !picking()) return;
    if (first) {
        parkFingerCircle();
        if (game_.touchId.size() == 1) touchJoint_.setTarget(inGroup(event));
    } else if (game_.touchId.size() >= 2 && event.id == game_.touchId[1]) {
        touchJoint_.setMaxForce(0);  // the second finger takes the cut-out from the first
    }
}

void Art::fingerCircleMoved(const engine::TouchEvent& event) {
    if (heldPiece_ == 0) {
        if (!picking()) return;
        const Point p = inGroup(event);
        touchCircle_->x = p.x;
        touchCircle_->y = p.y;
        return;
    }
    Cutout& held = piece(heldPiece_);
    const ChapterContext& g = game_;
    const bool nearEdge = event.x < ad::edgeReach || event.x > g._W - ad::edgeReach ||
                          event.y < ad::edgeReach || event.y > g._H - ad::edgeReach;
    // The alpha is also a signal: releaseAll() reads the faded value as the wish to throw. Moving
    // back from the edge restores 1 and calls the throw off.
    held.image->alpha = nearEdge && held.image->xScale > ad::liftedScale ? ad::throwAlpha : 1;
}

void Art::turnHeld(const engine::TouchEvent& event) {
    const double angle = angleOf(game_.touchOldX, game_.touchOldY, event.x, event.y);
    if (twoFingerAngle_ != 0) {
        // Keeps the turn within half a circle: from 179 to -179 the difference is -358, which
        // becomes 2 instead of almost a full turn back.
        double turn = std::remainder(angle - twoFingerAngle_, 360.0);
        if (heldPiece_ != 0 && turn != 0) {
            Cutout& held = piece(heldPiece_);
            held.image->rotation += turn;
            // The rotation is set by hand, so physics is kept from turning the body as well until
            // letGo() lifts this.
            held.body.setFixedRotation(true);
        }
    }
    twoFingerAngle_ = angle;
}

// With nothing held, or a number beyond the list, it returns before it reaches body or joint, so
// callers need no test of their own.
void Art::letGo() {
    if (heldPiece_ == 0 || static_cast<size_t>(heldPiece_) > stijlMain_.size()) {
        heldPiece_ = 0;
        return;
    }
    piece(heldPiece_).body.setFixedRotation(false);
    touchJoint_.remove();
    heldPiece_ = 0;
}

// The held cut-out is let go first, because a throw removes the body its joint holds. A cut-out is
// thrown when it is enlarged, faded, and further than discardMoved from the place pickBegan()
// noted; the opaque ones shrink back.
void Art::releaseAll() {
    letGo();
    for (Cutout& c : stijlMain_) {
        const bool moved = len(c.image->x, c.image->y, c.startX, c.startY) > ad::discardMoved;
        if (c.image->xScale > ad::liftedScale && c.body && moved && c.image->alpha <= ad::throwableAlpha)
            discard(c);
    }
    for (Cutout& c : stijlMain_)
        if (c.image->alpha > ad::throwableAlpha)
            game_.tweens().to(c.image, {{Prop::XScale, 1}, {Prop::YScale, 1}},
                              {.time = ad::scaleBackMs,
                               .easing = engine::Easing::InOutQuad,
                               .onComplete = [this](auto) { checkGamingExit(); }});
    parkFingerCircle();
    touchCircleBody_.setSensor(true);
    twoFingerAngle_ = 0;
    checkKnitExit();
}

void Art::releaseSome() {
    for (Cutout& c : stijlMain_)
        if (c.image->alpha > ad::throwableAlpha)
            game_.tweens().to(c.image, {{Prop::XScale, 1}, {Prop::YScale, 1}},
                              {.time = ad::scaleBackMs, .easing = engine::Easing::InOutQuad});
}

// A touch the system takes away lets the held cut-out go where it is: no throw, no exit.
void Art::cancelHold() {
    // Alpha returns to 1 first, or releaseSome() would pass over a cut-out faded at the edge and
    // leave it enlarged.
    if (heldPiece_ != 0) {
        piece(heldPiece_).image->alpha = 1;
        letGo();
        releaseSome();
    }
    parkFingerCircle();
    touchCircleBody_.setSensor(true);
    twoFingerAngle_ = 0;
}

// Gathers the cut-outs the circle meets within pickMs, telling them from the circle by the name
// "main". Several collisions start several timers; the first pick() empties the list, so a later
// one finds it empty or a cut-out already held.
void Art::proposePick(const engine::Collision& event) {
    if (heldPiece_ != 0) return;
    const engine::Ref<engine::Node>& other = event.name1() == "main" ? event.object1 : event.object2;
    for (const Cutout& c : stijlMain_)
        if (c.image == other) pickCandidates_.push_back(c.index);
    pickAt_ = {touchCircle_->x, touchCircle_->y};
    after(ad::pickMs, [this] { pick(); });
}

// Takes the frontmost candidate that still has a body. 0 stands for none, since cut-outs count
// from 1.
void Art::pick() {
    int best = 0;
    double frontness = -1;
    for (int i : pickCandidates_) {
        const Cutout& c = piece(i);
        if (c.body && c.frontness > frontness) {
            best = i;
            frontness = c.frontness;
        }
    }
    pickCandidates_.clear();
    if (best == 0 || heldPiece_ != 0) return;
    Cutout& c = piece(best);
    // Game time as the rank puts the cut-out picked last above those picked earlier, in step with
    // toFront().
    c.frontness = game_.time;
    c.image->toFront();
    game_.tweens().to(c.image, {{Prop::XScale, ad::pickScale}, {Prop::YScale, ad::pickScale}},
                      {.time = ad::pickGrowMs, .easing = engine::Easing::OutQuad});
    // The joint holds the place where the finger circle stood, not the centre, so the cut-out
    // hangs from the point that was touched.
    touchJoint_ = game_.physics.touch(c.body, pickAt_);
    touchJoint_.setDampingRatio(ad::jointDampingRatio);
    touchJoint_.setMaxForce(ad::jointMaxForce);
    heldPiece_ = best;
}

void Art::handOff(std::vector<double> stub, const std::string& chapter) {
    game_.staffelStub = std::move(stub);
    after(ad::exitMs, [this, chapter] { game_.switchScene(chapter, true, [this] { destroy(); }); });
}

// Leads on when cut-outs 1 and 4 are gone, 2 and 3 are loose, and 3 lies on the calendar hint. The
// six numbers handed over are the screen centres of 2 and 3, then their widths on the screen.
void Art::checkGamingExit() {
    if (!running() || stijlMain_.size() < 4 || artStyle_ == "doodla" || !calendarHint_.alive()) return;
    const auto loose = [this](int i) {
        return piece(i).body && piece(i).body.type() == engine::BodyType::Dynamic;
    };
    if (piece(1).body || piece(4).body || !loose(2) || !loose(3)) return;
    const Cutout& three = piece(3);
    if (len(three.image->x, three.image->y, calendarHint_->x, calendarHint_->y) >= ad::onHint) return;
    const Point p2 = cutoutOnScreen(2), p3 = cutoutOnScreen(3);
    const double s = artGroup_->xScale;
    handOff({p2.x, p2.y, p3.x, p3.y, piece(2).image->width() * s, three.image->width() * s}, "gaming");
}

// Cut-out 2 has to be gone. Sideways distances are compared in group units, heights as fractions
// of baseW. The nine numbers handed over are the screen centres of 1, 3 and 4, then their widths
// in the same order.
void Art::checkKnitExit() {
    if (!running() || artStyle_ != "blobo" || stijlMain_.size() < 4 || piece(2).body) return;
    const auto& one = piece(1).image;
    const auto& three = piece(3).image;
    const auto& four = piece(4).image;
    const double base = game_.baseW;
    // Cut-out 3 over 4 over 1 in one column, the differences as the column was measured.
    if (std::abs(four->x - one->x) >= ad::inColumn || std::abs(three->x - four->x) >= ad::inColumn ||
        (one->y - four->y) / base >= ad::knitBelow1 || (four->y - three->y) / base >= ad::knitBelow4)
        return;
    const Point p1 = cutoutOnScreen(1), p3 = cutoutOnScreen(3), p4 = cutoutOnScreen(4);
    const double s = artGroup_->xScale;
    handOff({p1.x, p1.y, p3.x, p3.y, p4.x, p4.y, one->width() * s, three->width() * s, four->width() * s},
            "knit");
}

}  // namespace vg::scenes

// game/scenes/food/food_pudding.cpp: the pudding: a mesh of 320 points that a finger presses and pulls, that
// wobbles back when released and sways after the phone's motion, and the circle under it that a second
// finger arms while the first keeps it pressed down.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/food/food.h"
#include "game/scenes/food/food_data.h"

namespace vg::scenes {

namespace fd = food_data;

namespace {

// Models the pudding as a grid of points and draws it as quads stretched between them. The points
// are stored column by column, so with 20 lines the first point of column 2 has index 20. Touches
// mostly record where the finger is, and puddingFrame turns its step since the last frame into
// motion: shapePudding moves x and y, then swayPudding derives the drawn fx and fy from them, so
// the sway never feeds back into the shape. releasePudding starts the wobble, and a finger lifted
// while the circle is armed leads to openWine.
size_t pointIndex(int column, int line) {
    return static_cast<size_t>((column - 1) * fd::pudLines + line - 1);
}

}  // namespace

void Food::startPudding() {
    ChapterContext& g = game_;
    g.gamePhase = fd::phase::pudding;
    g.vibrateLight();
    puddingGroup_ = engine::newGroup(g.stage());
    // -1000 stands for no finger. puddingFrame takes a step only when the former coordinates add
    // up to more than 0, so a new touch causes no jump.
    puddingTouchX_ = puddingTouchY_ = puddingTouchWasX_ = puddingTouchWasY_ = -1000;
    puddingSquash_ = 0;
    circleActive_ = false;

    puddingBgMono_ = engine::newRect(puddingGroup_, g._w, g._h, g._W + 4, g._H + 4);
    puddingBgMono_->setFillColor(fd::puddingRed);
    puddingBg_ = engine::newImage(puddingGroup_, fd::resource(fd::puddingBg), g._w, g._h + fd::puddingBgBelow,
                                  fd::puddingBgSize, fd::puddingBgSize);
    puddingFront_ =
        engine::newImage(puddingGroup_, fd::resource(fd::puddingFront), g._w, g._h - fd::puddingFrontAbove,
                         fd::puddingFrontSize, fd::puddingFrontSize);

    // The sway balls hang outside the pudding group, each on a soft spring to its target.
    for (auto [ball, side] : {std::pair{&puddingAccBallL_, -1.0}, std::pair{&puddingAccBallR_, 1.0}}) {
        const engine::Point at{g._w + side * fd::swayBallApart, g._h + fd::puddingBgBelow};
        ball->node = engine::newCircle(g.stage(), at.x, at.y, fd::swayBallRadius);
        ball->node->isVisible = false;
        ball->body = g.physics.addBody(ball->node, {.sleepingAllowed = false});
        ball->joint = g.physics.touch(ball->body, at);
        ball->joint.setDampingRatio(fd::swayDamping);
        // An explicit force, so the balls follow on any engine, whatever its default.
        ball->joint.setMaxForce(1000 * ball->body.mass() * 9.8);
    }
    makePudding();
    puddingCircle_ = engine::newImage(puddingGroup_, fd::resource(fd::puddingCircle), g._w,
                                      g._h + fd::circleBelow, fd::circleSize, fd::circleSize);
    // Behind the pudding: it shows only where the pudding is pressed away from it.
    puddingCircle_->toBack();
    // Each call goes beneath the one before, so the order from the back is puddingBgMono_,
    // puddingBg_, puddingFront_, puddingCircle_ and then the quads.
    puddingFront_->toBack();
    puddingBg_->toBack();
    puddingBgMono_->toBack();
}

void Food::makePudding() {
    ChapterContext& g = game_;
    pPud_.clear();
    for (int c = 1; c <= fd::pudColumns; ++c) {
        for (int l = 1; l <= fd::pudLines; ++l) {
            PudPoint p;
            p.column = c;
            p.line = l;
            p.main = static_cast<int>(pointIndex(c, 1));
            p.origX = g._w - fd::pudWidth / 2 + (c - 0.5) * fd::pudWidth / fd::pudColumns;
            p.origY = g._h + 17.5 + (l - 0.5) * fd::pudHeight / fd::pudLines;
            p.x = p.atX = p.finalX = p.fx = p.origX;
            p.y = p.atY = p.finalY = p.fy = p.origY;
            p.edgeFactor = cut(1 - (l + 1.0) / fd::pudLines);
            p.speed = 0.2 + 0.8 * p.edgeFactor;
            p.gyroF = std::pow(cut(1 - (l - 1.0) / 19 - 0.05 * std::abs(c - 8)), 2);
            p.leftness = c / 16.0;
            pPud_.push_back(p);
        }
    }
    // Line by line, line 1 at the back, so lower quads cover upper ones. Each shows its slice of the picture.
    engine::clear(iPud_);
    const int columns = fd::pudColumns - 1, lines = fd::pudLines - 1;
    for (int l = 1; l <= lines; ++l) {
        for (int c = 1; c <= columns; ++c) {
            // The quads have no size or place of their own; swayPudding writes the points'
            // coordinates straight into their corners.
            auto quad = engine::newImage(puddingGroup_, fd::resource(fd::puddingFg), 0, 0, 0, 0);
            quad->fill.scaleX = columns;
            quad->fill.scaleY = lines;
            quad->fill.x = fd::sliceOffset(c, columns);
            quad->fill.y = fd::sliceOffset(l, lines);
            iPud_.push_back(quad);
        }
    }
}

void Food::touchPudding(const engine::TouchEvent& event) {
    using engine::TouchPhase;
    ChapterContext& g = game_;
    const std::vector<int>& fingers = g.touchId;
    const double dCircle = len(event.x, event.y, puddingCircle_->x, puddingCircle_->y);
    auto look = [this](bool active) {
        circleActive_ = active;
        puddingCircle_->fill =
            engine::Paint::picture(fd::resource(active ? fd::puddingCircleActive : fd::puddingCircle));
    };
    if (event.phase == TouchPhase::Began) {
        // The squash is negative while the pudding is pressed down, so a second finger arms the
        // circle only while the first holds it low enough. In the simulator one touch is enough.
        const bool pressedDown = fingers.size() >= 2 && puddingSquash_ < fd::squashArms;
        if ((pressedDown || g.simulator()) && dCircle < fd::circleReach) look(true);
    } else if (event.phase == TouchPhase::Moved && !fingers.empty() && event.id == fingers.back() &&
               len(event.x, event.y, event.xStart, event.yStart) > fd::circleSlide) {
        look(false);
    } else if (event.phase == TouchPhase::Ended && circleActive_) {
        look(false);
        openWine();
    }
    // With more fingers down the stored position is left alone, so the pressure of the first holds
    // while the second reaches for the circle.
    if (fingers.size() != 1) return;
    if (event.phase == TouchPhase::Began || event.phase == TouchPhase::Moved) {
        // Another finger taking over starts from where it is, not from where the last one left off.
        if (event.id != puddingTouchId_) {
            puddingTouchWasX_ = event.x;
            puddingTouchWasY_ = event.y;
            puddingTouchId_ = event.id;
        }
        puddingTouchX_ = event.x;
        puddingTouchY_ = event.y;
    } else {
        puddingTouchX_ = puddingTouchY_ = -1000;
        puddingTouchId_ = 0;
        releasePudding();
    }
}

void Food::openWine() {
    const engine::Point from{puddingCircle_->x, puddingCircle_->y};
    after(fd::phaseDelayMs, [this, from] {
        if (game_.twig != twig::food) return;
        startWine();
        revealPhase(wineGroup_, from, fd::circleSize / 400, fd::circleSize / 400, [this] {
            // The handle of puddingBg_ shows whether this clean-up has already run. Once it is
            // reset, the sway code falls back on fixed coordinates for the plate.
            if (game_.gamePhase != fd::phase::wine || !puddingBg_.alive()) return;
            for (auto* node : {&puddingBg_, &puddingFront_, &puddingCircle_})
                (*node)->removeSelf(), node->reset();
            puddingBgMono_->removeSelf();
            puddingBgMono_.reset();
        });
    });
}

void Food::releasePudding() {
    ChapterContext& g = game_;
    g.playSoundEffect("wobble" + std::to_string(g.ran(1, fd::wobbleSounds)), false, fd::wobbleChannel);
    // A pull upward sounds at full strength and a press at half: a squash of 0.3 gives 0.3, one of
    // -0.5 gives 0.25.
    g.audio().setVolume(fd::wobbleChannel,
                        puddingSquash_ > 0 ? puddingSquash_ : std::abs(puddingSquash_) / 2);
    for (PudPoint& p : pPud_) {
        p.wobbleTimer = 0;
        p.wobbleFromX = p.x;
        p.wobbleFromY = p.y;
        p.wobbleStep = 0.013 + 0.0005 * len(p.x, p.y, p.origX, p.origY) / 200;
    }
}

void Food::puddingFrame() {
    double mx = 0, my = 0;
    if (puddingTouchWasX_ + puddingTouchWasY_ > 0) {
        mx = puddingTouchX_ - puddingTouchWasX_;
        my = puddingTouchY_ - puddingTouchWasY_;
    }
    puddingTouchWasX_ = puddingTouchX_;
    puddingTouchWasY_ = puddingTouchY_;
    shapePudding(mx, my);
    swayPudding();
}

// Where each point of the pudding wants to be: bulging toward the finger and dragged by it while one is down,
// swinging back to its rest shape in shrinking swings once it is let go.
void Food::shapePudding(double mx, double my) {
    const bool touching = game_.touching;
    const double bottomY = pPud_[pointIndex(1, fd::pudLines)].y;
    for (PudPoint& p : pPud_) {
        if (touching && p.edgeFactor != 0) {
            const double d = len(puddingTouchX_, puddingTouchY_, p.x, p.y);
            const double falloff = cut(1 - d / fd::pudReach);
            // The goal is at most a tenth of the way to the finger, and each frame covers 30 per
            // cent of what is missing, so the bulge swells softly.
            p.bulpX += ((puddingTouchX_ - p.x) * 0.1 * p.edgeFactor * falloff - p.bulpX) * 0.3;
            p.bulpY += ((puddingTouchY_ - p.y) * 0.1 * p.edgeFactor * falloff - p.bulpY) * 0.3;
            if (p.line == 1) {
                const double g = cut(1 - d / fd::pudReach + 0.2) * p.edgeFactor;
                const double h = (p.y - bottomY) / fd::pudHeight;
                // Limits how far down the top can be dragged. It follows fully in the upper half,
                // by half at h = -0.375 and not at all from -0.25 on, a quarter of the height
                // above the bottom.
                const double limit = h <= -0.5 ? 1 : cut(-1 - 4 * h);
                p.atX += mx * g * limit;
                p.atY += my * g * limit;
            } else {
                const PudPoint& top = pPud_[static_cast<size_t>(p.main)];
                p.atX = lerp(p.origX, top.atX, 1 - p.line / 20.0);
                p.atY = lerp(p.origY, p.origY + (top.atY - top.origY) * std::sqrt(p.edgeFactor),
                             1 - (p.line - 1) / 20.0);
            }
            // wobbleThrough holds the offset of the last swing, so a touch that interrupts a
            // wobble does not snap the points back to rest.
            p.finalX = p.atX + p.bulpX + p.wobbleThroughX;
            p.finalY = p.atY + p.bulpY + p.wobbleThroughY;
        } else if (!touching) {
            p.bulpX *= 0.3;
            p.bulpY *= 0.3;
            p.atX = p.origX;
            p.atY = p.origY;
            if (p.wobbleTimer < 1) {
                p.wobbleStep = cut(p.wobbleStep * 0.994, 0.001, 1);
                p.wobbleTimer = cut(p.wobbleTimer + p.wobbleStep);
                // w starts near 0, which keeps the point where it was let go: about 0.03 at a
                // timer of 0.013. At 0.19 it is about 1.17, a swing past the rest place, and at 1
                // it is exactly 1. The timer is raised beforehand, so the division never meets 0.
                const double w = (0.04 - 0.04 / p.wobbleTimer) * std::sin(25 * p.wobbleTimer) + 1;
                p.finalX = lerp(p.wobbleFromX, p.origX, w);
                p.finalY = lerp(p.wobbleFromY, p.origY, w);
                p.wobbleThroughX = p.x - p.origX;
                p.wobbleThroughY = p.y - p.origY;
            }
        }
    }
    for (PudPoint& p : pPud_) {
        p.x += (p.finalX - p.x) * p.speed;
        p.y += (p.finalY - p.y) * p.speed;
    }
}

// The two balls lean the pudding after the phone's motion; pressed down it bulges sideways, pulled up it
// narrows; then the quads take the drawn points.
void Food::swayPudding() {
    ChapterContext& g = game_;
    // The two springs change stiffness at different rates, between 2.8 and 4.2, so the balls do
    // not move in step.
    puddingAccBallL_.joint.setFrequency(3.5 + 0.7 * std::sin(0.01 * g.time));
    puddingAccBallR_.joint.setFrequency(3.5 + 0.7 * std::sin(123 + 0.015 * g.time));
    const double plateX = puddingBg_ ? puddingBg_->x : g._w, plateY = puddingBg_ ? puddingBg_->y : g._h + 56;
    const engine::Point l = puddingAccBallL_.body.position(), r = puddingAccBallR_.body.position();
    const double lx = l.x - plateX, rx = r.x - plateX;
    const double ly = cut(l.y - plateY, fd::swayLow, fd::swayHigh),
                 ry = cut(r.y - plateY, fd::swayLow, fd::swayHigh);

    const PudPoint& top = pPud_[fd::pudTopCentre - 1];
    // Uses fy as the last frame left it, since the new values are worked out below.
    puddingSquash_ = squash(top.fy - top.origY);

    for (PudPoint& p : pPud_) {
        // Taking away the rest places of the balls leaves only their shift: both moved 10 to the
        // right give 10 in every column.
        const double dx = lerp(lx, rx, p.leftness) - lerp(-fd::swayBallApart, fd::swayBallApart, p.leftness);
        const double dy = lerp(ly, ry, p.leftness);
        p.fx = p.x + dx * p.gyroF;
        p.fy = p.y + dy * p.gyroF;
    }
    for (PudPoint& p : pPud_) {
        if (p.line > fd::pudLines - 1) continue;
        const double m = pPud_[pointIndex(fd::pudCentreColumn, p.line)].fx;
        if (p.column != fd::pudCentreColumn) p.fx = lerp(p.fx, m, puddingSquash_ * std::sin(p.line / 5.8));
    }
    const int columns = fd::pudColumns - 1;
    for (size_t q = 0; q < iPud_.size(); ++q) {
        // Undoes the row-by-row order of makePudding: with 15 quads to a row, q = 16 is the second
        // quad of the second row.
        const int l = static_cast<int>(q) / columns + 1, c = static_cast<int>(q) % columns + 1;
        const PudPoint* corner[4] = {&pPud_[pointIndex(c, l)], &pPud_[pointIndex(c, l + 1)],
                                     &pPud_[pointIndex(c + 1, l + 1)], &pPud_[pointIndex(c + 1, l)]};
        for (int k = 0; k < 4; ++k)
            iPud_[q]->corners[static_cast<size_t>(k)] = {corner[k]->fx, corner[k]->fy};
    }
}

void Food::tiltPudding(const engine::GyroscopeEvent& event) {
    const engine::Point target = swayTargetFor(event);
    const double twist = event.zRotation * fd::pudWidth * 0.013;
    // Turning about z raises one ball and lowers the other, which tilts the pudding.
    puddingAccBallL_.joint.setTarget({target.x - fd::swayBallApart, target.y - twist});
    puddingAccBallR_.joint.setTarget({target.x + fd::swayBallApart, target.y + twist});
}

engine::Point Food::swayTargetFor(const engine::GyroscopeEvent& event) const {
    const double plateX = puddingBg_ ? puddingBg_->x : game_._w;
    const double plateY = puddingBg_ ? puddingBg_->y : game_._h + fd::puddingBgBelow;
    return {plateX + (event.yRotation + 4 * lastAccelX_) * fd::pudWidth * 0.0115,
            plateY + (event.xRotation - 8 * cut(lastAccelY_)) * fd::pudWidth * 0.0125};
}

// 0 at rest, negative when low and positive when high: 100 below gives -0.5, 100 above gives 0.25.
// The quotient grows without bound as below nears 300, so cut keeps the result between -2 and 4.
double Food::squash(double below) {
    return 1 - cut(300 / (300 - below), -3, 3);
}

engine::Point Food::swayTarget(bool left) const {
    const SwayBall& ball = left ? puddingAccBallL_ : puddingAccBallR_;
    return ball.joint ? ball.joint.target() : engine::Point{};
}

}  // namespace vg::scenes

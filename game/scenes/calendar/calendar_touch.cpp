// game/scenes/calendar/calendar_touch.cpp: the fingers on the calendar: grabbing and dragging the page,
// tearing it off and turning to the next, and the press on the red sheet under the last page that ends the
// chapter.
#include <algorithm>
#include <cmath>

#include "engine/device/services.h"
#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/calendar/calendar.h"
#include "game/scenes/calendar/calendar_data.h"

namespace vg::scenes {

namespace cd = calendar_data;
using engine::TouchPhase;

void Calendar::touch(const engine::TouchEvent& event) {
    if (!group_.alive() || game_.touchStartAtGamePhase != game_.gamePhase) return;
    if (event.phase == TouchPhase::Began) {
        const double w2 = pageWidth() / 2, h2 = pageHeight() / 2;
        if (!pageGrabbed_ && event.x > game_._w - w2 && event.x < game_._w + w2 && event.y > game_._h - h2 &&
            event.y < game_._h + h2 + cd::grabBelow)
            pageGrabbed_ = true;
        if (pageIndex_ == cd::lastPage &&
            page_.point(cd::foldPoint).position().y - game_._h < -cd::foldAbove &&
            len(event.x, event.y, game_._w, game_._h) < cd::pressRadius) {
            nextPage_->fill = engine::Paint::picture(engine::PictureSource{std::string(cd::redSheetPressed)});
            pressed_ = true;
        }
    }
    if (game_.touchId.size() > 1) {
        if (event.phase == TouchPhase::Ended && pressed_) runEnding();
        return;
    }
    // Only a finger that has a previous position drags: the one left after a two-finger lift has none yet.
    const bool previous = game_.touchOldX + game_.touchOldY > 0;
    const double dx = previous ? event.x - game_.touchOldX : 0, dy = previous ? event.y - game_.touchOldY : 0;
    if (event.phase == TouchPhase::Began && pageGrabbed_) grab();
    if (event.phase == TouchPhase::Moved && pageGrabbed_) drag(event, dx, dy);
    if (event.phase == TouchPhase::Ended) {
        pageGrabbed_ = false;
        if (pressed_) {
            runEnding();
            return;
        }
        for (ClothPoint& p : page_.points) p.touchJoint.setMaxForce(cd::restForce);
        if (page_.ripped) turnPage();
    }
    if (game_.simulator()) push(dx, dy);
}

void Calendar::grab() {
    wakePage(page_);
    for (ClothPoint& p : page_.points) {
        p.touchJoint.setMaxForce(cd::grabForce);
        p.touchJoint.setTarget(p.position());
    }
    shadowOnFallingPage_ = false;
    if (fallingPage_) {
        page_.mesh->toFront();
        fallingPage_->mesh->toFront();
    }
}

void Calendar::drag(const engine::TouchEvent& event, double dx, double dy) {
    // A move along the falling diagonal (dx = -dy) leaves the targets where they are.
    if (dx + dy != 0) {
        for (ClothPoint& p : page_.points) {
            if (p.body.type() == engine::BodyType::Static) continue;
            const engine::Point at = p.position();
            const double w = 1 - len(event.x, event.y, at.x, at.y) / cd::dragReach;
            if (w <= 0) continue;
            const engine::Point target = p.touchJoint.target();
            p.touchJoint.setTarget({target.x + dx * w, target.y + dy * w});
        }
    }
    if (page_.ripped) return;
    if (fallingPage_ && fallingPage_->lifeTime < cd::fallingSettleFrames) return;
    if (event.y > event.yStart + cd::ripDrop &&
        event.y > page_.point(cd::topLeft).position().y + cd::ripBelowTop && redness_ != 0)
        rip(event.y);
}

// The k-th rip tears page k - 1.
void Calendar::rip(double fingerY) {
    const int k = pageIndex_ + 1;
    game_.switchMusic("calendarSecond", k / static_cast<double>(cd::lastPage));
    if (pageIndex_ == cd::lastPage - 1) {
        // The last rip of this visit: the backdrop darkens and grows over the screen, and tearing ends.
        pageBackdrop_->xScale = pageBackdrop_->yScale = 1;
        redness_ = 0;
        pageBackdrop_->setFillColor(cd::darkGrey);
        const double s = game_._H / pageBackdrop_->height();
        tweens_.push_back(game_.tweens().to(
            pageBackdrop_, {{engine::Prop::XScale, s}, {engine::Prop::YScale, s + 0.05 * game_.iPadOne}},
            {.time = cd::backdropGrowMs,
             .delay = cd::backdropGrowDelayMs,
             .easing = engine::Easing::OutSine}));
        shadow_->setFillColor(cd::darkGrey);
        shadow_->isVisible = false;
    }
    game_.vibrate();
    ++pageIndex_;
    pages_.renderPage(pageIndex_ + 1);
    page_.ripped = true;
    for (ClothPoint& p : page_.points) {
        if (p.position().y < fingerY - cd::freedAbove) {
            p.body.setType(engine::BodyType::Dynamic);
            p.touchJoint.setMaxForce(cd::tornForce);  // weighed again for its mass
        } else {
            p.body.setGravityScale(p.body.gravityScale() * cd::tornGravity);
        }
    }
}

void Calendar::turnPage() {
    if (fallingPage_) removeCloth(*fallingPage_);
    fallingPage_ = makeCloth(&page_.points);
    shadowOnFallingPage_ = true;
    if (pageIndex_ == cd::lastPage && !shadow_->isVisible) shadow_->isVisible = true;
    removeCloth(page_);
    buildPage();
    if (pageIndex_ == cd::lastPage - 1)
        nextPage_->fill = engine::Paint::picture(engine::PictureSource{std::string(cd::lastSheet)});
    else if (pageIndex_ == cd::lastPage)
        nextPage_->fill = engine::Paint::picture(engine::PictureSource{std::string(cd::redSheet)});
    else
        nextPage_->fill = engine::Paint::picture(pagePicture(pageIndex_ + 1));
    nextPage_->toBack();
    page_.mesh->toFront();
    shadow_->toFront();
    fallingPage_->mesh->toFront();
    pageBackdrop_->toBack();
}

// The desktop simulator's mouse has no tilt to offer, so its drags also push the page.
void Calendar::push(double dx, double dy) {
    const double fx = cut(dx * cd::pushFactor, -cd::pushLimit, cd::pushLimit);
    const double fy = cut(dy * cd::pushFactor, -cd::pushLimit, cd::pushLimit);
    for (ClothPoint& p : page_.points) p.body.applyForce(fx, fy);
    if (std::abs(fx) + std::abs(fy) > cd::pushWakes) wakePage(page_);
}

void Calendar::runEnding() {
    nextPage_->fill = engine::Paint::picture(engine::PictureSource{std::string(cd::redSheet)});
    game_.endScreen("calendar");
    tweens_.push_back(game_.tweens().to(page_.mesh, {{engine::Prop::Alpha, 0}},
                                        {.time = cd::meshFadeMs, .delay = cd::meshFadeDelayMs}));
}

}  // namespace vg::scenes

// game/scenes/calendar/calendar.cpp: the chapter's visit: its start, frames, shakes, tilt and teardown.
#include "game/scenes/calendar/calendar.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/calendar/calendar_data.h"

namespace vg::scenes {

namespace cd = calendar_data;

// Runs one visit to the tear-off calendar, from the first two page pictures to the teardown.
// start() clears any earlier visit and sets up the next page, the shadow and the cloth;
// eachFrame() then copies the physics points into the meshes and moves the shadow along with them.
// Tilting pushes the same points, while a shake on a marked page switches to another chapter and
// passes destroy() along as the way out. destroy() empties group_, which keeps eachFrame() and
// gyro() idle until the next start().
double Calendar::pageWidth() const {
    return cd::pageWidth(game_.iPadOne);
}
double Calendar::pageHeight() const {
    return cd::pageHeight(game_.iPadOne);
}

// renderPage() writes no picture for page 18, so from there on the stock sheet is used.
engine::PictureSource Calendar::pagePicture(int page) const {
    if (page >= cd::lastPage) return engine::PictureSource{std::string(cd::lastSheet)};
    return pages_.picture(page);
}

// destroy() comes first because it also sets the gravity the cloth hangs under.
void Calendar::start() {
    destroy();
    game_.stageRoot().background = cd::red;
    group_ = engine::newGroup(game_.stage());
    pageBackdrop_ = engine::newImage(group_, engine::PictureSource{std::string(cd::growPicture)}, game_._w,
                                     game_._h, pageWidth(), pageWidth());
    pageBackdrop_->setFillColor(cd::red);
    redness_ = cd::backdropRedness;

    pageIndex_ = 0;
    pageGrabbed_ = pressed_ = shadowOnFallingPage_ = false;
    // Both pictures must be written before buildPage() and nextPage_ load them.
    pages_.renderPage(0);
    pages_.renderPage(1);
    buildPage();

    nextPage_ = engine::newRect(group_, game_._w, game_._h, pageWidth(), pageHeight());
    nextPage_->fill = engine::Paint::picture(pagePicture(1));
    nextPage_->toBack();
    // Sent back after nextPage_ so that it ends up beneath it; the shadow, added later, lies over
    // both and under the page's mesh.
    pageBackdrop_->toBack();
    // Drawn by its four corners alone: a picture of no size of its own.
    shadow_ = engine::newRect(group_, 0, 0, 0, 0);
    shadow_->fill = engine::Paint::picture(engine::PictureSource{std::string(cd::shadowPicture)});
    shadow_->setFillColor(cd::red);
    shadow_->alpha = cd::shadowAlpha;
    layShadow(page_);
    page_.mesh->toFront();
}

void Calendar::eachFrame() {
    if (!group_.alive()) return;
    followPoints(page_);
    if (fallingPage_) {
        ++fallingPage_->lifeTime;
        followPoints(*fallingPage_);
    }
    shadow_->alpha = cd::shadowAlpha;
    // Point 1 must drop a whole page height past _H, 220 units when iPadOne is 0, before the cloth
    // is removed.
    if (fallingPage_ && fallingPage_->point(cd::topLeft).position().y > game_._H + pageHeight() &&
        game_.gamePhase != "endScreen") {
        removeCloth(*fallingPage_);
        fallingPage_.reset();
        page_.mesh->toFront();
    }
    // Worked out after the removal above, so the shadow returns to the hanging page in the same
    // frame the falling one goes.
    const bool shadowFalls = shadowOnFallingPage_ && fallingPage_;
    if (shadowFalls && pageIndex_ == cd::lastPage) {
        page_.mesh->toFront();
        fallingPage_->mesh->toFront();
    }
    layShadow(shadowFalls && pageIndex_ != cd::lastPage ? *fallingPage_ : page_);
}

void Calendar::layShadow(const Cloth& cloth) {
    // The picture lies a quarter turn clockwise, reaching beyond the page's corners.
    const double r = cd::shadowReach;
    const engine::Point p1 = cloth.point(cd::topLeft).position(), p7 = cloth.point(cd::topRight).position();
    const engine::Point p21 = cloth.point(cd::bottomLeft).position(),
                        p24 = cloth.point(cd::bottomRight).position();
    // A resting page of 219 by 220 gets a shadow of 459 by 460.
    shadow_->corners = {engine::Point{p7.x + r, p7.y - r}, engine::Point{p1.x - r, p1.y - r},
                        engine::Point{p21.x - r, p21.y + r}, engine::Point{p24.x + r, p24.y + r}};
}

void Calendar::shake() {
    if (game_.gamePhase != "calendar") return;
    game_.staffelStub = static_cast<double>(pages_.dateOf(pageIndex_).day);
    auto leave = [this] { destroy(); };
    if (pageIndex_ == cd::cal2FoodAt) {
        game_.switchScene("food", true, leave);
    } else if (pageIndex_ == cd::cal2PoemAt) {
        game_.switchScene("poem", true, leave);
    } else if (pageIndex_ == cd::cal2AirportAt) {
        // Replaces the day number set above.
        game_.staffelStub = pageWidth();
        game_.switchScene("airport", true, leave);
    }
}

void Calendar::gyro(const engine::GyroscopeEvent& event) {
    if (game_.gamePhase != "calendar" || !group_.alive()) return;
    // Upward pushes may be twice as strong as downward ones.
    const double fx = cut(event.yRotation * cd::gyroX, -cd::gyroXLimit, cd::gyroXLimit);
    // At 0.6 per unit of rotation, -30 gives -18 and is cut to -12, while 30 gives 18 and is cut
    // to 6.
    const double fy = cut(event.xRotation * cd::gyroY, cd::gyroYUp, cd::gyroYDown);
    // Resting points are static or kinematic and do not answer to forces, so the page wakes before
    // the push. Rotations of 5 about y and 1 about x give 1.5 + 0.6 = 2.1, just over the 2 needed.
    if (std::abs(fx) + std::abs(fy) > cd::gyroWakes) wakePage(page_);
    for (ClothPoint& p : page_.points) p.body.applyForce(fx, fy);
}

void Calendar::blink() {
    destroy();
    game_.makeTree();
}

void Calendar::destroy() {
    // Cancelled first, so that no tween runs on the nodes removed below.
    for (auto& tween : tweens_) tween.cancel();
    tweens_.clear();
    removeCloth(page_);
    if (fallingPage_) removeCloth(*fallingPage_);
    fallingPage_.reset();
    if (group_) group_->removeSelf();
    group_.reset();
    nextPage_.reset();
    shadow_.reset();
    pageBackdrop_.reset();
    pageGrabbed_ = pressed_ = shadowOnFallingPage_ = false;
    game_.physics.setGravity(cd::gravityX, cd::gravityY);
}

nlohmann::json Calendar::stateJson() const {
    return {{"pageIndex", pageIndex_},
            {"ripped", page_.ripped},
            {"pressed", pressed_},
            {"falling", fallingPage_.has_value()},
            {"grabbed", pageGrabbed_}};
}

}  // namespace vg::scenes

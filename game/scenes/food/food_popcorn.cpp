// game/scenes/food/food_popcorn.cpp: the popcorn field: kernels that pop under the finger and throw the
// pieces about, the asterisk hidden under one of them, the pinch that shrinks the field, and the freeze that
// opens the pudding.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/food/food.h"
#include "game/scenes/food/food_data.h"

namespace vg::scenes {

namespace fd = food_data;
using engine::Prop;

// Runs a field of kernels three times as wide and high as its middle part, popped by one finger
// and scaled by two. startPopcorn fills corn_; touchPopcorn hands each event to strokePopcorn,
// pinch or releasePopcorn; popKernel hides a kernel and adds a loose piece to cornPopped_;
// popcornFrame moves the shadows after the bodies. Popped kernels are hidden, not erased, because
// asterisk_.hiddenBehind is an index into corn_. Letting go of the armed asterisk freezes the
// field and opens the pudding, and both lists are emptied once that reveal is over.
void Food::startPopcorn() {
    ChapterContext& g = game_;
    g.gamePhase = fd::phase::popcorn;
    popcornGroup_ = engine::newGroup(g.stage());
    popcornGroup_->x = g._w;
    popcornGroup_->y = g._h;
    g.stageRoot().background = fd::popcornBackground;
    corn_.clear();
    cornPopped_.clear();
    frozen_ = false;
    popcornSheet_ = engine::newImageSheet(fd::resource(fd::popcornSheet), fd::popFrame, fd::popFrame,
                                          fd::popSheetSide, fd::popSheetSide, fd::popFrames);
    popcornSheetS_ = engine::newImageSheet(fd::resource(fd::popcornShadowSheet), fd::popFrame, fd::popFrame,
                                           fd::popSheetSide, fd::popSheetSide, fd::popFrames);

    // One of the visible columns but the first and the last, on the second or the second-to-last row.
    const int x = xResCorn_, y = yResCorn_;
    // Columns x + 1 to 2x are the middle third of the grid. With x = 6 the draw is 1 to 4, which
    // gives columns 8 to 11 out of 7 to 12; std::max keeps the range valid when x is below 3.
    const int starColumn = 2 * x - g.ran(1, std::max(1, x - 2));
    const int starRow = g.ran(1, 100) < 50 ? 2 * y - 1 : y + 2;
    auto sheet = [](std::string_view file) {
        return engine::newImageSheet(fd::resource(file), fd::cornFrame, fd::cornFrame, fd::cornSheetW,
                                     fd::cornSheetH, fd::cornFrames);
    };
    const engine::Sheet kernels = sheet(fd::cornSheet), shadows = sheet(fd::cornShadowSheet);
    for (int i = 1; i <= 3 * x; ++i)
        for (int j = 1; j <= 3 * y; ++j) makeKernel(i, j, i == starColumn && j == starRow, kernels, shadows);

    const double scale = 0.5 * (219 + 36 * g.iPadOne) / 300;
    cornText1_ = engine::newText(popcornGroup_, numberText(), 0, 0, g.sansRounded, fd::numberFontSize);
    cornText1_->setFillColor(0);
    cornText1_->xScale = cornText1_->yScale = scale;
    cornFront_ = engine::newImage(popcornGroup_, fd::resource(fd::scribble), 0, -fd::scribbleAbove,
                                  fd::scribbleSize, fd::scribbleSize);
    cornFront_->fill.color = fd::scribbleTint;
    cornFront_->xScale = cornFront_->yScale = scale;

    // Must come after the loop, since makeKernel records the index when it reaches the chosen
    // cell.
    const Corn& under = corn_[static_cast<size_t>(asterisk_.hiddenBehind)];
    asterisk_.image = engine::newImage(popcornGroup_, fd::resource(fd::asterisk), under.image->x,
                                       under.image->y, fd::asteriskSize, fd::asteriskSize);
    asterisk_.image->isVisible = false;
    asterisk_.image->toBack();
    asterisk_.blocked = asterisk_.active = false;
}

// Places a kernel in the group's own coordinates, with the grid centred on 0. With 6 columns over
// a width of 300 a cell is 50 wide, and the 18 columns run from x = -425 to 425.
void Food::makeKernel(int column, int row, bool underAsterisk, const engine::Sheet& kernels,
                      const engine::Sheet& shadows) {
    ChapterContext& g = game_;
    const double cw = g._W / xResCorn_, ch = g._H / yResCorn_;
    const double x = (column - 0.5) * cw - 1.5 * g._W, y = (row - 0.5) * ch - 1.5 * g._H;
    const int f = g.ran(1, fd::cornFrames);
    Corn c;
    // Created before the kernel so that it is drawn beneath, with the same frame and rotation so
    // that the outlines match.
    c.shadow =
        engine::newImage(popcornGroup_, shadows, f, x, y + fd::shadowDrop, fd::cornFrame, fd::cornFrame);
    c.shadow->blendMode = engine::BlendMode::Multiply;
    c.image = engine::newImage(popcornGroup_, kernels, f, x, y, fd::cornFrame, fd::cornFrame);
    c.image->rotation = c.shadow->rotation = g.ran(-60, 60);
    c.body = g.physics.addBody(c.image,
                               {.fixtures = {{.shape = engine::CircleShape{fd::kernelRadius}, .friction = 1}},
                                .gravityScale = 0,
                                .linearDamping = fd::kernelDamping,
                                .angularDamping = static_cast<double>(g.ran(2, 20))});
    // The size before push_back is the index this kernel is about to get.
    if (underAsterisk) asterisk_.hiddenBehind = static_cast<int>(corn_.size());
    corn_.push_back(std::move(c));
}

// The day of the calendar's page, as a whole number where it is one, or a number's text as it stands; "1"
// when none was handed over.
std::string Food::numberText() const {
    // Text passes when strtod reads a finite number and only white space follows: "12 " comes back
    // unchanged, while "12a" and "inf" give "1".
    if (const std::string* text = std::get_if<std::string>(&game_.staffelStub)) {
        char* end = nullptr;
        const double value = std::strtod(text->c_str(), &end);
        const bool numeric = end != text->c_str() && std::isfinite(value) &&
                             std::all_of<const char*>(end, text->c_str() + text->size(),
                                         [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        return numeric ? *text : "1";
    }
    const double* day = std::get_if<double>(&game_.staffelStub);
    if (!day || !std::isfinite(*day)) return "1";
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", *day);
    return text;
}

// Goes through popcornGroup_, so the result can be compared with a touch even while the field is
// scaled. It holds only for direct children of that group.
engine::Point Food::onScreen(const engine::Ref<engine::Image>& node) const {
    return popcornGroup_->localToContent({node->x, node->y});
}

// The caller passes visible kernels only. The entry and its body stay in corn_, so strokePopcorn
// can go on looping over the list while kernels pop; as a sensor, the body no longer bumps into
// its neighbours.
void Food::popKernel(size_t k) {
    ChapterContext& g = game_;
    Corn& kernel = corn_[k];
    // A stroke that pops something must not arm the asterisk it may just have uncovered; the lock
    // holds until a release or a cancel.
    asterisk_.blocked = true;
    kernel.image->isVisible = false;
    kernel.body.setSensor(true);
    kernel.shadow->isVisible = false;

    const Corn& under = corn_[static_cast<size_t>(asterisk_.hiddenBehind)];
    // The asterisk appears when its own kernel pops, or when that kernel has drifted far enough
    // away by the time another one pops. The test precedes the blasts, so a shift they cause
    // counts only at the next pop.
    if (!asterisk_.image->isVisible &&
        (static_cast<int>(k) == asterisk_.hiddenBehind ||
         len(under.image->x, under.image->y, asterisk_.image->x, asterisk_.image->y) > fd::asteriskUncovered))
        asterisk_.image->isVisible = true;

    // Each sound has its own channel, so different pops can overlap and each keeps its volume.
    // Squaring the draw favours quiet ones: 50 gives 0.25, 100 gives 1.
    const int n = g.ran(1, fd::popSounds);
    g.playSoundEffect("pop" + std::to_string(n), false, fd::popChannelBase + n);
    g.audio().setVolume(fd::popChannelBase + n, std::pow(g.ran(10, 100) / 100.0, 2));
    g.vibrateLight();

    const engine::Point from{kernel.image->x, kernel.image->y};
    // The list's size as the index to skip means that no piece is skipped. The new piece is added
    // after both blasts and so starts with its own random speed alone.
    blast(cornPopped_, cornPopped_.size(), from, 500, 1000);
    blast(corn_, k, from, 0, 1000);
    addPiece(from);
}

// Throws every body of the list away from a point, harder the nearer it lies; the popped kernel itself and
// the hidden ones stay out of it (a body at the point itself has no direction to go).
void Food::blast(std::vector<Corn>& list, size_t skip, engine::Point from, int lo, int hi) {
    for (size_t i = 0; i < list.size(); ++i) {
        Corn& c = list[i];
        if (i == skip || !c.image->isVisible || !c.body) continue;
        const double dx = c.image->x - from.x, dy = c.image->y - from.y;
        const double d = std::hypot(dx, dy);
        // Falls in a straight line to zero at blastReach and is negative beyond it, which the next
        // test rejects. A draw of 800 at half the reach leaves 400; for an offset in the direction
        // (3, 4) that adds 240 and 320 to the velocity.
        const double strength = game_.ran(lo, hi) * (1 - d / fd::blastReach);
        if (!(strength > 0) || d <= 0) continue;
        const engine::Point v = c.body.linearVelocity();
        c.body.setLinearVelocity(v.x + strength * dx / d, v.y + strength * dy / d);
    }
}

void Food::addPiece(engine::Point at) {
    ChapterContext& g = game_;
    popcornFrame_ = popcornFrame_ % fd::popFrames + 1;
    Corn piece;
    piece.shadow = engine::newImage(popcornGroup_, popcornSheetS_, popcornFrame_, at.x, at.y, fd::popFrame,
                                    fd::popFrame);
    piece.shadow->anchorY = 0.4;
    piece.shadow->blendMode = engine::BlendMode::Multiply;
    piece.shadow->alpha = 0.5;
    piece.image =
        engine::newImage(popcornGroup_, popcornSheet_, popcornFrame_, at.x, at.y, fd::popFrame, fd::popFrame);
    piece.image->anchorY = 0.4;
    piece.image->rotation = g.ran(-60, 60);
    piece.body = g.physics.addBody(
        piece.image, {.fixtures = {{.shape = engine::CircleShape{fd::pieceRadius}, .friction = 1}},
                      .gravityScale = 0,
                      .linearDamping = 2,
                      .angularDamping = 2});
    piece.body.setLinearVelocity(g.ran(-200, 200), g.ran(-200, 200));
    piece.body.setAngularVelocity(g.ran(-200, 200));

    // The piece bursts out of shape and springs back, then settles.
    const double s = std::pow(g.ran(100, 120) / 100.0, 2);
    for (engine::Point& c : piece.image->corners) c = {double(g.ran(-40, 40)), double(g.ran(-40, 40))};
    g.tweens().to(piece.image,
                  {{Prop::X1, 0},
                   {Prop::Y1, 0},
                   {Prop::X2, 0},
                   {Prop::Y2, 0},
                   {Prop::X3, 0},
                   {Prop::Y3, 0},
                   {Prop::X4, 0},
                   {Prop::Y4, 0}},
                  {.time = 300 * s, .easing = engine::Easing::OutQuad});
    // The callbacks keep their own handle, because piece is moved into cornPopped_ and that vector
    // may relocate its entries.
    const engine::Body body = piece.body;
    g.tweens().to(piece.image, {{Prop::XScale, s}, {Prop::YScale, s}},
                  {.time = 100 * s,
                   .easing = engine::Easing::OutCirc,
                   .onComplete = [this, body](engine::Ref<engine::Node> node) {
                       if (!node.alive()) return;
                       ChapterContext& g = game_;
                       const bool soft = g.ran(1, 100) < 80;
                       const double ms = soft ? g.ran(300, 400) : g.ran(600, 650);
                       g.tweens().to(
                           node, {{Prop::XScale, 1}, {Prop::YScale, 1}},
                           {.time = ms,
                            .easing = soft ? engine::Easing::InOutSine : engine::Easing::OutBounce,
                            .onComplete = [body = engine::Body(body)](engine::Ref<engine::Node> n) mutable {
                                // The field may have frozen meanwhile and taken the body with it.
                                if (!n.alive() || !body) return;
                                body.setAngularDamping(20);
                                body.setLinearDamping(15);
                            }});
                   }});
    cornPopped_.push_back(std::move(piece));
}

// Decides by the number of ids in touchId. In a pinch the second finger only stores its positions
// and the first does the scaling, so a move of the second shows at the first one's next event.
void Food::touchPopcorn(const engine::TouchEvent& event) {
    using engine::TouchPhase;
    const std::vector<int>& fingers = game_.touchId;
    const bool down = event.phase == TouchPhase::Began || event.phase == TouchPhase::Moved;
    if (down && fingers.size() == 1) {
        strokePopcorn(event);
    } else if (down && fingers.size() >= 2 && event.id == fingers[0]) {
        pinch(event);
    } else if (down && fingers.size() >= 2 && event.id == fingers[1]) {
        pinchStartX_ = event.xStart;
        pinchStartY_ = event.yStart;
        pinchNowX_ = event.x;
        pinchNowY_ = event.y;
    } else if (event.phase == TouchPhase::Ended && fingers.size() == 1) {
        releasePopcorn();
    } else if (event.phase == TouchPhase::Cancelled && fingers.size() <= 1) {
        // A finger taken away by the system lets nothing go: the asterisk stays where it lies, unarmed.
        asterisk_.blocked = false;
        if (asterisk_.active) asterisk_.image->fill = engine::Paint::picture(fd::resource(fd::asterisk));
        asterisk_.active = false;
    } else if (event.phase == TouchPhase::Ended && fingers.size() == 2 && popcornGroup_->xScale != 1) {
        game_.tweens().to(popcornGroup_, {{Prop::XScale, 1}, {Prop::YScale, 1}},
                          {.time = fd::springBackMs, .easing = engine::Easing::OutSine});
    }
}

void Food::strokePopcorn(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    if (!frozen_) {
        const double cw = g._W / xResCorn_, ch = g._H / yResCorn_;
        for (size_t k = 0; k < corn_.size(); ++k) {
            if (!corn_[k].image->isVisible) continue;
            const engine::Point at = onScreen(corn_[k].image);
            // The hit area is one grid cell around the kernel's present place, so a single event
            // can pop several that have crowded together.
            if (std::abs(event.x - at.x) < cw / 2 && std::abs(event.y - at.y) < ch / 2) popKernel(k);
        }
        if (g.touchOldX + g.touchOldY > 0) {
            const double dx = event.x - g.touchOldX, dy = event.y - g.touchOldY;
            for (Corn& piece : cornPopped_) {
                const engine::Point at = onScreen(piece.image);
                const double d = len(at.x, at.y, event.x, event.y);
                if (d >= fd::pushReach || !piece.body) continue;
                const double w = 1 - d / fd::pushReach;
                // Replaces the velocity instead of adding to it, so the piece goes along with the
                // finger. At half of pushReach a finger step of 10 gives 5 times pushGain.
                piece.body.setLinearVelocity(fd::pushGain * dx * w, fd::pushGain * dy * w);
            }
        }
    }
    if (!asterisk_.image->isVisible || asterisk_.blocked) return;
    const engine::Point star = onScreen(asterisk_.image);
    const double d = len(event.x, event.y, star.x, star.y);
    // Only a new touch within reach arms the asterisk. Sliding in from outside does nothing, and a
    // finger that slid out must be lifted first.
    if (event.phase == engine::TouchPhase::Began && d < fd::asteriskReach) {
        asterisk_.image->fill = engine::Paint::picture(fd::resource(fd::asteriskActive));
        asterisk_.active = true;
    } else if (event.phase == engine::TouchPhase::Moved && d > fd::asteriskReach) {
        asterisk_.image->fill = engine::Paint::picture(fd::resource(fd::asterisk));
        asterisk_.active = false;
    }
}

// Two fingers shrink the field toward a third of its size, which leads into the wobble; spreading them
// stretches it a little, against a growing resistance.
void Food::pinch(const engine::TouchEvent& event) {
    // A spring-back still running would fight the fingers for the scale.
    game_.tweens().cancel(popcornGroup_.get());
    const double startDistance = len(event.xStart, event.yStart, pinchStartX_, pinchStartY_);
    // Two fingers that went down on the same spot give no measure to compare with.
    if (startDistance < 1) return;
    double ratio = len(event.x, event.y, pinchNowX_, pinchNowY_) / startDistance;
    // The stretch nears pinchMax without getting there: just above a ratio of 1 the result is
    // pinchMax - 0.2, at 2 it is about pinchMax - 0.033.
    if (ratio > 1) ratio = fd::pinchMax - 1 / ((ratio - 0.8) * 25);
    ratio = cut(ratio, fd::pinchMin, fd::pinchMax);
    popcornGroup_->xScale = popcornGroup_->yScale = ratio;
    if (ratio <= fd::pinchMin) game_.switchScene(twig::wobble, true, [this] { destroy(); });
}

void Food::releasePopcorn() {
    asterisk_.blocked = false;
    if (!asterisk_.active) return;
    asterisk_.image->fill = engine::Paint::picture(fd::resource(fd::asterisk));
    freezeField();
    const engine::Point from = onScreen(asterisk_.image);
    // Lets the reveal start as large as the asterisk looks, so a field at half scale halves it.
    const double scale = fd::asteriskSize / fd::maskPixels * popcornGroup_->xScale;
    after(fd::phaseDelayMs, [this, from, scale] {
        if (game_.twig != twig::food) return;
        startPudding();
        revealPhase(puddingGroup_, from, scale, scale, [this] {
            // cornText1_ doubles as the sign that this clean-up has not run yet. It waits for the
            // end of the reveal, because the popcorn can still be seen until the pudding covers
            // it.
            if (game_.gamePhase != fd::phase::pudding || !cornText1_) return;
            for (std::vector<Corn>* list : {&corn_, &cornPopped_}) {
                for (Corn& c : *list) c.image->removeSelf(), c.shadow->removeSelf();
                list->clear();
            }
            cornText1_->removeSelf();
            cornText1_.reset();
            cornFront_->removeSelf();
            cornFront_.reset();
            asterisk_.image->removeSelf();
        });
    });
}

// The field stops where it is: no body is left to push, and no touch or tilt pops or moves anything more.
void Food::freezeField() {
    // The flag turns away strokes and tilts, while callbacks that are still pending find their
    // body gone and return. The images stay where they were.
    frozen_ = true;
    for (std::vector<Corn>* list : {&corn_, &cornPopped_})
        for (Corn& c : *list) c.body.remove();
}

void Food::popcornFrame() {
    for (Corn& piece : cornPopped_) {
        engine::Image& p = *piece.image;
        engine::Image& s = *piece.shadow;
        s.x = p.x;
        s.y = p.y;
        s.rotation = p.rotation;
        s.corners = p.corners;
        // The shadow takes half of the change in size: a piece at 1.44 has a shadow at 1.22.
        s.xScale = 0.5 + 0.5 * p.xScale;
        s.yScale = 0.5 + 0.5 * p.yScale;
    }
    for (Corn& kernel : corn_) {
        kernel.shadow->x = kernel.image->x;
        kernel.shadow->y = kernel.image->y + fd::shadowDrop;
        kernel.shadow->rotation = kernel.image->rotation;
    }
    if (asterisk_.image->isVisible)
        asterisk_.image->xScale = asterisk_.image->yScale = 1 + 0.1 * std::sin(0.04 * game_.time);
}

void Food::tiltPopcorn(const engine::GyroscopeEvent& event) {
    if (frozen_ || std::abs(event.xRotation) + std::abs(event.yRotation) <= fd::tiltPushes) return;
    ChapterContext& g = game_;
    for (Corn& piece : cornPopped_) {
        // Each event picks about 3 in 100 pieces, so the field stirs here and there instead of
        // sliding as a whole.
        if (g.ran(1, 100) >= 4 || !piece.body) continue;
        piece.body.setFixedRotation(true);
        piece.body.applyForce(g.ran(1, 30) / 100.0 * event.yRotation, g.ran(1, 30) / 100.0 * event.xRotation);
        const engine::Body body = piece.body;
        // The initialiser turns the const handle into a non-const copy, which mutable lets the
        // setter use. It is tested because the field may freeze during the delay.
        after(fd::tiltReleaseMs, [body = engine::Body(body)]() mutable {
            if (body) body.setFixedRotation(false);
        });
    }
}

}  // namespace vg::scenes

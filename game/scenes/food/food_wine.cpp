// game/scenes/food/food_wine.cpp: the champagne bottle: shaken until the cork pops, tipped over until 3000
// drops have poured out and the game falls straight into the error chapter, and its label turned by the
// finger until the printed button comes round and opens the milkshake.
#include <cmath>

#include "engine/audio/audio.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/food/food.h"
#include "game/scenes/food/food_data.h"

namespace vg::scenes {

namespace fd = food_data;
using engine::Prop;

namespace {

// The floored remainder, in [0, 1) also for a label turned back past its start.
double fraction(double v) {
    // Flooring wraps a negative value upward: -0.25 gives -0.25 - (-1) = 0.75, where std::fmod
    // would leave -0.25.
    return v - std::floor(v);
}

}  // namespace

// Builds the scene back to front, since a node made later in a group is drawn over the earlier
// ones. The screen's edge, the cork and the walls get bodies and the drops a liquid system, all of
// which removeWine has to take out again.
void Food::startWine() {
    ChapterContext& g = game_;
    g.gamePhase = fd::phase::wine;
    g.makeEndPossible(fd::ending::zodiac);
    g.vibrateLight();
    wineGroup_ = engine::newGroup(g.stage());
    dropSwayBalls();

    // The drops stay inside the screen; the text picture repeats in tiles of about 200 by 133.
    wineBg_ = engine::newRect(wineGroup_, g._w, g._h, g._W + 4, g._H + 4);
    wineBg_->fill = engine::Paint::picture(fd::resource(fd::wineText));
    wineBg_->fill.wrapX = wineBg_->fill.wrapY = engine::Wrap::Repeat;
    wineBg_->fill.scaleX = fd::wineTextTile / g._W;
    // A tile is scaleY times the rectangle's height, so this keeps it at two thirds of its own
    // width whatever the screen's proportions are.
    wineBg_->fill.scaleY = 2.0 / 3 * wineBg_->fill.scaleX * wineBg_->width() / wineBg_->height();
    // The corners count from the rectangle's centre, not from the screen's corner, and the chain
    // is closed into a loop below.
    const std::vector<engine::Point> edges{{-g._w, -g._h}, {g._w, -g._h}, {g._w, g._h}, {-g._w, g._h}};
    wineBgBody_ = g.physics.addBody(
        wineBg_, {.type = engine::BodyType::Static,
                  .fixtures = {{.shape = engine::ChainShape{edges, true}, .friction = fd::wineFriction}}});
    g.stageRoot().background = fd::wineBackground;

    // makeLabel, makeSpray, wineFrame and pour work out the same height again, so a change of the
    // bottle's place has to reach all of them.
    const double bx = g._w, by = fd::bottleHeightShare * g._H;
    // The picture's middle third is the bottle; its outer thirds are the label's two looks.
    wineBottleImg_ =
        engine::newImage(wineGroup_, fd::resource(fd::bottle), bx, by, fd::bottleSize, fd::bottleSize);
    // A third of the width with the picture stretched threefold shows the middle third at its true
    // proportions.
    wineBottleImg_->setSize(fd::bottleSize / 3, fd::bottleSize);
    wineBottleImg_->fill.scaleX = 3;
    // Zero means the bottle is still closed; popCork sets openTime_ to 1 and pour counts on from
    // there.
    openTime_ = particles_ = 0;

    engine::LiquidSettings drops{.picture = fd::resource(fd::drop), .radius = 3, .pictureRadius = 8};
    drops.surfaceTensionPressureStrength = drops.surfaceTensionNormalStrength = 1;
    drops.dampingStrength = 1;
    wineSystem_ = g.physics.addLiquid(wineGroup_, drops);

    // Has to come before the button, which takes its height from the first strip.
    makeLabel();
    wineKorken_ = engine::newImage(wineGroup_, fd::resource(fd::cork), bx, by - fd::corkAbove, fd::corkSize,
                                   fd::corkSize);
    // The static type doubles as the mark of a closed bottle: shaking lifts the cork only while it
    // holds, and popCork ends it.
    corkBody_ = g.physics.addBody(wineKorken_, {.type = engine::BodyType::Static});
    wineBottleShape_.clear();
    for (const fd::Wall& w : fd::bottleWalls)
        wineBottleShape_.push_back(makeWall(bx + w.x, by + w.y, w.width, w.height, w.rotation));
    // Lifts the bottle over the label, the cork and the drops; the spray and the foam are made
    // afterwards and so still cover it.
    wineBottleImg_->toFront();
    // Stays invisible, as the look of the button is printed on the label. The node only carries
    // its place, its foreshortening and, in yScale, whether it is pressed.
    wineButton_ = engine::newCircle(wineGroup_, g._w, wineBottleEtikett_.front()->y, fd::buttonRadius);
    wineButton_->isVisible = false;
    makeSpray();
    wineFoam_ = engine::newImage(wineGroup_, fd::resource(fd::foam), bx, by - fd::foamAbove, fd::foamSize,
                                 fd::foamSize);
    wineFoam_->anchorY = 0.55;
    // Transparent and tiny until popCork lets the foam swell.
    wineFoam_->alpha = 0;
    wineFoam_->xScale = wineFoam_->yScale = 0.1;
}

// Equal slices of the label's picture on strips whose widths follow a half circle: the label looks wrapped
// around the bottle, and shifting every slice along turns it.
void Food::makeLabel() {
    const ChapterContext& g = game_;
    const double bx = g._w, by = fd::bottleHeightShare * g._H;
    wineBottleEtikett_.clear();
    labelFillY_.clear();
    labelTouching_ = false;
    double x = bx + fd::labelLeft;
    for (int i = 1; i <= fd::labelStrips; ++i) {
        // The middle of the strip, as a share of the label's width between 0 and 1.
        const double t = (i - 0.5) / fd::labelStrips;
        // The root is the height of a half circle of diameter 1 above t: 0.5 at t = 0.5 but 0.3 at
        // t = 0.1, so strips narrow toward both edges like a surface curving away.
        const double w =
            1.25 * std::sqrt(t - t * t) * (2.0 / fd::labelStrips) * (fd::bottleSize * 568 / 2048);
        auto strip = engine::newImage(wineGroup_, fd::resource(fd::bottle), x, by + fd::labelBelow,
                                      fd::bottleSize / 3, w);
        // Turned by -90 degrees, the strip's height w runs along the screen's x, and the anchor at
        // 0 makes it begin exactly at x. Adding w to x then sets the next strip against it without
        // a gap.
        strip->anchorY = 0;
        strip->rotation = -90;
        strip->fill.scaleX = 3;
        strip->fill.scaleY = fd::labelFillScaleY;
        strip->fill.wrapX = strip->fill.wrapY = engine::Wrap::Repeat;
        strip->fill.x = fd::pictureOffset(fd::labelNormalX, 3);
        wineBottleEtikett_.push_back(strip);
        // Each strip starts one step further into the picture. turnLabel moves all of them
        // equally, so these distances hold and the slices keep fitting together.
        labelFillY_.push_back(fd::labelFillY + fd::labelFillYStep * (i - 1));
        x += w;
    }
    // A turn by nothing still writes every strip's picture offset from the starting values.
    turnLabel(0);
}

// A finger moving right gives a positive dx and lowers the values, which in wineFrame moves the
// button right as well. The values run on without wrapping; only their fraction matters there.
void Food::turnLabel(double dx) {
    for (size_t i = 0; i < wineBottleEtikett_.size(); ++i) {
        labelFillY_[i] -= fd::labelTurn * dx;
        wineBottleEtikett_[i]->fill.y = fd::pictureOffset(labelFillY_[i], fd::labelFillScaleY);
    }
}

void Food::makeSpray() {
    const ChapterContext& g = game_;
    // Only the first settings: popCork raises the speed before it starts the emitter, and pour
    // then rewrites speed, lifespan, sizes and opacity frame by frame.
    engine::EmitterSettings spray{.picture = fd::resource(fd::sprayPicture),
                                  .maxParticles = 500,
                                  .duration = 2,
                                  .lifespan = 1.5,
                                  .startSize = 20,
                                  .startSizeVariance = 20,
                                  .finishSize = 50,
                                  .finishSizeVariance = 50,
                                  .startColor = {1, 1, 1, 1},
                                  .startColorVariance = {0, 0, 0, 1},
                                  .finishColor = {0.6, 0.5, 0.3, 0},
                                  .rotationStartVariance = 360,
                                  .angle = -90,
                                  .angleVariance = 20,
                                  .speed = 300,
                                  .speedVariance = 100,
                                  .gravityY = 1000};
    wineEmitter_ = engine::Emitter::make(spray, static_cast<std::uint64_t>(game_.ran(1, 1 << 30)));
    wineGroup_->insert(wineEmitter_);
    wineEmitter_->x = g._w;
    wineEmitter_->y = fd::bottleHeightShare * g._H - fd::sprayAbove;
    wineEmitter_->blendMode = engine::BlendMode::Add;
}

// A height of 0 or less asks for a circle with width as its diameter. The node goes onto the stage
// and not into wineGroup_, so emptying that group does not take the walls away.
Food::Wall Food::makeWall(double x, double y, double width, double height, double rotation) {
    ChapterContext& g = game_;
    Wall wall;
    if (height > 0) {
        wall.node = engine::newRect(g.stage(), x, y, width, height);
    } else {
        wall.node = engine::newCircle(g.stage(), x, y, width / 2);
    }
    wall.node->rotation = rotation;
    wall.node->isVisible = false;
    wall.body = g.physics.addBody(wall.node, {.type = engine::BodyType::Static});
    return wall;
}

void Food::openBottle(const engine::AccelerometerEvent& event) {
    ChapterContext& g = game_;
    // Each reading can only raise the cork, so shakes add up until wineFrame finds it high enough:
    // a yInstant of 2 or of -2 lifts it by 0.8, or by 0.4 on Android.
    if (corkBody_ && corkBody_.type() == engine::BodyType::Static)
        wineKorken_->y -= std::abs(event.yInstant) * (g.android ? 0.2 : 0.4);
    // The drops fall toward whichever end of the phone points down, at twice the measured pull.
    g.physics.setGravity(9.8 * 2 * event.xGravity, -9.8 * 2 * event.yGravity);
}

void Food::tiltBySimulator(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    // The finger's height stands in for the tilt: at the top the drops fall upward as from a
    // bottle upside down, halfway down they fall to the left, and at the bottom they fall straight
    // down.
    const double a = _pi * event.y / g._H;
    g.physics.setGravity(-19.6 * std::sin(a), -19.6 * std::cos(a));
    if (wineEmitter_) {
        wineEmitter_->settings.gravityX = -1500 * std::sin(a);
        wineEmitter_->settings.gravityY = -1500 * std::cos(a);
    }
    if (corkBody_ && corkBody_.type() == engine::BodyType::Static)
        wineKorken_->y -= 0.02 * std::abs(event.x - g.touchOldX);
}

void Food::wineFrame() {
    const ChapterContext& g = game_;
    const double by = fd::bottleHeightShare * g._H;
    // The type test lets the cork pop just once, as popCork makes the body dynamic.
    if (corkBody_ && corkBody_.type() == engine::BodyType::Static &&
        wineKorken_->y < by - fd::corkAbove - fd::corkPops)
        popCork();
    if (openTime_ > 0) {
        pour();
        // pour may just have switched the scene and called destroy, so the phase is looked at
        // again before the label is read.
        if (game_.gamePhase != fd::phase::wine) return;
    }
    // The printed button travels with the label, on its front only while the label shows it there.
    const double f = fraction(labelFillY_.front());
    // A fraction of 0 puts the button 193 right of the middle, 0.4825 exactly in the middle, and
    // close to 1 about 207 to the left, from where it jumps back to the right.
    wineButton_->x = g._w + 193 - 400 * f;
    // Full width in the middle, shrinking to nothing about 121 away and negative beyond, where the
    // label has turned it out of sight.
    wineButton_->xScale = std::cos(0.013 * (wineButton_->x - g._w));
}

void Food::popCork() {
    ChapterContext& g = game_;
    g.playSoundEffect("champagne_pop");
    openTime_ = 1;
    corkBody_.setType(engine::BodyType::Dynamic);
    // As a sensor the flying cork passes through the bottle's walls instead of bouncing off them.
    corkBody_.setSensor(true);
    corkBody_.setLinearVelocity(0, fd::corkSpeed);
    g.vibrateHeavy();
    wineEmitter_->settings.speed = 1000;
    wineEmitter_->start();
    // Both growing tweens are over by 250 ms, before the fading one begins at 500, so no two of
    // them drive YScale at once.
    g.tweens().to(wineFoam_, {{Prop::Alpha, 1}, {Prop::XScale, 1}},
                  {.time = 200, .easing = engine::Easing::OutBack});
    g.tweens().to(wineFoam_, {{Prop::YScale, 1}}, {.time = 250, .easing = engine::Easing::OutBack});
    g.tweens().to(wineFoam_, {{Prop::YScale, 0.2}, {Prop::Alpha, 0}},
                  {.time = 2000, .delay = 500, .easing = engine::Easing::InOutSine});
}

// Each frame the open bottle pours as many drops as it is tipped over, up to 3000; the frame after the last
// one the game falls into the error chapter, whichever way the phone is held by then.
void Food::pour() {
    ChapterContext& g = game_;
    ++openTime_;
    if (openTime_ <= 50) {
        // The spray weakens over these frames: at a count of 50 the speed is down to 200, the
        // start size to 3 and the start opacity to 0.5, while the lifespan has grown to about 9.3.
        engine::EmitterSettings& s = wineEmitter_->settings;
        s.speed = 600 - 8.0 * openTime_;
        s.speedVariance = s.speed / 2;
        s.lifespan = 1 + openTime_ / 6.0;
        s.startColor.a = s.startColorVariance.a = 1 - 0.01 * openTime_;
        s.startSize = 20 - 0.34 * openTime_;
        s.finishSize = s.finishSizeVariance = 2 * s.startSize;
    }
    if (particles_ >= fd::maxDrops) {
        // The error chapter's first capture still shows the bottle; only then does the champagne go.
        game_.switchScene(twig::error);
        destroy();
        return;
    }
    const double bx = g._w, by = fd::bottleHeightShare * g._H;
    // Gravity's y is positive downward. Upside down at -19.6 this gives 13 drops a frame; upright
    // it is negative and the loop does not run.
    const int n = static_cast<int>(std::trunc(-0.7 * g.physics.gravity().y));
    for (int k = 0; k < n && particles_ < fd::maxDrops; ++k) {
        ++particles_;
        // Drops below number 200 are always white and those from 800 on never; in between the
        // random threshold blends foam into champagne.
        const bool white = particles_ < 500 + g.ran(-300, 300);
        wineSystem_.createParticle(
            {.flags = engine::particle::water | engine::particle::repulsive | engine::particle::tensile,
             .position = {bx + g.ran(-10, 10), by - fd::dropAbove},
             .color = white ? engine::Color{1, 1, 1, 1} : fd::champagne});
    }
}

void Food::touchLabel(const engine::TouchEvent& event) {
    using engine::TouchPhase;
    ChapterContext& g = game_;
    const double left = g._w + fd::labelLeft, strip = wineBottleEtikett_.front()->y;
    // Tested in every touch phase, so a finger sliding onto the label takes hold of it too. The
    // hold lasts until the touch ends, even outside the band.
    if (!labelTouching_ && event.x > left && event.x < g._W - left + 5 &&
        std::abs(event.y - strip) <= fd::labelBand)
        labelTouching_ = true;
    if (labelTouching_) turnLabel(event.x - g.touchOldX);

    const bool onFront =
        wineButton_->x > g._w + fd::buttonFrontLeft && wineButton_->x < g._w + fd::buttonFrontRight;
    if (event.phase == TouchPhase::Began) {
        if (onFront && len(event.x, event.y, wineButton_->x, wineButton_->y) < fd::buttonReach)
            pressedLook(true);
    } else if (event.phase == TouchPhase::Moved) {
        // A finger that slides this far is turning the label, so its release must not count as a
        // press.
        if (std::abs(event.x - event.xStart) > fd::buttonSlide ||
            std::abs(event.y - event.yStart) > fd::buttonSlide)
            pressedLook(false);
    } else {
        labelTouching_ = false;
        // Has to be read before pressedLook(false) resets yScale; 0.99 lies between the pressed
        // 0.98 and the resting 1.
        const bool pressed = wineButton_->yScale < 0.99;
        pressedLook(false);
        if (pressed && event.phase == TouchPhase::Ended) openShake();
    }
}

void Food::pressedLook(bool pressed) {
    wineButton_->yScale = pressed ? 0.98 : 1;
    for (auto& strip : wineBottleEtikett_)
        strip->fill.x = fd::pictureOffset(pressed ? fd::labelPressedX : fd::labelNormalX, 3);
}

// Place and size are copied now because the button may have moved or gone when the delay ends. The
// wine stays beneath the milkshake until the reveal is complete, and each later step first checks
// that the phase is still the expected one.
void Food::openShake() {
    game_.gamePhase = fd::phase::none;
    const engine::Point from{wineButton_->x, wineButton_->y};
    const double scaleX = wineButton_->xScale * 54 / fd::maskPixels, scaleY = 54.0 / 400;
    after(fd::noneDelayMs, [this, from, scaleX, scaleY] {
        if (game_.gamePhase != fd::phase::none) return;
        startShake();
        revealPhase(shakeGroup_, from, scaleX, scaleY, [this] {
            if (game_.gamePhase == fd::phase::shake && wineBottleImg_) removeWine();
        });
    });
}

void Food::removeWine() {
    // The walls hang on the stage, so each is removed singly, its body before its node.
    for (Wall& w : wineBottleShape_) {
        w.body.remove();
        w.node->removeSelf();
    }
    wineBottleShape_.clear();
    engine::clear(wineBottleEtikett_);
    labelFillY_.clear();
    wineBgBody_.remove();
    corkBody_.remove();
    wineSystem_.remove();
    for (engine::Ref<engine::Node> node :
         {engine::Ref<engine::Node>(wineBg_), engine::Ref<engine::Node>(wineBottleImg_),
          engine::Ref<engine::Node>(wineKorken_), engine::Ref<engine::Node>(wineButton_),
          engine::Ref<engine::Node>(wineEmitter_), engine::Ref<engine::Node>(wineFoam_)})
        if (node) node->removeSelf();
    // The empty handles tell other code that the wine is gone: tiltBySimulator tests wineEmitter_,
    // and the end of the reveal tests wineBottleImg_.
    wineBg_.reset();
    wineBottleImg_.reset();
    wineKorken_.reset();
    wineButton_.reset();
    wineEmitter_.reset();
    wineFoam_.reset();
    if (wineGroup_) wineGroup_->removeAll();
}

}  // namespace vg::scenes

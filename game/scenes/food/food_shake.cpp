// game/scenes/food/food_shake.cpp: the milkshake: chocolate poured and cream sprayed into a glass while a
// finger is down, then a cherry dropped on top, whose press and release ends the chapter.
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

// Fills a glass in stages kept in toppingMode_: chocolate, cream, cherry, none. shakeFrame pours
// while a finger is down, and each release lets touchShake ask nextTopping whether to move on by
// one stage. A touch in the cherry stage calls placeCherry, after which followCherries draws the
// pictures toward the falling body; a cherry lost below the screen sets the stage back. In the
// last stage, letting go of a pressed cherry ends the chapter. removeShake takes down the liquid,
// the bodies and the pictures.
void Food::startShake() {
    ChapterContext& g = game_;
    g.physics.setGravity(0, 9.8);
    g.gamePhase = fd::phase::shake;
    shakeGroup_ = engine::newGroup(g.stage());
    g.makeEndPossible(fd::ending::knit);
    g.vibrateLight();
    toppingMode_ = fd::topping::chocolate;
    chocolateAmount_ = creamAmount_ = 0;

    shakeBg_ = engine::newRect(shakeGroup_, g._w, g._h, g._W + 4, g._H + 4);
    shakeBg_->setFillColor(fd::shakeBackground);
    g.stageRoot().background = fd::shakeBackground;
    sprinkle_.clear();
    barrier_.clear();
    const double gx = g._w, gy = g._h + fd::glassBelow;
    glassImgBack_ =
        engine::newImage(shakeGroup_, fd::resource(fd::glassBack), gx, gy, fd::glassSize, fd::glassSize);
    shakeHeadline_ = engine::newImage(shakeGroup_, fd::resource(fd::headline), g._w, g._h - fd::headlineAbove,
                                      fd::headlineSize, fd::headlineSize);
    glassImg_ =
        engine::newImage(shakeGroup_, fd::resource(fd::glassFront), gx, gy, fd::glassSize, fd::glassSize);

    engine::LiquidSettings cream{.picture = fd::resource(fd::creamPicture), .radius = 6, .pictureRadius = 16};
    cream.dampingStrength = 0;
    cream.repulsiveStrength = -0.2;
    cream.pressureStrength = 0.1;
    cream.viscousStrength = 1;
    cream.springStrength = 0.5;
    cream.elasticStrength = 0.1;
    cream.colorMixingStrength = 0.005;
    creamSystem_ = g.physics.addLiquid(shakeGroup_, cream);
    // The liquid was added after the front of the glass and would cover it; raised again, the
    // front and the back have the liquid between them.
    glassImg_->toFront();
    // The order of glassWalls matters, because touchShake later opens the last two entries of
    // barrier_ as the funnel.
    for (const fd::Wall& w : fd::glassWalls)
        barrier_.push_back(makeWall(gx + w.x, gy + w.y, w.width, w.height, w.rotation));
}

// Asked only when a touch ends, so a full glass keeps its mode until then. The cherry stage moves
// on whatever the amount, and an unknown mode comes back unchanged.
std::string Food::nextTopping(const std::string& mode, double amount) {
    if (mode == fd::topping::chocolate) return amount >= fd::chocolateFull ? fd::topping::cream : mode;
    if (mode == fd::topping::cream) return amount >= fd::creamFull ? fd::topping::cherry : mode;
    if (mode == fd::topping::cherry) return fd::topping::none;
    return mode;
}

void Food::shakeFrame() {
    ChapterContext& g = game_;
    if (g.touching) {
        const double r = g.ran(10, 18), s = std::sin(0.05 * g.time);
        if (toppingMode_ == fd::topping::chocolate && chocolateAmount_ < fd::chocolateFull) {
            pourChocolate(r, s);
        } else if (toppingMode_ == fd::topping::cream && creamAmount_ < fd::creamFull) {
            sprayCream(r);
        }
    }
    followCherries();
}

void Food::pourChocolate(double r, double s) {
    ChapterContext& g = game_;
    if (std::fmod(g.time, 5) == 0) g.vibrateLight();
    // A count of 0 marks a new stroke, whose first blob is sure to be heard; later ones have a
    // chance of 6 in 100. After the last sound the count goes back to gooRepeatFrom.
    if (g.ran(1, 100) < 7 || gooCount_ == 0) {
        gooCount_ = gooCount_ >= fd::gooSounds ? fd::gooRepeatFrom : gooCount_ + 1;
        // Copied, because gooCount_ may move on before the sound is due. An amount of 1000 brings
        // the sound forward by 200 ms.
        const int k = gooCount_;
        // Each blob is heard as it lands, sooner as the glass fills.
        after(1500 - 0.2 * chocolateAmount_ + (g._h - 340) / 2, [this, k] {
            if (game_.twig != twig::food) return;
            game_.playSoundEffect("goo" + std::to_string(k), false, fd::popChannelBase + k);
            game_.audio().setVolume(fd::popChannelBase + k,
                                    map(chocolateAmount_, 0, fd::chocolateFull, 0.35, 0.2));
        });
    }
    // The jet thins toward the end: a draw of 10 to 18 loses up to 8, leaving 2 to 10. The amount
    // adds up these radii, not the areas of the blobs.
    r -= 8 * cut((chocolateAmount_ - fd::chocolateThins) / fd::thinsOver);
    chocolateAmount_ += r;
    creamSystem_.createGroup({.flags = engine::particle::elastic | engine::particle::viscous |
                                       engine::particle::repulsive | engine::particle::colorMixing,
                              .position = {g._w, -20},
                              .radius = r,
                              .velocity = {10 * g.touchDeltaX, 10 * g.touchDeltaY},
                              .color = {0.2 + 0.1 * s, 0.1 + 0.05 * s, 0, 1}});
}

void Food::sprayCream(double r) {
    ChapterContext& g = game_;
    if (std::fmod(g.time, 5) == 0) g.vibrateLight();
    r -= 8 * cut((creamAmount_ - fd::creamThins) / fd::thinsOver);
    creamAmount_ += r;
    const double x = g._w + g.ran(-5, 5), y = shakeHeadline_->y / 2 + g.ran(-5, 5);
    const double green = g.ran(250, 255) / 255.0, blue = g.ran(250, 255) / 255.0;
    creamSystem_.createGroup({.flags = engine::particle::spring | engine::particle::viscous |
                                       engine::particle::repulsive | engine::particle::colorMixing,
                              .position = {x, y},
                              .radius = r,
                              .velocity = {16 * g.touchDeltaX, 16 * g.touchDeltaY},
                              .color = {1, green, blue, 1}});
    // Happens once per filling, since shakeFrame stops calling when the cream is full. The finger
    // may still be down then, so the sound cannot wait for the release.
    if (creamAmount_ >= fd::creamFull) g.audio().fade(ChapterContext::sfxChannel, 0, fd::sprayFadeMs);
}

void Food::followCherries() {
    ChapterContext& g = game_;
    for (Cherry& c : sprinkle_) {
        if (!c.body) continue;
        const engine::Point at = c.body.position();
        // The picture closes a fifth of the gap each frame: 100 becomes 80, then 64. The
        // reflection takes over the place but not the rotation, so the light on the cherry does
        // not turn with it.
        c.image->x += (at.x - c.image->x) * 0.2;
        c.image->y += (at.y - c.image->y) * 0.2;
        c.image->rotation += (c.body.rotation() - c.image->rotation) * 0.2;
        c.imageRef->x = c.image->x;
        c.imageRef->y = c.image->y;
        if (c.name == "cherry" && at.y > g._H && !g.touching) {
            // Lost below the screen: it can no longer be pressed, and the next touch drops a new one.
            c.name = "dead";
            // The entry stays in sprinkle_ so that removeShake can still take its pictures away;
            // without a body, the loops pass it by.
            c.body.remove();
            toppingMode_ = fd::topping::cherry;
        }
    }
}

void Food::touchShake(const engine::TouchEvent& event) {
    using engine::TouchPhase;
    ChapterContext& g = game_;
    // The mode stays at cherry until this touch ends, so the touch that drops a cherry cannot also
    // press it.
    if (event.phase == TouchPhase::Began && toppingMode_ == fd::topping::cherry) placeCherry();
    if (toppingMode_ == fd::topping::none && event.phase != TouchPhase::Ended) {
        for (Cherry& c : sprinkle_) {
            if (!c.body) continue;
            const engine::Point at = c.body.position();
            const double d = len(event.x, event.y, at.x, at.y);
            // Measured from the body, not from the picture trailing behind it. A finger that
            // slides off lets go of the cherry, and only a new touch can press it again.
            if (event.phase == TouchPhase::Began && d < fd::cherryReach) {
                c.isPressed = true;
                c.image->fill.color = fd::cherryPressed;
            } else if (event.phase != TouchPhase::Began && c.isPressed && d > fd::cherryReach) {
                c.isPressed = false;
                c.image->fill.color = {1, 1, 1, 1};
            }
        }
    }
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
        gooCount_ = 0;
        // A copy of the old mode, so that the step to the cream can be noticed after toppingMode_
        // has changed.
        const std::string was = toppingMode_;
        if (was == fd::topping::chocolate) {
            toppingMode_ = nextTopping(was, chocolateAmount_);
            // The funnel opens for the cream.
            if (toppingMode_ != was)
                for (size_t w = barrier_.size() - 2; w < barrier_.size(); ++w)
                    barrier_[w].body.setSensor(true);
        } else if (was == fd::topping::cream) {
            toppingMode_ = nextTopping(was, creamAmount_);
        } else if (was == fd::topping::cherry) {
            toppingMode_ = nextTopping(was, 0);
        } else if (event.phase == TouchPhase::Ended) {
            for (Cherry& c : sprinkle_) {
                if (!c.isPressed || !c.body) continue;
                c.isPressed = false;
                c.image->fill.color = {1, 1, 1, 1};
                creamSystem_.setPaused(true);
                const engine::Point at = c.body.position();
                g.endScreen(fd::ending::food, at.x, at.y);
                // One cherry is enough; going on could call endScreen a second time.
                break;
            }
        }
    }
    if (event.phase == TouchPhase::Began && toppingMode_ == fd::topping::cream) {
        // An earlier spray may still be fading on this channel, so it is stopped before the new
        // one starts.
        g.audio().stop(ChapterContext::sfxChannel);
        g.playSoundEffect("spray");
    } else if (event.phase != TouchPhase::Began && event.phase != TouchPhase::Moved &&
               (toppingMode_ == fd::topping::cream || toppingMode_ == fd::topping::cherry)) {
        // The cherry mode belongs here too: the release that completes the cream has already moved
        // the mode on above, and its spray still has to fade.
        g.audio().fade(ChapterContext::sfxChannel, 0, fd::sprayFadeMs);
    }
}

void Food::placeCherry() {
    ChapterContext& g = game_;
    g.vibrate();
    Cherry c;
    const double x = g._w, y = shakeHeadline_->y;
    // An invisible node on the stage carries the body, while the pictures lie in shakeGroup_. It
    // is therefore not a child of that group and has to be removed separately.
    c.node = engine::newRect(g.stage(), x, y, fd::cherrySize, fd::cherrySize);
    c.node->isVisible = false;
    c.node->rotation = -45;
    c.node->name = "cherry";
    // One body from two shapes, a disc of radius 20 and a thin sliver reaching 100 units up and to
    // one side, so both can touch the glass.
    c.body = g.physics.addBody(
        c.node, {.fixtures = {{.shape = engine::CircleShape{20}, .density = 5, .friction = 1},
                              {.shape = engine::PolygonShape{{{50, -100}, {56, -100}, {3, 0}, {-3, 0}}}}}});
    // Negative y is upward: the cherry hops first, then falls under the gravity set in startShake.
    c.body.setLinearVelocity(0, -100);
    c.body.setAngularVelocity(g.ran(-30, 30));
    c.image = engine::newImage(shakeGroup_, fd::resource(fd::cherry), x, y, fd::cherrySize, fd::cherrySize);
    c.image->rotation = -45;
    c.imageRef = engine::newImage(shakeGroup_, fd::resource(fd::cherryReflection), x, y, fd::reflectionSize,
                                  fd::reflectionSize);
    c.imageRef->alpha = 0.7;
    for (const auto& picture : {c.image, c.imageRef})
        g.tweens().from(picture, {{Prop::XScale, 0.3}, {Prop::YScale, 0.6}},
                        {.time = 500, .easing = engine::Easing::OutBack});
    // The new pictures were added on top; raising the front of the glass again puts the cherry
    // behind it.
    glassImg_->toFront();
    sprinkle_.push_back(std::move(c));
}

// Each body goes before its node, and the group goes after the pictures inside it. The handles are
// emptied last, so none is left naming a removed node.
void Food::removeShake() {
    creamSystem_.remove();
    for (Cherry& c : sprinkle_) {
        c.body.remove();
        for (engine::Ref<engine::Node> node :
             {engine::Ref<engine::Node>(c.node), engine::Ref<engine::Node>(c.image),
              engine::Ref<engine::Node>(c.imageRef)})
            if (node) node->removeSelf();
    }
    sprinkle_.clear();
    for (Wall& w : barrier_) {
        w.body.remove();
        w.node->removeSelf();
    }
    barrier_.clear();
    for (engine::Ref<engine::Node> node :
         {engine::Ref<engine::Node>(glassImg_), engine::Ref<engine::Node>(glassImgBack_),
          engine::Ref<engine::Node>(shakeHeadline_), engine::Ref<engine::Node>(shakeBg_),
          engine::Ref<engine::Node>(shakeGroup_)})
        if (node) node->removeSelf();
    glassImg_.reset();
    glassImgBack_.reset();
    shakeHeadline_.reset();
    shakeBg_.reset();
    shakeGroup_.reset();
}

}  // namespace vg::scenes

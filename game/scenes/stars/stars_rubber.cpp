// game/scenes/stars/stars_rubber.cpp: the rubber stars that all ten lines set loose: springy bodies the
// finger drags onto scars, the shape they make there, and the piercing that ends the chapter.
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/stars/stars.h"
#include "game/scenes/stars/stars_data.h"

namespace vg::scenes {

namespace sd = stars_data;
using engine::Point;
using engine::Ref;

namespace {

// Up to ten tries for a frame other than the current one, so the boil always visibly moves.
int otherFrame(ChapterContext& game, int current, int frames) {
    int f = current;
    for (int tries = 0; tries < 10 && f == current; ++tries) f = game.ran(1, frames);
    return f;
}

}  // namespace

// Entered from addStarLine with the tenth line. It turns the visible stars into bodies, ties them
// together with springs and closes them in with a wall; from then on physics places them, and
// painting stops through the changed phase.
void Stars::startFlummi() {
    game_.gamePhase = sd::phase::flummi;
    carriedTouch_ = game_.touching;
    flummiJoint_.clear();
    darkWalk_ = hairWalk_ = 0;
    if (fckBug_) fckBug_->removeSelf();
    fckBug_.reset();
    game_.switchMusic("skin", 1);
    // The world may still be paused when no chapter before has needed it.
    if (!game_.physics.running()) game_.physics.start();

    engine::BodyOptions options;
    options.fixtures = {{.shape = engine::CircleShape{sd::rubberRadius}, .friction = sd::rubberFriction}};
    options.fixedRotation = true;
    // Without gravity the stars rest where their springs hold them, and the damping keeps a
    // released star from swinging for long.
    options.gravityScale = 0;
    options.linearDamping = options.angularDamping = sd::rubberDamping;
    for (Star& s : star_) {
        if (!s.sprite->isVisible) continue;
        s.body = game_.physics.addBody(s.sprite, options);
        // Only earlier stars are visited, so a pair gets one spring, not two. Five stars give 0 +
        // 1 + 2 + 3 + 4 = 10, one for each painted line.
        for (Star& other : star_) {
            if (&other == &s) break;
            if (other.body.removed()) continue;
            flummiJoint_.push_back(game_.physics.distance(other.body, s.body, starPos(other.number),
                                                          starPos(s.number), {sd::springHz, 0}));
        }
    }
    for (PigmentSpot& p : pigmentSpots_) p.overlay->isVisible = false;
    skinOverlayMultiply_->toFront();
    skinOverlayScreen_->toFront();

    const double w = game_._w, h = game_._h;
    engine::BodyOptions wall;
    wall.type = engine::BodyType::Static;
    // A closed chain through four corners relative to the body's centre, so the box is 2w wide and
    // 2h high.
    wall.fixtures = {{.shape = engine::ChainShape{{{-w, -h}, {w, -h}, {w, h}, {-w, h}}, true},
                      .friction = sd::rubberFriction}};
    wallBody_ = game_.physics.addBody(universeBg_, wall);
}

// Takes the first movable star within reach in list order, not the nearest. The joint is attached
// at the star's centre rather than under the finger.
void Stars::grabRubberStar(double x, double y) {
    for (Star& s : star_) {
        if (s.body.removed() || s.body.type() != engine::BodyType::Dynamic) continue;
        const Point p = starPos(s.number);
        if (len(x, y, p.x, p.y) >= sd::grabReach) continue;
        flummiTouchJoint_ = game_.physics.touch(s.body, p);
        return;
    }
}

void Stars::flummiTouch(const engine::TouchEvent& event) {
    using engine::TouchPhase;
    const bool ends = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled;
    // Moves count as well as the first contact, so a finger dragged onto a star picks it up.
    if (!ends && !flummiTouchJoint_) grabRubberStar(event.x, event.y);
    if (ends) {
        flummiTouchJoint_.remove();
        flummiTouchJoint_ = {};
    }
    if (!piercing_->isVisible) return;
    const Point at = piercing_->localToContent({0, 0});
    // Worked out anew for each event, so sliding off the piercing before lifting calls the tap
    // off. jitterPiercing reads the flag to show it pressed.
    beingTouched_ = len(event.x, event.y, at.x, at.y) < sd::piercingReach;
    if (event.phase != TouchPhase::Ended || !beingTouched_) return;
    beingTouched_ = false;
    // Undoes the random anchor, scale and tint that jitterPiercing left behind before the end
    // screen takes over.
    piercing_->anchorX = piercing_->anchorY = 0.5;
    piercing_->xScale = piercing_->yScale = 1;
    piercing_->fill.color = {1, 1, 1, 1};
    // The end screen's picture shows the piercing at full strength.
    piercing_->alpha = 1;
    game_.endScreen("skin", at.x, at.y);
}

void Stars::boilScars() {
    // Shared by all scars in this call, so they swell together; each then adds its own -0.1 to
    // 0.2, for a scale between 0.7 and 1.2.
    const double v = game_.ran(80, 100) / 100.0;
    for (Scar& s : scar_) {
        const int frame = otherFrame(game_, s.sprite->frame(), 10);
        s.sprite->setFrame(frame);
        s.crust->setFrame(frame);
        s.sprite->alpha = game_.ran(60, 100) / 100.0;
        s.sprite->rotation = game_.ran(-10, 10);
        s.sprite->xScale = s.sprite->yScale = v + game_.ran(-10, 20) / 100.0;
        // The crust copies the scar's turn and scale, as it did the frame, or the two pictures
        // would drift apart. Only its strength differs, at a tenth to six tenths of the scar's.
        s.crust->rotation = s.sprite->rotation;
        s.crust->xScale = s.crust->yScale = s.sprite->xScale;
        s.crust->alpha = s.sprite->alpha * game_.ran(1, 6) / 10.0;
    }
}

void Stars::jitterPiercing() {
    piercing_->setFrame(otherFrame(game_, piercing_->frame(), 9));
    // At most 40/255, or 60/255 while pressed. The darkest channel is thus 205/255 at rest and
    // 185/255 under the finger.
    const double darkness = game_.ran(1, 40) / 255.0 * (beingTouched_ ? 1.5 : 1);
    const double scale = beingTouched_ ? 0.9 : game_.ran(98, 102) / 100.0;
    piercing_->xScale = piercing_->yScale = scale;
    auto channel = [&] { return game_.ran(245, 255) / 255.0 - darkness; };
    piercing_->fill.color = {channel(), channel(), channel(), 1};
    piercing_->anchorX = game_.ran(485, 515) / 1000.0;
    piercing_->anchorY = game_.ran(485, 515) / 1000.0;
    piercing_->toFront();
}

// Does nothing until each scar holds a star. The triangles then decide: a single visible one,
// centred and high enough, leads to the next scene, and any other result brings up the piercing.
void Stars::scarTest() {
    for (const Scar& s : scar_)
        if (s.connectedTo == 0) return;
    int shown = 0;
    bool centred = false;
    for (const auto& poly : skinPoly_) {
        if (!poly->isVisible) continue;
        ++shown;
        // Within 5 units of the middle across, and more than 100 above the centre, since y grows
        // downward.
        if (std::abs(poly->x - game_._w) < 5 && poly->y < game_._h - 100) centred = true;
    }
    if (centred && shown == 1) {
        // With the finger still down nothing happens yet, not even the piercing; a later call
        // switches the scene once the finger is up.
        if (!game_.touching) game_.switchScene("milk", true, [this] { destroy(); });
        return;
    }
    piercing_->isVisible = true;
}

// Pins movable stars that come close to a visible scar and frees those pulled away. `near` covers
// occupied scars too, so a pinned star keeps its joint while it stays within reach of one.
void Stars::pinOnScars() {
    for (Star& s : star_) {
        if (s.body.removed() || s.body.type() != engine::BodyType::Dynamic) continue;
        const Point p = starPos(s.number);
        bool near = false;
        for (Scar& scar : scar_) {
            if (!(scar.sprite->alpha > 0.001)) continue;
            if (len(p.x, p.y, scar.sprite->x, scar.sprite->y) >= sd::scarReach) continue;
            near = true;
            // Keeps the pairing one to one: a pinned star takes no second scar, and a taken scar
            // accepts no second star.
            if (s.ringJoint || scar.connectedTo != 0) continue;
            scar.connectedTo = s.number;
            // The joint starts at the star's own place and only then gets the scar as its target,
            // so the star is pulled over instead of jumping. At 8 Hz it is much stiffer than the
            // 1.5 Hz springs tugging at it.
            s.ringJoint = game_.physics.touch(s.body, p);
            s.ringJoint.setTarget({scar.sprite->x, scar.sprite->y});
            s.ringJoint.setFrequency(sd::ringHz);
            s.ringJoint.setDampingRatio(sd::ringDamping);
        }
        if (near || !s.ringJoint) continue;
        s.ringJoint.remove();
        s.ringJoint = {};
        game_.vibrateLight();
        // The scar must be given back along with the joint, or no other star could be pinned there
        // and scarTest would still count it as taken.
        for (Scar& scar : scar_)
            if (scar.connectedTo == s.number) scar.connectedTo = 0;
    }
}

// Drops the finger's hold, the pins and the springs but leaves the bodies. The scars are marked
// free as well, so that connectedTo never names a star whose pin is gone.
void Stars::releaseJoints() {
    flummiTouchJoint_.remove();
    flummiTouchJoint_ = {};
    for (Star& s : star_) {
        s.ringJoint.remove();
        s.ringJoint = {};
    }
    for (auto& spring : flummiJoint_) spring.remove();
    flummiJoint_.clear();
    for (Scar& scar : scar_) scar.connectedTo = 0;
}

}  // namespace vg::scenes

// game/scenes/movie/movie_star.cpp: the movie chapter's star stage: the clips stopped into coloured panels,
// the asterisk dropped into the big white one, rolled by the tilt, and pressed to the ending.
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/movie/movie.h"

namespace vg::scenes {

namespace md = movie_data;
using engine::Prop;

// Opens the star stage. Setting gamePhase before anything else lets accelerometer() steer gravity,
// and dropAsterisk() comes last, when the slots have already been turned into still panels.
void Movie::starAppears() {
    ChapterContext& g = game_;
    g.vibrateHeavy();
    g.gamePhase = md::phase::starAppeared;
    for (VideoSlot& s : slots_) {
        // Stopped, not only faded: a clip playing on would be heard, and its end would redraw its icons.
        s.view.pause();
        if (android_) {
            s.view.removeSelf();
            s.dead = true;
        } else if (s.view) {
            s.view.node()->alpha = 0;
        }
        s.sweetIcon->isVisible = s.pauseIcon->isVisible = s.pauseWheel->isVisible = false;
        // Each preview takes the panel colour of its own slot, so the grid stays filled once the
        // clips are gone.
        s.preview->fill = engine::Paint::solid(data(s).panel);
        if (android_ && s.number <= md::windowSlots)
            g.tweens().to(s.preview, {{Prop::Alpha, 1}},
                          {.time = md::androidPanelMs, .easing = engine::Easing::InOutSine});
    }
    dropAsterisk();
}

void Movie::dropAsterisk() {
    ChapterContext& g = game_;
    const VideoSlot& big = slots_.front();
    // Android measures the box by the still, a unit smaller than the clip.
    const double side = android_ ? big.preview->width() : big.box.width;
    endAsterisk_ = engine::newImage(group_, engine::PictureSource{std::string(md::asteriskPicture)},
                                    big.box.x, big.box.y, md::asteriskSize, md::asteriskSize);
    endAsterisk_->setFillColor(md::asteriskInk);
    // Dividing by asteriskSize makes the drop size follow the box: with a side of 300 and a
    // picture of 100, the scale is 3 times asteriskDropScale.
    endAsterisk_->xScale = endAsterisk_->yScale = md::asteriskDropScale * side / md::asteriskSize;
    g.tweens().to(
        endAsterisk_, {{Prop::XScale, md::asteriskSettleScale}, {Prop::YScale, md::asteriskSettleScale}},
        {.time = md::asteriskSettleMs, .onComplete = [this](const engine::Ref<engine::Node>& a) {
             // The settling ends some time later, when the chapter may have changed or the node
             // may be gone; the springs must not start then.
             if (game_.twig != twig::movie || a.removed()) return;
             game_.tweens().to(a, {{Prop::XScale, 1}},
                               {.time = md::asteriskXSpringMs, .easing = engine::Easing::OutElastic});
             game_.tweens().to(a, {{Prop::YScale, 1}},
                               {.time = md::asteriskYSpringMs, .easing = engine::Easing::OutElastic});
         }});

    engine::BodyOptions star;
    star.fixtures.push_back(
        {.shape = engine::PolygonShape{{md::asteriskHexagon.begin(), md::asteriskHexagon.end()}},
         .friction = md::asteriskFriction,
         .bounce = md::asteriskBounce});
    // Gravity turns with the phone, so the body is kept awake: one asleep after coming to rest
    // would not answer a new tilt.
    star.sleepingAllowed = false;
    asteriskBody_ = g.physics.addBody(endAsterisk_, star);
    asteriskBody_.setLinearVelocity(0, md::asteriskLaunchSpeed);
    const double spin = g.ran(md::asteriskSpinMin, md::asteriskSpinMax);
    // The second draw picks only the direction, so the spin keeps its least strength whichever way
    // it turns.
    asteriskBody_.setAngularVelocity(g.ran(100) < 50 ? -spin : spin);

    const double e = side / 2;
    engine::BodyOptions box;
    box.type = engine::BodyType::Static;
    // The corners are measured from the middle of the preview: a side of 300 puts them at 150
    // either way. A chain is hollow, so the asterisk can roll inside it, which a solid polygon
    // would not allow.
    box.fixtures.push_back({.shape = engine::ChainShape{{{-e, -e}, {e, -e}, {e, e}, {-e, e}}, true},
                            .friction = md::boxFriction});
    boxBody_ = g.physics.addBody(big.preview, box);
}

// The asterisk falls the way the phone leans; lying flat, down the screen.
void Movie::accelerometer(const engine::AccelerometerEvent& event) {
    if (game_.gamePhase != md::phase::starAppeared) return;
    const double t = std::hypot(event.xGravity, event.yGravity) + 0.000001;
    // Dividing by t leaves only the direction of the lean, so the pull is equally strong at every
    // tilt past flatTilt. A reading of (0.3, -0.4) has t = 0.5 and gives 0.6 of the gravity to the
    // right and 0.8 down; y changes sign because the screen counts downwards.
    if (t > md::flatTilt)
        game_.physics.setGravity(md::gravity * event.xGravity / t, -md::gravity * event.yGravity / t);
    else
        game_.physics.setGravity(0, md::gravity);
}

void Movie::pressAsterisk(const engine::TouchEvent& event) {
    if (!endAsterisk_.alive()) return;
    // Measured again at every event, because the asterisk may roll under a resting finger.
    const engine::Point at = asteriskOnScreen();
    const double d = len(event.x, event.y, at.x, at.y);
    switch (event.phase) {
        case engine::TouchPhase::Began:
            if (d < md::asteriskReach) {
                asteriskTouched_ = true;
                endAsterisk_->setFillColor(md::asteriskPressed);
            }
            break;
        case engine::TouchPhase::Moved:
            // Leaving the reach drops the press for good: only a new touch sets the flag again,
            // not sliding back.
            if (d > md::asteriskReach) {
                asteriskTouched_ = false;
                endAsterisk_->setFillColor(md::asteriskInk);
            }
            break;
        case engine::TouchPhase::Ended:
            // The distance is not checked here; the flag already tells whether the finger stayed
            // within reach.
            if (asteriskTouched_) releaseAsterisk();
            break;
        case engine::TouchPhase::Cancelled:
            // A touch the system took away was never released on the asterisk.
            asteriskTouched_ = false;
            endAsterisk_->setFillColor(md::asteriskInk);
            break;
    }
}

void Movie::releaseAsterisk() {
    ChapterContext& g = game_;
    asteriskTouched_ = false;
    endAsterisk_->setFillColor(md::asteriskInk);
    // A static body no longer falls or rolls, so the point handed to endScreen() below stays where
    // the asterisk is seen.
    asteriskBody_.setType(engine::BodyType::Static);
    // A backdrop left from before is taken off first, so two dark layers never add up.
    if (g.contrastBg) g.contrastBg->removeSelf();
    g.contrastBg = engine::newRect(g.stage(), g._w, g._h, g._W, g._H);
    g.contrastBg->setFillColor({0, 0, 0, 1});
    g.contrastBg->alpha = 0;
    g.tweens().to(g.contrastBg, {{Prop::Alpha, md::contrastAlpha}}, {.time = md::contrastFadeMs});
    const engine::Point at = asteriskOnScreen();
    g.endScreen("movie", at.x, at.y);
}

// The asterisk's x and y belong to group_, while touches and endScreen() work in screen
// coordinates. Both nodes must exist; pressAsterisk() checks the asterisk before calling.
engine::Point Movie::asteriskOnScreen() const {
    return group_->localToContent({endAsterisk_->x, endAsterisk_->y});
}

}  // namespace vg::scenes

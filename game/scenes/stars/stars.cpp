// game/scenes/stars/stars.cpp: the skin chapter's life from start to destroy, its frame order, the star
// placement and the skin's hand-held shake.
#include "game/scenes/stars/stars.h"

#include <algorithm>
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/stars/stars_data.h"

namespace vg::scenes {

namespace sd = stars_data;
using engine::Point;
using engine::Ref;

namespace {

// Takes each node off the screen and lets go of it.
template <class... T>
void drop(Ref<T>&... nodes) {
    ((nodes ? nodes->removeSelf() : void()), ...);
    (nodes.reset(), ...);
}

bool isMainStar(int number) {
    return std::find(sd::isStarData.begin(), sd::isStarData.end(), number) != sd::isStarData.end();
}

}  // namespace

// The model file is read once here, so build can make the chapter anew from the same data without
// loading it again.
Stars::Stars(ChapterContext& game)
    : game_(game), starsModelDataCube_(loadObjModel(game.resources() / starModel.file)) {}

// The sprite is made after the other three parts and so lies over them. The number counts from 1
// and is one more than the star's place in star_.
Star Stars::newStar(int number, const engine::Sheet& sheet) {
    Star s;
    s.number = number;
    auto part = [&](int frame) {
        auto sprite = engine::newSprite(starGroup_, sheet, {});
        sprite->setFrame(frame);
        return sprite;
    };
    s.partB = part(2);
    s.partC = part(3);
    s.partC->fill.color = {0.5, 0.6, 1, 1};
    s.partD = part(4);
    s.sprite = part(1);
    s.baseColor = game_.ran(50, 100) / 100.0;
    const double g = game_.ran(60, 100) / 100.0;
    // Squaring the random factor leans the sizes toward small: 0.6 to 1 becomes 0.36 to 1.
    s.generalSize = g * g;
    return s;
}

// Sets up the paint phase. The star group is made before the skin group, so the stars lie beneath
// the skin, and it begins hidden.
void Stars::build() {
    const Ref<engine::Group> stage = game_.stage();
    viewMode_ = "skin";
    game_.gamePhase = sd::phase::paintStars;
    skyYaw_ = skyPitch_ = skyYawTarget_ = skyPitchTarget_ = 0;
    freshStroke_ = true;
    starGroup_ = engine::newGroup(stage);
    starGroup_->isVisible = false;
    skinGroup_ = engine::newGroup(stage);
    for (auto* point : {&paintStartPoint_, &paintMidPoint_, &paintEndPoint_}) {
        *point = engine::newCircle(stage, 0, 0, 3);
        (*point)->isVisible = false;
    }
    strokeStar_ = 0;
    starSheet_ = starPartsSheet(sd::starParts);
    for (int i = 1; i <= sd::modelStars; ++i) {
        Star s = newStar(i, starSheet_);
        s.isMain = isMainStar(i);
        // Stars outside the main list exist in full but stay hidden, which keeps star_ in step
        // with the model's markers.
        for (auto& n : {s.partB, s.partC, s.partD, s.sprite}) n->isVisible = s.isMain;
        star_.push_back(std::move(s));
    }
    makeSkyBackdrop();
    darkWalk_ = hairWalk_ = 0;
    makeSkin();
    game_.switchMusic("skin", 0.5);
    model_.group = engine::newGroup(stage);
    model_.group->x = game_._w;
    model_.group->y = game_._h;
    model_.group->xScale = model_.group->yScale = sd::modelScale;
    makeModel(model_, starsModelDataCube_, game_.random(), starModel.build);
    // The markers only supply projected positions; what the player sees are the star sprites that
    // placeStars moves there.
    for (auto& m : model_.markers) m.node->isVisible = false;
    // One frame runs by hand so that the model is projected and the stars have their places before
    // bakeSkin.
    eachFrame();
    bakeSkin();
}

// There is no range check, so the number must lie between 1 and the size of star_.
Point Stars::starPos(int number) const {
    const Star& s = star_[static_cast<size_t>(number - 1)];
    return {s.sprite->x, s.sprite->y};
}

void Stars::eachFrame() {
    if (!built() || game_.gamePhase == phase::endScreen) return;
    // Each frame closes a fifth of the gap to the target: a gap of 1 becomes 0.8, then 0.64.
    skyYaw_ += 0.2 * (skyYawTarget_ - skyYaw_);
    skyPitch_ += 0.2 * (skyPitchTarget_ - skyPitch_);
    // Projection has to precede placeStars, which reads the markers' x, y and z.
    projectModel(model_, skyYaw_, skyPitch_, 0, starModel.projection);
    const bool flummi = game_.gamePhase == sd::phase::flummi;
    if (game_.gamePhase == sd::phase::rotateStars) skyFrame();
    drawRubberLine();
    // In the flummi phase the projected positions are not applied, so they cannot overwrite where
    // the stars have moved to.
    if (!flummi) {
        double d = 1e9;
        for (const auto& t : sd::skyTargets)
            d = std::min(d, std::abs(skyYaw_ - t.yaw) + std::abs(skyPitch_ - t.pitch));
        // Closeness rises steeply near a target: a distance of 0.5 gives about 0.06, 0.1 gives
        // about 0.66, and anything from 1 up gives 0.
        skyCloseness_ = std::pow(cut(1 - d, 0, 1), 4);
        placeStars();
        placeSkyExtras();
    }
    updateStarLines();
    if (game_.gamePhase == sd::phase::paintStars) {
        handShake();
        glowPigments();
    } else if (flummi && skinGroup_) {
        // The shake stops with the paint phase, so the skin is put back to its resting place here.
        skinGroup_->x = skinGroup_->y = skinGroup_->rotation = 0;
    }
    boil();
    // The joint's target is renewed each frame, so the held star keeps being pulled even while the
    // finger rests and sends no events.
    if (flummi && flummiTouchJoint_) flummiTouchJoint_.setTarget({game_.touchOldX, game_.touchOldY});
}

void Stars::placeStars() {
    const Ref<engine::Group>& g = model_.group;
    const double k = skyCloseness_;
    for (size_t i = 0; i < star_.size() && i < model_.markers.size(); ++i) {
        Star& s = star_[i];
        const ModelMarker& m = model_.markers[i];
        // The stars hang in another group than the model, so the model group's offset and scale
        // are applied by hand.
        s.sprite->x = g->x + g->xScale * m.x;
        s.sprite->y = g->y + g->yScale * m.y;
        // Depth sets the size: at z 0 a star has half its general size, and a larger z makes it
        // bigger.
        s.size = (m.z * 0.0017 + 0.5) * s.generalSize;
        if (game_.gamePhase == sd::phase::rotateStars && game_.twigTime <= 50)
            s.size += (50 - game_.twigTime) / 70;
        // Near a sky target these three stars swell while the others shrink, down to the floor of
        // 0.2 set below, so the three stand out.
        if (s.number == 13 || s.number == 14 || s.number == 15)
            s.size += k;
        else
            s.size *= 1 - k;
        if (game_.phaseTime <= 60) s.size += (60 - game_.phaseTime) / 150;
        const double sc = cut(s.size, 0.2, 1);
        // One random number serves all parts of a star, so they flicker together.
        const double r = game_.ran(0, 100) / 100.0;
        s.sprite->xScale = s.sprite->yScale = sc;
        // Growing stars lose green and blue: with a base colour of 0.8, green goes toward 0.4 and
        // blue toward 0.16 at full size.
        s.partB->fill.color.g = lerp(0.85, 0.5 * s.baseColor, sc);
        s.partB->fill.color.b = lerp(0.4, 0.2 * s.baseColor, sc);
        s.partB->xScale = s.partB->yScale = sc + 0.06 * r * sc;
        s.partC->alpha = sc + 0.15 * r * sc;
        // The square makes this part fade much faster than the rest: at a size of 0.2 it is about
        // 0.04, at 1 it is full.
        const double d = sc * sc + 0.08 * r * sc;
        s.partD->xScale = s.partD->yScale = d;
        s.partD->alpha = d;
        for (auto& part : {s.partB, s.partC, s.partD}) {
            part->x = s.sprite->x;
            part->y = s.sprite->y;
        }
    }
}

void Stars::handShake() {
    if (!skinGroup_) return;
    // A finger on the screen draws the boost toward 1 by a tenth of the gap per frame, from above
    // as well as from below.
    if (game_.touching) shakeBoost_ += 0.1 * (1 - shakeBoost_);
    const auto t = static_cast<std::int64_t>(game_.time);
    // The vg:: is needed, since inside this method the plain name would find the member itself.
    const ShakeSample s = vg::handShake(t, shakeBoost_);
    skinGroup_->x = s.x;
    skinGroup_->y = s.y;
    skinGroup_->rotation = 10 * s.rotation;
    const double y = skinGroup_->y;
    // Light and shadow follow the skin's height. At y 5, leaving out the slow sine, the multiply
    // layer stands at 0.25 and the screen layer is at its cap of 0.1.
    skinOverlayScreen_->alpha = cut((y + 3) * 1.5 / 13 + 0.05 * std::sin(game_.time * 0.02), 0, 0.1);
    skinOverlayMultiply_->alpha = cut((10 - y) / 20 + 0.2 * std::sin(game_.time * 0.02), 0, 0.5);
}

// A touch counts only in the phase where it began, so a finger held across a phase change does
// nothing in the new one, apart from the carried case below.
void Stars::touch(const engine::TouchEvent& event) {
    if (!built()) return;
    // The finger that draws the tenth line stays down on the rubber stars and may pick one up at once.
    const bool carried = carriedTouch_ && game_.gamePhase == sd::phase::flummi;
    // The flag is cleared after carried has been read, so the event that lifts the finger still
    // gets through to flummiTouch.
    if (event.phase != engine::TouchPhase::Moved) carriedTouch_ = false;
    if (!carried && game_.touchStartAtGamePhase != game_.gamePhase) return;
    if (game_.gamePhase == sd::phase::paintStars)
        paintTouch(event);
    else if (game_.gamePhase == sd::phase::rotateStars)
        skyTouch(event);
    else if (game_.gamePhase == sd::phase::flummi)
        flummiTouch(event);
}

void Stars::gyro(const engine::GyroscopeEvent& event) {
    if (!built()) return;
    if (game_.gamePhase == sd::phase::paintStars) {
        const double w = std::abs(event.xRotation) + std::abs(event.yRotation) + std::abs(event.zRotation);
        const double m = 1 + 3 * w;
        // The boost jumps up at once and sinks slowly. A w of 0.5 lifts it to 2.5; when the device
        // is then still, the next event brings it to 2.425.
        if (m >= shakeBoost_)
            shakeBoost_ = m;
        else
            shakeBoost_ += 0.05 * (1 + w - shakeBoost_);
    } else if (game_.gamePhase == sd::phase::rotateStars) {
        const double perRate = 0.5 * event.deltaTime * 180 / _pi * 0.02;
        skyYawTarget_ += event.yRotation * perRate;
        // Setting the current angle along with the target leaves eachFrame nothing to ease, so the
        // sky follows the device without lag. Pitch is limited, yaw is not.
        skyYaw_ = skyYawTarget_;
        skyPitchTarget_ =
            cut(skyPitchTarget_ + event.xRotation * perRate, -sd::skyPitchLimit, sd::skyPitchLimit);
        skyPitch_ = skyPitchTarget_;
    }
}

// The chapter clears its own objects away before makeTree is called.
void Stars::blink() {
    destroy();
    game_.makeTree();
}

void Stars::destroy() {
    // Joints go first and each once, their handles cleared, and only then the bodies: a body removed first
    // would take its joints along, and removing those again is how a teardown frees a joint twice.
    releaseJoints();
    for (Star& s : star_) s.body.remove();
    wallBody_.remove();
    wallBody_ = {};
    // Timers and tweens are cancelled before any node goes, so none of them can fire on something
    // already removed.
    for (auto& t : starTimers_) t.cancel();
    starTimers_.clear();
    for (auto& t : tweens_) t.cancel();
    tweens_.clear();
    zoomTween_.reset();

    drop(paintStartPoint_, paintMidPoint_, paintEndPoint_);
    for (Star& s : star_) drop(s.partB, s.partC, s.partD, s.sprite);
    // build appends to star_, so it has to be empty by then or star numbers would no longer match
    // their places.
    star_.clear();
    if (finalStar_) drop(finalStar_->partB, finalStar_->partC, finalStar_->partD, finalStar_->sprite);
    finalStar_.reset();
    for (PigmentSpot& p : pigmentSpots_) drop(p.overlay, p.spot);
    pigmentSpots_.clear();
    for (StarLine& l : starLines_) drop(l.wobbleMid, l.wobbleLine, l.image);
    starLines_.clear();
    engine::clear(skinLine_);
    engine::clear(skinPoly_);
    for (Scar& s : scar_) drop(s.crust, s.sprite);
    scar_.clear();
    drop(paintCacheLine_, flash_, skinTile_, skinTileDark_, skinTileHair_, skinOverlayMultiply_,
         skinOverlayScreen_, fckBug_, piercing_, skinGroup_, universeBg_, starGroup_);
    // The markers leave before the group that holds them; the group is then removed by itself, as
    // clearModel is not relied on for that.
    clearModel(model_);
    if (model_.group) model_.group->removeSelf();
    model_.group.reset();
    strokeStar_ = 0;
    // build does not reset these touch flags, so a finger still down at the end must be forgotten
    // here.
    beingTouched_ = false;
    carriedTouch_ = false;
}

}  // namespace vg::scenes

// game/scenes/milk/milk.cpp: the milk carton chapter: its lifecycle, the projection of the carton every
// frame, the roof rule and the movie tilt, the phone's attitude and the photo press.
#include "game/scenes/milk/milk.h"

#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/misc/model_variants.h"

namespace vg::scenes {

namespace md = milk_data;

Milk::Milk(ChapterContext& game)
    : game_(game), cube_(loadObjModel(game.resources() / milkModel.file, milkModel.reading)) {}

// The intro's originF_ drives the size too: 1 gives 0.65 for the face-on carton, 0 gives 0.5 once
// it follows the phone, and halfway gives 0.575.
double Milk::cartonScale() const {
    return lerp(md::scaleTurned, md::scaleFaceOn, originF_);
}

// Takes the midpoint of opposite corners 0 and 2 of face 17, then scales and offsets it from
// carton-group units. Needs built faces, as face() does not check its index; while the photo is
// turned away, the corners are those of its last facing frame.
engine::Point Milk::photoCentre() const {
    const CartonFace& photo = face(17);
    const double s = cartonScale();
    return {game_._w + s * (photo.quad[0].x + photo.quad[2].x) / 2,
            game_._h + s * (photo.quad[0].y + photo.quad[2].y) / 2};
}

void Milk::start() {
    game_.makeEndPossible("movie", true);
    yaw_ = md::startYaw;
    pitch_ = md::startPitch;
    originF_ = 1;
    firstFrame_ = true;
    signatureFrame_ = 1;
    // The callback writes into this object, so the handle is kept for destroy() to cancel.
    intro_ = game_.tweens().value(
        [this](double v) { originF_ = v; }, 1, 0,
        {.time = md::introMs, .delay = md::introDelayMs, .easing = engine::Easing::InOutCubic});
    root_ = engine::newGroup(game_.stage());
    buildGround();
    buildFaces();
    eachFrame();
}

void Milk::eachFrame() {
    if (!root_.alive() || game_.gamePhase == phase::endScreen) return;
    project();
    // applyRoofRule() only ever sets hide, so last frame's result has to be cleared first. It also
    // reads facing and dotProduct, which is why project() runs before it.
    for (CartonFace& f : faces_) f.hide = false;
    stack();
    applyRoofRule();
    if (pitch_ < md::movieBelowPitch) game_.makeEndPossible("movie");
    if (firstFrame_ || std::fmod(game_.time, md::framesPerTick) == 0) printTick();
    firstFrame_ = false;
}

void Milk::project() {
    // Fades the attitude in: at originF_ 0.5 a yaw of -0.5 is projected as -0.25, while yaw_ and
    // pitch_ keep their full values.
    const double turned = 1 - originF_;
    projectModel(model_, yaw_ * turned, pitch_ * turned, md::zoom, milkModel.projection);
    for (size_t i = 0; i < faces_.size(); ++i) {
        const std::vector<int>& points = cube_.faces[i];
        CartonFace& f = faces_[i];
        f.facing = false;
        if (points.size() < 3) continue;
        std::array<engine::Point, 4> c;
        for (size_t k = 0; k < 4; ++k) {
            // A triangle's fourth corner repeats its third, and a point without a marker falls
            // back to the group's origin.
            const ModelMarker* m = modelMarker(model_, points[std::min(k, points.size() - 1)]);
            c[k] = m ? engine::Point{m->x, m->y} : engine::Point{};
        }
        // Cross product of two edges, twice the signed area of the first three corners. Corners
        // (0,0), (0,100), (100,100) give -10000 and face the viewer; the opposite winding gives
        // +10000, and an edge-on face gives 0 and counts as turned away.
        f.dotProduct = (c[0].x - c[1].x) * (c[0].y - c[2].y) - (c[0].y - c[1].y) * (c[0].x - c[2].x);
        f.facing = f.dotProduct < 0;
        if (!f.facing) continue;
        f.quad = c;
        double xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
        for (const engine::Point& p : c) {
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
        f.centerX = (xMin + xMax) / 2;
        f.centerY = (yMin + yMax) / 2;
    }
}

// The roofs lie under the flaps, the flaps under everything else and the insides lowest; the back with its
// photo frame always on top.
void Milk::stack() {
    auto toBack = [this](std::initializer_list<md::FaceType> types) {
        for (CartonFace& f : faces_)
            for (md::FaceType t : types)
                if (f.role.type == t) {
                    if (f.image) f.image->toBack();
                    if (f.red) f.red->toBack();
                }
    };
    // Each call goes beneath the ones before it, so the order of these three decides the stacking.
    toBack({md::FaceType::RoofL, md::FaceType::RoofR});
    toBack({md::FaceType::Flap});
    toBack({md::FaceType::Inside});
    for (CartonFace& f : faces_)
        if (f.role.type == md::FaceType::Back && f.image) f.image->toFront();
}

void Milk::applyRoofRule() {
    auto firstOf = [this](md::FaceType type) -> CartonFace* {
        for (CartonFace& f : faces_)
            if (f.role.type == type) return &f;
        return nullptr;
    };
    const std::pair<md::FaceType, md::FaceType> rules[] = {{md::FaceType::RoofR, md::FaceType::TopR},
                                                           {md::FaceType::RoofL, md::FaceType::TopL}};
    for (const auto& [roofType, topType] : rules) {
        const CartonFace* roof = firstOf(roofType);
        CartonFace* top = firstOf(topType);
        // The top stays visible only while its roof is turned far enough to the viewer: with a
        // threshold of 3000, a roof at -2500 hides it and one at -3200 does not.
        if (roof && top && (!roof->facing || roof->dotProduct > -roof->role.threshold)) top->hide = true;
    }
}

void Milk::touch(const engine::TouchEvent& event) {
    if (!root_.alive() || game_.touchStartAtGamePhase != game_.gamePhase) return;
    const CartonFace& photo = face(17);
    if (event.phase == engine::TouchPhase::Began) {
        const engine::Point c = photoCentre();
        if (photo.image && photo.image->isVisible && len(event.x, event.y, c.x, c.y) < md::pressReach)
            pressMarker_->isVisible = true;
    } else if (event.phase == engine::TouchPhase::Moved) {
        if (game_.simulator()) {
            // A drag of 50 units adds 0.5 to the angle. Unlike the accelerometer's tilt, a dragged
            // pitch is not clamped.
            yaw_ += 0.01 * (event.x - game_.touchOldX);
            pitch_ += 0.01 * (event.y - game_.touchOldY);
        }
        // Sliding more than 5 units cancels the press for good, since only a new touch shows the
        // marker again.
        if (len(event.x, event.y, event.xStart, event.yStart) > md::pressSlide)
            pressMarker_->isVisible = false;
    } else if (event.phase == engine::TouchPhase::Ended && pressMarker_->isVisible) {
        pressMarker_->isVisible = false;
        // Worked out afresh, because the carton may have turned since the touch began.
        const engine::Point c = photoCentre();
        game_.endScreen("milk", c.x, c.y);
    }
}

void Milk::gyro(const engine::GyroscopeEvent& event) {
    // Readings add up without a limit; turning the phone by 90 degrees adds 1.7.
    yaw_ += md::yawPerDegree * deg(event.yRotation * event.deltaTime);
}

// Only a screen that faces up at least a little gives a tilt; one facing down leaves the carton as it was.
void Milk::accelerometer(const engine::AccelerometerEvent& event) {
    // Lying flat, face up (y 0, z -1), gives 0; y and z of 1 and -1 give -0.5, which is past the
    // movie's mark, and -1 and -1 give 0.5, cut to 0.2.
    const double v = -(2 / _pi * std::atan2(event.zGravity, event.yGravity) + 1);
    if (v > -1 && v < 1) pitch_ = cut(v, md::lowestPitch, md::highestPitch);
}

void Milk::blink() {
    destroy();
    game_.makeTree();
}

// Stops the tween before the display objects go. With root_ gone, eachFrame() and touch() return
// early and never reach the emptied faces_. cube_ stays, as the constructor loads it, not start().
void Milk::destroy() {
    intro_.cancel();
    if (root_) root_->removeSelf();
    root_.reset();
    faces_.clear();
    model_.markers.clear();
    model_.edges.clear();
    model_.faces.clear();
    model_.group.reset();
    primerGroup_.reset();
    frameGroup_.reset();
    imageGroup_.reset();
    redGroup_.reset();
    subtractGroup_.reset();
    yellow_.reset();
    paper_.reset();
    pressMarker_.reset();
    signature_.reset();
}

}  // namespace vg::scenes

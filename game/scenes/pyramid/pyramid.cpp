// game/scenes/pyramid/pyramid.cpp: the pyramid chapter's visit from start to destroy, and its frame: the
// camera, the model and its faces, the house, the walking figure and the tilt down into the flipbook.
#include "game/scenes/pyramid/pyramid.h"

#include <algorithm>
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/misc/model_variants.h"

namespace vg::scenes {

namespace pd = pyramid_data;
namespace pc = pyramid_cycle;

// The model is kept apart from the world, so each start can build a new world from it without
// reading the file again.
Pyramid::Pyramid(ChapterContext& game) : game_(game), cube_(pd::loadPyramidModel(game.resources())) {}

// The delayed callbacks capture this module, so none may be left to run once it is gone.
Pyramid::~Pyramid() {
    for (const auto& t : timers_) t.cancel();
    for (const auto& t : tweens_) t.cancel();
}

void Pyramid::start() {
    // A second start without a destroy between them would otherwise leave the old world and its
    // timers behind.
    if (world_.group) destroy();
    camera_ = {};
    help_ = {};
    tiltTouch_ = false;
    atFrame_ = oldFrame_ = 1;
    sprayStarted_ = false;
    leftHintAlpha_ = 0;
    floorLine_ = game_._h;
    double sunScale = 1;
    // Only a finite number rescales the sun, as a percentage: 150 gives 1.5. Any other content
    // leaves the scale at 1.
    if (const double* height = std::get_if<double>(&game_.staffelStub); height && std::isfinite(*height))
        sunScale = *height / 100;
    world_ = makePyramidWorld(game_, cube_, sunScale);
    fade_ = finalFade_ = 0;
    // This runs a whole frame, so the camera, the help and the world must be set up before it. The
    // sun's place is read only afterwards, as that frame left it.
    changeVisualMode();
    const engine::Point sun{world_.sun->x, world_.sun->y};
    world_.specialStar->x = sun.x;
    world_.specialStar->y = sun.y;
    for (size_t i = 0; i < world_.signs.size(); ++i) {
        // The signs and their halos are set once from the sun's start place. There must be no more
        // signs than entries in pd::signOffsets.
        const Sign& s = world_.signs[i];
        s.sprite->x = s.halo->x = sun.x + pd::signOffsets[i].x;
        s.sprite->y = s.halo->y = sun.y + pd::signOffsets[i].y;
    }
    // The fade-in begins with the frame the shell runs right after this start.
    fade_ = finalFade_ = 0;
}

// Waiting steps such as endingStep write into world_, so they are cancelled before the world is
// removed. The handle lists are emptied to let the next start begin with none.
void Pyramid::destroy() {
    for (const auto& t : timers_) t.cancel();
    for (const auto& t : tweens_) t.cancel();
    timers_.clear();
    tweens_.clear();
    removePyramidWorld(world_);
}

void Pyramid::blink() {
    destroy();
    game_.makeTree();
}

// The order matters: the camera moves first, the model is projected from it, the faces take their
// depths from the projection, and only then can they be sorted and drawn. Colours are blended
// before the steps that tint with them, and tilt comes late because it overrides what drawFaces
// set.
void Pyramid::eachFrame() {
    if (!world_.group) return;
    turnCamera();
    projectModel(world_.model, camera_.yaw, camera_.pitch, pd::zoom, pyramidModel.projection);
    followFaces();
    // Ascending z puts the rearmost face first, so bringing them to the front in this order leaves
    // the nearest on top. The stable sort keeps faces of equal depth in their last order, so they
    // don't swap from frame to frame.
    std::stable_sort(world_.faceOrder.begin(), world_.faceOrder.end(), [this](int a, int b) {
        return world_.model.faces[static_cast<size_t>(a)].z < world_.model.faces[static_cast<size_t>(b)].z;
    });
    layFrontLayer();
    colors_.blend = pc::blendAt(camera_.yaw);
    colors_.plain = pc::blended(colors_.blend);
    lightWindow();
    colourWorld();
    showSigns();
    showSunOrStar();
    drawFaces();
    placeSunAndGround();
    world_.floor->toFront();
    world_.manImage->toFront();
    coverWithPaper();
    moveFlakes();
    changeBuildings();
    walkFigure();
    raiseHints();
    tilt();
    // The pitch halves its distance to the target each frame and only creeps up on -1, hence the
    // margin. From rest with the target at -1 the gap of 1.037 falls below 0.01 in the seventh
    // frame.
    if (camera_.pitch < -0.99) game_.switchScene("flipbook", true, [this] { destroy(); });
    // This lies beyond pd::endYaw, and turnCamera pulls the target back when no finger is down, so
    // it takes a held drag to get here.
    if (camera_.yaw > 16.3) game_.makeEndPossible("art");
    if (std::abs(camera_.yaw - pd::startYaw) > 0.25) help_.needsHelp = false;
}

// The previous angles are saved before anything moves; walkFigure and the release in touch take
// the frame's turn from the difference. Momentum loses 5% a frame, so a fling of 0.01 adds about
// 0.19 to the target in all.
void Pyramid::turnCamera() {
    PyramidCamera& c = camera_;
    c.previousYaw = c.yaw;
    c.previousPitch = c.pitch;
    c.momentum *= 0.95;
    c.targetYaw += c.momentum;
    // The limits hold only without a finger, so a drag can pull past either end and the world
    // swings back on release.
    if (!game_.touching) c.targetYaw = cut(c.targetYaw, pd::startYaw, pd::endYaw);
    // The nudge is added to the yaw and not to its target, so the world drifts back by itself once
    // plus returns to 0.
    c.yaw += (c.targetYaw - c.yaw) * 0.25 + help_.plus;
    c.pitch += (c.targetPitch - c.pitch) * 0.5;
}

void Pyramid::followFaces() {
    updateModelFaces(world_.model);
    // The house's faces count from their upper edge, so the rising house never slips behind the pyramid.
    for (int n = 1; n <= pd::houseLastFace; ++n) {
        ModelFace* f = faceNumber(world_, n);
        if (!f || f->points.size() < 3) continue;
        const ModelMarker* first = pointNumber(world_, f->points.front());
        // A face with four points or more takes the mean depth of its first and fourth point, a
        // triangle that of its first and third. It replaces the depth updateModelFaces has just
        // set.
        const ModelMarker* last = pointNumber(world_, f->points.size() > 3 ? f->points[3] : f->points[2]);
        if (first && last) f->z = (first->z + last->z) / 2;
    }
    for (size_t i = 0; i < pd::flipbookHints.size(); ++i) {
        const pd::FlipbookHint& h = pd::flipbookHints[i];
        engine::Rect& hint = *world_.flipbookHints[i];
        const ModelFace* face = faceNumber(world_, h.face);
        // The top hint, for example, shows between yaw 3.08 and 4.92, and at any yaw while the
        // pitch is below -0.6.
        hint.isVisible = face && ((camera_.yaw > h.fromYaw && camera_.yaw < h.toYaw) ||
                                  (h.orPitchBelow && camera_.pitch < *h.orPitchBelow));
        if (!hint.isVisible) continue;
        layOn(hint, cornersOf(*face));
        // This opacity lasts only while the pitch is above 0; otherwise raiseHints replaces it
        // later in the frame.
        setAlpha(hint, pc::flipbookHintAlpha(i, camera_.yaw, camera_.pitch));
    }
    showArtHint();
}

void Pyramid::layFrontLayer() {
    const ModelFace* facade = faceNumber(world_, pd::facadeFace);
    if (!facade) return;
    std::array<engine::Point, 4> corners = cornersOf(*facade);
    // The layer slides sideways against the facade by up to 10: not at all at even yaws, furthest
    // at odd ones.
    for (engine::Point& p : corners) p.x += 10 * std::sin(camera_.yaw * _pi / 2);
    layOn(*world_.frontLayer, corners);
    world_.frontLayer->toFront();
}

void Pyramid::drawFaces() {
    const pd::Rgb& p = colors_.shown.pyramid;
    // The glow is strongest at even yaws and dies away as the camera tilts down to -1.
    const double glow = std::pow(camera_.pitch + 1, 2) * std::abs(std::cos(camera_.yaw * _pi / 2));
    for (int i : world_.faceOrder) {
        ModelFace& f = world_.model.faces[static_cast<size_t>(i)];
        if (!f.node->isVisible) continue;
        // A face turned away is only made transparent; its visibility flag stays on, so it is
        // considered again in the next frame.
        if (f.z <= 0) {
            f.node->alpha = 0;
            continue;
        }
        f.node->alpha = 1;
        f.node->toFront();
        // Only red varies with depth: a face at z 64 keeps its colour, one at z 164 gains 0.4
        // times the glow.
        tint(*f.node, {p.r + std::abs((f.z - 64) * 0.004) * glow, p.g, p.b});
    }
}

// Heights are worked out from the yaw and the start heights, never from the last frame, so turning
// back undoes the change exactly. The projection has already run, so it can take them up only in
// the next frame.
void Pyramid::changeBuildings() {
    const double drop = pc::pyramidTopDrop(camera_.yaw), roof = pc::houseRoofHeight(camera_.yaw);
    for (size_t i = 0; i < cube_.points.size() && i < world_.points.size(); ++i) {
        const PointInfo& info = world_.points[i];
        // Points that start at or below 0 keep their height.
        if (info.startYY <= 0) continue;
        if (info.belongsTo == PointRole::Pyramid) world_.model.markers[i].yy = info.startYY - drop;
        if (info.belongsTo == PointRole::City) world_.model.markers[i].yy = roof;
    }
}

void Pyramid::walkFigure() {
    engine::Sprite& man = *world_.manImage;
    const double c = camera_.yaw - camera_.previousYaw;
    // Without a finger a turn under 0.001 counts as standing still. Under a finger the limit is
    // far lower, so a slow drag still makes the figure walk.
    if (std::abs(c) < 0.001 && (!game_.touching || std::abs(c) < 0.00001)) {
        if (man.sequence() != "idle") man.setSequence("idle");
        man.play();
        atFrame_ = 12;
    } else {
        const bool walking = std::abs(c) < 0.01;
        const std::string sequence = walking ? "walk" : "run";
        // Steps follow the turn, not the time: a turn of 0.005 walks half a step, one of 0.02 runs
        // 0.6 of a step.
        atFrame_ += (walking ? 100 : 30) * c;
        if (man.sequence() != sequence) man.setSequence(sequence);
        // The sequence is paused because the frame is set by hand. The wrap keeps it within 1 to
        // 20: a counter of -0.5 becomes 19.5 and shows frame 20.
        man.pause();
        // Turning back runs the cycle backwards, so the step counter wraps below 0 as well.
        man.setFrame(static_cast<int>(std::floor(atFrame_ - 20 * std::floor(atFrame_ / 20))) + 1);
    }
    // Boils once when the counter enters another whole step, however many frames that takes.
    if (std::floor(atFrame_) != std::floor(oldFrame_) && game_.gamePhase != phase::endScreen) boil();
    oldFrame_ = atFrame_;
}

void Pyramid::raiseHints() {
    const bool lookingUp = camera_.pitch > 0;
    const double c = std::cos(camera_.pitch * _pi / 2);
    // This is 0.7 times the squared sine of the pitch: 0.35 at -0.5, 0.7 at -1. It is renewed only
    // while the left hint shows; otherwise the last value goes on serving the other hints.
    if (!lookingUp && world_.flipbookHints[pd::leftHint]->isVisible) leftHintAlpha_ = 0.7 * (1 - c * c);
    for (auto& hint : world_.flipbookHints) {
        if (!hint->isVisible) continue;
        hint->toFront();
        // Each raised hint would cover the figure, so the figure is raised again after it.
        world_.manImage->toFront();
        if (lookingUp) {
            const pyramid_cycle::Colors& k = colors_.shown;
            tint(*hint, pc::lerp(k.sun, k.sand, std::sin(camera_.yaw * _pi / 2)));
        } else {
            tint(*hint, {0.3, 0.3, 0.3});
            setAlpha(*hint, leftHintAlpha_);
        }
    }
    if (world_.artHint->isVisible) world_.artHint->toFront();
    if (world_.spray->isVisible) world_.spray->toFront();
}

void Pyramid::tilt() {
    PyramidWorld& w = world_;
    if (camera_.pitch < pd::tiltedBelow) {
        // k runs from about 0.01 at the threshold to 1 at pitch -1. Halfway, at k 0.5, the figure
        // is already fully transparent and the group has risen by 20.
        const double k = (pd::restPitch - camera_.pitch) / (1 + pd::restPitch);
        tint(*w.horizon, colors_.shown.sun);
        w.floor->isVisible = false;
        if (ModelFace* top = faceNumber(w, pd::tiltFace)) {
            top->node->alpha = 1;
            tint(*top->node, colors_.shown.pyramid);
        }
        if (ModelFace* base = faceNumber(w, pd::baseFace)) base->node->alpha = 0;
        w.manImage->y = floorLine_ + 170 * std::sin(k * _pi / 2);
        setAlpha(*w.manImage, 1 - 2 * k);
        w.group->y = game_._h + 40 - 40 * k;
    } else {
        // The level view puts back the places and the floor that the tilted branch changed.
        w.manImage->y = floorLine_;
        w.floor->isVisible = true;
        w.group->y = game_._h + 40;
    }
}

}  // namespace vg::scenes

// game/scenes/pyramid/pyramid_world.cpp: building the pyramid chapter's world for a visit, and taking it
// away.
#include "game/scenes/pyramid/pyramid_world.h"

#include <algorithm>
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/misc/model_variants.h"
#include "game/scenes/pyramid/pyramid_data.h"

namespace vg::scenes {

namespace pd = pyramid_data;
using engine::Paint;
using engine::PictureSource;
using engine::Ref;

namespace {

PictureSource file(std::string_view name) {
    return PictureSource{std::string(name)};
}

// Repeating in both directions lets later code shift the fill to any offset without running off
// the picture's edge.
Paint repeated(std::string_view name, double scaleX, double scaleY) {
    Paint p = Paint::picture(file(name));
    p.wrapX = p.wrapY = engine::Wrap::Repeat;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    return p;
}

// A rectangle of no size at the group's origin, so its corner offsets are positions in the group.
Ref<engine::Rect> quad(const Ref<engine::Group>& group, Paint fill) {
    auto r = engine::newRect(group, 0, 0, 0, 0);
    r->fill = std::move(fill);
    return r;
}

// One picture serves both the facade and the front layer; the offset chooses the part that shows.
// showSunOrStar later moves the facade's y to another row.
Paint houseSheet(double offsetX, double offsetY) {
    Paint p = repeated(pd::houseSheet, pd::houseSheetScale, 1);
    p.x = offsetX;
    p.y = offsetY;
    return p;
}

// Adds one marker and one PointInfo per flake, keeping the two lists in step. It must come after
// the model's points are in both, since moveFlakes takes everything behind them for flakes.
void addFlakes(ChapterContext& game, PyramidWorld& w) {
    for (int i = 1; i <= pd::flakeCount; ++i) {
        // The first snowCount flakes are snow and the rest petals.
        const bool snow = i <= pd::snowCount;
        auto image = engine::newImage(w.group, file(snow ? pd::fleck : pd::petal), 0, 0, 100, 100);
        // An anchor between the middle and the bottom edge makes a flake swing as it turns instead
        // of spinning about its centre.
        image->anchorY = game.ran(50, 100) / 100.0;
        PointInfo info;
        info.belongsTo = snow ? PointRole::Snow : PointRole::Petal;
        info.startRotation = game.ran(1, 360);
        image->rotation = info.startRotation;
        info.fallSpeed = game.ran(5, 20);
        // A random angle and distance scatter the flakes in a ring around the model's upright
        // axis, 100 to 500 away, which leaves the middle clear.
        const double a = rad(game.ran(1, 360)), radius = game.ran(100, 500);
        ModelMarker m;
        m.xx = std::sin(a) * radius;
        m.zz = std::cos(a) * radius;
        m.yy = game.ran(0, 800);
        // moveFlakes works out each height from this value, so it has to be the very height the
        // marker starts with.
        info.startYY = m.yy;
        const double r = game.ran(100, 500);
        if (snow) {
            image->xScale = image->yScale = map(r, 50, 500, 1, 10);
        } else {
            // Cubing makes small petals common and big ones rare: r of 100 gives 0.4 cubed, or
            // 0.064, while 500 gives 2 cubed, or 8. Snow above grows evenly from 2 to 10 over the
            // same range.
            image->xScale = image->yScale = std::pow(map(r, 50, 500, 0.2, 2), 3);
            image->blendMode = engine::BlendMode::Add;
        }
        m.node = image;
        w.model.markers.push_back(std::move(m));
        w.points.push_back(info);
    }
}

// Undrawn faces stay in the model and in faceOrder and are merely hidden, so face numbers keep
// matching list positions.
void makeFaces(PyramidWorld& w) {
    for (ModelFace& f : w.model.faces) {
        w.faceOrder.push_back(f.index - 1);
        f.node->isVisible =
            std::find(pd::undrawnFaces.begin(), pd::undrawnFaces.end(), f.index) == pd::undrawnFaces.end();
    }
    w.frontLayer = quad(w.group, houseSheet(pd::frontLayerOffset, 0));
    w.window.rect = engine::newRect(w.group, 0, pd::windowY, 40, 50);
    // Multiplied over the house, this colour halves the red and removes green and blue. The alpha
    // of 0 below keeps the window without effect until something raises it.
    w.window.rect->setFillColor({0.5, 0, 0, 1});
    w.window.rect->alpha = 0;
    w.window.rect->blendMode = engine::BlendMode::Multiply;
    if (ModelFace* f = faceNumber(w, pd::facadeFace)) {
        f->node->fill = houseSheet(0, 1);
        // The facade is the face's own node under a second handle, not another object. It stays
        // null when the model lacks that face, which showSunOrStar checks for.
        w.facade = f->node;
    }
    for (int n : pd::pyramidSideFaces)
        if (ModelFace* f = faceNumber(w, n)) f->node->fill = Paint::picture(file(pd::pyramidFill));
}

// The hints and the spray are made hidden up front, so showing one later needs no loading.
void makeHints(PyramidWorld& w) {
    for (size_t i = 0; i < pd::flipbookHints.size(); ++i) {
        w.flipbookHints[i] = quad(w.group, Paint::picture(file(pd::flipbookHints[i].file)));
        w.flipbookHints[i]->isVisible = false;
    }
    w.artHint = quad(w.group, Paint::picture(file(pd::artHint)));
    w.artHint->isVisible = false;
    auto sheet = engine::newImageSheet(file(pd::spraySheet), 2, 2, 14, 14, pd::sprayFrames);
    engine::SpriteSequence run{"spray", {}, pd::sprayMs, 1};
    for (int f = 1; f <= pd::sprayFrames; ++f) run.frames.push_back(f);
    w.spray = engine::newSprite(w.group, sheet, {run});
    w.spray->isVisible = false;
}

void makeSky(ChapterContext& game, PyramidWorld& w, double sunScale) {
    // The group sits 40 below game._h, so -40 brings the sky back level with it. The extra 4 in
    // each size lets the edges reach past the screen.
    w.sky = engine::newRect(w.group, 0, -40, game._W + 4, game._H + 4);
    w.sunshine = engine::newImage(w.group, file(pd::sunshine), 0, 0, 600, 600);
    auto sheet = engine::newImageSheet(file(pd::signSheet), 34, 34, 272, 272, 64);
    for (int i = 1; i <= 4; ++i) {
        Sign& s = w.signs[static_cast<size_t>(i - 1)];
        s.halo = engine::newImage(w.group, file(pd::halo), 0, 0, 50, 50);
        engine::SpriteSequence turn{"turn", {}, 1000, 0};
        // The four signs share one sheet, each owning a run of signFrames pictures: the third sign
        // starts at 2 * signFrames + 1. Frame numbers set on a sprite therefore count from 1
        // within its own run.
        for (int f = 1; f <= pd::signFrames; ++f) turn.frames.push_back(pd::signFrames * (i - 1) + f);
        s.sprite = engine::newSprite(w.group, sheet, {turn});
        // Signs begin on their last frame, the one that boil spins freely; boil may drop them to
        // an earlier one at once.
        s.sprite->setFrame(pd::signFrames);
    }
    w.specialStar = engine::newImage(w.group, file(pd::specialStar), 0, 0, 40, 40);
    w.specialStar->xScale = w.specialStar->yScale = pd::specialStarScale;
    w.sun = engine::newImage(w.group, file(pd::sun), 0, 0, 100, 100);
    w.sun->xScale = w.sun->yScale = sunScale;
}

// The ground starts with no height because the line it must reach is known only after the model is
// projected; placeSunAndGround fills it in. The bottom anchor makes it grow upward from there.
void makeGround(ChapterContext& game, PyramidWorld& w) {
    w.ground = engine::newRect(w.group, 0, game._h, game._W + 4, 0);
    w.ground->anchorY = 1;
    w.horizon = engine::newImage(w.group, file(pd::horizon), 0, game._h, game._W, 100);
    w.horizon->anchorY = 1;
    w.floor = engine::newRect(w.group, 0, game._h, game._W + 4, 50);
    w.floor->fill = repeated(pd::floorTile, 0.22 - 0.1 * game.iPadOne, 1);
}

// Both layers hang on the stage itself, not in the world group, so they cover the group and need
// their own removal in removePyramidWorld. The vertical scale carries the width-to-height ratio to
// keep the grain from stretching with the screen's shape.
void makePaper(ChapterContext& game, PyramidWorld& w) {
    const double scale = 1 - 0.3 * game.iPadOne;
    for (auto [layer, name] : {std::pair{&w.paper, pd::paper}, std::pair{&w.paperPlus, pd::paperPlus}}) {
        *layer = engine::newRect(game.stage(), game._w, game._h, game._W + 4, game._H + 4);
        (*layer)->fill = repeated(name, scale, scale * (*layer)->width() / (*layer)->height());
    }
}

void makeFigure(ChapterContext& game, PyramidWorld& w) {
    auto sheet = engine::newImageSheet(file(pd::figureSheet), 30, 30, 300, 300, 100);
    engine::SpriteSequence run{"run", {}, 1000, 0}, walk{"walk", {}, 1000, 0}, idle{"idle", {}, 1000, 0};
    for (int f = 1; f <= 20; ++f) {
        run.frames.push_back(f);
        walk.frames.push_back(20 + f);
    }
    for (int f = 81; f <= 90; ++f) idle.frames.push_back(f);
    // The idle run goes up from 81 to 90 and back down to 82. Leaving out 90 and 81 on the way
    // back makes 18 frames that loop without a doubled picture.
    for (int f = 89; f >= 82; --f) idle.frames.push_back(f);
    w.manImage = engine::newSprite(w.group, sheet, {run, walk, idle});
    w.manImage->x = 0;
    w.manImage->y = game._h;
    w.manImage->anchorY = pd::figureAnchorY;
    w.manImage->setSequence("idle");
    w.manImage->play();
}

}  // namespace

// The order matters: makeModel needs the group, the points must be listed before addFlakes appends
// its own, and makeFaces looks faces up in the finished model.
PyramidWorld makePyramidWorld(ChapterContext& game, const ModelDataCube& cube, double sunScale) {
    PyramidWorld w;
    w.group = engine::newGroup(game.stage());
    w.group->x = game._w;
    w.group->y = game._h + 40;
    w.model.group = w.group;
    makeModel(w.model, cube, game.random(), pyramidModel.build);
    for (size_t i = 0; i < cube.points.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // The sun points are tested first, because their numbers would otherwise fall into the
        // city or the pyramid range.
        const PointRole role = n == pd::sunPoint1 || n == pd::sunPoint2 ? PointRole::Sun
                               : n <= pd::houseLastPoint                ? PointRole::City
                                                                        : PointRole::Pyramid;
        // The cube's y is kept as the starting height, from which placeSunAndGround measures the
        // sun's rise and fall.
        w.points.push_back({role, cube.points[i].y});
    }
    addFlakes(game, w);
    makeFaces(w);
    makeHints(w);
    makeSky(game, w, sunScale);
    makeGround(game, w);
    makePaper(game, w);
    makeFigure(game, w);
    return w;
}

void removePyramidWorld(PyramidWorld& w) {
    // The flakes are markers too, so the kit takes them away with the model.
    clearModel(w.model);
    if (w.paper) w.paper->removeSelf();
    if (w.paperPlus) w.paperPlus->removeSelf();
    // The group holds every other object of the visit.
    if (w.group) w.group->removeSelf();
    // A fresh world empties the lists and drops the remaining handles, so nothing keeps the
    // removed nodes alive through w.
    w = PyramidWorld{};
}

// Numbers count from 1. The pointer leads into the faces vector and is good only until that vector
// changes.
ModelFace* faceNumber(PyramidWorld& w, int number) {
    if (number < 1 || static_cast<size_t>(number) > w.model.faces.size()) return nullptr;
    return &w.model.faces[static_cast<size_t>(number - 1)];
}

// Flakes are markers too, so numbers beyond the model's own points find them instead of giving
// null.
ModelMarker* pointNumber(PyramidWorld& w, int number) {
    if (number < 1 || static_cast<size_t>(number) > w.model.markers.size()) return nullptr;
    return &w.model.markers[static_cast<size_t>(number - 1)];
}

void layOn(engine::Node& node, const std::array<engine::Point, 4>& corners) {
    // Offsets are added to the corners of the node's own box: top-left, bottom-left, bottom-right, top-right.
    const engine::Bounds b = node.localBounds();
    const std::array<engine::Point, 4> box{
        {{b.xMin, b.yMin}, {b.xMin, b.yMax}, {b.xMax, b.yMax}, {b.xMax, b.yMin}}};
    // For a box whose top-left is (-50, -50), a wanted corner of (10, 20) needs the offset (60,
    // 70). A quad of no size has a box of zeros, so there the offsets equal the positions.
    for (size_t i = 0; i < 4; ++i) node.corners[i] = {corners[i].x - box[i].x, corners[i].y - box[i].y};
}

// Gives back the raw offsets, which are group positions only for a node of no size at the origin.
// A face without a node yields four zero points.
std::array<engine::Point, 4> cornersOf(const ModelFace& face) {
    if (!face.node) return {};
    return face.node->corners;
}

engine::Color shade(const pd::Rgb& c) {
    return {cut(c.r), cut(c.g), cut(c.b), 1};
}

// Just the three colour channels change; the fill keeps its own alpha.
void tint(engine::Shape& shape, const pd::Rgb& c) {
    const engine::Color s = shade(c);
    shape.fill.color = {s.r, s.g, s.b, shape.fill.color.a};
}

// Callers lean on the cut: coverWithPaper passes twice the paper's alpha, which goes over 1 once
// that alpha passes 0.5.
void setAlpha(engine::Node& node, double alpha) {
    node.alpha = cut(alpha);
}

}  // namespace vg::scenes

// game/scenes/milk/milk_print.cpp: the milk carton's print: the yellow ground and its strips, each face's
// primer, image and red layers, and the print tick that jitters the layers against each other ten times a
// second.
#include <cmath>

#include "engine/render/renderer.h"
#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/misc/model_variants.h"
#include "game/scenes/milk/milk.h"

namespace vg::scenes {

namespace md = milk_data;

namespace {

engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}

// The sheet is taken as square: its height is the column count times the frame size, just like its
// width.
engine::Sheet sheetOf(const md::SheetFile& s) {
    const int side = s.columns * md::frameSize;
    return engine::newImageSheet(resource(s.file), md::frameSize, md::frameSize, side, side, s.frames);
}

// Builds a new mask on each call, because `jitter` slides the masks of the yellow, the images, the
// reds and the lid separately.
engine::Mask printMask() {
    return engine::Mask{.source = resource(md::printMask)};
}

// A layer has no size of its own: its four corners are laid on the face.
engine::Ref<engine::Rect> newLayer(const engine::Ref<engine::Group>& group, const engine::Sheet& sheet,
                                   int frame) {
    auto layer = engine::newRect(group, 0, 0, 0, 0);
    layer->fill = engine::Paint::fromSheet(sheet, frame);
    return layer;
}

// Faces without an image or red layer hold an empty reference, and `layLayers` passes all three
// layers without looking, so an empty one is skipped here.
void setCorners(const engine::Ref<engine::Rect>& layer, const std::array<engine::Point, 4>& corners) {
    if (layer) layer->corners = corners;
}

}  // namespace

engine::PictureSource Milk::photoPicture() const {
    // Read afresh: the photo is replaced whenever the player takes a new one.
    if (engine::Picture photo = engine::loadPictureFile(game_.documents() / md::photo))
        return engine::PictureSource{.picture = std::move(photo)};
    // Reached when the photo in the documents folder does not load, for instance before one has
    // been taken.
    return resource(md::photoStandIn);
}

void Milk::buildGround() {
    const ChapterContext& g = game_;
    // The group's origin is the screen's centre, so children at 0, 0 are centred and scaling or
    // turning the group leaves the centre in place.
    auto centred = [&] {
        auto group = engine::newGroup(root_);
        group->x = g._w;
        group->y = g._h;
        return group;
    };
    primerGroup_ = centred();
    // Nested in the primer group, the ground shares that group's shift. Its scale and turn are
    // cancelled, by `setCartonScale` and `jitter`, so the strips stay straight and at the screen's
    // edges.
    frameGroup_ = engine::newGroup(primerGroup_);
    yellow_ = engine::newImage(frameGroup_, resource(md::yellow), 0, 0, 2 * g._W + 4, 2 * g._H + 4);
    yellow_->mask = printMask();
    yellow_->fill.scaleX = 250 / g._W;
    yellow_->fill.scaleY = 250 / g._H;
    yellow_->fill.wrapX = yellow_->fill.wrapY = engine::Wrap::Repeat;
    // In the frame group's units, which show at half size, the screen's edges lie at twice their distance.
    const struct {
        double x, y, length, rotation;
    } strips[] = {{0, -g._H1, 2 * g._W, 0},
                  {g._W, 0, 2 * g._H, 90},
                  {0, g._H1, 2 * g._W, 180},
                  {-g._W, 0, 2 * g._H, 270}};
    // The quarter turns keep the same long side of the picture outward on each edge. Length is
    // measured before the turn, so the two side strips take the screen's height as their width.
    for (const auto& s : strips) {
        auto strip =
            engine::newImage(frameGroup_, resource(md::outside), s.x, s.y, s.length, md::outsideSize);
        strip->rotation = s.rotation;
        // Scale is a share of the strip's length, which keeps each repeat square: a strip eight
        // times as long as it is thick gets 1/8 and so eight repeats.
        strip->fill.scaleX = md::outsideSize / s.length;
        strip->fill.wrapX = engine::Wrap::Repeat;
    }
    imageGroup_ = centred();
    imageGroup_->mask = printMask();
    redGroup_ = centred();
    redGroup_->mask = printMask();
    subtractGroup_ = centred();

    // Paper and signature hang on the root, outside the carton's groups, so neither the carton's
    // scale nor the layers' shifts move them; `jitter` slides only the paper's fill.
    paper_ = engine::newImage(root_, resource(md::paper), g._w, g._h, g._W + 4, g._H + 4);
    paper_->blendMode = engine::BlendMode::Multiply;
    paper_->fill.scaleX = 300 / g._W;
    paper_->fill.scaleY = 300 / g._H;
    paper_->fill.wrapX = paper_->fill.wrapY = engine::Wrap::Repeat;

    const int side = md::signatureColumns * md::signatureFrameSize;
    const engine::Sheet signature = engine::newImageSheet(
        resource(md::signatureSheet), md::signatureFrameSize, md::signatureFrameSize, side, side, 25);
    signature_ = engine::newImage(root_, signature, 1, g._W - 50, g._H - 40, md::signatureFrameSize,
                                  md::signatureFrameSize);
    signature_->blendMode = engine::BlendMode::Multiply;
    signature_->alpha = 0.3;

    // Starts without size and hidden. `layLayers` gives it the back face's corners and texture
    // scale, and as a child of the red group it shares the red layer's shift.
    pressMarker_ = engine::newImage(redGroup_, resource(md::asterisk), 0, 0, 0, 0);
    pressMarker_->blendMode = engine::BlendMode::Multiply;
    pressMarker_->isVisible = false;

    model_.group = centred();
    model_.group->isVisible = false;
    // Has to come last: it writes to the model group and the four print groups without checking
    // that they exist.
    setCartonScale();
}

// Needs the groups from `buildGround`. `makeModel` fills the cube first, since the faces and their
// edge lengths are read from it.
void Milk::buildFaces() {
    makeModel(model_, cube_, game_.random(), milkModel.build);
    const engine::Sheet primers = sheetOf(md::primerSheet), images = sheetOf(md::imageSheet),
                        reds = sheetOf(md::redSheet), lid = sheetOf(md::lidSheet),
                        print = sheetOf(md::printSheet);
    faces_.assign(cube_.faces.size(), {});
    for (size_t i = 0; i < faces_.size(); ++i) {
        CartonFace& f = faces_[i];
        // Counted from 1 because the index doubles as the frame number: the third face shows frame
        // 3 of the primer, image and red sheets.
        f.index = static_cast<int>(i) + 1;
        f.role = i < md::faceRoles.size() ? md::faceRoles[i] : md::plainFace;
        const std::vector<int>& points = cube_.faces[i];
        // A face with fewer than three corners gets no layers. Its empty primer is what
        // `showLayers` and `layLayers` test before touching it. Point numbers in a face count from
        // 1, hence the subtraction below.
        if (points.size() < 3) continue;
        const ModelPoint &p1 = cube_.points[points[0] - 1], &p2 = cube_.points[points[1] - 1],
                         &p3 = cube_.points[points[2] - 1];
        // Keeps the texture the same size on the model whatever the face's size: an edge as long
        // as `textureSpan` gives 1, one twice as long gives 0.5. X follows the edge from p2 to p3,
        // Y the one from p1 to p2.
        const double scaleX = md::textureSpan / len(p2.x, p2.y, p2.z, p3.x, p3.y, p3.z);
        const double scaleY = md::textureSpan / len(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z);
        auto layer = [&](const engine::Ref<engine::Group>& group, const engine::Sheet& sheet, int frame,
                         double scale) {
            engine::Ref<engine::Rect> r = newLayer(group, sheet, frame);
            r->fill.scaleX = scaleX * scale;
            r->fill.scaleY = scaleY * scale;
            return r;
        };
        // Faces past the sheet's last one share a single primer frame from the lid sheet.
        const bool ownFrame = f.index <= md::sheetFaces;
        f.grundierung = ownFrame ? layer(primerGroup_, primers, f.index, 1)
                                 : layer(primerGroup_, lid, md::lidPrimerFrame, md::lidPrimerScale);
        const md::FaceType type = f.role.type;
        // Made transparent rather than left out, because the primer's visibility and corners
        // decide whether the face's other layers are laid at all.
        if (type == md::FaceType::Photo || type == md::FaceType::DeckelTop) f.grundierung->alpha = 0;

        // The subtract group copies the primer group's shift and turn and has no mask, so an image
        // placed there stays in register with its primer.
        const engine::Ref<engine::Group>& imageGroup =
            f.role.image == md::Layer::Subtract ? subtractGroup_ : imageGroup_;
        if (type == md::FaceType::Photo) {
            f.image = engine::newImage(imageGroup, photoPicture(), 0, 0, 0, 0);
            f.image->fill.scaleX = scaleX * md::photoScale;
            f.image->fill.scaleY = scaleY * md::photoScale;
            f.image->fill.rotation = 180;
            f.image->fill.monotone = true;
            f.image->fill.monotoneTint = md::photoTint;
        } else if (type == md::FaceType::DeckelTop) {
            f.image = newLayer(imageGroup, lid, md::lidImageFrame);
            f.image->mask = printMask();
        } else if (f.role.image != md::Layer::None) {
            f.image = layer(imageGroup, images, f.index, 1);
        }
        if (f.image && f.role.imageMultiply) f.image->blendMode = engine::BlendMode::Multiply;
        if (f.role.red) {
            f.red = layer(redGroup_, reds, f.index, 1);
            f.red->blendMode = engine::BlendMode::Multiply;
        }
        // Faces 1 and 2 start with the print animation at step 1, while image and red wait at
        // alpha 0 until `stepPrinting` ends it. Their roles must provide both layers, as both are
        // written to unchecked.
        if (type == md::FaceType::Big && f.index <= 2) {
            const auto& frames = f.index == 1 ? md::printFramesFace1 : md::printFramesFace2;
            f.animation = newLayer(primerGroup_, print, frames[0]);
            f.animation->fill.rotation = 180;
            f.animationStep = 1;
            f.image->alpha = f.red->alpha = 0;
        }
    }
}

void Milk::setCartonScale() {
    const double s = cartonScale();
    for (const auto& group : {model_.group, primerGroup_, imageGroup_, redGroup_, subtractGroup_})
        group->xScale = group->yScale = s;
    // Undoes the parent's scale: at s = 0.8 the frame group gets `frameScale` / 0.8, and 0.8 times
    // that is `frameScale` again, so the ground keeps its size while the carton grows or shrinks.
    frameGroup_->xScale = frameGroup_->yScale = md::frameScale / s;
}

// The order matters: `layLayers` skips the primers that `showLayers` has just hidden, and
// `stepPrinting` copies the corners that `layLayers` has just set.
void Milk::printTick() {
    if (originF_ > 0) setCartonScale();
    // Runs from 1 to `signatureFrames` and round again: the last frame modulo the count is 0, and
    // adding 1 gives frame 1.
    signatureFrame_ = signatureFrame_ % md::signatureFrames + 1;
    signature_->fill.frame = signatureFrame_;
    signature_->alpha = game_.ran(15, 30) * 0.01;
    // Moving the anchor by up to 0.05 shifts the signature by up to a twentieth of its size either
    // way, without touching its position.
    signature_->anchorX = game_.ran(45, 55) * 0.01;
    signature_->anchorY = game_.ran(45, 55) * 0.01;
    jitter();
    showLayers();
    layLayers();
    for (CartonFace& f : faces_) stepPrinting(f);
}

// Each layer lands up to 1.5 units off and a quarter degree turned, always the same way, as a worn press.
void Milk::jitter() {
    ChapterContext& g = game_;
    auto offset = [&] { return g.ran(-100, 100) * 0.01; };
    auto maskAt = [&](const engine::Ref<engine::Node>& node, int xLo, int xHi, int yLo, int yHi) {
        if (!node || !node->mask) return;
        node->mask->x = g.ran(xLo, xHi);
        node->mask->y = g.ran(yLo, yHi);
    };
    auto place = [&](const engine::Ref<engine::Group>& group, double dx) {
        // Squaring makes the shift one-sided and mostly small: a draw of 10 gives 0.5 and a shift
        // of 0.375, while 20 or -20 gives the full 1.5. The turn works likewise, up to 0.5
        // squared, or 0.25 degrees.
        const double a1 = g.ran(-20, 20) * 0.05, a2 = g.ran(-20, 20) * 0.05;
        group->x = g._w + dx + 1.5 * a1 * a1;
        group->y = g._h + 1.5 * a2 * a2;
        group->rotation = std::pow(g.ran(-10, 10) * 0.05, 2);
    };
    yellow_->fill.x = offset();
    yellow_->fill.y = offset();
    maskAt(yellow_, -200, 400, -200, 200);
    paper_->fill.x = offset();
    paper_->fill.y = offset();
    place(primerGroup_, 0);
    // The images stand 5 units and the reds 3 units to the right of the primer before the random
    // shift, so the colours are never quite in register.
    place(imageGroup_, 5);
    maskAt(imageGroup_, -400, 400, -400, 400);
    place(redGroup_, 3);
    maskAt(redGroup_, -400, 400, -400, 400);
    for (const CartonFace& f : faces_)
        if (f.role.type == md::FaceType::DeckelTop) maskAt(f.image, -400, 400, -400, 400);
    // Copied only after the primer group has been placed in this tick; earlier, it would carry
    // over the last tick's position.
    subtractGroup_->x = primerGroup_->x;
    subtractGroup_->y = primerGroup_->y;
    subtractGroup_->rotation = primerGroup_->rotation;
    frameGroup_->rotation = -primerGroup_->rotation;
}

void Milk::showLayers() {
    for (CartonFace& f : faces_) {
        if (!f.grundierung) continue;
        // A larger threshold asks the face to turn further towards the view: with 0.2, a dot
        // product of -0.3 passes and -0.1 does not.
        const bool turnedEnough = f.dotProduct <= -f.role.threshold;
        const bool printed = f.facing && !f.hide && turnedEnough;
        // The primer ignores `hide` and, except on a `Deckel` face, the threshold, so a face seen
        // at a shallow angle shows bare primer without its print.
        f.grundierung->isVisible = f.facing && (f.role.type != md::FaceType::Deckel || turnedEnough);
        if (f.image) f.image->isVisible = printed;
        if (f.red) f.red->isVisible = printed;
        if (f.animation.alive()) f.animation->isVisible = f.grundierung->isVisible;
    }
}

void Milk::layLayers() {
    for (CartonFace& f : faces_) {
        if (!f.grundierung || !f.grundierung->isVisible) continue;
        // One shift of up to a unit each way is drawn per face, so the lid's layers move together.
        engine::Point shift{};
        if (f.role.type == md::FaceType::DeckelTop)
            shift = {game_.ran(-10, 10) * 0.1, game_.ran(-10, 10) * 0.1};
        std::array<engine::Point, 4> corners;
        for (size_t k = 0; k < 4; ++k) {
            const engine::Point& q = f.quad[k];
            // Pushes each corner away from the face's centre: with a growth of 0.02, a corner 100
            // units out lands at 102.
            corners[k] = {q.x + md::primerGrowth * (q.x - f.centerX) + shift.x,
                          q.y + md::primerGrowth * (q.y - f.centerY) + shift.y};
        }
        setCorners(f.grundierung, corners);
        setCorners(f.image, corners);
        setCorners(f.red, corners);
        if (f.role.type == md::FaceType::Back) {
            setCorners(pressMarker_, corners);
            pressMarker_->fill.scaleX = f.grundierung->fill.scaleX;
            pressMarker_->fill.scaleY = f.grundierung->fill.scaleY;
        }
    }
}

// The big faces print while they are in view; a face turned away holds its print where it was.
void Milk::stepPrinting(CartonFace& f) {
    if (!f.animation.alive() || originF_ >= 0.01 || !f.grundierung->isVisible) return;
    // `layLayers` does not lay the animation, so it takes over the primer's corners here, on each
    // tick that it advances.
    f.animation->corners = f.grundierung->corners;
    // Step 1 was set up in `buildFaces`, so fourteen calls show steps 2 to 15 and the fifteenth
    // ends the animation and reveals image and red. The reset reference then stops further steps.
    if (++f.animationStep == 16) {
        f.animation->removeSelf();
        f.animation.reset();
        f.image->alpha = f.red->alpha = 1;
        return;
    }
    const auto& frames = f.index == 1 ? md::printFramesFace1 : md::printFramesFace2;
    f.animation->fill.frame = frames[static_cast<size_t>(f.animationStep - 1)];
}

}  // namespace vg::scenes

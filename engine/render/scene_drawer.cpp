// engine/render/scene_drawer.cpp: the draw of each node kind, masks handed down groups, snapshots and text.
#include "engine/render/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/brush.h"
#include "engine/render/particle_painter.h"
#include "engine/render/picture_cache.h"
#include "engine/text/fonts.h"

namespace engine {

namespace {

constexpr int distortionCells = 8;

Affine translate(double x, double y) {
    return {1, 0, 0, 1, x, y};
}
Affine scale(double x, double y) {
    return {x, 0, 0, y, 0, 0};
}
Affine rotate(double degrees) {
    const double rad = degrees * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
    return {cs, sn, -sn, cs, 0, 0};
}

// How many target units one local unit spans, on average over both axes.
double unitsPerLocal(const Affine& t) {
    return std::sqrt(std::abs(t.a * t.d - t.b * t.c));
}

// Text is rasterised at steps of a quarter octave, so a tweened scale does not rasterise every frame.
double textScale(double pixelsPerUnit) {
    const double s = std::clamp(pixelsPerUnit, 0.25, 16.0);
    return std::exp2(std::ceil(std::log2(s) * 4 - 1e-9) / 4);
}

bool isListed(const std::vector<const Node*>* list, const Node* node) {
    return list && std::find(list->begin(), list->end(), node) != list->end();
}

constexpr Bounds nothing{INFINITY, INFINITY, -INFINITY, -INFINITY};

void grow(Bounds& b, Point p) {
    b = {std::min(b.xMin, p.x), std::min(b.yMin, p.y), std::max(b.xMax, p.x), std::max(b.yMax, p.y)};
}

// The box the triangles' corners span once carried by `t`.
Bounds boundsUnder(const geometry::Triangles& triangles, const Affine& t) {
    Bounds b = nothing;
    for (const geometry::Vertex& v : triangles.vertices) grow(b, t.apply({v.x, v.y}));
    return b;
}

Bounds cornersUnder(const Bounds& box, const Affine& t) {
    Bounds b = nothing;
    for (const Point& p : {Point{box.xMin, box.yMin}, Point{box.xMax, box.yMin}, Point{box.xMin, box.yMax},
                           Point{box.xMax, box.yMax}})
        grow(b, t.apply(p));
    return b;
}

// Whether a box keeps some area; a box that only touches an edge covers no pixel.
bool hasArea(const Bounds& b) {
    return b.xMax > b.xMin && b.yMax > b.yMin;
}

constexpr Bounds clipSpace{-1, -1, 1, 1};
constexpr Bounds unitSquare{0, 0, 1, 1};

}  // namespace

Bounds intersect(const Bounds& a, const Bounds& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
            std::min(a.yMax, b.yMax)};
}

Affine boxToClip(const Bounds& box) {
    const double w = box.width() != 0 ? box.width() : 1, h = box.height() != 0 ? box.height() : 1;
    return translate(-1, -1) * scale(2 / w, 2 / h) * translate(-box.xMin, -box.yMin);
}

SceneDrawer::SceneDrawer(PictureCache& pictures, FontLibrary& fonts, double imageScale)
    : pictures_(pictures), fonts_(fonts), imageScale_(imageScale) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
}

SceneDrawer::~SceneDrawer() {
    for (auto& [node, slot] : snapshots_) textures_.forget(slot.adopted);
}

void SceneDrawer::draw(const Node& node, const Inherited& from, const Pass& pass) {
    if ((!node.isVisible && &node != pass.root) || isListed(pass.hidden, &node)) return;
    Inherited here;
    here.alpha = from.alpha * std::clamp(node.alpha, 0.0, 1.0);
    if (!(here.alpha > 0)) return;
    here.toTarget = from.toTarget * node.localTransform();
    here.blend = node.blendMode != BlendMode::Normal ? node.blendMode : from.blend;
    here.masks = from.masks;
    if (node.mask) pushMask(*node.mask, here);
    switch (node.kind()) {
        case NodeKind::Group:
            drawChildren(static_cast<const Group&>(node), here, pass);
            break;
        case NodeKind::Text:
            drawText(static_cast<const Text&>(node), here, pass);
            break;
        case NodeKind::Snapshot:
            drawSnapshot(static_cast<const Snapshot&>(node), here, pass);
            break;
        case NodeKind::Particles:
            drawParticles(static_cast<const Particles&>(node), here, pass);
            break;
        default:
            drawShape(static_cast<const Shape&>(node), here, pass);
            break;
    }
}

void SceneDrawer::drawChildren(const Group& group, const Inherited& here, const Pass& pass) {
    for (const auto& child : group.children()) draw(*child, here, pass);
}

bool SceneDrawer::pushMask(const Mask& mask, Inherited& here) {
    const Picture picture = pictures_.getMask(mask.source);
    if (!picture) return false;
    const double density = picture->density > 0 ? picture->density : 1;
    const double w = picture->width / density, h = picture->height / density;
    // The mask picture spans the unit square around its centre; its uv runs 0..1 across it.
    const Affine place = here.toTarget * translate(mask.x, mask.y) * rotate(mask.rotation) *
                         scale(mask.scaleX * w, mask.scaleY * h);
    Affine toUv{0, 0, 0, 0, -1, -1};  // a mask shrunk to nothing leaves only its edge value
    if (std::abs(place.a * place.d - place.b * place.c) > 1e-12) toUv = translate(0.5, 0.5) * place.inverse();
    const GLuint texture = textures_.get(picture);
    here.masks.push_back({texture, toUv, textures_.hasBlackBorder(picture.get())});
    return true;
}

void SceneDrawer::submit(const Brush& brush, const Inherited& here, const Pass& pass) {
    const Affine toClip = pass.toClip * here.toTarget;
    // What lies outside the target, or is shrunk to no area, costs no draw.
    Bounds shown = intersect(boundsUnder(triangles_, toClip), clipSpace);
    if (!hasArea(shown)) return;
    maskScratch_.clear();
    // Only the innermost masks act when more are stacked than one draw takes (see Painter::draw).
    const size_t first = here.masks.size() - std::min<size_t>(here.masks.size(), maxMasks);
    bool narrowed = false;
    for (size_t i = first; i < here.masks.size(); ++i) {
        const MaskUse& m = here.masks[i];
        const MaskUse use{m.texture, m.fromLocal * here.toTarget, m.bounded};
        maskScratch_.push_back(use);
        if (!use.bounded) continue;
        // A mask with a black edge hides all beyond its picture: a draw wholly outside it shows nothing, and
        // one partly inside shades only the picture's box.
        if (!hasArea(intersect(boundsUnder(triangles_, use.fromLocal), unitSquare))) return;
        if (std::abs(use.fromLocal.a * use.fromLocal.d - use.fromLocal.b * use.fromLocal.c) < 1e-12) continue;
        shown = intersect(shown, cornersUnder(unitSquare, toClip * use.fromLocal.inverse()));
        narrowed = true;
    }
    if (!hasArea(shown)) return;
    painter_.draw(triangles_, brush, here.alpha, toClip, here.blend, maskScratch_,
                  narrowed ? &shown : nullptr);
}

void SceneDrawer::addBox(const Node& node, const Bounds& box) {
    if (geometry::hasDistortion(node.corners)) {
        geometry::addDistortedQuad(triangles_, box, node.corners, distortionCells);
    } else {
        geometry::addQuad(triangles_, box);
    }
}

void SceneDrawer::fill(const Shape& shape, const Bounds& box, const Inherited& here, const Pass& pass) {
    if (triangles_.empty()) return;
    // Its picture is looked up (read, painted as a placeholder, uploaded) only for a fill that shows.
    if (!hasArea(intersect(boundsUnder(triangles_, pass.toClip * here.toTarget), clipSpace))) return;
    const auto brush = fillBrush(shape.fill, box, pictures_, textures_);
    if (!brush || (brush->kind != FillKind::Gradient && !(brush->color.a > 0))) return;
    submit(*brush, here, pass);
}

void SceneDrawer::stroke(const Shape& shape, const std::vector<Point>& outline, bool closed,
                         const Inherited& here, const Pass& pass) {
    if (!(shape.strokeWidth > 0) || outline.size() < 2) return;
    double aspect = 1;
    const auto brush = strokeBrush(shape.stroke, pictures_, textures_, aspect);
    if (!brush || !(brush->color.a > 0)) return;
    triangles_.clear();
    const double tile = brush->kind == FillKind::Texture ? shape.strokeWidth * aspect : 0;
    geometry::addStroke(triangles_, outline, shape.strokeWidth, closed, tile);
    submit(*brush, here, pass);
}

void SceneDrawer::drawShape(const Shape& shape, const Inherited& here, const Pass& pass) {
    const double px = pass.pixelsPerUnit * unitsPerLocal(here.toTarget);
    const Bounds box = shape.localBounds();
    std::vector<Point> outline;
    bool closed = true;
    triangles_.clear();
    switch (shape.kind()) {
        case NodeKind::RoundedRect: {
            const double r = static_cast<const RoundedRect&>(shape).cornerRadius;
            outline = geometry::roundedRect(box, r, geometry::arcSegments(r * px, 0.25));
            geometry::addFill(triangles_, outline, box, true);
            break;
        }
        case NodeKind::Circle:
            outline = geometry::ellipse(box, geometry::arcSegments(box.width() / 2 * px));
            geometry::addFill(triangles_, outline, box, true);
            break;
        case NodeKind::Polygon: {
            const Point o = shape.anchorOffset();
            for (const Point& v : static_cast<const Polygon&>(shape).vertices())
                outline.push_back({v.x + o.x, v.y + o.y});
            geometry::addFill(triangles_, outline, box, false);
            break;
        }
        case NodeKind::Line:
            outline = static_cast<const Line&>(shape).points();
            closed = false;
            break;
        case NodeKind::Mesh: {
            const auto& m = static_cast<const Mesh&>(shape);
            geometry::addMesh(triangles_, m.mode(), m.vertices, m.uvs, m.indices, box);
            break;
        }
        default:  // rectangles, images and sprites
            addBox(shape, box);
            outline = geometry::distortedCorners(box, shape.corners);
            break;
    }
    fill(shape, box, here, pass);
    stroke(shape, outline, closed, here, pass);
}

Picture SceneDrawer::textPicture(const Text& text, double scale) {
    TextSlot& slot = texts_[&text];
    const auto owner = slot.owner.lock();
    if (owner.get() == &text && slot.version == text.version() && slot.scale == scale) return slot.picture;
    slot.owner = text.shared_from_this();
    slot.version = text.version();
    slot.scale = scale;
    slot.picture =
        fonts_.rasterize(text.text(), text.font(), text.size(), text.wrapWidth(), text.align(), scale);
    if (slot.picture) slot.picture->dropPixelsOnUpload = true;
    return slot.picture;
}

void SceneDrawer::drawText(const Text& text, const Inherited& here, const Pass& pass) {
    if (text.text().empty() || text.fill.kind == Paint::Kind::None || !(text.fill.color.a > 0)) return;
    double s = textScale(pass.pixelsPerUnit * unitsPerLocal(here.toTarget));
    const double longest = std::max({text.width(), text.height(), 1.0});
    s = std::min(s, maxTextureSize_ / longest);  // very large text is drawn softer rather than not at all
    const Picture picture = textPicture(text, s);
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    const double w = picture->width / s, h = picture->height / s;
    const Bounds box = text.localBounds();
    double x0 = (box.xMin + box.xMax - w) / 2;
    if (text.align() == TextAlign::Left) x0 = box.xMin;
    if (text.align() == TextAlign::Right) x0 = box.xMax - w;
    const double y0 = (box.yMin + box.yMax - h) / 2;
    triangles_.clear();
    geometry::addQuad(triangles_, {x0, y0, x0 + w, y0 + h});
    submit(textureBrush(textures_.get(picture), picture->width, picture->height, text.fill.color), here,
           pass);
}

namespace {

// How much of the screen's density a snapshot is drawn at: what its own scale shows of it, in steps of two
// so that a scale tweened on it redraws it at a few sizes only. A snapshot that accumulates keeps the full
// density, since drawing it anew would lose what it gathered.
double snapshotDensityShare(const Snapshot& snapshot) {
    if (snapshot.accumulate) return 1;
    const double shown = std::max(std::abs(snapshot.xScale), std::abs(snapshot.yScale));
    double share = 1;
    while (share > 0.125 && shown <= share / 2) share /= 2;
    return share;
}

}  // namespace

void SceneDrawer::refresh(Snapshot& snapshot) {
    // Drawn at half its size, a screen-wide snapshot would otherwise hold four times the pixels it shows: 9 MB
    // at a phone's density for a 500-unit square.
    const double ppu = imageScale_ * snapshotDensityShare(snapshot);
    auto pixels = [&](double units) {
        return std::clamp(static_cast<int>(std::lround(units * ppu)), 1, maxTextureSize_);
    };
    const int w = pixels(snapshot.width()), h = pixels(snapshot.height());
    SnapshotSlot& slot = snapshots_[&snapshot];
    const bool sameOwner = slot.owner.lock().get() == &snapshot;
    const bool fresh = !sameOwner || !slot.target || slot.target->width() != w || slot.target->height() != h;
    if (!fresh && snapshot.wanted() == snapshot.drawn()) return;
    if (fresh) {
        if (slot.adopted != snapshot.picture.get()) letGo(slot);
        textures_.forget(slot.adopted);
        slot.adopted = nullptr;
        slot.target = std::make_unique<RenderTarget>(w, h);
        slot.owner = snapshot.shared_from_this();
    }
    {
        TargetScope keep;
        slot.target->bind();
        glDisable(GL_SCISSOR_TEST);
        if (fresh || !snapshot.accumulate) slot.target->clear(snapshot.clearColor);
        // The snapshot's group has its origin at the snapshot's centre.
        const double hw = snapshot.width() / 2, hh = snapshot.height() / 2;
        const Pass inner{boxToClip({-hw, -hh, hw, hh}), ppu, nullptr, nullptr};
        draw(snapshot.group(), Inherited{}, inner);
    }
    snapshot.markDrawn();
    if (!snapshot.picture) snapshot.picture = std::make_shared<PictureData>();
    if (slot.adopted && slot.adopted != snapshot.picture.get()) {
        letGo(slot);
        textures_.forget(slot.adopted);
    }
    PictureData& picture = *snapshot.picture;
    picture.width = w;
    picture.height = h;
    std::vector<std::uint8_t>().swap(picture.pixels);  // the framebuffer holds them
    picture.density = ppu;
    picture.touch();
    textures_.adopt(snapshot.picture, slot.target->texture());
    slot.adopted = snapshot.picture.get();
    slot.adoptedPicture = snapshot.picture;
}

void SceneDrawer::letGo(SnapshotSlot& slot) {
    if (const Picture held = slot.adoptedPicture.lock(); held && slot.target) slot.target->readInto(*held);
    slot.adoptedPicture.reset();
}

Picture SceneDrawer::readSnapshot(const Snapshot& snapshot) {
    const auto it = snapshots_.find(&snapshot);
    if (it == snapshots_.end() || !it->second.target || it->second.owner.lock().get() != &snapshot)
        return nullptr;
    return it->second.target->read(imageScale_);
}

void SceneDrawer::drawSnapshot(const Snapshot& snapshot, const Inherited& here, const Pass& pass) {
    // Keeping a snapshot's picture current is the renderer's part of the node, hence the cast.
    refresh(const_cast<Snapshot&>(snapshot));
    if (!snapshot.picture) return;
    const Color tint = snapshot.fill.kind == Paint::Kind::Color ? snapshot.fill.color : Color{1, 1, 1, 1};
    triangles_.clear();
    addBox(snapshot, snapshot.localBounds());
    const Picture& p = snapshot.picture;
    submit(textureBrush(textures_.get(p), p->width, p->height, tint), here, pass);
}

bool SceneDrawer::picturesOverBudget() const {
    return pictures_.overBudget();
}

void SceneDrawer::releaseTexturesOfReleasedPictures() {
    if (pictures_.takeReleased()) textures_.sweep();
    // A full-screen capture is 8 MB at a phone's size: it goes the frame its last holder lets go. Its texture
    // cache entry goes at the next sweep, and a new picture at the same address never matches it.
    std::erase_if(keptTargets_, [](const KeptTarget& kept) { return kept.picture.expired(); });
}

Picture SceneDrawer::keepAsPicture(std::unique_ptr<RenderTarget> target, double density, bool opaque) {
    auto picture = std::make_shared<PictureData>();
    picture->width = target->width();
    picture->height = target->height();
    picture->density = density;
    textures_.adopt(picture, target->texture(), opaque);
    keptTargets_.push_back({picture, std::move(target)});
    return picture;
}

void SceneDrawer::sweep(const Node& root) {
    pictures_.releaseUnused(root);
    textures_.sweep();
    for (auto it = snapshots_.begin(); it != snapshots_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        letGo(it->second);
        textures_.forget(it->second.adopted);
        it = snapshots_.erase(it);
    }
    std::erase_if(texts_, [](auto& entry) { return entry.second.owner.expired(); });
}

}  // namespace engine

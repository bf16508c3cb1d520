// engine/display/node.cpp: scene graph structure, transforms, bounds and hit tests.
#include "engine/display/node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

// Takes ownership of a freshly made node. Building the shared_ptr from the raw pointer lets the
// make() functions use constructors that std::make_shared could not reach, and sets up
// shared_from_this(), which removeSelf() depends on.
template <class T>
Ref<T> makeNode(T* raw) {
    return Ref<T>(std::shared_ptr<T>(raw));
}

// An inside-out box: the first grow() sets all four sides to its point, and empty() is true until
// then.
Bounds emptyBounds() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, -inf, -inf};
}

void grow(Bounds& b, Point p) {
    b.xMin = std::min(b.xMin, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x);
    b.yMax = std::max(b.yMax, p.y);
}

// All four corners are needed, because a rotation can make any of them the outermost. An empty box
// is skipped: its infinite corners times a zero factor would give NaN.
void growTransformed(Bounds& b, const Bounds& inner, const Affine& t) {
    if (inner.empty()) return;
    grow(b, t.apply({inner.xMin, inner.yMin}));
    grow(b, t.apply({inner.xMax, inner.yMin}));
    grow(b, t.apply({inner.xMin, inner.yMax}));
    grow(b, t.apply({inner.xMax, inner.yMax}));
}

// Without points the result stays the inside-out box, so callers have to deal with empty().
Bounds pointBounds(const std::vector<Point>& pts) {
    Bounds b = emptyBounds();
    for (const Point& p : pts) grow(b, p);
    return b;
}

}  // namespace

// Applying the product equals applying r first and then this. The translation of r therefore goes
// through this transform: a scale of 2 with tx 10, times an r with tx 3, gives tx 2 * 3 + 10 = 16.
Affine Affine::operator*(const Affine& r) const {
    return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
            b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
}

// A transform that flattens the plane, such as one with a scale of 0, has no inverse. It yields
// all zeros, which send every point to (0, 0), instead of dividing by zero.
Affine Affine::inverse() const {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// ---- Node -------------------------------------------------------------------------------------------------

void Node::setSize(double w, double h) {
    width_ = w;
    height_ = h;
}

// Climbs to the root by parent_, and by host_ where a snapshot's inner group has no parent. The
// result is null when the root is not a Stage, as for a detached node.
Stage* Node::stage() const {
    const Node* n = this;
    while (n->parent_ || n->host_) n = n->parent_ ? static_cast<const Node*>(n->parent_) : n->host_;
    return dynamic_cast<Stage*>(const_cast<Node*>(n));
}

// Flags the whole subtree but leaves it linked, so the children stay in their groups. A snapshot's
// inner group is not among any children_ and has to be reached separately.
void Node::markRemoved() {
    removed_ = true;
    if (auto* g = dynamic_cast<Group*>(this))
        for (auto& c : g->children_) c->markRemoved();
    if (auto* s = dynamic_cast<Snapshot*>(this)) s->groupRef()->markRemoved();
}

void Node::removeSelf() {
    if (removed_) return;
    auto keep = shared_from_this();  // the parent may hold the last owning pointer
    markRemoved();
    if (parent_) parent_->detach(this);
}

// Moves the node to the end of its parent's list; without a parent nothing happens.
void Node::toFront() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it == v.end()) return;
    // This copy keeps the node alive between the erase and the push_back.
    auto keep = *it;
    v.erase(it);
    v.push_back(std::move(keep));
}

// The counterpart of toFront(): the node becomes the first child. begin() is fetched again after
// the erase, which invalidates the old iterator.
void Node::toBack() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it == v.end()) return;
    auto keep = *it;
    v.erase(it);
    v.insert(v.begin(), std::move(keep));
}

// Scales first, then rotates, then moves to (x, y). At rotation 90 the local +x axis points along
// the parent's +y. Anchors are not part of this; they shift the box in localBounds().
Affine Node::localTransform() const {
    const double rad = rotation * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

// Each ancestor is multiplied on the left, so the node's own transform acts first and the root's
// last. The walk follows parent_ and not host_, so for a node inside a snapshot it ends at the
// snapshot's inner group.
Affine Node::contentTransform() const {
    Affine t = localTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
    return t;
}

// Anchor 0.5 gives no offset. With width 100, anchorX 0 gives +50, so the box runs from 0 to 100,
// and anchorX 1 gives -50, so it runs from -100 to 0.
Point Node::anchorOffset() const {
    return {(0.5 - anchorX) * width(), (0.5 - anchorY) * height()};
}

// Goes through the virtual width() and height(), so for a text this can trigger a measurement.
Bounds Node::localBounds() const {
    const Point o = anchorOffset();
    const double w = width(), h = height();
    return {o.x - w / 2, o.y - h / 2, o.x + w / 2, o.y + h / 2};
}

// Encloses the transformed corners, so a rotated node's bounds are usually larger than its box. If
// localBounds() is empty, as with a negative size, the result is the inside-out infinite box;
// check empty() before using it.
Bounds Node::contentBounds() const {
    Bounds b = emptyBounds();
    Affine parentT;
    if (parent_) parentT = parent_->contentTransform();
    growTransformed(b, localBounds(), parentT * localTransform());
    return b;
}

// The point is carried back into local units, so a plain box comparison works for rotated and
// scaled nodes too. Points on the edge count as inside.
bool Node::hits(Point content) const {
    if (!hitTestable && (!isVisible || alpha <= 0)) return false;
    const Point p = contentToLocal(content);
    const Bounds b = localBounds();
    return p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax;
}

// Returns the address of the live field, so a caller can write to it directly without going
// through any setter. The pointer does not own the node; whoever keeps it must keep the node alive
// as well. Fill and stroke properties give null on a node that is not a Shape.
double* Node::property(Prop p) {
    auto maskField = [this](double Mask::*f) -> double* {
        // Merely asking for a mask property creates a mask if the node has none, so don't call
        // this just to probe.
        if (!mask) mask.emplace();
        return &((*mask).*f);
    };
    auto* shape = dynamic_cast<Shape*>(this);
    switch (p) {
        case Prop::X:
            return &x;
        case Prop::Y:
            return &y;
        case Prop::Rotation:
            return &rotation;
        case Prop::XScale:
            return &xScale;
        case Prop::YScale:
            return &yScale;
        case Prop::Alpha:
            return &alpha;
        case Prop::AnchorX:
            return &anchorX;
        case Prop::AnchorY:
            return &anchorY;
        case Prop::Width:
            // Writing here bypasses setSize(). Groups and texts override width() and height()
            // without reading these fields, so their reported size does not follow.
            return &width_;
        case Prop::Height:
            return &height_;
        case Prop::MaskX:
            return maskField(&Mask::x);
        case Prop::MaskY:
            return maskField(&Mask::y);
        case Prop::MaskScaleX:
            return maskField(&Mask::scaleX);
        case Prop::MaskScaleY:
            return maskField(&Mask::scaleY);
        case Prop::MaskRotation:
            return maskField(&Mask::rotation);
        case Prop::FillX:
            return shape ? &shape->fill.x : nullptr;
        case Prop::FillY:
            return shape ? &shape->fill.y : nullptr;
        case Prop::FillScaleX:
            return shape ? &shape->fill.scaleX : nullptr;
        case Prop::FillScaleY:
            return shape ? &shape->fill.scaleY : nullptr;
        case Prop::FillRotation:
            return shape ? &shape->fill.rotation : nullptr;
        case Prop::FillAlpha:
            return shape ? &shape->fill.color.a : nullptr;
        case Prop::StrokeWidth:
            return shape ? &shape->strokeWidth : nullptr;
        case Prop::X1:
            return &corners[0].x;
        case Prop::Y1:
            return &corners[0].y;
        case Prop::X2:
            return &corners[1].x;
        case Prop::Y2:
            return &corners[1].y;
        case Prop::X3:
            return &corners[2].x;
        case Prop::Y3:
            return &corners[2].y;
        case Prop::X4:
            return &corners[3].x;
        case Prop::Y4:
            return &corners[3].y;
    }
    return nullptr;
}

// ---- Shape ------------------------------------------------------------------------------------------------

void Shape::setFillColor(Color c) {
    // A plain or absent fill, or a gradient, is replaced outright; other kinds keep their paint
    // and change just its colour.
    if (fill.kind == Paint::Kind::None || fill.kind == Paint::Kind::Color ||
        fill.kind == Paint::Kind::Gradient) {
        fill = Paint::solid(c);
    } else {
        fill.color = c;  // tints the picture
    }
}

// An image or sheet-frame stroke is kept and tinted; any other kind becomes a solid colour.
void Shape::setStrokeColor(Color c) {
    if (stroke.kind == Paint::Kind::Image || stroke.kind == Paint::Kind::SheetFrame) {
        stroke.color = c;
    } else {
        stroke = Paint::solid(c);
    }
    // A stroke of width 0 would not show, so choosing a colour also gives it a width. A width set
    // earlier is kept.
    if (strokeWidth == 0) strokeWidth = 1;
}

// ---- Group ------------------------------------------------------------------------------------------------

Ref<Group> Group::make() {
    return makeNode(new Group());
}

void Group::insert(const Ref<Node>& node) {
    insert(children_.size(), node);
}

// Moves the node if it already has a parent, here or elsewhere, so a node sits in one list at a
// time. Null, the group itself and its ancestors are ignored without an error; an ancestor as a
// child would make the parent chain endless.
void Group::insert(size_t index, const Ref<Node>& node) {
    if (!node || node.get() == this) return;
    for (const Node* p = this; p; p = p->parent_)
        if (p == node.get()) return;  // a group cannot hold one of its ancestors
    std::shared_ptr<Node> keep = node.shared();
    if (node->parent_ == this) {
        // The parent link guarantees that the node is in this list, so the index is not checked
        // for -1.
        const int at = indexOf(node.get());
        children_.erase(children_.begin() + at);
    } else if (node->parent_) {
        node->parent_->detach(node.get());
    }
    // Clamped after the node has left its old place, since a move within the group shortens the
    // list. For A, B, C, moving A to index 2 first leaves B, C and then gives B, C, A.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    node->parent_ = this;
    // In a group that is itself removed, the node keeps its removed mark.
    if (node->removed_ && !removed_) {
        // Re-inserting a removed node brings it back, as re-parenting does in the usual engines.
        std::function<void(Node*)> revive = [&](Node* n) {
            n->removed_ = false;
            if (auto* g = dynamic_cast<Group*>(n))
                for (auto& c : g->children_) revive(c.get());
        };
        revive(node.get());
    }
}

void Group::removeAll() {
    while (!children_.empty()) children_.back()->removeSelf();
}

// A linear search; -1 means the node is not a direct child.
int Group::indexOf(const Node* node) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == node) return static_cast<int>(i);
    return -1;
}

// Clears parent_ before the erase, because the erase may free the node. The removed mark is left
// alone, so insert() can use this to move a living node between groups.
void Group::detach(Node* node) {
    const int at = indexOf(node);
    node->parent_ = nullptr;
    if (at >= 0) children_.erase(children_.begin() + at);
}

// The union of the children's boxes in the group's own units, hidden children included, computed
// afresh on each call. A nested group without children reports a zero box at its origin, so its
// position still stretches the result.
Bounds Group::localBounds() const {
    Bounds b = emptyBounds();
    for (const auto& c : children_) growTransformed(b, c->localBounds(), c->localTransform());
    // A group without children becomes a point at the origin, which keeps the infinities out of
    // width() and height().
    if (b.empty()) return {0, 0, 0, 0};
    return b;
}

// Only children can be hit: a point in a gap between them misses, even when it lies inside the
// group's bounds. The search stops at the first hit.
bool Group::hits(Point content) const {
    for (const auto& c : children_)
        if (c->isVisible && c->hits(content)) return true;
    return false;
}

// ---- Kinds ------------------------------------------------------------------------------------------------

Ref<Rect> Rect::make(double w, double h) {
    auto r = makeNode(new Rect());
    r->setSize(w, h);
    return r;
}

Ref<RoundedRect> RoundedRect::make(double w, double h, double radius) {
    auto r = makeNode(new RoundedRect());
    r->setSize(w, h);
    r->cornerRadius = radius;
    return r;
}

Ref<Circle> Circle::make(double radius) {
    auto c = makeNode(new Circle());
    c->setRadius(radius);
    return c;
}

// Points are stored relative to the start, and the node itself sits there: from (10, 20) to (15,
// 30) gives x 10, y 20 and the points (0, 0) and (5, 10).
Ref<Line> Line::make(Point from, Point to) {
    auto l = makeNode(new Line());
    l->points_ = {{0, 0}, {to.x - from.x, to.y - from.y}};
    l->x = from.x;
    l->y = from.y;
    l->fill = Paint{};
    l->stroke = Paint::solid({0, 0, 0, 1});
    l->strokeWidth = 1;
    return l;
}

// Takes the point in the same units as make(), the parent's, and subtracts the line's current
// position. Rotation and scale are not undone.
void Line::append(Point p) {
    points_.push_back({p.x - x, p.y - y});
}

// Widens the box of the points by half the stroke on every side. Anchors play no part for a line.
Bounds Line::localBounds() const {
    Bounds b = pointBounds(points_);
    const double h = strokeWidth / 2;
    return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

// The centre is that of the bounding box, not the average of the vertices: (0, 0), (10, 0), (0,
// 20) has centre (5, 10) and is stored as (-5, -10), (5, -10), (-5, 10). The offset is not added
// to x and y, so the caller's position is where the centre goes.
Ref<Polygon> Polygon::make(const std::vector<Point>& vertices) {
    auto p = makeNode(new Polygon());
    const Bounds b = pointBounds(vertices);
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    for (const Point& v : vertices) p->vertices_.push_back({v.x - cx, v.y - cy});
    // Without vertices the bounds are infinite, so the size stays 0.
    if (!vertices.empty()) p->setSize(b.width(), b.height());
    return p;
}

Ref<Image> Image::make(PictureSource src, double w, double h) {
    auto i = makeNode(new Image());
    i->setSize(w, h);
    i->fill = Paint::picture(std::move(src));
    return i;
}

Ref<Image> Image::make(Sheet sheet, int frame, double w, double h) {
    auto i = makeNode(new Image());
    // A width or height of 0 or less means the sheet's frame size. This must be read before the
    // sheet is moved into the fill.
    if (w <= 0 && sheet) w = sheet->frameWidth;
    if (h <= 0 && sheet) h = sheet->frameHeight;
    i->setSize(w, h);
    i->fill = Paint::fromSheet(std::move(sheet), frame);
    return i;
}

// Without sequences the sprite gets one named "default" that runs through all the sheet's frames
// in a second and loops forever.
Ref<Sprite> Sprite::make(Sheet sheet, std::vector<SpriteSequence> sequences, double w, double h) {
    auto s = makeNode(new Sprite());
    if (sequences.empty()) {
        SpriteSequence all{"default", {}, 1000, 0};
        for (int f = 1; sheet && f <= sheet->numFrames; ++f) all.frames.push_back(f);
        sequences.push_back(std::move(all));
    }
    // Every sequence ends up with at least one frame; sheetFrame(), setFrame() and advance() index
    // or divide by the frame count without checking it.
    for (auto& seq : sequences)
        if (seq.frames.empty()) seq.frames.push_back(1);
    s->sheet_ = std::move(sheet);
    s->sequences_ = std::move(sequences);
    s->setSize(w > 0       ? w
               : s->sheet_ ? s->sheet_->frameWidth
                           : 0,
               h > 0       ? h
               : s->sheet_ ? s->sheet_->frameHeight
                           : 0);
    // Must follow the moves above, since sheetFrame() reads sequences_.
    s->fill = Paint::fromSheet(s->sheet_, s->sheetFrame());
    return s;
}

// Rewinds to the first frame and clears the loop count, while playing or paused stays as it was.
// An unknown name changes nothing.
void Sprite::setSequence(const std::string& name) {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name == name) {
            seq_ = i;
            index_ = 1;
            elapsed_ = 0;
            loops_ = 0;
            fill.frame = sheetFrame();
            return;
        }
    }
}

// Continues from the stored time without rewinding. The callback runs before playing_ is set, so
// isPlaying() is still false inside it; calling play() on a running sprite reports nothing.
void Sprite::play() {
    if (!playing_ && onSprite) onSprite("began");
    playing_ = true;
}

void Sprite::pause() {
    playing_ = false;
}

// An index out of range is clamped. The clock moves to the start of that frame so that advance()
// carries on from there: frame 3 of 4 in a 1000 ms sequence sets 500 ms. The loop count stays.
void Sprite::setFrame(int index) {
    index_ = std::clamp(index, 1, numFrames());
    const auto& s = sequences_[seq_];
    elapsed_ = (index_ - 1) * s.timeMs / static_cast<double>(s.frames.size());
    fill.frame = sheetFrame();
}

// Translates the 1-based position in the sequence into a frame of the sheet. index_ has to stay
// between 1 and numFrames().
int Sprite::sheetFrame() const {
    return sequences_[seq_].frames[static_cast<size_t>(index_ - 1)];
}

// Derives the frame from the total elapsed time, so long steps skip frames. With 4 frames in 1000
// ms, 900 ms plus a step of 200 gives 1100 / 250, index 4: one loop is taken off, 100 ms remain
// and frame 1 shows.
void Sprite::advance(double ms) {
    if (!playing_) return;
    const auto& s = sequences_[seq_];
    const int n = static_cast<int>(s.frames.size());
    // A sequence without a positive time runs at 1 ms a frame, which avoids a division by zero.
    const double perFrame = s.timeMs > 0 ? s.timeMs / n : 1;
    elapsed_ += ms * timeScale;
    int idx = static_cast<int>(std::floor(elapsed_ / perFrame));
    // One long step can complete several loops, and each is counted and reported.
    while (idx >= n) {
        ++loops_;
        // The last pass rests on the final frame instead of wrapping to the first. State is
        // settled before the callback, so isPlaying() is already false inside it.
        if (s.loopCount > 0 && loops_ >= s.loopCount) {
            index_ = n;
            playing_ = false;
            fill.frame = sheetFrame();
            if (onSprite) onSprite("ended");
            return;
        }
        elapsed_ -= perFrame * n;
        idx -= n;
        if (onSprite) onSprite("loop");
    }
    index_ = idx + 1;
    fill.frame = sheetFrame();
}

Ref<Text> Text::make(std::string text, std::string font, double size, double wrapWidth, TextAlign align) {
    auto t = makeNode(new Text());
    t->text_ = std::move(text);
    t->font_ = std::move(font);
    t->size_ = size;
    t->wrap_ = wrapWidth;
    t->align_ = align;
    // Replaces the white fill that a Shape starts with.
    t->fill = Paint::solid({0, 0, 0, 1});
    return t;
}

// Setting the same text again leaves version_ alone and so keeps the cached measurement.
void Text::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    ++version_;
}

void Text::setFont(std::string f) {
    font_ = std::move(f);
    ++version_;
}

void Text::setFontSize(double s) {
    size_ = s;
    ++version_;
}

// Measures when width() or height() first asks, and again after version_ has changed. measured_
// starts at a value that differs from version_, so the first call always measures.
void Text::measure() const {
    if (measured_ == version_) return;
    measured_ = version_;
    if (Stage* st = stage(); st && st->measureText) {
        const Point p = st->measureText(text_, font_, size_, wrap_);
        mw_ = p.x;
        mh_ = p.y;
        return;
    }
    // Without fonts (a detached node), an estimate keeps layouts sane.
    size_t lines = 1, longest = 0, current = 0;
    for (unsigned char ch : text_) {
        if (ch == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((ch & 0xC0) != 0x80) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are passed over, so an
            // accented letter counts once.
            ++current;
        }
    }
    // The last line has no newline after it to trigger the comparison in the loop.
    longest = std::max(longest, current);
    // For "hello" and "you" on two lines at size 20 this gives 5 * 20 * 0.55 = 55 wide and 2 * 20
    // * 1.2 = 48 high. The wrap width caps the width but adds no lines to the height.
    mw_ = wrap_ > 0 ? std::min(wrap_, longest * size_ * 0.55) : longest * size_ * 0.55;
    mh_ = lines * size_ * 1.2;
    measured_ = ~0ull;  // measure again once attached
}

// Centred and right-aligned text needs the full wrap width to align within; left-aligned text
// shrinks to its words. With wrap 200 and 120 measured, the first two report 200 and the last 120.
double Text::width() const {
    measure();
    return wrap_ > 0 && align_ != TextAlign::Left ? std::max(wrap_, mw_) : mw_;
}

double Text::height() const {
    measure();
    return mh_;
}

Ref<Mesh> Mesh::make(Mode mode, std::vector<Point> vertices, std::vector<Point> uvs,
                     std::vector<int> indices) {
    auto m = makeNode(new Mesh());
    m->mode_ = mode;
    m->vertices = std::move(vertices);
    m->uvs = std::move(uvs);
    m->indices = std::move(indices);
    return m;
}

// Recomputed on every call, because vertices is public and may change at any time. Anchors have no
// effect, and a mesh without vertices gives a zero box.
Bounds Mesh::localBounds() const {
    Bounds b = pointBounds(vertices);
    if (b.empty()) return {0, 0, 0, 0};
    return b;
}

Ref<Snapshot> Snapshot::make(double w, double h) {
    auto s = makeNode(new Snapshot());
    s->setSize(w, h);
    s->group_ = Group::make();
    // The inner group gets no parent, so this link is what lets stage() climb out of it. It is a
    // plain pointer because the snapshot already owns the group, and owning pointers both ways
    // would keep both alive forever.
    s->group_->host_ = s.get();
    return s;
}

std::shared_ptr<Stage> Stage::make(double contentWidth, double contentHeight) {
    auto s = std::shared_ptr<Stage>(new Stage());
    s->contentWidth = contentWidth;
    s->contentHeight = contentHeight;
    s->anchorX = s->anchorY = 0;
    return s;
}

// ---- Constructors -----------------------------------------------------------------------------------------

namespace {
// Keeps the node's own type for the caller while insert() takes it as a plain node. With a null
// parent the node stays detached, and the returned handle is its sole owner.
template <class T>
Ref<T> place(const Ref<Group>& parent, Ref<T> node, double x, double y) {
    node->x = x;
    node->y = y;
    if (parent) parent->insert(node);
    return node;
}
}  // namespace

Ref<Group> newGroup(const Ref<Group>& parent) {
    return place(parent, Group::make(), 0, 0);
}

Ref<Rect> newRect(const Ref<Group>& parent, double x, double y, double w, double h) {
    return place(parent, Rect::make(w, h), x, y);
}

Ref<RoundedRect> newRoundedRect(const Ref<Group>& parent, double x, double y, double w, double h, double r) {
    return place(parent, RoundedRect::make(w, h, r), x, y);
}

Ref<Circle> newCircle(const Ref<Group>& parent, double x, double y, double radius) {
    return place(parent, Circle::make(radius), x, y);
}

// Doesn't go through place(), which would overwrite the position that Line::make() took from the
// first point.
Ref<Line> newLine(const Ref<Group>& parent, Point from, Point to) {
    auto l = Line::make(from, to);
    if (parent) parent->insert(l);
    return l;
}

Ref<Polygon> newPolygon(const Ref<Group>& parent, double x, double y, const std::vector<Point>& vertices) {
    return place(parent, Polygon::make(vertices), x, y);
}

Ref<Image> newImage(const Ref<Group>& parent, PictureSource src, double x, double y, double w, double h) {
    return place(parent, Image::make(std::move(src), w, h), x, y);
}

Ref<Image> newImage(const Ref<Group>& parent, Sheet sheet, int frame, double x, double y, double w,
                    double h) {
    return place(parent, Image::make(std::move(sheet), frame, w, h), x, y);
}

// Starts at (0, 0), paused, at the sheet's frame size; the caller positions it and calls play().
Ref<Sprite> newSprite(const Ref<Group>& parent, Sheet sheet, std::vector<SpriteSequence> sequences) {
    return place(parent, Sprite::make(std::move(sheet), std::move(sequences)), 0, 0);
}

Ref<Text> newText(const Ref<Group>& parent, std::string text, double x, double y, std::string font,
                  double size, double wrapWidth, TextAlign align) {
    return place(parent, Text::make(std::move(text), std::move(font), size, wrapWidth, align), x, y);
}

Ref<Mesh> newMesh(const Ref<Group>& parent, double x, double y, Mesh::Mode mode, std::vector<Point> vertices,
                  std::vector<Point> uvs, std::vector<int> indices) {
    return place(parent, Mesh::make(mode, std::move(vertices), std::move(uvs), std::move(indices)), x, y);
}

// Content belongs in the snapshot's group(); the snapshot itself is a Shape and takes no children.
Ref<Snapshot> newSnapshot(const Ref<Group>& parent, double x, double y, double w, double h) {
    return place(parent, Snapshot::make(w, h), x, y);
}

Sheet newImageSheet(PictureSource src, int frameWidth, int frameHeight, int sheetWidth, int sheetHeight,
                    int numFrames) {
    auto s = std::make_shared<ImageSheet>();
    s->source = std::move(src);
    s->frameWidth = frameWidth;
    s->frameHeight = frameHeight;
    s->sheetWidth = sheetWidth;
    s->sheetHeight = sheetHeight;
    // Whole frames only: a 100 x 64 sheet with 32 x 32 frames has 3 columns and 2 rows, so 6
    // frames, and the 4 units left over are ignored. A frame size of 0 gives no frames instead of
    // dividing by zero.
    const int cols = frameWidth > 0 ? sheetWidth / frameWidth : 0;
    const int rows = frameHeight > 0 ? sheetHeight / frameHeight : 0;
    // A positive count from the caller wins, for instance when the last row is partly blank; it is
    // not compared with the grid.
    s->numFrames = numFrames > 0 ? numFrames : cols * rows;
    return s;
}

}  // namespace engine

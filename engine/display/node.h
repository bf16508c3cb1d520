// engine/display/node.h: the scene graph: nodes, their kinds, and the handles the game keeps to them.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/paint.h"
#include "engine/input/events.h"

namespace engine {

class Node;
class Group;
class Stage;

// A handle to a node. It keeps the node's memory alive, so a late tween, timer or callback can never touch
// freed memory; once the node is removed from the scene, `removed()` is true and the node is no longer drawn.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : p_(other.shared()) {}

    T* operator->() const { return p_.get(); }
    T& operator*() const { return *p_; }
    T* get() const { return p_.get(); }
    explicit operator bool() const { return p_ != nullptr; }
    bool removed() const { return !p_ || p_->removed(); }
    // True while the node exists and has not been removed.
    bool alive() const { return p_ && !p_->removed(); }
    const std::shared_ptr<T>& shared() const { return p_; }
    void reset() { p_.reset(); }
    bool operator==(const Ref& o) const { return p_ == o.p_; }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(p_));
    }

private:
    std::shared_ptr<T> p_;
};

struct Point {
    double x = 0, y = 0;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    bool empty() const { return xMax < xMin || yMax < yMin; }
};

// A 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& r) const;  // this after r
    Affine inverse() const;
};

// The numeric properties tweens can drive.
enum class Prop {
    X,
    Y,
    Rotation,
    XScale,
    YScale,
    Alpha,
    AnchorX,
    AnchorY,
    Width,
    Height,
    MaskX,
    MaskY,
    MaskScaleX,
    MaskScaleY,
    MaskRotation,
    FillX,
    FillY,
    FillScaleX,
    FillScaleY,
    FillRotation,
    FillAlpha,
    StrokeWidth,
    X1,
    Y1,
    X2,
    Y2,
    X3,
    Y3,
    X4,
    Y4,  // four-corner distortion offsets: top-left, bottom-left, bottom-right, top-right
};

enum class NodeKind { Group, Rect, RoundedRect, Circle, Line, Polygon, Image, Sprite, Text, Mesh, Snapshot, Particles };

class Node : public std::enable_shared_from_this<Node> {
public:
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return kind_; }

    // Transform and appearance; rotation is in degrees, scale 0 is legal.
    double x = 0, y = 0, rotation = 0, xScale = 1, yScale = 1, alpha = 1;
    double anchorX = 0.5, anchorY = 0.5;
    bool isVisible = true;
    BlendMode blendMode = BlendMode::Normal;
    std::optional<Mask> mask;
    // Four-corner distortion offsets in local units: top-left, bottom-left, bottom-right, top-right.
    std::array<Point, 4> corners{};
    bool hitTestable = true;  // hidden or transparent nodes still receive hits when true
    std::string name;         // for logs, collision events and tests
    // Sees every touch event whose point lies on the node while it is shown, before the game's own touch
    // handling, and never takes the touch from it (engine/display/touch_listeners.h).
    std::function<void(const TouchEvent&)> touchListener;

    // The node's own (untransformed) content size; groups report their children's bounds.
    virtual double width() const { return width_; }
    virtual double height() const { return height_; }
    virtual void setSize(double w, double h);

    Group* parent() const { return parent_; }
    Stage* stage() const;
    bool removed() const { return removed_; }
    // Detaches the node from its parent and marks it and its subtree removed. Safe to call twice.
    void removeSelf();
    void toFront();
    void toBack();

    // Transform from this node's local units to its parent's, and to content (stage) units.
    Affine localTransform() const;
    Affine contentTransform() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }
    // Where the centre of the node's own content sits relative to (x, y), from its anchors.
    virtual Point anchorOffset() const;
    // The node's drawn box in local units (anchors applied), before its own transform.
    virtual Bounds localBounds() const;
    // Axis-aligned bounds in content units, hidden descendants included.
    Bounds contentBounds() const;
    // Whether the content point falls inside this node's drawn box (groups: any child).
    virtual bool hits(Point content) const;

    double* property(Prop p);

    // Scalar properties a node offers to tweens beyond the built-in ones (the game's own fields).
    std::map<std::string, double> userValues;

protected:
    explicit Node(NodeKind k) : kind_(k) {}
    friend class Group;
    friend class Snapshot;
    void markRemoved();

    NodeKind kind_;
    double width_ = 0, height_ = 0;
    Group* parent_ = nullptr;
    Node* host_ = nullptr;  // for a snapshot's inner group: the snapshot that draws it
    bool removed_ = false;
};

// A node painted with a fill and a stroke.
class Shape : public Node {
public:
    Paint fill = Paint::solid({1, 1, 1, 1});
    Paint stroke;  // None: no stroke
    double strokeWidth = 0;
    void setFillColor(Color c);
    void setFillColor(double grey, double a = 1) { setFillColor(Color::grey(grey, a)); }
    void setStrokeColor(Color c);

protected:
    using Node::Node;
};

class Group : public Node {
public:
    static Ref<Group> make();

    size_t numChildren() const { return children_.size(); }
    Node* child(size_t i) const { return children_[i].get(); }
    Ref<Node> childRef(size_t i) const { return Ref<Node>(children_[i]); }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    // Appends (or moves) a node into this group; index is 0-based, clamped to the child count.
    void insert(const Ref<Node>& node);
    void insert(size_t index, const Ref<Node>& node);
    void removeAll();
    int indexOf(const Node* node) const;

    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    Bounds localBounds() const override;
    bool hits(Point content) const override;

    // Groups keep no size; anchors only act when anchorChildren is set, like a container.
    bool anchorChildren = false;

protected:
    Group() : Node(NodeKind::Group) {}
    explicit Group(NodeKind k) : Node(k) {}
    friend class Node;
    void detach(Node* node);

    std::vector<std::shared_ptr<Node>> children_;
};

class Rect : public Shape {
public:
    static Ref<Rect> make(double w, double h);

protected:
    Rect() : Shape(NodeKind::Rect) {}
    explicit Rect(NodeKind k) : Shape(k) {}
};

class RoundedRect final : public Rect {
public:
    static Ref<RoundedRect> make(double w, double h, double radius);
    double cornerRadius = 0;

private:
    RoundedRect() : Rect(NodeKind::RoundedRect) {}
};

class Circle final : public Shape {
public:
    static Ref<Circle> make(double radius);
    double radius() const { return width_ / 2; }
    void setRadius(double r) { setSize(2 * r, 2 * r); }

private:
    Circle() : Shape(NodeKind::Circle) {}
};

// A polyline in local coordinates (the first point is the origin), to which points can be appended.
class Line final : public Shape {
public:
    static Ref<Line> make(Point from, Point to);
    void append(Point p);
    const std::vector<Point>& points() const { return points_; }
    Bounds localBounds() const override;

private:
    Line() : Shape(NodeKind::Line) {}
    std::vector<Point> points_;
};

// A filled polygon; like the usual engines, its vertices are re-centred on their bounding box's centre.
class Polygon final : public Shape {
public:
    static Ref<Polygon> make(const std::vector<Point>& vertices);
    const std::vector<Point>& vertices() const { return vertices_; }  // already centred

private:
    Polygon() : Shape(NodeKind::Polygon) {}
    std::vector<Point> vertices_;
};

// A picture shown at a chosen size.
class Image final : public Rect {
public:
    static Ref<Image> make(PictureSource src, double w, double h);
    static Ref<Image> make(Sheet sheet, int frame, double w, double h);
};

struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  // 1-based frames of the sheet, repeats allowed
    double timeMs = 1000;     // for the whole sequence
    int loopCount = 0;        // 0 loops forever
};

class Sprite final : public Shape {
public:
    static Ref<Sprite> make(Sheet sheet, std::vector<SpriteSequence> sequences, double w = 0, double h = 0);

    void setSequence(const std::string& name);
    void play();
    void pause();
    // Shows the index-th frame (1-based) of the running sequence.
    void setFrame(int index);
    int frame() const { return index_; }  // 1-based index within the sequence
    int sheetFrame() const;               // 1-based frame of the sheet being shown
    bool isPlaying() const { return playing_; }
    const std::string& sequence() const { return sequences_[seq_].name; }
    int numFrames() const { return static_cast<int>(sequences_[seq_].frames.size()); }
    const Sheet& sheet() const { return sheet_; }
    double timeScale = 1;
    std::function<void(const std::string& phase)> onSprite;  // "began", "loop", "ended"

    // Called by the runtime each frame.
    void advance(double ms);

private:
    Sprite() : Shape(NodeKind::Sprite) {}
    Sheet sheet_;
    std::vector<SpriteSequence> sequences_;
    size_t seq_ = 0;
    int index_ = 1;
    double elapsed_ = 0;
    int loops_ = 0;
    bool playing_ = false;
};

enum class TextAlign { Left, Center, Right };

class Text final : public Shape {
public:
    static Ref<Text> make(std::string text, std::string font, double size, double wrapWidth = 0,
                          TextAlign align = TextAlign::Center);
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& font() const { return font_; }
    void setFont(std::string f);
    double size() const { return size_; }
    // The font size; a text's width and height follow from it and its words.
    void setFontSize(double s);
    double wrapWidth() const { return wrap_; }
    TextAlign align() const { return align_; }
    double width() const override;
    double height() const override;
    std::uint64_t version() const { return version_; }

private:
    Text() : Shape(NodeKind::Text) {}
    void measure() const;
    std::string text_, font_;
    double size_ = 12, wrap_ = 0;
    TextAlign align_ = TextAlign::Center;
    std::uint64_t version_ = 0;
    mutable std::uint64_t measured_ = ~0ull;
    mutable double mw_ = 0, mh_ = 0;
};

// Textured triangles; vertices are in local units and may change every frame.
class Mesh final : public Shape {
public:
    enum class Mode { Triangles, Strip, Indexed };
    static Ref<Mesh> make(Mode mode, std::vector<Point> vertices, std::vector<Point> uvs = {},
                          std::vector<int> indices = {});
    Mode mode() const { return mode_; }
    std::vector<Point> vertices;  // local units
    std::vector<Point> uvs;       // 0..1 over the fill; empty: derived from the vertices' bounds
    std::vector<int> indices;     // Indexed mode, 0-based
    Bounds localBounds() const override;

private:
    Mesh() : Shape(NodeKind::Mesh) {}
    Mode mode_ = Mode::Triangles;
};

// Renders its children into a picture of its size; redrawn only when invalidated.
class Snapshot final : public Shape {
public:
    static Ref<Snapshot> make(double w, double h);
    Group& group() { return *group_; }
    Ref<Group> groupRef() const { return group_; }
    void invalidate() { ++wanted_; }
    // "canvas": children drawn since the last invalidate are added on top of what the picture holds.
    bool accumulate = false;
    Color clearColor{0, 0, 0, 0};
    // The render state: the renderer redraws when wanted() differs from drawn().
    std::uint64_t wanted() const { return wanted_; }
    std::uint64_t drawn() const { return drawn_; }
    void markDrawn() { drawn_ = wanted_; }
    // Kept by the renderer: its size and version, never its pixels, which stay on the GPU (a copy that
    // outlives the snapshot gets them); Renderer::readSnapshot reads them back.
    Picture picture;

private:
    Snapshot() : Shape(NodeKind::Snapshot) {}
    Ref<Group> group_;
    std::uint64_t wanted_ = 1, drawn_ = 0;
};

// The root of the scene; it knows the content size and the services some nodes need.
class Stage final : public Group {
public:
    static std::shared_ptr<Stage> make(double contentWidth, double contentHeight);
    double contentWidth = 0, contentHeight = 0;
    Color background{1, 1, 1, 1};
    // Measures text: (text, font, size, wrap) -> (width, height). Set by whoever owns fonts.
    std::function<Point(const std::string&, const std::string&, double, double)> measureText;

private:
    Stage() : Group(NodeKind::Group) {}
};

// Convenience constructors in the usual shape: create, place in parent, position.
Ref<Group> newGroup(const Ref<Group>& parent);
Ref<Rect> newRect(const Ref<Group>& parent, double x, double y, double w, double h);
Ref<RoundedRect> newRoundedRect(const Ref<Group>& parent, double x, double y, double w, double h, double r);
Ref<Circle> newCircle(const Ref<Group>& parent, double x, double y, double radius);
Ref<Line> newLine(const Ref<Group>& parent, Point from, Point to);
Ref<Polygon> newPolygon(const Ref<Group>& parent, double x, double y, const std::vector<Point>& vertices);
Ref<Image> newImage(const Ref<Group>& parent, PictureSource src, double x, double y, double w, double h);
Ref<Image> newImage(const Ref<Group>& parent, Sheet sheet, int frame, double x, double y, double w, double h);
Ref<Sprite> newSprite(const Ref<Group>& parent, Sheet sheet, std::vector<SpriteSequence> sequences);
Ref<Text> newText(const Ref<Group>& parent, std::string text, double x, double y, std::string font,
                  double size, double wrapWidth = 0, TextAlign align = TextAlign::Center);
Ref<Mesh> newMesh(const Ref<Group>& parent, double x, double y, Mesh::Mode mode, std::vector<Point> vertices,
                  std::vector<Point> uvs = {}, std::vector<int> indices = {});
Ref<Snapshot> newSnapshot(const Ref<Group>& parent, double x, double y, double w, double h);

Sheet newImageSheet(PictureSource src, int frameWidth, int frameHeight, int sheetWidth, int sheetHeight,
                    int numFrames = 0);

// Removes every node of a list and empties it.
template <class T>
void clear(std::vector<Ref<T>>& list) {
    for (auto& n : list)
        if (n) n->removeSelf();
    list.clear();
}

}  // namespace engine

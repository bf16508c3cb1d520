// engine/physics/shapes.cpp: a body's shapes in content units turned into Box2D's, checked first, because
// Box2D takes a degenerate polygon or chain silently and then simulates nonsense.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/world.h"

namespace engine {

namespace {

[[noreturn]] void reject(const Node& node, const std::string& why) {
    throw std::invalid_argument("physics body for '" + node.name + "': " + why);
}

std::vector<b2Vec2> toMetres(const Node& node, const std::vector<Point>& points) {
    std::vector<b2Vec2> out;
    out.reserve(points.size());
    for (const Point& p : points) {
        if (!finite(p.x, p.y)) reject(node, "a point is not a number");
        out.push_back(engine::toMetres(p));
    }
    return out;
}

Shapes one(std::unique_ptr<b2Shape> shape) {
    Shapes s;
    s.push_back(std::move(shape));
    return s;
}

bool tooClose(const b2Vec2& a, const b2Vec2& b) {
    return b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop;
}

std::unique_ptr<b2Shape> box(const Node& node, const BoxShape& s) {
    if (!(s.width > 0 && s.height > 0) || !std::isfinite(s.width * s.height) ||
        !finite(s.offset.x, s.offset.y))
        reject(node, "a box needs a positive size");
    auto shape = std::make_unique<b2PolygonShape>();
    const b2Vec2 half = engine::toMetres(s.width / 2, s.height / 2);
    shape->SetAsBox(half.x, half.y, engine::toMetres(s.offset), toRadians(s.rotation));
    return shape;
}

std::unique_ptr<b2Shape> circle(const Node& node, const CircleShape& s) {
    if (!(s.radius > 0) || !std::isfinite(s.radius) || !finite(s.offset.x, s.offset.y))
        reject(node, "a circle needs a radius");
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = static_cast<float>(s.radius / unitsPerMetre);
    shape->m_p = engine::toMetres(s.offset);
    return shape;
}

std::unique_ptr<b2Shape> polygon(const Node& node, const PolygonShape& s) {
    const auto v = toMetres(node, s.vertices);
    if (v.size() < 3 || v.size() > b2_maxPolygonVertices) reject(node, "a polygon needs 3 to 8 vertices");
    float widest = 0;  // twice the largest triangle on the first vertex: zero when all lie on a line
    for (size_t j = 1; j < v.size(); ++j)
        for (size_t k = j + 1; k < v.size(); ++k)
            widest = std::max(widest, std::abs(b2Cross(v[j] - v[0], v[k] - v[0])));
    if (widest <= 4 * b2_linearSlop * b2_linearSlop) reject(node, "a polygon needs an area");
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(v.data(), static_cast<int32>(v.size()));
    return shape;
}

std::unique_ptr<b2ChainShape> oneSidedChain(std::vector<b2Vec2> v, bool loop) {
    auto shape = std::make_unique<b2ChainShape>();
    const auto count = static_cast<int32>(v.size());
    if (loop) {
        shape->CreateLoop(v.data(), count);
    } else {
        // The ghost ends continue the chain straight on, so a body sliding off an end does not catch on it.
        shape->CreateChain(v.data(), count, 2.0f * v[0] - v[1], 2.0f * v[v.size() - 1] - v[v.size() - 2]);
    }
    return shape;
}

// Box2D's chains collide on one side only; a chain in both directions walls off both, keeping the smooth
// joins that separate edges would lose. The side a body is not on never touches it, so contacts are not
// doubled.
Shapes chain(const Node& node, const ChainShape& s) {
    auto v = toMetres(node, s.points);
    const size_t least = s.loop ? 3 : 2;
    if (v.size() < least) reject(node, s.loop ? "a loop needs 3 points" : "a chain needs 2 points");
    for (size_t i = 1; i < v.size(); ++i)
        if (tooClose(v[i - 1], v[i])) reject(node, "two chain points coincide");
    if (s.loop && tooClose(v.front(), v.back())) reject(node, "a loop repeats its first point");
    Shapes both;
    both.push_back(oneSidedChain(v, s.loop));
    std::reverse(v.begin(), v.end());
    both.push_back(oneSidedChain(std::move(v), s.loop));
    return both;
}

std::unique_ptr<b2Shape> nodeBox(const Node& node) {
    const Bounds b = node.localBounds();
    return box(node, {b.width(), b.height(), {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}, 0});
}

}  // namespace

std::vector<Shapes> makeShapes(const BodyOptions& options, const Node& node) {
    std::vector<Shapes> shapes;
    const std::vector<Fixture> fallback(1);
    for (const Fixture& f : options.fixtures.empty() ? fallback : options.fixtures) {
        if (!(f.density >= 0) || !std::isfinite(f.density)) reject(node, "density must be 0 or more");
        if (!f.shape) {
            shapes.push_back(one(nodeBox(node)));
            continue;
        }
        shapes.push_back(std::visit(
            [&node](const auto& s) -> Shapes {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, BoxShape>) return one(box(node, s));
                if constexpr (std::is_same_v<S, CircleShape>) return one(circle(node, s));
                if constexpr (std::is_same_v<S, PolygonShape>) return one(polygon(node, s));
                if constexpr (std::is_same_v<S, ChainShape>) return chain(node, s);
            },
            *f.shape));
    }
    return shapes;
}

}  // namespace engine

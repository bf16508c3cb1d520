// engine/render/geometry.cpp: tessellation of the node kinds into indexed triangles.
#include "engine/render/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace engine::geometry {

namespace {

// Turns outlines, boxes, polylines and meshes into vertices and index triples. The outline
// builders return plain point lists, which addFill triangulates, either as a fan or through the
// ear clipping in triangulate. Each add function appends to the Triangles it is given and never
// clears it. It notes the vertex count on entry as its base and offsets its indices by it, so
// several shapes can share one buffer.
constexpr double tau = 2 * std::numbers::pi;

// Twice the signed area of a, b, c: positive when the path turns from +x towards +y. For (0,0),
// (1,0), (0,1) it gives 1, and swapping two points flips the sign.
double cross(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum with j trailing one point behind i. It starts at the last point, so the closing
// edge is counted. The sign agrees with cross(), which triangulate relies on.
double signedArea(const std::vector<Point>& poly) {
    double a = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        a += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
    return a / 2;
}

// Holds only for triangles whose cross() is positive. Points on an edge count as inside.
bool inTriangle(Point p, Point a, Point b, Point c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

bool same(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

// A box with no width or height gives 0 on that axis instead of a division by zero. Points outside
// the box get coordinates outside 0..1.
Vertex vertexIn(Point p, const Bounds& box) {
    const double w = box.width(), h = box.height();
    return {static_cast<float>(p.x), static_cast<float>(p.y),
            static_cast<float>(w != 0 ? (p.x - box.xMin) / w : 0),
            static_cast<float>(h != 0 ? (p.y - box.yMin) / h : 0)};
}

Point lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

// A full circle of radius 30 needs ceil(30 * tau / 3) = 63 segments. Radius 1 would need only 3
// and is raised to 16.
int arcSegments(double radiusPx, double turn) {
    // About one segment per 3 pixels of arc, within what still reads as round and what stays cheap.
    const double n = std::ceil(std::abs(radiusPx) * tau * turn / 3);
    // The floor shrinks with the arc, 4 for a quarter turn, but stays at 2 or more.
    const int least = std::max(2, static_cast<int>(std::ceil(16 * turn)));
    // A radius that is infinite or NaN falls back to the floor, since converting such a value to
    // int is undefined.
    return std::clamp(static_cast<int>(std::isfinite(n) ? n : 0), least, 256);
}

// Starts at the rightmost point. The first point is not repeated at the end, so users must treat
// the outline as closed.
std::vector<Point> ellipse(const Bounds& box, int segments) {
    const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
    const double rx = box.width() / 2, ry = box.height() / 2;
    std::vector<Point> pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double t = tau * i / segments;
        pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return pts;
}

std::vector<Point> roundedRect(const Bounds& box, double radius, int segmentsPerCorner) {
    // No more than half the shorter side, so opposite corners cannot overlap: a 100 by 20 box
    // asked for radius 50 gets 10.
    const double r = std::clamp(radius, 0.0, std::min(box.width(), box.height()) / 2);
    if (r <= 0 || segmentsPerCorner < 1)
        return {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    // Corner centres in drawing order: top-right, bottom-right, bottom-left, top-left (y grows downwards).
    const std::array<Point, 4> centres{{{box.xMax - r, box.yMin + r},
                                        {box.xMax - r, box.yMax - r},
                                        {box.xMin + r, box.yMax - r},
                                        {box.xMin + r, box.yMin + r}}};
    std::vector<Point> pts;
    for (int c = 0; c < 4; ++c) {
        // Corner 0 starts at -90 degrees, straight up from its centre, and each following corner
        // starts a quarter turn later, where the previous arc ended.
        const double start = tau * (c - 1) / 4;
        // Both ends of the arc are included, giving 4 * (segmentsPerCorner + 1) points. The
        // straight sides are the gaps between one arc's last point and the next arc's first.
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            const double t = start + tau / 4 * i / segmentsPerCorner;
            pts.push_back({centres[c].x + r * std::cos(t), centres[c].y + r * std::sin(t)});
        }
    }
    return pts;
}

bool hasDistortion(const std::array<Point, 4>& offsets) {
    return std::any_of(offsets.begin(), offsets.end(), [](Point p) { return p.x != 0 || p.y != 0; });
}

// This runs round the box the opposite way from roundedRect's plain corners. triangulate accepts
// either direction.
std::vector<Point> distortedCorners(const Bounds& box, const std::array<Point, 4>& o) {
    return {{box.xMin + o[0].x, box.yMin + o[0].y},
            {box.xMin + o[1].x, box.yMax + o[1].y},
            {box.xMax + o[2].x, box.yMax + o[2].y},
            {box.xMax + o[3].x, box.yMin + o[3].y}};
}

// Ear clipping: each round cuts one corner off the ring, so n points give n - 2 triangles, 3 for a
// pentagon. Every ear test walks the ring, so the worst case grows with the cube of n.
std::vector<std::uint32_t> triangulate(const std::vector<Point>& polygon) {
    std::vector<std::uint32_t> out;
    const size_t n = polygon.size();
    if (n < 3) return out;
    // The ring holds indices, not points. Reversing or shortening it leaves the output referring
    // to the caller's own order.
    std::vector<std::uint32_t> ring(n);
    std::iota(ring.begin(), ring.end(), 0u);
    if (signedArea(polygon) < 0) std::reverse(ring.begin(), ring.end());  // ears are then where cross() > 0

    auto isEar = [&](size_t i) {
        const size_t m = ring.size();
        const Point a = polygon[ring[(i + m - 1) % m]], b = polygon[ring[i]], c = polygon[ring[(i + 1) % m]];
        // A reflex or flat corner cannot be an ear.
        if (cross(a, b, c) <= 0) return false;
        for (size_t k = 0; k < m; ++k) {
            const Point p = polygon[ring[k]];
            // Compared by position, not index: an outline may visit a point twice, and since
            // inTriangle counts the border, the second copy would block a valid ear.
            if (same(p, a) || same(p, b) || same(p, c)) continue;
            if (inTriangle(p, a, b, c)) return false;
        }
        return true;
    };
    // The triple has to be written before the erase, which shifts the neighbours.
    auto clip = [&](size_t i) {
        const size_t m = ring.size();
        out.insert(out.end(), {ring[(i + m - 1) % m], ring[i], ring[(i + 1) % m]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
    };

    while (ring.size() > 3) {
        // ring.size() stands for "none found"; the scan stops at the first ear.
        size_t ear = ring.size();
        for (size_t i = 0; i < ring.size() && ear == ring.size(); ++i)
            if (isEar(i)) ear = i;
        // No ear means the outline crosses itself or folds flat; cutting any corner still terminates.
        clip(ear == ring.size() ? 0 : ear);
    }
    out.insert(out.end(), ring.begin(), ring.end());
    return out;
}

// `convex` is the caller's promise and is not checked. A fan over a concave outline would cover
// area outside it.
void addFill(Triangles& out, const std::vector<Point>& outline, const Bounds& box, bool convex) {
    if (outline.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const Point& p : outline) out.vertices.push_back(vertexIn(p, box));
    if (convex) {
        // A fan round the first point: four points give (0,1,2) and (0,2,3).
        for (std::uint32_t i = 1; i + 1 < outline.size(); ++i)
            out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
    } else {
        for (std::uint32_t i : triangulate(outline)) out.indices.push_back(base + i);
    }
}

// Box corners take the matching corners of `paint`, so a smaller `paint` shows only part of the
// picture.
void addQuad(Triangles& out, const Bounds& box, const Bounds& paint) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    auto f = [](double v) { return static_cast<float>(v); };
    out.vertices.push_back({f(box.xMin), f(box.yMin), f(paint.xMin), f(paint.yMin)});
    out.vertices.push_back({f(box.xMax), f(box.yMin), f(paint.xMax), f(paint.yMin)});
    out.vertices.push_back({f(box.xMax), f(box.yMax), f(paint.xMax), f(paint.yMax)});
    out.vertices.push_back({f(box.xMin), f(box.yMax), f(paint.xMin), f(paint.yMax)});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Makes (n + 1) squared shared vertices and 2 * n * n triangles: 2 cells give 9 and 8.
void addDistortedQuad(Triangles& out, const Bounds& box, const std::array<Point, 4>& offsets, int cells) {
    const std::vector<Point> c = distortedCorners(box, offsets);  // TL, BL, BR, TR
    const int n = std::max(1, cells);
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (int j = 0; j <= n; ++j) {
        const double v = static_cast<double>(j) / n;
        const Point left = lerp(c[0], c[1], v), right = lerp(c[3], c[2], v);
        for (int i = 0; i <= n; ++i) {
            const double u = static_cast<double>(i) / n;
            const Point p = lerp(left, right, u);
            out.vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(u),
                                    static_cast<float>(v)});
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            // a and b are the cell's upper corners, d and e the ones a row further on. With n = 2
            // a row is 3 vertices, so the first cell of the second row uses 3, 4, 6 and 7 past
            // base.
            const std::uint32_t a = base + j * row + i, b = a + 1, d = a + row, e = d + 1;
            out.indices.insert(out.indices.end(), {a, b, e, a, e, d});
        }
    }
}

// Each point gives two vertices, one on either side, and neighbouring pairs are joined by two
// triangles. The points are taken by value because the list is edited here.
void addStroke(Triangles& out, std::vector<Point> points, double width, bool closed, double tileLength) {
    // Neighbours that coincide must go, as normal() divides by the distance between them.
    points.erase(std::unique(points.begin(), points.end(),
                             [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-9; }),
                 points.end());
    // An explicit closing point would make a zero-length segment once the first point is appended
    // below.
    if (closed && points.size() > 2 && same(points.front(), points.back())) points.pop_back();
    // Written as a negation so a NaN width is refused too.
    if (points.size() < 2 || !(width > 0)) return;
    // n counts the distinct points; count below also includes the repeated first point of a closed
    // line.
    const size_t n = points.size();
    if (closed) points.push_back(points.front());  // the last join meets the first point again
    const size_t count = points.size();

    double total = 0;
    for (size_t i = 1; i < count; ++i)
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    const double unit = tileLength > 0 ? tileLength : std::max(total, 1e-9);

    // The segment's direction turned a quarter and scaled to length 1.
    auto normal = [&](size_t from, size_t to) {
        const double dx = points[to].x - points[from].x, dy = points[to].y - points[from].y;
        const double len = std::hypot(dx, dy);
        return Point{-dy / len, dx / len};
    };
    const double half = width / 2;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    double along = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) along += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        // The ends of an open line have one neighbour, so they reuse that segment's normal and are
        // cut square.
        const bool hasIn = i > 0 || closed, hasOut = i + 1 < count || closed;
        // On a closed line the first point looks back to n - 1 and its copy at the end looks on to
        // 1. Both get the same join, so the band meets without a gap.
        const size_t prev = i > 0 ? i - 1 : n - 1, next = i + 1 < count ? i + 1 : 1;
        const Point nIn = hasIn ? normal(prev, i) : normal(i, next);
        const Point nOut = hasOut ? normal(i, next) : nIn;
        Point m{nIn.x + nOut.x, nIn.y + nOut.y};
        const double ml = std::hypot(m.x, m.y);
        double reach = half;
        if (ml < 1e-6) {
            m = nOut;  // the line turns straight back
        } else {
            m = {m.x / ml, m.y / ml};
            // Long spikes on sharp turns are cut to four half-widths.
            reach = half / std::max(m.x * nOut.x + m.y * nOut.y, 0.25);
        }
        const Point p = points[i];
        // May pass 1: 25 units along with a tile length of 10 gives 2.5, leaving the repeat to the
        // texture's wrap mode.
        const auto u = static_cast<float>(along / unit);
        out.vertices.push_back(
            {static_cast<float>(p.x + m.x * reach), static_cast<float>(p.y + m.y * reach), u, 0});
        out.vertices.push_back(
            {static_cast<float>(p.x - m.x * reach), static_cast<float>(p.y - m.y * reach), u, 1});
    }
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        const std::uint32_t a = base + 2 * i;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void addMesh(Triangles& out, Mesh::Mode mode, const std::vector<Point>& vertices,
             const std::vector<Point>& uvs, const std::vector<int>& indices, const Bounds& box) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    // All or nothing: with fewer uvs than vertices, none are used.
    const bool ownUvs = uvs.size() >= vertices.size();
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vertex v = vertexIn(vertices[i], box);
        if (ownUvs) v.u = static_cast<float>(uvs[i].x), v.v = static_cast<float>(uvs[i].y);
        out.vertices.push_back(v);
    }
    const auto n = static_cast<std::uint32_t>(vertices.size());
    switch (mode) {
        case Mesh::Mode::Triangles:
            // Leftover vertices are dropped: 7 vertices give 2 triangles.
            for (std::uint32_t i = 0; i + 2 < n; i += 3)
                out.indices.insert(out.indices.end(), {base + i, base + i + 1, base + i + 2});
            break;
        case Mesh::Mode::Strip:
            // Five vertices give three triangles. Their winding alternates, so they must be drawn
            // without face culling.
            for (std::uint32_t i = 0; i + 2 < n; ++i)
                out.indices.insert(out.indices.end(), {base + i, base + i + 1, base + i + 2});
            break;
        case Mesh::Mode::Indexed:
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
                // One bad index drops its whole triple; later triples keep their grouping. The
                // upper bound is compared as int to avoid mixing signed and unsigned values.
                if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= static_cast<int>(n)) continue;
                out.indices.insert(out.indices.end(), {base + static_cast<std::uint32_t>(a),
                                                       base + static_cast<std::uint32_t>(b),
                                                       base + static_cast<std::uint32_t>(c)});
            }
            break;
    }
}

}  // namespace engine::geometry

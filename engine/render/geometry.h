// engine/render/geometry.h: shapes turned into triangles: outlines, ear clipping, strokes, meshes, distorted
// quads.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/display/node.h"

namespace engine::geometry {

// A corner of a triangle: position in the node's local units, paint coordinates (0..1 over the fill's box).
struct Vertex {
    float x, y, u, v;
};

struct Triangles {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    bool empty() const { return indices.empty(); }
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

// Enough segments for an arc of `turn` full circles at this radius in pixels to look round.
int arcSegments(double radiusPx, double turn = 1);
std::vector<Point> ellipse(const Bounds& box, int segments);
std::vector<Point> roundedRect(const Bounds& box, double radius, int segmentsPerCorner);
// The box's corners moved by `offsets` (top-left, bottom-left, bottom-right, top-right), in outline order.
std::vector<Point> distortedCorners(const Bounds& box, const std::array<Point, 4>& offsets);
bool hasDistortion(const std::array<Point, 4>& offsets);

// Triangles as index triples into `polygon`, of either winding, concave allowed. A self-crossing or
// degenerate polygon still gives triangles over its vertices rather than nothing.
std::vector<std::uint32_t> triangulate(const std::vector<Point>& polygon);

// The inside of an outline; paint coordinates map `box` onto 0..1.
void addFill(Triangles& out, const std::vector<Point>& outline, const Bounds& box, bool convex);
void addQuad(Triangles& out, const Bounds& box, const Bounds& paint = {0, 0, 1, 1});
// The box as a grid whose corners move by `offsets`, each point placed bilinearly between them, so a picture
// follows the distortion without the crease two triangles would show.
void addDistortedQuad(Triangles& out, const Bounds& box, const std::array<Point, 4>& offsets, int cells);
// A band of `width` centred on the polyline, mitred at the joins; u runs along it, one unit per `tileLength`
// (over the whole length when tileLength is 0), v runs across from 0 to 1.
void addStroke(Triangles& out, std::vector<Point> points, double width, bool closed, double tileLength);
// A mesh node's triangles; indices out of range are left out. Without uvs, paint coordinates come from `box`.
void addMesh(Triangles& out, Mesh::Mode mode, const std::vector<Point>& vertices,
             const std::vector<Point>& uvs, const std::vector<int>& indices, const Bounds& box);

}  // namespace engine::geometry

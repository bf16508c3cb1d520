// tests/engine/render_geometry_test.cpp: ear clipping and strokes, checked by the area they cover.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/geometry.h"

namespace engine::geometry {
namespace {

// Checks triangulation and stroke building by comparing the area their triangles cover with an
// area worked out independently. The triangulation tests read the returned indices in threes into
// the input points, while the stroke tests read vertices and indices that addStroke puts into a
// Triangles. Triangle areas are unsigned, so winding does not matter, but overlaps cannot cancel
// out.
double area(Point a, Point b, Point c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// Shoelace sum: j starts at the last point, so the closing edge is counted, and the absolute value
// accepts either winding.
double polygonArea(const std::vector<Point>& p) {
    double s = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) s += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::abs(s) / 2;
}

struct Shape {
    const char* what;
    std::vector<Point> points;
};

TEST(Triangulate, CoversSimplePolygonsExactlyInEitherWinding) {
    const Shape shapes[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"L", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}},
        {"notch", {{0, 0}, {40, 0}, {40, 40}, {20, 10}, {0, 40}}},
        {"star",
         {{0, -10}, {3, -3}, {10, -3}, {4, 2}, {6, 9}, {0, 5}, {-6, 9}, {-4, 2}, {-10, -3}, {-3, -3}}},
        {"collinear points", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}}},
        {"comb",
         {{0, 0}, {2, 0}, {2, 8}, {3, 8}, {3, 0}, {5, 0}, {5, 8}, {6, 8}, {6, 0}, {8, 0}, {8, 10}, {0, 10}}},
    };
    for (const Shape& s : shapes) {
        for (bool reversed : {false, true}) {
            std::vector<Point> p = s.points;
            if (reversed) std::reverse(p.begin(), p.end());
            const auto idx = triangulate(p);
            // A simple polygon of n points splits into n - 2 triangles; the six-point L gives 4,
            // so 12 indices.
            ASSERT_EQ(idx.size(), 3 * (p.size() - 2)) << s.what;
            double covered = 0;
            for (size_t i = 0; i < idx.size(); i += 3)
                covered += area(p[idx[i]], p[idx[i + 1]], p[idx[i + 2]]);
            // A gap would lower the sum, and an overlap or a triangle outside the outline would
            // raise it.
            EXPECT_NEAR(covered, polygonArea(p), 1e-9) << s.what << (reversed ? " reversed" : "");
        }
    }
}

TEST(Triangulate, DegenerateInputStillEnds) {
    EXPECT_TRUE(triangulate({}).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_EQ(triangulate({{0, 0}, {10, 10}, {10, 0}, {0, 10}}).size(), 6u);  // a bow tie crosses itself
    EXPECT_EQ(triangulate({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).size(), 6u);      // all on one line
}

TEST(Stroke, BandHasTheWidthAlongTheWholeLength) {
    Triangles t;
    addStroke(t, {{0, 0}, {10, 0}, {10, 10}, {10, 10}}, 2, false, 0);  // a repeated point is harmless
    double covered = 0;
    for (size_t i = 0; i < t.indices.size(); i += 3) {
        const auto& a = t.vertices[t.indices[i]];
        const auto& b = t.vertices[t.indices[i + 1]];
        const auto& c = t.vertices[t.indices[i + 2]];
        covered += area({a.x, a.y}, {b.x, b.y}, {c.x, c.y});
    }
    // The path is 10 + 10 = 20 long; at the mitred corner the outer side gains what the inner side
    // loses.
    EXPECT_NEAR(covered, 20 * 2, 1e-4);  // mitred joins: length times width
    EXPECT_FLOAT_EQ(t.vertices.back().u, 1);
}

TEST(Stroke, ClosedOutlineJoinsItsEnds) {
    Triangles t;
    addStroke(t, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, true, 4);
    // Four corners plus the first one repeated, two vertices each: the closing pair shares the
    // first pair's position but needs its own u, 10 here.
    ASSERT_EQ(t.vertices.size(), 10u);
    EXPECT_FLOAT_EQ(t.vertices[0].x, t.vertices[8].x);
    EXPECT_FLOAT_EQ(t.vertices[0].y, t.vertices[8].y);
    EXPECT_FLOAT_EQ(t.vertices[8].u, 40.0f / 4);  // tiles of 4 units along 40 units of outline
}

}  // namespace
}  // namespace engine::geometry

// game/misc/model_kit.cpp: building a model into a chapter's group, projecting it, and following the
// projection with its edges and faces.
#include "game/misc/model_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vg {

namespace {

// Turns points and faces into display objects once, then moves those same objects for each new
// view. makeModel fills the marker, edge and face lists; projectModel writes positions and depths
// into the markers; updateModelEdges and updateModelFaces read only the markers, so calling them
// before the projection leaves edges and faces at the previous view. The lists are joined by
// 1-based point numbers, which modelMarker resolves and which hold as long as the markers stay in
// point order.
constexpr double quarterTurn = std::numbers::pi / 2;

bool edgeRuns(const std::vector<ModelEdge>& edges, int from, int to) {
    return std::any_of(edges.begin(), edges.end(),
                       [&](const ModelEdge& e) { return e.ca == from && e.cb == to; });
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void addEdges(Model& model, const ModelDataCube& cube, const ModelBuild& how) {
    for (const auto& face : cube.faces) {
        const size_t n = face.size();
        for (size_t i = 0; i < n; ++i) {
            // The modulo closes the outline: a face {1, 2, 3} gives the sides 1-2, 2-3 and 3-1.
            const int from = face[i], to = face[(i + 1) % n];
            // A consistently wound mesh walks every shared side once in each direction: one edge for both.
            if (edgeRuns(model.edges, to, from)) continue;
            ModelEdge edge;
            edge.node = engine::newRect(model.group, 0, 0, 2, 2);
            edge.ca = from;
            edge.cb = to;
            // The edge is not in the list yet, so size + 1 is its own 1-based number. Shared sides
            // take no number, so the hidden numbers depend on the order of the faces and on the
            // skipping above.
            edge.ignore = contains(cube.hiddenEdges, static_cast<int>(model.edges.size()) + 1);
            edge.node->isVisible = how.edgesVisible && !edge.ignore;
            model.edges.push_back(std::move(edge));
        }
    }
}

void addFaces(Model& model, const ModelDataCube& cube, engine::Random& random) {
    for (size_t i = 0; i < cube.faces.size(); ++i) {
        ModelFace face;
        face.node = engine::newRect(model.group, 0, 0, 0, 0);
        // Faces without corners get an object too, so a face's number always matches its place in
        // the model.
        face.index = static_cast<int>(i) + 1;
        face.points = cube.faces[i];
        face.node->setFillColor({random.integer(1, 100) / 100.0, 0, 0, 1});
        face.node->isVisible = false;
        model.faces.push_back(std::move(face));
    }
}

void growBounds(engine::Bounds& b, const ModelMarker& m) {
    b.xMin = std::min(b.xMin, m.x);
    b.yMin = std::min(b.yMin, m.y);
    b.xMax = std::max(b.xMax, m.x);
    b.yMax = std::max(b.yMax, m.y);
}

}  // namespace

void clearModel(Model& model) {
    for (auto& m : model.markers)
        if (m.node) m.node->removeSelf();
    for (auto& e : model.edges)
        if (e.node) e.node->removeSelf();
    for (auto& f : model.faces)
        if (f.node) f.node->removeSelf();
    model.markers.clear();
    model.edges.clear();
    model.faces.clear();
}

void makeModel(Model& model, const ModelDataCube& cube, engine::Random& random, const ModelBuild& how) {
    // Clearing comes before the group check, so a model without a group ends up empty instead of
    // keeping old objects.
    clearModel(model);
    if (!model.group) return;
    for (const ModelPoint& p : cube.points) {
        auto circle = engine::newCircle(model.group, 0, 0, how.markerRadius);
        circle->isVisible = how.markersVisible;
        ModelMarker marker;
        marker.node = circle;
        marker.xx = p.x;
        marker.yy = p.y;
        marker.zz = p.z;
        model.markers.push_back(std::move(marker));
    }
    if (how.edges) addEdges(model, cube, how);
    addFaces(model, cube, random);
}

double perspectiveDistance(double zoom) {
    // The clamp and the small addend keep the divisor above zero. Zoom 0 gives 2000050, and a
    // growing zoom brings the distance down toward 50.
    return 1 / ((std::max(zoom, 0.0) + 0.0001) * 0.005) + 50;
}

void projectModel(Model& model, double yaw, double pitch, double zoom, const ModelProjection& how) {
    model.yaw = yaw;
    model.pitch = pitch;
    model.zoom = zoom;
    const double a = yaw * quarterTurn, b = pitch * quarterTurn;
    const double cosA = std::cos(a), sinA = std::sin(a), cosB = std::cos(b), sinB = std::sin(b);
    const double d = perspectiveDistance(zoom);
    for (ModelMarker& m : model.markers) {
        const double x = m.xx, y = m.yy, z = m.zz;
        const double turnedX = (x * cosA + z * sinA) * how.scale;
        // Model y points up and stage y points down, hence the minus. At yaw 1 and pitch 0 a point
        // (x, y, z) turns to (z, -y) with depth -x.
        const double turnedY = (-y * cosB + z * sinB * cosA - x * sinB * sinA) * how.scale;
        double depth = (y * sinB + z * cosB * cosA - x * cosB * sinA) * how.scale;
        // The sign flips before the perspective, so it also decides which points are enlarged, not
        // just their stored depth.
        if (how.negateDepth) depth = -depth;
        // Only a point at or behind the eye reaches this floor; it keeps such a point finite.
        const double perspective = d / std::max(d - depth, 1e-9);
        // With a distance of 1049.5, depth 100 enlarges by about 1.105 and depth -100 shrinks to
        // about 0.913.
        m.x = turnedX * perspective;
        m.y = turnedY * perspective + how.shiftY * cosB;
        m.z = depth;
        // With kitOpacity, depth 99 gives 0.5 + 100 * 0.002 = 0.7. Without an opacity the marker
        // keeps the alpha it had.
        if (how.opacity) m.alpha = 0.5 + (depth + how.opacity->offset) * how.opacity->perDepth;
        if (!m.node) continue;
        m.node->x = m.x;
        m.node->y = m.y;
        if (how.opacity) m.node->alpha = m.alpha;
    }
}

void updateModelEdges(Model& model) {
    for (ModelEdge& e : model.edges) {
        const ModelMarker* a = modelMarker(model, e.ca);
        const ModelMarker* b = modelMarker(model, e.cb);
        if (!a || !b) continue;
        e.z = (a->z + b->z) / 2;
        if (!e.node) continue;
        e.node->x = (a->x + b->x) / 2;
        e.node->y = (a->y + b->y) / 2;
        // Only the length changes; the height stays as the line's thickness. Points (30, 40) and
        // (0, 0) give a centre of (15, 20), a length of 50 and a rotation of about 53 degrees.
        e.node->setSize(std::hypot(a->x - b->x, a->y - b->y), e.node->height());
        e.node->rotation = std::atan2(a->y - b->y, a->x - b->x) * 180 / std::numbers::pi;
        e.node->alpha = (a->alpha + b->alpha) / 2;
    }
}

void updateModelFaces(Model& model) {
    for (ModelFace& f : model.faces) {
        // A face needs three corners to be drawn; an empty or broken face keeps its number and stays as it
        // is.
        if (f.points.size() < 3) continue;
        // A triangle names its third corner twice, so the four-cornered picture folds into three.
        const ModelMarker* c[4] = {modelMarker(model, f.points[0]), modelMarker(model, f.points[1]),
                                   modelMarker(model, f.points[2]),
                                   modelMarker(model, f.points.size() > 3 ? f.points[3] : f.points[2])};
        if (!c[0] || !c[1] || !c[2] || !c[3]) continue;
        // The doubled corner must not weigh twice: depths 0, 0 and 30 average 10, not 15.
        const int count = c[3] == c[2] ? 3 : 4;
        // The box starts at a corner; starting from zero would stretch it to the group's origin.
        engine::Bounds box{c[0]->x, c[0]->y, c[0]->x, c[0]->y};
        double depthSum = 0, frontest = c[0]->z;
        for (int i = 0; i < count; ++i) {
            growBounds(box, *c[i]);
            depthSum += c[i]->z;
            frontest = std::min(frontest, c[i]->z);
        }
        f.z = depthSum / count;
        f.frontest = frontest;
        f.bounds = box;
        if (!f.node) continue;
        for (int i = 0; i < 4; ++i) f.node->corners[i] = {c[i]->x, c[i]->y};
    }
}

const ModelMarker* modelMarker(const Model& model, int pointNumber) {
    if (pointNumber < 1 || static_cast<size_t>(pointNumber) > model.markers.size()) return nullptr;
    // The pointer leads into the marker list and is invalid once the list is rebuilt, cleared or
    // grown.
    return &model.markers[pointNumber - 1];
}

engine::Point markerContentPosition(const Model& model, const ModelMarker& marker) {
    if (!model.group) return {marker.x, marker.y};
    return {model.group->x + model.group->xScale * marker.x, model.group->y + model.group->yScale * marker.y};
}

}  // namespace vg

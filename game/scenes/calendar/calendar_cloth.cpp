// game/scenes/calendar/calendar_cloth.cpp: a page as 24 physics points under a textured mesh, the joints that
// hold it together, and the mesh following its points.
#include <array>
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/scenes/calendar/calendar.h"
#include "game/scenes/calendar/calendar_data.h"

namespace vg::scenes {

namespace cd = calendar_data;

namespace {

// A corner of the grid: column 0 to 3, row 0 to 5.
struct GridCorner {
    int column = 0, row = 0;
};

// The cells row by row from the top, each cell's corners top-left, top-right, bottom-left, bottom-right; a
// corner takes the next number when first met.
struct Numbering {
    std::array<int, cd::pointCount> number{};  // by row * columns + column; 0: not yet met
    std::vector<GridCorner> corners;           // by number - 1
    std::vector<int> indices;                  // two triangles per cell, 0-based vertices
};

Numbering numbering() {
    Numbering n;
    for (int r = 0; r + 1 < cd::rows; ++r) {
        for (int c = 0; c + 1 < cd::columns; ++c) {
            const std::array<GridCorner, 4> cell{GridCorner{c, r}, {c + 1, r}, {c, r + 1}, {c + 1, r + 1}};
            std::array<int, 4> v{};
            for (size_t k = 0; k < 4; ++k) {
                int& number = n.number[static_cast<size_t>(cell[k].row * cd::columns + cell[k].column)];
                if (number == 0) {
                    n.corners.push_back(cell[k]);
                    number = static_cast<int>(n.corners.size());
                }
                v[k] = number - 1;
            }
            n.indices.insert(n.indices.end(), {v[0], v[1], v[2], v[1], v[2], v[3]});
        }
    }
    return n;
}

const Numbering& grid() {
    static const Numbering n = numbering();
    return n;
}

}  // namespace

void Calendar::buildPage() {
    page_ = makeCloth(nullptr);
    page_.mesh->toBack();
    pageBackdrop_->toBack();
}

// A fresh page at rest, or, given the torn page's points, the falling copy of them.
Cloth Calendar::makeCloth(const std::vector<ClothPoint>* copyOf) {
    const double w = pageWidth(), h = pageHeight();
    const double left = game_._w - w / 2, top = game_._h - h / 2;
    Cloth cloth;
    std::vector<engine::Point> vertices, uvs;
    for (size_t k = 0; k < grid().corners.size(); ++k) {
        const GridCorner corner = grid().corners[k];
        ClothPoint p;
        p.index = static_cast<int>(k) + 1;
        p.topRow = corner.row == 0;
        p.origX = left + corner.column * w / (cd::columns - 1);
        p.origY = top + corner.row * h / (cd::rows - 1);
        const ClothPoint* torn = copyOf ? &(*copyOf)[k] : nullptr;
        const engine::Point at = torn ? torn->position() : engine::Point{p.origX, p.origY};
        p.node = engine::newCircle(group_, at.x, at.y, cd::pointRadius);
        p.node->isVisible = false;
        engine::BodyOptions o;
        o.fixtures = {engine::Fixture{.shape = engine::CircleShape{cd::pointRadius}}};
        o.sensor = true;  // the points touch nothing
        o.fixedRotation = true;
        o.sleepingAllowed = false;
        if (torn) {
            o.type = engine::BodyType::Dynamic;
            o.gravityScale = torn->body.gravityScale() * cd::fallingGravity;
            o.linearDamping = torn->body.linearDamping();
        } else {
            o.type = p.topRow ? engine::BodyType::Static : engine::BodyType::Kinematic;
            o.gravityScale = game_.ran(cd::gravityScales[0], cd::gravityScales[1]);
            o.linearDamping = game_.ran(cd::dampings[0], cd::dampings[1]);
        }
        p.body = game_.physics.addBody(p.node, o);
        if (torn) {
            const engine::Point v = torn->body.linearVelocity();
            p.body.setLinearVelocity(v.x, v.y);
        } else {
            p.touchJoint = game_.physics.touch(p.body, at);
            p.touchJoint.setDampingRatio(cd::touchDamping);
            p.touchJoint.setMaxForce(cd::restForce);
        }
        vertices.push_back({p.origX - left, p.origY - top});
        uvs.push_back({(p.origX - left) / w, (p.origY - top) / h});
        cloth.points.push_back(std::move(p));
    }
    linkPoints(cloth);
    if (copyOf) wakePage(cloth);
    const int picture = copyOf ? pageIndex_ - 1 : pageIndex_;
    cloth.mesh =
        engine::newMesh(group_, left, top, engine::Mesh::Mode::Indexed, vertices, uvs, grid().indices);
    cloth.mesh->fill = engine::Paint::picture(pagePicture(picture));
    followPoints(cloth);
    return cloth;
}

// Every horizontal edge a spring, every vertical edge and both diagonals of every cell a rope that keeps its
// two points at most as far apart as they are now. A spring between two points that cannot move is solved
// without mass (and gives no number at all), so the edges hold rigid until the page wakes (wakePage).
void Calendar::linkPoints(Cloth& cloth) {
    for (const ClothPoint& a : cloth.points) {
        const GridCorner ca = grid().corners[static_cast<size_t>(a.index - 1)];
        for (const ClothPoint& b : cloth.points) {
            const GridCorner cb = grid().corners[static_cast<size_t>(b.index - 1)];
            const int dc = cb.column - ca.column, dr = cb.row - ca.row;
            const engine::Point pa = a.position(), pb = b.position();
            if (dc == -1 && dr == 0) {
                cloth.edges.push_back(game_.physics.distance(a.body, b.body, pa, pb));
                cloth.joints.push_back(cloth.edges.back());
            } else if ((dc == 0 && dr == -1) || (dc == -1 && (dr == -1 || dr == 1))) {
                cloth.joints.push_back(game_.physics.rope(a.body, b.body, pa, pb));
            }
        }
    }
}

// The first grab or a strong enough tilt: every resting point starts to move, the edges turn to springs and
// the pulls are weighed again for the moving points' mass.
void Calendar::wakePage(Cloth& cloth) {
    for (ClothPoint& p : cloth.points)
        if (p.body.type() == engine::BodyType::Kinematic) p.body.setType(engine::BodyType::Dynamic);
    if (!cloth.awake)
        for (engine::DistanceJoint& edge : cloth.edges) edge.setFrequency(cd::edgeFrequency);
    cloth.awake = true;
    for (ClothPoint& p : cloth.points) p.touchJoint.setMaxForce(p.touchJoint.maxForce());
}

void Calendar::removeCloth(Cloth& cloth) {
    for (engine::Joint& joint : cloth.joints) joint.remove();
    for (ClothPoint& p : cloth.points) {
        p.touchJoint.remove();
        p.body.remove();
        if (p.node) p.node->removeSelf();
    }
    if (cloth.mesh) cloth.mesh->removeSelf();
    cloth = Cloth{};
}

void Calendar::followPoints(Cloth& cloth) {
    if (!cloth.mesh) return;
    const double left = cloth.mesh->x, top = cloth.mesh->y;
    for (const ClothPoint& p : cloth.points) {
        const engine::Point at = p.position();
        cloth.mesh->vertices[static_cast<size_t>(p.index - 1)] = {at.x - left, at.y - top};
    }
}

}  // namespace vg::scenes

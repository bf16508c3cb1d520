// engine/physics/liquid_solver.cpp: one step of the liquid: a position-based solver on a uniform grid. Each
// step moves the particles by their velocities, relaxes them towards a rest density (a far and a near
// pressure, so they neither clump nor crush), adds what their kinds ask (springs, shape keeping, surface
// tension, repulsion, colour mixing), pushes them out of the world's shapes and takes the velocity from how
// far they moved.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/liquid_state.h"

namespace engine {

namespace {

// Neighbours interact out to this many particle diameters; at rest they sit about one diameter apart, where
// the sum of squared weights is restDensity.
constexpr float reachInDiameters = 2;
constexpr float restDensity = 1.6f;
constexpr float basePressure = 0.08f;
constexpr float nearPressure = 0.12f;
// Of the liquid's speed limit: a particle moves at most one diameter a step, so it never skips a wall.
constexpr float maxStepInDiameters = 1;
// Kilograms per square metre of the liquid, for the push it gives dynamic bodies.
constexpr float liquidDensity = 1;

bool finiteVec(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Closest point to p on the segment a-b.
b2Vec2 closestOnSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    const b2Vec2 e = b - a;
    const float len2 = b2Dot(e, e);
    const float t = len2 > 0 ? std::clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return a + t * e;
}

// A contact: the particle's centre must move to `to`, the surface facing it has outward normal `n`.
struct Contact {
    bool hit = false;
    b2Vec2 to;
    b2Vec2 n;
};

// An edge that walls off both of its sides, the particle of radius r coming from `from`.
Contact againstEdge(b2Vec2 from, b2Vec2 p, b2Vec2 a, b2Vec2 b, float r) {
    Contact c;
    b2Vec2 n(b.y - a.y, a.x - b.x);
    if (n.Normalize() == 0) return c;
    const float s1 = b2Dot(n, from - a), s2 = b2Dot(n, p - a);
    if ((s1 > 0) != (s2 > 0) && s1 != s2) {
        // Crossed the edge's line this step: stop on the side it came from, if the crossing is on the edge.
        const float t = s1 / (s1 - s2);
        const b2Vec2 q = from + t * (p - from);
        const b2Vec2 e = b - a;
        const float along = b2Dot(q - a, e) / b2Dot(e, e);
        if (along >= 0 && along <= 1) {
            const b2Vec2 side = s1 >= 0 ? n : -n;
            c.hit = true;
            c.n = side;
            c.to = q + r * side;
            return c;
        }
    }
    const b2Vec2 q = closestOnSegment(p, a, b);
    b2Vec2 d = p - q;
    const float dist = d.Length();
    if (dist >= r) return c;
    if (dist > 1e-7f) {
        d *= 1 / dist;
    } else {
        d = s1 >= 0 ? n : -n;
    }
    c.hit = true;
    c.n = d;
    c.to = q + r * d;
    return c;
}

// Whether the way from `from` to `p` enters the fixture; the contact then stops the particle there.
bool enteredOn(const b2Fixture& f, int child, b2Vec2 from, b2Vec2 p, float r, Contact& c) {
    b2RayCastOutput out;
    if (!f.RayCast(&out, {from, p, 1}, child)) return false;
    c.hit = true;
    c.n = out.normal;
    c.to = from + out.fraction * (p - from) + r * out.normal;
    return true;
}

// A convex polygon (with Box2D's skin) or a circle, in world coordinates through its body's transform.
Contact againstSolid(const b2Fixture& f, int child, b2Vec2 from, b2Vec2 p, float r) {
    Contact c;
    const b2Transform& xf = f.GetBody()->GetTransform();
    if (f.GetType() == b2Shape::e_circle) {
        const auto& s = *static_cast<const b2CircleShape*>(f.GetShape());
        const b2Vec2 centre = b2Mul(xf, s.m_p);
        b2Vec2 d = p - centre;
        const float reach = s.m_radius + r, dist = d.Length();
        // Fast enough, or pushed hard enough, to pass through: the ray from the last place finds the entry.
        if ((dist >= reach || (from - centre).Length() > s.m_radius) && enteredOn(f, child, from, p, r, c))
            return c;
        if (dist >= reach) return c;
        if (dist > 1e-7f) {
            d *= 1 / dist;
        } else {
            d = b2Vec2(0, -1);
        }
        c.hit = true;
        c.n = d;
        c.to = centre + reach * d;
        return c;
    }
    const auto& poly = *static_cast<const b2PolygonShape*>(f.GetShape());
    const b2Vec2 local = b2MulT(xf, p);
    const float skin = poly.m_radius;
    float best = -b2_maxFloat;
    int face = 0;
    for (int i = 0; i < poly.m_count; ++i) {
        const float s = b2Dot(poly.m_normals[i], local - poly.m_vertices[i]);
        if (s > best) best = s, face = i;
    }
    // A particle that came from outside leaves by the face it went in through, however deep the crowd
    // behind it pushed it: out through the nearest face would take it through a thin wall.
    const b2Vec2 localFrom = b2MulT(xf, from);
    float fromSide = -b2_maxFloat;
    for (int i = 0; i < poly.m_count; ++i)
        fromSide = std::max(fromSide, b2Dot(poly.m_normals[i], localFrom - poly.m_vertices[i]));
    if ((best > r + skin || fromSide > 0) && enteredOn(f, child, from, p, r, c)) return c;
    if (best > r + skin) return c;
    b2Vec2 to = local, n = poly.m_normals[face];
    if (best <= 0) {
        // Inside: out through the nearest face.
        n = poly.m_normals[face];
        to = local + (r + skin - best) * n;
    } else {
        // Outside but near: the nearest point of the outline.
        float nearest = b2_maxFloat;
        b2Vec2 q = poly.m_vertices[0];
        for (int i = 0; i < poly.m_count; ++i) {
            const b2Vec2 e =
                closestOnSegment(local, poly.m_vertices[i], poly.m_vertices[(i + 1) % poly.m_count]);
            const float d2 = b2DistanceSquared(local, e);
            if (d2 < nearest) nearest = d2, q = e;
        }
        const float dist = std::sqrt(nearest);
        if (dist >= r + skin) return c;
        n = dist > 1e-7f ? (1 / dist) * (local - q) : poly.m_normals[face];
        to = q + (r + skin) * n;
    }
    c.hit = true;
    c.n = b2Mul(xf.q, n);
    c.to = b2Mul(xf, to);
    return c;
}

struct Obstacle {
    b2Fixture* fixture;
    int child;
    b2AABB box;  // grown by the particle radius
};

class ObstacleQuery final : public b2QueryCallback {
public:
    explicit ObstacleQuery(float grow) : grow_(grow) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor()) return true;  // sensors let the liquid through
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box = f->GetAABB(child);
            box.lowerBound -= b2Vec2(grow_, grow_);
            box.upperBound += b2Vec2(grow_, grow_);
            found.push_back({f, child, box});
        }
        return true;
    }
    std::vector<Obstacle> found;

private:
    float grow_;
};

}  // namespace

int LiquidState::add(b2Vec2 p, b2Vec2 v, ParticleFlags f, Color c, int groupIndex) {
    pos.push_back(p);
    prev.push_back(p);
    vel.push_back(v);
    flags.push_back(f);
    color.push_back(c);
    group.push_back(groupIndex);
    return count() - 1;
}

void LiquidState::findPairs(float reach) {
    const int n = count();
    pairs.clear();
    if (n == 0) return;
    // A grid of cells at least `reach` wide over the particles' box, coarser when they are spread far apart,
    // filled by counting sort so each cell's particles lie together.
    b2Vec2 lo = pos[0], hi = pos[0];
    for (const b2Vec2& p : pos) lo = b2Min(lo, p), hi = b2Max(hi, p);
    const float area = (hi.x - lo.x + reach) * (hi.y - lo.y + reach);
    const float cell = std::max(reach, std::sqrt(area / static_cast<float>(4 * n + 1024)));
    const float inv = 1 / cell;
    const int cols = static_cast<int>((hi.x - lo.x) * inv) + 1,
              rows = static_cast<int>((hi.y - lo.y) * inv) + 1;
    cellOf.resize(n);
    cellStart.assign(static_cast<size_t>(cols) * rows + 1, 0);
    for (int i = 0; i < n; ++i) {
        const int cx = std::min(cols - 1, static_cast<int>((pos[i].x - lo.x) * inv));
        const int cy = std::min(rows - 1, static_cast<int>((pos[i].y - lo.y) * inv));
        cellOf[i] = cy * cols + cx;
        ++cellStart[cellOf[i] + 1];
    }
    for (size_t k = 0; k + 1 < cellStart.size(); ++k) cellStart[k + 1] += cellStart[k];
    cellParticles.resize(n);
    fill.assign(cellStart.begin(), cellStart.end() - 1);
    for (int i = 0; i < n; ++i) cellParticles[fill[cellOf[i]]++] = i;

    const float reach2 = reach * reach;
    auto tryPair = [&](int i, int j) {
        const b2Vec2 d = pos[j] - pos[i];
        const float d2 = b2Dot(d, d);
        if (d2 >= reach2) return;
        const float dist = std::sqrt(d2);
        const b2Vec2 dir = dist > 1e-9f ? (1 / dist) * d : b2Vec2(((i + j) & 1) ? 1.0f : -1.0f, 0);
        pairs.push_back(i < j ? Pair{i, j, 1 - dist / reach, dir} : Pair{j, i, 1 - dist / reach, -dir});
    };
    // Each cell meets itself and four of its neighbours, so every pair of cells is looked at once.
    constexpr int forward[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            const int c = cy * cols + cx, first = cellStart[c], last = cellStart[c + 1];
            if (first == last) continue;
            for (int a = first; a < last; ++a)
                for (int b = a + 1; b < last; ++b) tryPair(cellParticles[a], cellParticles[b]);
            for (const auto& f : forward) {
                const int nx = cx + f[0], ny = cy + f[1];
                if (nx < 0 || nx >= cols || ny >= rows) continue;
                const int o = ny * cols + nx;
                for (int a = first; a < last; ++a)
                    for (int b = cellStart[o]; b < cellStart[o + 1]; ++b)
                        tryPair(cellParticles[a], cellParticles[b]);
            }
        }
    }
}

void LiquidState::applyViscosity() {
    // Neighbours of the last step: approaching pairs lose some of their approach, viscous ones share
    // velocity.
    const float damping = static_cast<float>(std::clamp(settings.dampingStrength, 0.0, 1.0));
    const float viscous = static_cast<float>(std::clamp(settings.viscousStrength, 0.0, 1.0));
    for (const Pair& p : pairs) {
        b2Vec2& vi = vel[p.i];
        b2Vec2& vj = vel[p.j];
        const b2Vec2 dv = vj - vi;
        const float approach = b2Dot(dv, p.n);
        if (approach < 0) {
            const b2Vec2 impulse = (0.25f * damping * p.w * approach) * p.n;
            vi += impulse;
            vj -= impulse;
        }
        if ((flags[p.i] | flags[p.j]) & particle::viscous) {
            const b2Vec2 share = (0.25f * viscous * p.w) * dv;
            vi += share;
            vj -= share;
        }
    }
}

void LiquidState::relax(float reach) {
    const int n = count();
    density.assign(n, 0);
    nearDensity.assign(n, 0);
    for (const Pair& p : pairs) {
        const float w2 = p.w * p.w, w3 = w2 * p.w;
        density[p.i] += w2;
        density[p.j] += w2;
        nearDensity[p.i] += w3;
        nearDensity[p.j] += w3;
    }
    const float stiffness =
        basePressure * (1 + 4 * static_cast<float>(std::max(0.0, settings.pressureStrength)));
    const float repulsion = static_cast<float>(settings.repulsiveStrength);
    const float tension = static_cast<float>(std::max(0.0, settings.surfaceTensionPressureStrength));
    const float normalPull = static_cast<float>(std::max(0.0, settings.surfaceTensionNormalStrength));
    push.assign(n, b2Vec2_zero);
    for (const Pair& p : pairs) {
        const ParticleFlags both = flags[p.i] & flags[p.j], either = flags[p.i] | flags[p.j];
        float pi = density[p.i] - restDensity, pj = density[p.j] - restDensity;
        // Only surface tension lets a thin neighbourhood pull; plain water just stops pushing.
        if (!(both & particle::tensile)) pi = std::max(pi, 0.0f), pj = std::max(pj, 0.0f);
        float d = stiffness * 0.5f * (pi + pj) * p.w;
        d += nearPressure * 0.5f * (nearDensity[p.i] + nearDensity[p.j]) * p.w * p.w;
        if (both & particle::tensile) d -= 0.1f * tension * p.w * (1 - p.w);
        if ((either & particle::repulsive) && group[p.i] != group[p.j]) d += 0.05f * repulsion * p.w;
        const b2Vec2 move = (0.5f * d * reach) * p.n;
        push[p.i] -= move;
        push[p.j] += move;
        if (both & particle::tensile) {
            // The surface draws inwards: towards the neighbours' side, harder where there are few.
            const b2Vec2 in = (0.01f * normalPull * p.w * reach) * p.n;
            push[p.i] += in;
            push[p.j] -= in;
        }
    }
    for (int i = 0; i < n; ++i) pos[i] += push[i];
}

void LiquidState::holdSprings() {
    const float strength = static_cast<float>(std::clamp(settings.springStrength, 0.0, 1.0));
    for (const Spring& s : springs) {
        b2Vec2 d = pos[s.b] - pos[s.a];
        const float len = d.Normalize();
        if (len == 0) continue;
        const b2Vec2 move = (0.5f * strength * (len - s.rest)) * d;
        pos[s.a] += move;
        pos[s.b] -= move;
    }
}

void LiquidState::holdShapes() {
    const float strength = static_cast<float>(std::clamp(settings.elasticStrength, 0.0, 1.0));
    for (const Group& g : groups) {
        if (!(g.flags & particle::elastic) || g.members.size() < 2) continue;
        b2Vec2 centre = b2Vec2_zero;
        for (int m : g.members) centre += pos[m];
        centre *= 1.0f / static_cast<float>(g.members.size());
        // The turn that best lays the rest shape over where the members are now.
        float dotSum = 0, crossSum = 0;
        for (size_t k = 0; k < g.members.size(); ++k) {
            const b2Vec2 now = pos[g.members[k]] - centre;
            dotSum += b2Dot(g.rest[k], now);
            crossSum += b2Cross(g.rest[k], now);
        }
        const b2Rot turn(std::atan2(crossSum, dotSum));
        for (size_t k = 0; k < g.members.size(); ++k) {
            const b2Vec2 goal = centre + b2Mul(turn, g.rest[k]);
            pos[g.members[k]] += strength * (goal - pos[g.members[k]]);
        }
    }
}

void LiquidState::mixColours() {
    const float strength = static_cast<float>(std::clamp(settings.colorMixingStrength, 0.0, 1.0));
    if (strength == 0) return;
    for (const Pair& p : pairs) {
        if (!(flags[p.i] & flags[p.j] & particle::colorMixing)) continue;
        const double t = 0.5 * strength * p.w;
        Color& a = color[p.i];
        Color& b = color[p.j];
        const Color da{b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a};
        a = {a.r + t * da.r, a.g + t * da.g, a.b + t * da.b, a.a + t * da.a};
        b = {b.r - t * da.r, b.g - t * da.g, b.b - t * da.b, b.a - t * da.a};
    }
}

void LiquidState::collide(b2World& world, float dt) {
    const int n = count();
    if (n == 0) return;
    const float r = radius();
    b2AABB all{pos[0], pos[0]};
    for (int i = 0; i < n; ++i) {
        all.lowerBound = b2Min(all.lowerBound, b2Min(pos[i], prev[i]));
        all.upperBound = b2Max(all.upperBound, b2Max(pos[i], prev[i]));
    }
    all.lowerBound -= b2Vec2(r, r);
    all.upperBound += b2Vec2(r, r);
    ObstacleQuery query(r);
    world.QueryAABB(&query, all);
    if (query.found.empty()) return;
    const float mass = liquidDensity * 4 * r * r;
    const float bounce = 1 - static_cast<float>(std::clamp(settings.dampingStrength, 0.0, 1.0));
    for (int i = 0; i < n; ++i) {
        const b2AABB swept{b2Min(pos[i], prev[i]), b2Max(pos[i], prev[i])};
        for (const Obstacle& o : query.found) {
            if (!b2TestOverlap(swept, o.box)) continue;
            Contact c;
            if (o.fixture->GetType() == b2Shape::e_chain || o.fixture->GetType() == b2Shape::e_edge) {
                b2EdgeShape edge;
                if (o.fixture->GetType() == b2Shape::e_chain) {
                    static_cast<const b2ChainShape*>(o.fixture->GetShape())->GetChildEdge(&edge, o.child);
                } else {
                    edge = *static_cast<const b2EdgeShape*>(o.fixture->GetShape());
                }
                const b2Transform& xf = o.fixture->GetBody()->GetTransform();
                c = againstEdge(prev[i], pos[i], b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2), r);
            } else {
                c = againstSolid(*o.fixture, o.child, prev[i], pos[i], r);
            }
            if (!c.hit) continue;
            const b2Vec2 moved = c.to - pos[i];
            // What the particle was doing into the surface is lost, apart from the bounce the damping leaves.
            const float into = b2Dot(vel[i], c.n);
            pos[i] = c.to;
            if (into < 0 && bounce > 0) prev[i] += (bounce * into * dt) * c.n;
            b2Body* body = o.fixture->GetBody();
            if (body->GetType() == b2_dynamicBody)
                body->ApplyLinearImpulse((-mass / dt) * moved, pos[i], true);
        }
    }
}

void LiquidState::dropNonFinite() {
    int kept = 0;
    const int n = count();
    std::vector<int> newIndex(n, -1);
    for (int i = 0; i < n; ++i) {
        if (!finiteVec(pos[i]) || !finiteVec(vel[i])) continue;
        newIndex[i] = kept;
        pos[kept] = pos[i], prev[kept] = prev[i], vel[kept] = vel[i];
        flags[kept] = flags[i], color[kept] = color[i], group[kept] = group[i];
        ++kept;
    }
    if (kept == n) return;
    for (auto* v : {&pos, &prev, &vel}) v->resize(kept);
    flags.resize(kept), color.resize(kept), group.resize(kept);
    for (Group& g : groups) {
        std::vector<int> members;
        std::vector<b2Vec2> rest;
        for (size_t k = 0; k < g.members.size(); ++k)
            if (newIndex[g.members[k]] >= 0)
                members.push_back(newIndex[g.members[k]]), rest.push_back(g.rest[k]);
        g.members = std::move(members);
        g.rest = std::move(rest);
    }
    std::erase_if(springs, [&](Spring& s) {
        s.a = newIndex[s.a];
        s.b = newIndex[s.b];
        return s.a < 0 || s.b < 0;
    });
    pairs.clear();
}

void LiquidState::step(b2World& world, b2Vec2 gravity, float dt) {
    assert(dt > 0);
    const int n = count();
    if (n == 0) return;
    const float r = radius(), reach = reachInDiameters * 2 * r;
    const float maxSpeed = maxStepInDiameters * 2 * r / dt;
    const b2Vec2 g = static_cast<float>(settings.gravityScale) * gravity;
    for (int i = 0; i < n; ++i) vel[i] += dt * g;
    applyViscosity();
    for (int i = 0; i < n; ++i) {
        const float speed = vel[i].Length();
        if (speed > maxSpeed) vel[i] *= maxSpeed / speed;
        prev[i] = pos[i];
        pos[i] += dt * vel[i];
    }
    findPairs(reach);
    holdSprings();
    relax(reach);
    holdShapes();
    mixColours();
    collide(world, dt);
    for (int i = 0; i < n; ++i) vel[i] = (1 / dt) * (pos[i] - prev[i]);
    dropNonFinite();
}

void LiquidState::draw() const {
    if (!node) return;
    const double size = 2 * (settings.pictureRadius > 0 ? settings.pictureRadius : settings.radius);
    auto& sprites = node->sprites;
    sprites.resize(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        ParticleSprite& s = sprites[i];
        s.x = pos[i].x * 72.0;
        s.y = pos[i].y * 72.0;
        s.size = size;
        s.rotation = 0;
        s.color = color[i];
    }
}

}  // namespace engine

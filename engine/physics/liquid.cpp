// engine/physics/liquid.cpp: the liquid handle: making particles and groups, with every number checked before
// it reaches the solver.
#include <algorithm>
#include <cmath>

#include "engine/physics/liquid_state.h"
#include "engine/physics/world.h"

namespace engine {

namespace {

// Must run before clamped(): std::clamp hands a NaN back unchanged, so only this check keeps one
// out of the stored colours.
bool usableColor(const Color& c) {
    return finite(c.r, c.g, c.b, c.a);
}

Color clamped(const Color& c) {
    return {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0),
            std::clamp(c.a, 0.0, 1.0)};
}

b2Vec2 metresPerSecond(Point v) {
    return toMetres(v);
}

}  // namespace

// Strengths are only checked for being finite here; the solver limits their range as it reads
// them, so a negative repulsiveStrength survives and pulls.
LiquidSettings checkedLiquidSettings(const LiquidSettings& wanted) {
    const LiquidSettings defaults;
    LiquidSettings s = wanted;
    for (double LiquidSettings::*field :
         {&LiquidSettings::radius, &LiquidSettings::pictureRadius, &LiquidSettings::pressureStrength,
          &LiquidSettings::viscousStrength, &LiquidSettings::springStrength, &LiquidSettings::elasticStrength,
          &LiquidSettings::repulsiveStrength, &LiquidSettings::surfaceTensionPressureStrength,
          &LiquidSettings::surfaceTensionNormalStrength, &LiquidSettings::dampingStrength,
          &LiquidSettings::colorMixingStrength, &LiquidSettings::gravityScale})
        if (!std::isfinite(s.*field)) s.*field = defaults.*field;
    // Particle spacing and the solver's reach are multiples of the radius and get divided by, so
    // zero must not pass.
    if (!(s.radius > 0)) s.radius = defaults.radius;
    // 0 makes draw() fall back to the simulation radius.
    s.pictureRadius = std::max(0.0, s.pictureRadius);
    return s;
}

// True for an empty handle, after remove(), or once the node itself has been removed.
bool LiquidSystem::removed() const {
    return !state_ || state_->removed || state_->node.removed();
}

Ref<Particles> LiquidSystem::node() const {
    return state_ ? state_->node : Ref<Particles>();
}

void LiquidSystem::remove() {
    if (!state_ || state_->removed) return;
    // The flag lives in the shared state, so every copy of this handle sees the removal.
    state_->removed = true;
    if (state_->node) state_->node->removeSelf();
}

int LiquidSystem::createParticle(const ParticleDef& def) {
    if (removed() || !finite(def.position.x, def.position.y, def.velocity.x, def.velocity.y) ||
        !usableColor(def.color))
        return -1;
    // Single particles all carry group -1, so they count as one group and do not repel each other.
    const int i =
        state_->add(toMetres(def.position), metresPerSecond(def.velocity), def.flags, clamped(def.color), -1);
    state_->draw();
    return i;
}

int LiquidSystem::createGroup(const ParticleGroupDef& def) {
    if (removed() || !finite(def.position.x, def.position.y, def.velocity.x, def.velocity.y, def.radius) ||
        !(def.radius > 0) || !usableColor(def.color))
        return 0;
    LiquidState& s = *state_;
    // The index this group gets when it is pushed below; nothing else may be added to s.groups
    // before then.
    const int groupIndex = static_cast<int>(s.groups.size());
    LiquidState::Group g;
    g.flags = def.flags;
    // A hexagonal packing one diameter apart, the spacing the liquid rests at, clipped to the disc.
    const double d = 2 * s.settings.radius, rowStep = d * std::sqrt(3.0) / 2;
    // With particle radius 3 and disc radius 10, d is 6 and rowStep about 5.2, so rows is 2. Row 0
    // keeps x = -6, 0, 6, rows -1 and 1 keep x = -3, 3, and rows -2 and 2 fall outside: 7
    // particles.
    const int rows = static_cast<int>(std::ceil(def.radius / rowStep));
    std::vector<Point> places;
    for (int row = -rows; row <= rows; ++row) {
        const double y = row * rowStep, shift = (row & 1) ? d / 2 : 0;
        const int cols = static_cast<int>(std::ceil(def.radius / d)) + 1;
        for (int col = -cols; col <= cols; ++col) {
            const double x = col * d + shift;
            if (x * x + y * y <= def.radius * def.radius) places.push_back({x, y});
        }
    }
    if (places.empty()) places.push_back({0, 0});
    const b2Vec2 v = metresPerSecond(def.velocity), centre = toMetres(def.position);
    for (const Point& p : places) {
        const b2Vec2 offset = toMetres(p);
        g.members.push_back(s.add(centre + offset, v, def.flags, clamped(def.color), groupIndex));
        // Pushed in step with members, as holdShapes() pairs the two by index. Offsets are from
        // the disc's centre, in metres.
        g.rest.push_back(offset);
    }
    if (def.flags & particle::spring) {
        // Between the nearest neighbours at d and the next ones at about 1.73 d, so springs join
        // only direct neighbours.
        const float reach = static_cast<float>(1.5 * d / unitsPerMetre);
        for (size_t a = 0; a < g.members.size(); ++a)
            for (size_t b = a + 1; b < g.members.size(); ++b) {
                const float len = b2Distance(g.rest[a], g.rest[b]);
                if (len < reach) s.springs.push_back({g.members[a], g.members[b], len});
            }
    }
    const int made = static_cast<int>(g.members.size());
    s.groups.push_back(std::move(g));
    s.draw();
    return made;
}

void LiquidSystem::setPaused(bool paused) {
    if (!removed()) state_->paused = paused;
}

bool LiquidSystem::paused() const {
    return !removed() && state_->paused;
}

int LiquidSystem::count() const {
    return removed() ? 0 : state_->count();
}

// Indices are not permanent: when dropNonFinite() discards a particle, those after it move down.
Point LiquidSystem::position(int index) const {
    if (removed() || index < 0 || index >= state_->count()) return {};
    return toUnits(state_->pos[index]);
}

Point LiquidSystem::velocity(int index) const {
    if (removed() || index < 0 || index >= state_->count()) return {};
    return toUnits(state_->vel[index]);
}

Color LiquidSystem::color(int index) const {
    if (removed() || index < 0 || index >= state_->count()) return {};
    return state_->color[index];
}

// Still readable after removal; an empty handle gets static defaults, so the reference stays
// valid.
const LiquidSettings& LiquidSystem::settings() const {
    static const LiquidSettings none;
    return state_ ? state_->settings : none;
}

}  // namespace engine

// engine/physics/liquid_state.h: inside the physics module: a liquid system's particles and its solver.
// Only the module's own sources include it; the game sees the handle of liquid.h.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/liquid.h"

namespace engine {

// The settings with every number that is not finite, and a radius that is not positive, at its default.
LiquidSettings checkedLiquidSettings(const LiquidSettings& wanted);

struct LiquidState {
    LiquidSettings settings;
    Ref<Particles> node;
    bool paused = false;
    bool removed = false;

    // Per particle, in metres and metres per second in the world's frame.
    std::vector<b2Vec2> pos, prev, vel;
    std::vector<ParticleFlags> flags;
    std::vector<Color> color;
    std::vector<int> group;  // -1: a single particle

    struct Group {
        std::vector<int> members;
        std::vector<b2Vec2> rest;  // each member's place around the group's centre when it was made
        ParticleFlags flags = particle::water;
    };
    std::vector<Group> groups;
    struct Spring {
        int a, b;
        float rest;
    };
    std::vector<Spring> springs;

    // Neighbours within the interaction distance, found each step: j > i, weight 1 - distance / reach.
    struct Pair {
        int i, j;
        float w;
        b2Vec2 n;  // from i to j
    };
    std::vector<Pair> pairs;
    std::vector<int> cellOf, cellStart, cellParticles, fill;  // the uniform grid
    std::vector<float> density, nearDensity;
    std::vector<b2Vec2> push;

    float radius() const { return static_cast<float>(settings.radius / 72.0); }
    int count() const { return static_cast<int>(pos.size()); }
    int add(b2Vec2 p, b2Vec2 v, ParticleFlags f, Color c, int groupIndex);

    // One fixed step of dt seconds under `gravity` (m/s²) against the world's fixtures. Particles that are
    // not finite afterwards are removed.
    void step(b2World& world, b2Vec2 gravity, float dt);
    // Writes the node's sprites from the particles, in the node's units.
    void draw() const;

private:
    void findPairs(float reach);
    void applyViscosity();
    void relax(float dt);
    void holdSprings();
    void holdShapes();
    void mixColours();
    void collide(b2World& world, float dt);
    void dropNonFinite();
};

}  // namespace engine

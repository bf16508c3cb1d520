// engine/physics/liquid.h: liquid particles in the physics world: systems of small round particles that flow,
// stick, stretch and mix colours, and meet the world's static shapes.
// Lengths are content units in the coordinates of the group that holds the system's node, as for bodies.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/particles.h"

namespace engine {

// What kind of matter a particle is; the kinds combine (particle::elastic | particle::viscous). Plain water
// flows and keeps its volume.
using ParticleFlags = std::uint32_t;
namespace particle {
inline constexpr ParticleFlags water = 0;
inline constexpr ParticleFlags spring = 1u
                                        << 0;  // in a group: held to its neighbours at the distance made at
inline constexpr ParticleFlags elastic = 1u << 1;      // in a group: the group keeps its shape as a whole
inline constexpr ParticleFlags viscous = 1u << 2;      // moves with its neighbours, like honey
inline constexpr ParticleFlags tensile = 1u << 3;      // surface tension: draws together into drops
inline constexpr ParticleFlags colorMixing = 1u << 4;  // takes on the colour of colour-mixing neighbours
inline constexpr ParticleFlags repulsive = 1u << 5;    // pushes other groups away (a negative strength pulls)
}  // namespace particle

// A system's settings; every strength is a factor from 0 (off) up, and each acts only on particles of the
// flag it names, except pressure and damping which act on all. A value that is not finite keeps its default.
struct LiquidSettings {
    PictureSource picture;           // each particle is drawn as this picture
    double radius = 3;               // the particles' size in the simulation
    double pictureRadius = 0;        // drawn size; 0: the radius
    double pressureStrength = 0.05;  // how hard crowded particles push apart beyond the base pressure
    double viscousStrength = 0.25;   // Viscous
    double springStrength = 0.25;    // Spring
    double elasticStrength = 0.25;   // Elastic
    double repulsiveStrength = 1;    // Repulsive; negative: groups attract
    double surfaceTensionPressureStrength = 0.2;  // Tensile: pull at mid range
    double surfaceTensionNormalStrength = 0.2;    // Tensile: pull of the surface inwards
    double dampingStrength = 1;        // how much of a collision's approach speed is lost (0 bounces)
    double colorMixingStrength = 0.5;  // ColorMixing: the share of a neighbour's colour taken a step
    double gravityScale = 1;
};

// A single particle at `position`, moving at `velocity` (units per second).
struct ParticleDef {
    ParticleFlags flags = particle::water;
    Point position = {};
    Point velocity = {};
    Color color = {1, 1, 1, 1};
};

// A disc of particles filling `radius` around `position`, all moving at `velocity`.
struct ParticleGroupDef {
    ParticleFlags flags = particle::water;
    Point position = {};
    double radius = 10;
    Point velocity = {};
    Color color = {1, 1, 1, 1};
};

struct LiquidState;

// A handle to a system made by Physics::addLiquid. Once removed (by remove(), by its node's removal or with
// the world) every operation does nothing and the counts are 0.
class LiquidSystem {
public:
    LiquidSystem() = default;
    explicit LiquidSystem(std::shared_ptr<LiquidState> state) : state_(std::move(state)) {}

    bool removed() const;
    explicit operator bool() const { return !removed(); }
    // The node that draws the particles, made at the origin of the system's group; keep it there.
    Ref<Particles> node() const;
    void remove();

    // A definition with a number that is not finite, or a group with a radius that is not positive, is
    // dropped: nothing is made and the result is -1 (particle) or 0 (group).
    int createParticle(const ParticleDef& def);    // the particle's index
    int createGroup(const ParticleGroupDef& def);  // the number of particles made
    // A paused system keeps its particles where they are, still drawn; the world around it runs on.
    void setPaused(bool paused);
    bool paused() const;

    int count() const;
    Point position(int index) const;
    Point velocity(int index) const;  // units per second
    Color color(int index) const;
    const LiquidSettings& settings() const;

private:
    std::shared_ptr<LiquidState> state_;
};

}  // namespace engine

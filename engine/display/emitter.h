// engine/display/emitter.h: a particle emitter: pictures sent out from a point with a speed, a direction,
// gravity and a lifespan, growing or shrinking and changing colour on the way.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/random.h"
#include "engine/display/particles.h"

namespace engine {

// Every "variance" spreads its value evenly over value - variance .. value + variance, drawn per particle.
// Lengths are the emitter's local units, times seconds, angles degrees (0 along +x, -90 up the screen).
struct EmitterSettings {
    PictureSource picture;
    int maxParticles = 100;  // live at once; emission pauses at this count
    double duration = -1;    // seconds of emission after start(); negative: until stop()
    double lifespan = 1, lifespanVariance = 0;
    double startSize = 20, startSizeVariance = 0;
    double finishSize = 20, finishSizeVariance = 0;
    Color startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    double angle = 0, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;  // units per second squared
};

// Particles leave from the emitter's origin at maxParticles / lifespan a second and live in its local units;
// each takes the settings of the moment it is born, so settings changed while the emitter runs shape the
// particles that follow. The add blend mode (node.blendMode) is the one for source factor "source alpha"
// with destination factor "one". A setting that is not a finite number is left at its last finite value.
class Emitter final : public Particles {
public:
    static Ref<Emitter> make(const EmitterSettings& settings, std::uint64_t seed = 1);

    EmitterSettings settings;

    // Emission begins anew (its duration counted from now); stop() ends it and the live particles play out.
    void start();
    void stop();
    bool emitting() const { return emitting_; }
    int count() const { return static_cast<int>(live_.size()); }

    // Called by the runtime each frame: births, motion, ageing and deaths, then the sprites to draw.
    void advance(double ms);

private:
    struct Particle {
        double x, y, vx, vy;
        double age, life;
        double size0, size1;
        Color color0, color1;
        double rotation0, rotation1;
    };
    Emitter() = default;
    void keepFinite();
    double spread(double value, double variance);
    Color spread(const Color& value, const Color& variance);
    void spawn();

    std::vector<Particle> live_;
    EmitterSettings good_;  // the last finite settings
    Random random_;
    bool emitting_ = false;
    double emittedFor_ = 0;  // seconds since start()
    double due_ = 0;         // particles owed to the emission rate
};

}  // namespace engine

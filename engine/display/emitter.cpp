// engine/display/emitter.cpp: emission at a steady rate, straight-line motion under gravity, and the linear
// change of size, colour and turn over each particle's life.
#include "engine/display/emitter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// No emitter keeps more than this many particles, whatever it is told.
constexpr int particleCeiling = 100'000;

// NaN and infinity both give way to the fallback; a finite value passes untouched, however large.
void keep(double& value, double good) {
    if (!std::isfinite(value)) value = good;
}

// Channels are checked one by one, so a bad red falls back without losing a good green.
void keep(Color& value, const Color& good) {
    keep(value.r, good.r);
    keep(value.g, good.g);
    keep(value.b, good.b);
    keep(value.a, good.a);
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

// good_ starts from the default settings, so a non-finite value handed in here falls back to its
// default: a NaN lifespan becomes 1. Nothing is emitted until start().
Ref<Emitter> Emitter::make(const EmitterSettings& settings, std::uint64_t seed) {
    auto e = Ref<Emitter>(std::shared_ptr<Emitter>(new Emitter()));
    e->settings = settings;
    e->random_.seed(seed);
    e->picture = settings.picture;
    e->good_ = EmitterSettings{};
    e->keepFinite();
    return e;
}

// Setting due_ also drops the fraction left from an earlier run. Particles still alive are kept.
void Emitter::start() {
    emitting_ = true;
    emittedFor_ = 0;
    due_ = 1;  // the first particle leaves at once
}

void Emitter::stop() {
    emitting_ = false;
}

// Repairs settings in place, then stores the result as the fallback for the next call. The fields
// are walked through member pointers, so a new numeric setting must be added to one of these lists
// to be covered.
void Emitter::keepFinite() {
    EmitterSettings& s = settings;
    for (double EmitterSettings::*field :
         {&EmitterSettings::duration, &EmitterSettings::lifespan, &EmitterSettings::lifespanVariance,
          &EmitterSettings::startSize, &EmitterSettings::startSizeVariance, &EmitterSettings::finishSize,
          &EmitterSettings::finishSizeVariance, &EmitterSettings::rotationStart,
          &EmitterSettings::rotationStartVariance, &EmitterSettings::rotationEnd,
          &EmitterSettings::rotationEndVariance, &EmitterSettings::angle, &EmitterSettings::angleVariance,
          &EmitterSettings::speed, &EmitterSettings::speedVariance, &EmitterSettings::gravityX,
          &EmitterSettings::gravityY})
        keep(s.*field, good_.*field);
    for (Color EmitterSettings::*field :
         {&EmitterSettings::startColor, &EmitterSettings::startColorVariance, &EmitterSettings::finishColor,
          &EmitterSettings::finishColorVariance})
        keep(s.*field, good_.*field);
    // A negative count becomes 0, which blocks all births.
    s.maxParticles = std::clamp(s.maxParticles, 0, particleCeiling);
    good_ = s;
}

// Zero variance draws no random number, so giving a setting a variance shifts the draws of the
// settings after it.
double Emitter::spread(double value, double variance) {
    if (variance == 0) return value;
    return value + variance * random_.between(-1, 1);
}

Color Emitter::spread(const Color& value, const Color& variance) {
    return {spread(value.r, variance.r), spread(value.g, variance.g), spread(value.b, variance.b),
            spread(value.a, variance.a)};
}

void Emitter::spawn() {
    const EmitterSettings& s = settings;
    Particle p;
    p.x = p.y = 0;
    // Degrees become radians for cos and sin: angle -90 at speed 100 gives vx about 0 and vy -100.
    const double angle = spread(s.angle, s.angleVariance) * std::numbers::pi / 180;
    const double speed = spread(s.speed, s.speedVariance);
    p.vx = speed * std::cos(angle);
    p.vy = speed * std::sin(angle);
    p.age = 0;
    // A variance larger than its value could make life or size negative, hence the floor at 0.
    p.life = std::max(0.0, spread(s.lifespan, s.lifespanVariance));
    p.size0 = std::max(0.0, spread(s.startSize, s.startSizeVariance));
    p.size1 = std::max(0.0, spread(s.finishSize, s.finishSizeVariance));
    p.color0 = spread(s.startColor, s.startColorVariance);
    p.color1 = spread(s.finishColor, s.finishColorVariance);
    p.rotation0 = spread(s.rotationStart, s.rotationStartVariance);
    p.rotation1 = spread(s.rotationEnd, s.rotationEndVariance);
    live_.push_back(p);
}

// Living particles move and die before new ones are born, so a newborn is shown once at the origin
// with age 0. Takes milliseconds; the rest works in seconds.
void Emitter::advance(double ms) {
    assert(std::isfinite(ms) && ms >= 0);
    // settings is public and may have changed since the last frame, so it is repaired before
    // anything reads it.
    keepFinite();
    picture = settings.picture;
    const double dt = ms / 1000;
    const EmitterSettings& s = settings;

    for (Particle& p : live_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in the move.
        // Gravity comes from the current settings and so also bends particles in flight.
        p.vx += s.gravityX * dt;
        p.vy += s.gravityY * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    }
    std::erase_if(live_, [](const Particle& p) { return p.age >= p.life; });

    if (emitting_) {
        // A duration of 0 ends emission here, before the particle owed by start() can leave.
        if (s.duration >= 0 && emittedFor_ >= s.duration) {
            emitting_ = false;
        } else {
            // Only the part of the step inside the duration earns particles: with duration 1, 0.95
            // s gone and a step of 0.1 s, span is 0.05 s, or 5 particles at 100 a second.
            const double span = s.duration >= 0 ? std::min(dt, s.duration - emittedFor_) : dt;
            emittedFor_ += dt;
            if (s.lifespan > 0 && s.maxParticles > 0) due_ += span * s.maxParticles / s.lifespan;
            // A particle owed while the emitter is full is not made up later.
            while (due_ >= 1) {
                // The fraction below 1 stays in due_ for the next call, which keeps the rate
                // steady at any frame length.
                due_ -= 1;
                if (count() < s.maxParticles) spawn();
            }
        }
    }

    sprites.resize(live_.size());
    for (size_t i = 0; i < live_.size(); ++i) {
        const Particle& p = live_[i];
        // A life of 0 would divide by zero; such a particle is shown at its final look.
        const double t = p.life > 0 ? std::clamp(p.age / p.life, 0.0, 1.0) : 1;
        ParticleSprite& sp = sprites[i];
        sp.x = p.x;
        sp.y = p.y;
        sp.size = lerp(p.size0, p.size1, t);
        sp.rotation = lerp(p.rotation0, p.rotation1, t);
        // Variance can push a channel out of range, as 0.9 + 0.3 = 1.2, so the clamp comes after
        // the interpolation.
        sp.color = {std::clamp(lerp(p.color0.r, p.color1.r, t), 0.0, 1.0),
                    std::clamp(lerp(p.color0.g, p.color1.g, t), 0.0, 1.0),
                    std::clamp(lerp(p.color0.b, p.color1.b, t), 0.0, 1.0),
                    std::clamp(lerp(p.color0.a, p.color1.a, t), 0.0, 1.0)};
    }
}

}  // namespace engine

// engine/display/particles.cpp: the particle node's bounds.
#include "engine/display/particles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

// Builds a particle node round its picture and measures the box its sprites cover, afresh on each
// call, so changed sprites count at once.
Ref<Particles> Particles::make(PictureSource picture) {
    auto node = Ref<Particles>(std::shared_ptr<Particles>(new Particles()));
    node->picture = std::move(picture);
    return node;
}

Bounds Particles::localBounds() const {
    if (sprites.empty()) return {};
    constexpr double inf = std::numeric_limits<double>::infinity();
    Bounds b{inf, inf, -inf, -inf};
    for (const ParticleSprite& s : sprites) {
        // Half the diagonal covers any rotation: size 10 reaches about 7.07 from its centre. A
        // negative size measures the same.
        const double r = std::abs(s.size) * std::numbers::sqrt2 / 2;  // a turned square's reach
        b.xMin = std::min(b.xMin, s.x - r);
        b.yMin = std::min(b.yMin, s.y - r);
        b.xMax = std::max(b.xMax, s.x + r);
        b.yMax = std::max(b.yMax, s.y + r);
    }
    return b;
}

}  // namespace engine

// game/misc/engine/math.h: the small numeric helpers every part of the game shares.
// None of them clamps unless its name says so; layouts rely on map() running past its ends.
#pragma once

#include <cmath>
#include <numbers>
#include <span>

namespace vg {

inline constexpr double _pi = std::numbers::pi;

constexpr double rad(double degrees) {
    return degrees * _pi / 180;
}
constexpr double deg(double radians) {
    return radians * 180 / _pi;
}
// Halves go up, as the layout tables were written with.
inline double round(double v) {
    return std::floor(v + 0.5);
}

constexpr double lerp(double a, double b, double t) {
    return a * (1 - t) + b * t;
}
// Takes a to c and b to d; a and b must differ.
constexpr double map(double x, double a, double b, double c, double d) {
    return c + (x - a) * (d - c) / (b - a);
}
constexpr double cut(double x, double lo, double hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}
constexpr double cut(double x) {
    return cut(x, 0, 1);
}

inline double len(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}
inline double len(double x1, double y1, double z1, double x2, double y2, double z2) {
    return std::hypot(x2 - x1, y2 - y1, z2 - z1);
}

// A value and its 1-based place in the list; place 0 means nothing beat the start value.
struct Extreme {
    double value;
    int index;
    bool operator==(const Extreme&) const = default;
};

// The first of equal values wins; an empty list (or one with nothing above -10000000) gives {-10000000, 0}.
constexpr Extreme greatest(std::span<const double> list) {
    Extreme best{-10000000, 0};
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] > best.value) best = {list[i], static_cast<int>(i) + 1};
    return best;
}

constexpr Extreme smallest(std::span<const double> list) {
    Extreme best{10000000, 0};
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] < best.value) best = {list[i], static_cast<int>(i) + 1};
    return best;
}

constexpr double smoothen(double t) {
    return t * t * (3 - 2 * t);
}
constexpr double smoothenMore(double t) {
    return t * t * t * (t * (6 * t - 15) + 10);
}
inline double smoothBell(double t) {
    return 0.5 - 0.5 * std::cos(2 * _pi * t);
}
// The floored remainder, in [0, m) for m > 0, whatever the sign of x: what every "mod" of the rules means.
inline double floorMod(double x, double m) {
    return x - m * std::floor(x / m);
}
// 1 at no distance, falling toward 0: a drag multiplied by it pulls against a growing resistance.
constexpr double rubberBand(double d, double k) {
    return k / (d + k);
}

}  // namespace vg

// engine/anim/easing.cpp: the easing curves.
#include "engine/anim/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

// Maps progress from 0 to 1 onto an eased value, and looks curves up by name. Only the "in" shape
// of each family is written out; ease() picks the family and mirrors or halves that shape for the
// other two variants.
constexpr double pi = std::numbers::pi;

// Four arcs of one parabola, each shifted so that neighbours meet at 1. The second is lowest at t
// = 1.5 / 2.75, about 0.545, where it gives 0.75; its edges lie 0.5 / 2.75 away and add 0.25.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Curves defined by their "in" half; "out" and "in-out" are built from it.
double inCurve(Easing family, double t) {
    switch (family) {
        case Easing::InQuad:
            return t * t;
        case Easing::InCubic:
            return t * t * t;
        case Easing::InQuart:
            return t * t * t * t;
        case Easing::InQuint:
            return t * t * t * t * t;
        case Easing::InSine:
            return 1 - std::cos(t * pi / 2);
        case Easing::InExpo:
            // At 0 the power alone would give 2^-10, about 0.001, not 0.
            return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
        case Easing::InCirc:
            return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Easing::InBack: {
            constexpr double s = 1.70158;
            // Dips below 0 until t is about 0.63: t = 0.5 gives about -0.088. Users of the value
            // must accept results outside 0 to 1.
            return t * t * ((s + 1) * t - s);
        }
        case Easing::InElastic: {
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            // s is a quarter of the period p, so at t = 1 the sine is -1 and the curve ends on 1.
            constexpr double p = 0.3, s = p / 4;
            const double u = t - 1;
            return -(std::pow(2, 10 * u) * std::sin((u - s) * 2 * pi / p));
        }
        case Easing::InBounce:
            return 1 - outBounce(1 - t);
        default:
            return t;
    }
}

}  // namespace

// The ends are returned exactly, so progress outside the range is clamped and rounding in a curve
// can't leave an animation short of its target.
double ease(Easing e, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (e == Easing::Linear) return t;
    // Relies on the enum's order: Linear is 0, then in, out, in-out per family. OutCubic, value 5,
    // has index 4; 4 / 3 = 1 leads to value 4, InCubic, and 4 % 3 = 1 picks "out". A new family
    // must keep the threes.
    const int index = static_cast<int>(e) - 1;  // families come in threes: in, out, in-out
    const auto in = static_cast<Easing>(1 + (index / 3) * 3);
    switch (index % 3) {
        case 0:
            return inCurve(in, t);
        case 1:
            return 1 - inCurve(in, 1 - t);
        default:
            // Each half runs the "in" curve at double speed and half height, meeting at 0.5.
            // InOutQuad gives 0.125 at t = 0.25 and 0.875 at t = 0.75.
            return t < 0.5 ? inCurve(in, 2 * t) / 2 : 1 - inCurve(in, 2 - 2 * t) / 2;
    }
}

std::optional<Easing> easingByName(std::string_view name) {
    // Linear plus ten families of three makes 31; the size must change with the list. Names match
    // exactly, case included, and an unknown one gives nullopt.
    static constexpr std::array<std::pair<std::string_view, Easing>, 31> names{{
        {"linear", Easing::Linear},           {"inQuad", Easing::InQuad},
        {"outQuad", Easing::OutQuad},         {"inOutQuad", Easing::InOutQuad},
        {"inCubic", Easing::InCubic},         {"outCubic", Easing::OutCubic},
        {"inOutCubic", Easing::InOutCubic},   {"inQuart", Easing::InQuart},
        {"outQuart", Easing::OutQuart},       {"inOutQuart", Easing::InOutQuart},
        {"inQuint", Easing::InQuint},         {"outQuint", Easing::OutQuint},
        {"inOutQuint", Easing::InOutQuint},   {"inSine", Easing::InSine},
        {"outSine", Easing::OutSine},         {"inOutSine", Easing::InOutSine},
        {"inExpo", Easing::InExpo},           {"outExpo", Easing::OutExpo},
        {"inOutExpo", Easing::InOutExpo},     {"inCirc", Easing::InCirc},
        {"outCirc", Easing::OutCirc},         {"inOutCirc", Easing::InOutCirc},
        {"inBack", Easing::InBack},           {"outBack", Easing::OutBack},
        {"inOutBack", Easing::InOutBack},     {"inElastic", Easing::InElastic},
        {"outElastic", Easing::OutElastic},   {"inOutElastic", Easing::InOutElastic},
        {"inBounce", Easing::InBounce},       {"outBounce", Easing::OutBounce},
        {"inOutBounce", Easing::InOutBounce},
    }};
    for (const auto& [n, e] : names)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine

// engine/input/sanitize.cpp: what a listener may rely on in every event.
#include "engine/input/sanitize.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::optional<Event> check(TouchEvent e) {
    // Finiteness is tested before any clamping, here and in the sensor checks, because std::clamp
    // lets a NaN through.
    if (!finite({e.x, e.y, e.xStart, e.yStart})) return std::nullopt;
    if (e.pressure) {
        if (std::isfinite(*e.pressure))
            e.pressure = std::clamp(*e.pressure, 0.0, maxTouchForce);
        else
            e.pressure.reset();
    }
    return e;
}

std::optional<Event> check(AccelerometerEvent e) {
    if (!finite({e.xGravity, e.yGravity, e.zGravity, e.xInstant, e.yInstant, e.zInstant, e.deltaTime}))
        return std::nullopt;
    for (double* g : {&e.xGravity, &e.yGravity, &e.zGravity})
        *g = std::clamp(*g, -maxAcceleration, maxAcceleration);
    // Gravity can go from one end of its range to the other between two reports, from -16 to 16, a
    // change of 32.
    for (double* d : {&e.xInstant, &e.yInstant, &e.zInstant})
        *d = std::clamp(*d, -2 * maxAcceleration, 2 * maxAcceleration);
    e.deltaTime = std::clamp(e.deltaTime, 0.0, maxSensorDeltaTime);
    return e;
}

std::optional<Event> check(GyroscopeEvent e) {
    if (!finite({e.xRotation, e.yRotation, e.zRotation, e.deltaTime})) return std::nullopt;
    for (double* r : {&e.xRotation, &e.yRotation, &e.zRotation})
        *r = std::clamp(*r, -maxRotationRate, maxRotationRate);
    // With both limits, one event turns the view by at most 35 * 0.1 = 3.5 radians. The slowest
    // gyroscope rate, 10 a second, has a period of 0.1 and passes uncut.
    e.deltaTime = std::clamp(e.deltaTime, 0.0, maxSensorDeltaTime);
    return e;
}

std::optional<Event> check(KeyEvent e) {
    // Only emptiness is tested; a name outside isKeyName's list passes.
    if (e.keyName.empty()) return std::nullopt;
    return e;
}

std::optional<Event> check(ResumeEvent e) {
    return e;
}

}  // namespace

std::optional<Event> sanitize(Event event) {
    // The visit picks the check() overload for the type held, so a type added to Event needs its
    // own overload to compile.
    return std::visit([](auto&& e) { return check(std::move(e)); }, std::move(event));
}

}  // namespace engine

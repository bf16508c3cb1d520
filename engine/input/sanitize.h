// engine/input/sanitize.h: the last check on an event before the game sees it.
#pragma once

#include <optional>

#include "engine/input/events.h"

namespace engine {

// A sensor event after a stall would turn the view by a whole stall's worth of rotation.
inline constexpr double maxSensorDeltaTime = 0.1;
// The ends of a phone's sensor ranges: 2000 degrees a second for the gyroscope, 16 g for the accelerometer.
// A reading beyond them is a fault of the source, and passing it on lets sums of readings overflow.
inline constexpr double maxRotationRate = 35;
inline constexpr double maxAcceleration = 16;

// Drops what no real device delivers (non-finite positions or sensor values, a key without a name), keeps
// rotation rates within ±maxRotationRate, gravity within ±maxAcceleration and its change within twice that,
// sensor deltaTimes within 0..maxSensorDeltaTime, a touch force within 0..maxTouchForce, and turns a
// non-finite force into none.
std::optional<Event> sanitize(Event event);

}  // namespace engine

// engine/input/sanitize.h: the last check on an event before the game sees it.
#pragma once

#include <optional>

#include "engine/input/events.h"

namespace engine {

// A gyroscope event after a stall would turn the view by a whole stall's worth of rotation.
inline constexpr double maxGyroDeltaTime = 0.1;

// Drops what no real device delivers (non-finite positions or sensor values, a key without a name), caps the
// gyroscope's deltaTime, keeps a touch force within 0..maxTouchForce and turns a non-finite force into none.
std::optional<Event> sanitize(Event event);

}  // namespace engine

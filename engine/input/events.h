// engine/input/events.h: the input events the runtime delivers between frames.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    int id = 1;
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;             // content units
    double xStart = 0, yStart = 0;   // where this touch began
    std::optional<double> pressure;  // touch force 0..maxTouchForce; absent where the device reports none
};

// The strongest press a force-sensing screen reports.
inline constexpr double maxTouchForce = 20.0 / 3.0;

// Axis signs follow the content in portrait: +x right, +y up the screen (toward the top), +z out of it.
// Gravity components are the acceleration with gravity in g (upright, yGravity is about -1; lying face up,
// zGravity is about -1); instant components are the change since the previous event.
struct AccelerometerEvent {
    double xGravity = 0, yGravity = 0, zGravity = 0;
    double xInstant = 0, yInstant = 0, zInstant = 0;
    bool isShake = false;
    double deltaTime = 0;
};

// Rotation rates in radians per second about the content's axes (right-handed), deltaTime in seconds.
struct GyroscopeEvent {
    double xRotation = 0, yRotation = 0, zRotation = 0;
    double deltaTime = 0;
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
    std::string keyName;  // "back", "left", "right", "volumeUp", "volumeDown", "space", letters and digits
    KeyPhase phase = KeyPhase::Down;
};

// The names a KeyEvent carries: what the desktop's keys map to, and all a replay script may press.
inline constexpr std::string_view keyNamesHelp =
    "back, left, right, up, down, space, enter, volumeUp, volumeDown, a to z, 0 to 9";
bool isKeyName(std::string_view name);

struct ResumeEvent {};

using Event = std::variant<TouchEvent, AccelerometerEvent, GyroscopeEvent, KeyEvent, ResumeEvent>;

}  // namespace engine

// engine/input/device_motion.h: the phone's motion as a desktop makes it. Held keys tilt and turn a simulated
// device; a game controller's readings, where one sends them, take the simulation's place.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/input/events.h"
#include "engine/input/motion.h"

namespace engine {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

enum class MotionKey { TiltAway, TiltToward, TiltLeft, TiltRight, TurnLeft, TurnRight };

class DeviceMotion {
public:
    static constexpr double turnRate = 1.5;        // radians per second while a key is held
    static constexpr double shakeSeconds = 0.3;    // how long a shake jolts the accelerometer
    static constexpr double shakeJolt = 1.5;       // g added along x, alternating in sign
    static constexpr double shakeThreshold = 1.5;  // g of change within one report that counts as a shake

    DeviceMotion() { level(); }

    void hold(MotionKey key, bool down);
    void releaseAll() { held_.fill(false); }
    // Back to the rest pose: upright, leaning back 45 degrees, as a phone is held.
    void level();
    void shake();

    // Readings of a real sensor (rad/s, and g with the sign of a phone's accelerometer); nothing: simulate.
    // A reading is kept within the sensor's range (engine/input/sanitize.h); a non-finite one counts as none,
    // since it would spoil the attitude for good.
    void measureRotation(std::optional<Vec3> rate);
    void measureGravity(std::optional<Vec3> gravity);

    Vec3 gravity() const;
    // The sensor events of the next `seconds`, at the sensors' rates, for the sensors the device has.
    std::vector<Event> advance(double seconds, const MotionSensors& sensors);

private:
    Vec3 heldRate() const;
    void turn(const Vec3& rate, double seconds);
    AccelerometerEvent accelerometerReport(double seconds);

    std::array<std::array<double, 3>, 3> attitude_{};  // the device's axes in the world (columns)
    std::array<bool, 6> held_{};
    std::optional<Vec3> measuredRate_, measuredGravity_;
    std::optional<Vec3> lastGravity_;
    double gyroDue_ = 0, accelDue_ = 0;
    double shakeLeft_ = 0;
    bool shakeFlag_ = false;
    int joltSign_ = 1;
    double sinceShake_ = 1e9;
};

}  // namespace engine

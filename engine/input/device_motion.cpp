// engine/input/device_motion.cpp: a simulated device's attitude, and its gyroscope and accelerometer reports.
#include "engine/input/device_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/sanitize.h"

namespace engine {

namespace {

using Mat3 = std::array<std::array<double, 3>, 3>;

Mat3 multiply(const Mat3& a, const Mat3& b) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
    return m;
}

// Rotation by `angle` about the unit `axis` (Rodrigues).
Mat3 rotation(Vec3 axis, double angle) {
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    return {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
             {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
             {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}};
}

// Keeps the columns orthonormal, so many small turns never skew the device.
void orthonormalise(Mat3& m) {
    // Gram-Schmidt: the first column keeps its direction, the second loses its part along the
    // first, and the third is their cross product. The third column's old value is never read, so
    // the result is right-handed.
    auto column = [&](int j) { return Vec3{m[0][j], m[1][j], m[2][j]}; };
    auto set = [&](int j, Vec3 v) { m[0][j] = v.x, m[1][j] = v.y, m[2][j] = v.z; };
    auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto normal = [&](Vec3 v) {
        const double n = std::sqrt(dot(v, v));
        return Vec3{v.x / n, v.y / n, v.z / n};
    };
    Vec3 x = normal(column(0));
    Vec3 y = column(1);
    const double d = dot(x, y);
    y = normal({y.x - d * x.x, y.y - d * x.y, y.z - d * x.z});
    set(0, x);
    set(1, y);
    set(2, {x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x});
}

double length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// One non-finite component discards the whole reading. The limit applies to each axis by itself,
// so a capped vector may also change direction.
std::optional<Vec3> withinRange(std::optional<Vec3> v, double limit) {
    if (!v || !std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z)) return std::nullopt;
    auto cap = [limit](double c) { return std::clamp(c, -limit, limit); };
    return Vec3{cap(v->x), cap(v->y), cap(v->z)};
}

}  // namespace

void DeviceMotion::hold(MotionKey key, bool down) {
    held_[static_cast<size_t>(key)] = down;
}

void DeviceMotion::measureRotation(std::optional<Vec3> rate) {
    measuredRate_ = withinRange(rate, maxRotationRate);
}

void DeviceMotion::measureGravity(std::optional<Vec3> gravity) {
    measuredGravity_ = withinRange(gravity, maxAcceleration);
}

void DeviceMotion::level() {
    // This makes the bottom row of the attitude (0, 0.707, 0.707), so gravity() then gives about
    // (0, -0.707, -0.707).
    attitude_ = rotation({1, 0, 0}, std::numbers::pi / 4);
}

void DeviceMotion::shake() {
    shakeLeft_ = shakeSeconds;
    // Kept until the next accelerometer report takes it, so one shake is flagged in one report
    // although the jolts go on for longer.
    shakeFlag_ = true;
}

Vec3 DeviceMotion::heldRate() const {
    // Opposite keys held together cancel to zero.
    auto axis = [&](MotionKey plus, MotionKey minus) {
        return (held_[static_cast<size_t>(plus)] ? turnRate : 0) -
               (held_[static_cast<size_t>(minus)] ? turnRate : 0);
    };
    // Right-handed about the device's axes: +x raises the top edge, +y lowers the right edge, +z turns
    // anticlockwise as seen from the screen.
    return {axis(MotionKey::TiltToward, MotionKey::TiltAway), axis(MotionKey::TiltRight, MotionKey::TiltLeft),
            axis(MotionKey::TurnLeft, MotionKey::TurnRight)};
}

Vec3 DeviceMotion::gravity() const {
    // A measured reading hides the simulated attitude but does not stop it turning; once readings
    // end, gravity comes from wherever turn() has brought it.
    if (measuredGravity_) return *measuredGravity_;
    // World down, (0, 0, -1), seen in the device's axes.
    return {-attitude_[2][0], -attitude_[2][1], -attitude_[2][2]};
}

void DeviceMotion::turn(const Vec3& rate, double seconds) {
    const double speed = length(rate);
    // Without this the division below would put NaN into the attitude, and every later turn would
    // keep it.
    if (speed == 0) return;
    // Multiplying on the right turns about the device's own axes, in which the rates are given; on
    // the left it would turn about the world's.
    attitude_ =
        multiply(attitude_, rotation({rate.x / speed, rate.y / speed, rate.z / speed}, speed * seconds));
    orthonormalise(attitude_);
}

AccelerometerEvent DeviceMotion::accelerometerReport(double seconds) {
    Vec3 g = gravity();
    AccelerometerEvent e;
    // The sign flips with each report, so x swings by 3 g between neighbouring reports. At 30
    // reports a second, 0.3 s covers about nine of them.
    if (shakeLeft_ > 0) {
        g.x += shakeJolt * joltSign_;
        joltSign_ = -joltSign_;
        shakeLeft_ -= seconds;
    }
    // The first report has no predecessor and compares with itself, giving zero change.
    const Vec3 last = lastGravity_.value_or(g);
    e.xGravity = g.x, e.yGravity = g.y, e.zGravity = g.z;
    e.xInstant = g.x - last.x, e.yInstant = g.y - last.y, e.zInstant = g.z - last.z;
    lastGravity_ = g;
    sinceShake_ += seconds;
    // Judged on real readings only, as simulated shakes bring their own flag. The half second
    // keeps one vigorous shake from being reported again and again; sinceShake_ starts huge, so
    // the first may count at once.
    const bool measuredShake = measuredGravity_ &&
                               length({e.xInstant, e.yInstant, e.zInstant}) > shakeThreshold &&
                               sinceShake_ > 0.5;
    e.isShake = shakeFlag_ || measuredShake;
    if (e.isShake) sinceShake_ = 0;
    shakeFlag_ = false;
    e.deltaTime = seconds;
    return e;
}

std::vector<Event> DeviceMotion::advance(double seconds, const MotionSensors& sensors) {
    // After a stall the device has not moved further than a quarter second's worth.
    seconds = std::clamp(seconds, 0.0, 0.25);
    // A measured rate replaces the held keys entirely, even when it is zero.
    const Vec3 rate = measuredRate_.value_or(heldRate());
    // Turning comes first, so all accelerometer reports of this call see the attitude at its end.
    turn(rate, seconds);
    std::vector<Event> out;
    if (sensors.hasGyroscope()) {
        const double period = 1 / sensors.gyroscopeRate();
        // Time short of a period carries over to the next call. At 30 reports a second, a 0.02 s
        // frame sends nothing; the next brings the sum to 0.04, sends one and keeps about 0.007.
        for (gyroDue_ += seconds; gyroDue_ >= period; gyroDue_ -= period)
            out.push_back(GyroscopeEvent{rate.x, rate.y, rate.z, period});
    }
    if (sensors.hasAccelerometer()) {
        const double period = 1 / sensors.accelerometerRate();
        for (accelDue_ += seconds; accelDue_ >= period; accelDue_ -= period)
            out.push_back(accelerometerReport(period));
    }
    return out;
}

}  // namespace engine

// engine/input/motion.h: which motion sensors the device has and how often they report.
#pragma once

namespace engine {

class MotionSensors {
public:
    static constexpr double minRate = 10, maxRate = 100;

    MotionSensors(bool gyroscope = true, bool accelerometer = true)
        : gyroscope_(gyroscope), accelerometer_(accelerometer) {}

    bool hasGyroscope() const { return gyroscope_; }
    bool hasAccelerometer() const { return accelerometer_; }

    // Reports per second, kept within what phones accept (minRate..maxRate).
    void setGyroscopeRate(double perSecond);
    double gyroscopeRate() const { return gyroscopeRate_; }
    double accelerometerRate() const { return 30; }

private:
    bool gyroscope_;
    bool accelerometer_;
    double gyroscopeRate_ = 30;
};

}  // namespace engine

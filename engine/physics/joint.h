// engine/physics/joint.h: handles to the joints between bodies: weld, pivot, distance, rope and touch.
// Points are content units in the bodies' group coordinates, angles degrees, forces newtons, torques
// newton-metres.
#pragma once

#include <memory>

#include "engine/display/node.h"

namespace engine {

enum class JointKind { Weld, Pivot, Distance, Rope, Touch };

// A spring's frequency (Hz) and damping ratio (0 none, 1 critical). Frequency 0 makes the joint rigid.
struct Spring {
    double frequency = 0;
    double dampingRatio = 0;
};

struct JointState;

// A joint is removed by remove(), or with either of its bodies; a removed joint reports removed() and every
// operation on it does nothing, so removing twice is harmless.
class Joint {
public:
    Joint() = default;
    explicit Joint(std::shared_ptr<JointState> state) : state_(std::move(state)) {}

    bool removed() const;
    explicit operator bool() const { return !removed(); }
    bool operator==(const Joint& other) const { return state_ == other.state_; }
    void remove();
    JointKind kind() const;

protected:
    std::shared_ptr<JointState> state_;
};

// A joint whose stiffness is a spring; frequency and damping ratio may change every frame.
class SpringJoint : public Joint {
public:
    using Joint::Joint;
    Spring spring() const;
    void setFrequency(double hz);
    void setDampingRatio(double ratio);
};

// Holds two bodies at their relative place; with a frequency, their relative angle springs back.
class WeldJoint : public SpringJoint {
public:
    using SpringJoint::SpringJoint;
};

// Pins two bodies at a point around which they turn, with optional angle limits and a motor.
class PivotJoint : public Joint {
public:
    using Joint::Joint;
    double angle() const;  // degrees, body b relative to body a since the joint was made
    void setLimits(double lowerDegrees, double upperDegrees);
    void enableLimits(bool on);
    // A motor turns at its speed (degrees per second) with at most its torque; speed 0 holds the angle.
    void setMotor(double degreesPerSecond, double maxTorque);
    void enableMotor(bool on);
};

// Keeps two anchor points at a length: rigidly, or as a spring when it has a frequency.
class DistanceJoint : public SpringJoint {
public:
    using SpringJoint::SpringJoint;
    double length() const;
    void setLength(double length);
};

// Keeps two anchor points at most a length apart; closer they move freely.
class RopeJoint : public Joint {
public:
    using Joint::Joint;
    double maxLength() const;
    void setMaxLength(double length);
};

// Pulls a point of one body toward a movable target with a limited force. Unless set, its maximum force is
// 1000 times the body's weight (following the body's mass and the gravity), its frequency 5 and ratio 0.7.
class TouchJoint : public SpringJoint {
public:
    using SpringJoint::SpringJoint;
    Point target() const;
    void setTarget(Point target);
    double maxForce() const;
    void setMaxForce(double newtons);
};

}  // namespace engine

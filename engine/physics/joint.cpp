// engine/physics/joint.cpp: the joint handles' operations, and springs given as frequency and damping ratio.
#include "engine/physics/joint.h"

#include <cfloat>
#include <cmath>

#include "engine/physics/world.h"

namespace engine {

namespace {

constexpr double standardGravity = 9.8;
// A touch joint's default pull: strong enough to carry its body against the gravity at once.
constexpr double touchWeights = 1000;

// The live joint of that kind, when every value given for it is usable.
template <class T, class... V>
T* as(const std::shared_ptr<JointState>& s, JointKind kind, V... values) {
    if (!s || s->removed() || s->kind != kind || !finite(values...)) return nullptr;
    return static_cast<T*>(s->joint);
}

float touchForce(const JointState& s, b2MouseJoint& j) {
    if (s.maxForce) return static_cast<float>(std::max(0.0, *s.maxForce));
    // Without gravity the body still needs a usable pull, so weigh it as on the ground.
    const double g = j.GetBodyB()->GetWorld()->GetGravity().Length();
    return static_cast<float>(touchWeights * j.GetBodyB()->GetMass() * (g > 0 ? g : standardGravity));
}

// A resting body would sleep through a change of what holds it.
void changed(JointState& s) {
    s.joint->GetBodyA()->SetAwake(true);
    s.joint->GetBodyB()->SetAwake(true);
    applySpring(s);
}

}  // namespace

void applySpring(JointState& s) {
    if (!s.joint) return;
    b2Body* a = s.joint->GetBodyA();
    b2Body* b = s.joint->GetBodyB();
    const auto hz = static_cast<float>(std::max(0.0, s.spring.frequency));
    const auto ratio = static_cast<float>(std::max(0.0, s.spring.dampingRatio));
    float stiffness = 0, damping = 0;
    switch (s.kind) {
        case JointKind::Weld: {
            if (hz > 0) b2AngularStiffness(stiffness, damping, hz, ratio, a, b);
            auto* j = static_cast<b2WeldJoint*>(s.joint);
            j->SetStiffness(stiffness);
            j->SetDamping(damping);
            break;
        }
        case JointKind::Distance: {
            // Box2D holds a distance rigidly only while its limits meet; a spring needs them apart. Limits
            // change only with the mode, since setting them drops the joint's warm start.
            auto* j = static_cast<b2DistanceJoint*>(s.joint);
            const float length = j->GetLength();
            if (hz > 0) {
                b2LinearStiffness(stiffness, damping, hz, ratio, a, b);
                if (j->GetMaxLength() < FLT_MAX) {
                    j->SetMinLength(0);
                    j->SetMaxLength(FLT_MAX);
                }
            } else if (j->GetMinLength() != length || j->GetMaxLength() != length) {
                // Each limit is clamped by the other: open the lower one, then close both on the length.
                j->SetMinLength(0);
                j->SetMaxLength(length);
                j->SetMinLength(length);
            }
            j->SetStiffness(stiffness);
            j->SetDamping(damping);
            break;
        }
        case JointKind::Touch: {
            auto* j = static_cast<b2MouseJoint*>(s.joint);
            b2LinearStiffness(stiffness, damping, hz, ratio, a, b);
            j->SetStiffness(stiffness);
            j->SetDamping(damping);
            j->SetMaxForce(touchForce(s, *j));
            break;
        }
        case JointKind::Pivot:
        case JointKind::Rope:
            break;
    }
}

bool Joint::removed() const {
    return !state_ || state_->removed();
}

void Joint::remove() {
    if (!removed()) destroyJoint(*state_);
}

JointKind Joint::kind() const {
    return state_ ? state_->kind : JointKind::Weld;
}

Spring SpringJoint::spring() const {
    return state_ ? state_->spring : Spring{};
}

void SpringJoint::setFrequency(double hz) {
    if (removed() || !finite(hz)) return;
    state_->spring.frequency = hz;
    changed(*state_);
}

void SpringJoint::setDampingRatio(double ratio) {
    if (removed() || !finite(ratio)) return;
    state_->spring.dampingRatio = ratio;
    changed(*state_);
}

double PivotJoint::angle() const {
    auto* j = as<b2RevoluteJoint>(state_, JointKind::Pivot);
    return j ? toDegrees(j->GetJointAngle()) : 0;
}

void PivotJoint::setLimits(double lowerDegrees, double upperDegrees) {
    auto* j = as<b2RevoluteJoint>(state_, JointKind::Pivot, lowerDegrees, upperDegrees);
    if (!j) return;
    if (upperDegrees < lowerDegrees) std::swap(lowerDegrees, upperDegrees);
    j->SetLimits(toRadians(lowerDegrees), toRadians(upperDegrees));
    j->EnableLimit(true);
}

void PivotJoint::enableLimits(bool on) {
    if (auto* j = as<b2RevoluteJoint>(state_, JointKind::Pivot)) j->EnableLimit(on);
}

void PivotJoint::setMotor(double degreesPerSecond, double maxTorque) {
    auto* j = as<b2RevoluteJoint>(state_, JointKind::Pivot, degreesPerSecond, maxTorque);
    if (!j) return;
    j->SetMotorSpeed(toRadians(degreesPerSecond));
    j->SetMaxMotorTorque(static_cast<float>(std::max(0.0, maxTorque)));
    j->EnableMotor(true);
}

void PivotJoint::enableMotor(bool on) {
    if (auto* j = as<b2RevoluteJoint>(state_, JointKind::Pivot)) j->EnableMotor(on);
}

double DistanceJoint::length() const {
    auto* j = as<b2DistanceJoint>(state_, JointKind::Distance);
    return j ? j->GetLength() * unitsPerMetre : 0;
}

void DistanceJoint::setLength(double length) {
    auto* j = as<b2DistanceJoint>(state_, JointKind::Distance, length);
    if (!j) return;
    j->SetLength(static_cast<float>(length / unitsPerMetre));
    changed(*state_);
}

double RopeJoint::maxLength() const {
    auto* j = as<b2DistanceJoint>(state_, JointKind::Rope);
    return j ? j->GetMaxLength() * unitsPerMetre : 0;
}

void RopeJoint::setMaxLength(double length) {
    auto* j = as<b2DistanceJoint>(state_, JointKind::Rope, length);
    if (!j) return;
    const auto metres = static_cast<float>(length / unitsPerMetre);
    j->SetLength(metres);
    j->SetMinLength(0);
    j->SetMaxLength(metres);
    changed(*state_);
}

Point TouchJoint::target() const {
    auto* j = as<b2MouseJoint>(state_, JointKind::Touch);
    return j ? toUnits(j->GetTarget()) : Point{};
}

void TouchJoint::setTarget(Point target) {
    if (auto* j = as<b2MouseJoint>(state_, JointKind::Touch, target.x, target.y))
        j->SetTarget(toMetres(target));
}

double TouchJoint::maxForce() const {
    auto* j = as<b2MouseJoint>(state_, JointKind::Touch);
    return j ? j->GetMaxForce() : 0;
}

void TouchJoint::setMaxForce(double newtons) {
    if (removed() || !finite(newtons)) return;
    state_->maxForce = newtons;
    changed(*state_);
}

}  // namespace engine

// engine/physics/body.h: what a physics body is made of, and the handle the game keeps to one.
// Lengths are content units (72 to the metre) in the coordinates of the group that holds the body's node.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/display/node.h"

namespace engine {

inline constexpr double unitsPerMetre = 72;

enum class BodyType { Static, Dynamic, Kinematic };

// Two fixtures collide when each one's category is in the other's mask, unless they share a group: a positive
// group always collides, a negative one never does.
struct CollisionFilter {
    std::uint16_t category = 0x0001;
    std::uint16_t mask = 0xFFFF;
    std::int16_t group = 0;
};

// Shapes are placed around the body's origin (its node's x, y) and ignore the node's own scale.
struct BoxShape {
    double width = 0, height = 0;
    Point offset = {};
    double rotation = 0;  // degrees
};
struct CircleShape {
    double radius = 0;
    Point offset = {};
};
struct PolygonShape {
    std::vector<Point> vertices = {};  // convex, 3 to 8 of them, in any order
};
// An open edge chain of at least 2 points, or with loop a closed one of at least 3; it walls off both sides.
struct ChainShape {
    std::vector<Point> points = {};
    bool loop = false;
};
using BodyShape = std::variant<BoxShape, CircleShape, PolygonShape, ChainShape>;

struct Fixture {
    std::optional<BodyShape> shape = {};  // none: a box over the node's drawn box
    double density = 1;                   // kg per square metre
    double friction = 0.3;
    double bounce = 0.2;
    CollisionFilter filter = {};
};

struct BodyOptions {
    BodyType type = BodyType::Dynamic;
    std::vector<Fixture> fixtures = {};  // none: one default fixture
    bool sensor = false;                 // senses contacts but pushes nothing
    bool fixedRotation = false;
    bool bullet = false;  // continuous collision against other moving bodies
    bool sleepingAllowed = true;
    double gravityScale = 1;
    double linearDamping = 0;
    double angularDamping = 0;
};

struct BodyState;

// A handle to a body. Once the body is removed (by remove(), by its node's removal, or with the world) it
// reports removed() and every operation on it does nothing. Velocities are in units per second and degrees
// per second, forces in newtons, impulses in newton-seconds, torques in newton-metres, angular impulses in
// kg·m²/s.
class Body {
public:
    Body() = default;
    explicit Body(std::shared_ptr<BodyState> state) : state_(std::move(state)) {}

    bool removed() const;
    explicit operator bool() const { return !removed(); }
    bool operator==(const Body& other) const { return state_ == other.state_; }
    Ref<Node> node() const;
    // Removes the body and its joints; the node stays where the body left it.
    void remove();

    BodyType type() const;
    void setType(BodyType type);
    bool isSensor() const;
    void setSensor(bool sensor);
    bool isFixedRotation() const;
    void setFixedRotation(bool fixed);
    void setBullet(bool bullet);
    void setSleepingAllowed(bool allowed);
    bool isAwake() const;
    void setAwake(bool awake);
    double gravityScale() const;
    void setGravityScale(double scale);
    double linearDamping() const;
    void setLinearDamping(double damping);
    double angularDamping() const;
    void setAngularDamping(double damping);
    // These three act on every fixture of the body, contacts already touching included.
    void setFriction(double friction);
    void setDensity(double density);
    void setBounce(double bounce);
    double mass() const;  // kg

    Point position() const;
    double rotation() const;  // degrees
    // Moves the body and its node at once (setting the node's x, y or rotation does the same before the next
    // step).
    void setTransform(Point position, double rotation);
    Point linearVelocity() const;
    void setLinearVelocity(double vx, double vy);
    double angularVelocity() const;
    void setAngularVelocity(double degreesPerSecond);

    void applyForce(double fx, double fy);
    void applyForce(double fx, double fy, Point at);
    void applyLinearImpulse(double ix, double iy);
    void applyLinearImpulse(double ix, double iy, Point at);
    void applyTorque(double torque);
    void applyAngularImpulse(double impulse);

    const std::shared_ptr<BodyState>& state() const { return state_; }

private:
    std::shared_ptr<BodyState> state_;
};

}  // namespace engine

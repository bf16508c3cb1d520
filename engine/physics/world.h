// engine/physics/world.h: inside the physics module: the Box2D world and what the handles point at.
// Only the module's own sources include it; the game sees the handles of body.h and joint.h.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/liquid_state.h"

namespace engine {

// True when every value is a usable number (and for none at all).
template <class... V>
bool finite(V... values) {
    return (std::isfinite(static_cast<double>(values)) && ...);
}

inline b2Vec2 toMetres(double x, double y) {
    return {static_cast<float>(x / unitsPerMetre), static_cast<float>(y / unitsPerMetre)};
}
inline b2Vec2 toMetres(Point p) {
    return toMetres(p.x, p.y);
}
inline Point toUnits(const b2Vec2& v) {
    return {v.x * unitsPerMetre, v.y * unitsPerMetre};
}
inline float toRadians(double degrees) {
    return static_cast<float>(degrees * std::numbers::pi / 180.0);
}
inline double toDegrees(float radians) {
    return radians * 180.0 / std::numbers::pi;
}

inline b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

struct BodyState : std::enable_shared_from_this<BodyState> {
    b2Body* body = nullptr;  // null once removed
    Ref<Node> node;
    // What the last step wrote into the node; a node that differs was moved by the game.
    double writtenX = 0, writtenY = 0, writtenRotation = 0;
    bool removed() const { return !body || node.removed(); }
};

struct JointState {
    JointKind kind = JointKind::Weld;
    b2Joint* joint = nullptr;         // null once removed
    std::shared_ptr<BodyState> a, b;  // a touch joint has only a
    Spring spring;
    std::optional<double> maxForce;  // touch joints: unset follows the body's weight
    bool removed() const { return !joint || (a && a->removed()) || (b && b->removed()); }
};

inline BodyState* stateOf(b2Body* body) {
    return reinterpret_cast<BodyState*>(body->GetUserData().pointer);
}
inline JointState* stateOf(b2Joint* joint) {
    return reinterpret_cast<JointState*>(joint->GetUserData().pointer);
}

// Destroys the Box2D objects; the states stay behind for the handles, marked removed.
void destroyJoint(JointState& joint);
void destroyBody(BodyState& body);
// Turns the joint's spring and force settings into Box2D's stiffness, which depends on the bodies' masses.
void applySpring(JointState& joint);
// The Box2D shapes of each of a body's fixtures; throws std::invalid_argument for one Box2D cannot use.
using Shapes = std::vector<std::unique_ptr<b2Shape>>;
std::vector<Shapes> makeShapes(const BodyOptions& options, const Node& node);

// Queues Box2D's contact callbacks, which arrive inside the step where the world may not change.
class ContactQueue final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    std::vector<Collision> pending;

private:
    void push(b2Contact& contact, CollisionPhase phase);
};

struct World {
    World();
    b2World world;
    Point gravity{0, 9.8};     // as set, where Box2D keeps floats
    b2Body* ground = nullptr;  // the other end of touch joints
    ContactQueue contacts;
    std::vector<std::shared_ptr<BodyState>> bodies;  // in creation order, so runs repeat exactly
    std::vector<std::shared_ptr<JointState>> joints;
    std::vector<std::shared_ptr<LiquidState>> liquids;
};

}  // namespace engine

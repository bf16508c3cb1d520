// engine/physics/body.cpp: the body handle's operations, each a no-op once the body is gone. A number that is
// not finite is refused too: one NaN in Box2D spreads through every body it touches.
#include "engine/physics/body.h"

#include "engine/physics/world.h"

namespace engine {

namespace {

// The live body, when every value given for it is usable.
template <class... V>
b2Body* usable(const std::shared_ptr<BodyState>& s, V... values) {
    // A default Body has no state, so the null test must come first. Getters pass no values and
    // ask only whether the body is live.
    return s && !s->removed() && finite(values...) ? s->body : nullptr;
}

template <class Fn>
void eachFixture(b2Body* b, Fn fn) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fn(*f);
}

// Unlike toMetres this scales nothing: forces and impulses already come in SI units and are only
// narrowed to float.
b2Vec2 newtons(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

// The state outlives the Box2D joint, so its pointer is cleared for the handles that share it, and
// a second call does nothing. The world is fetched before the joint is freed.
void destroyJoint(JointState& joint) {
    if (!joint.joint) return;
    b2World* world = joint.joint->GetBodyA()->GetWorld();
    world->DestroyJoint(joint.joint);
    joint.joint = nullptr;
}

// Joints go first, through their own states: DestroyBody would free them itself and leave each
// JointState pointing at freed memory. Every pass takes the head off the body's joint list, so the
// loop reads the list afresh until it is empty. Box2D forbids this during a step.
void destroyBody(BodyState& body) {
    if (!body.body) return;
    while (b2JointEdge* edge = body.body->GetJointList()) destroyJoint(*stateOf(edge->joint));
    body.body->GetWorld()->DestroyBody(body.body);
    body.body = nullptr;
}

bool Body::removed() const {
    return !state_ || state_->removed();
}

Ref<Node> Body::node() const {
    // Needs only the state, not a live body, so the node can still be read after removal.
    return state_ ? state_->node : Ref<Node>();
}

void Body::remove() {
    if (state_) destroyBody(*state_);
}

BodyType Body::type() const {
    const b2Body* b = usable(state_);
    // A removed body reports Static.
    if (!b || b->GetType() == b2_staticBody) return BodyType::Static;
    return b->GetType() == b2_kinematicBody ? BodyType::Kinematic : BodyType::Dynamic;
}

void Body::setType(BodyType type) {
    // Box2D drops the body's contacts when the type changes, so a touching pair can end and begin
    // again.
    if (auto* b = usable(state_)) b->SetType(toBox2d(type));
}

bool Body::isSensor() const {
    const b2Body* b = usable(state_);
    // The first fixture answers for all, since setSensor gives them the same flag.
    return b && b->GetFixtureList() && b->GetFixtureList()->IsSensor();
}

void Body::setSensor(bool sensor) {
    if (auto* b = usable(state_)) eachFixture(b, [sensor](b2Fixture& f) { f.SetSensor(sensor); });
}

bool Body::isFixedRotation() const {
    const b2Body* b = usable(state_);
    return b && b->IsFixedRotation();
}

void Body::setFixedRotation(bool fixed) {
    // Box2D also stops the body's spin here and recomputes its mass data.
    if (auto* b = usable(state_)) b->SetFixedRotation(fixed);
}

void Body::setBullet(bool bullet) {
    if (auto* b = usable(state_)) b->SetBullet(bullet);
}

void Body::setSleepingAllowed(bool allowed) {
    if (auto* b = usable(state_)) b->SetSleepingAllowed(allowed);
}

bool Body::isAwake() const {
    const b2Body* b = usable(state_);
    return b && b->IsAwake();
}

void Body::setAwake(bool awake) {
    // Putting a body to sleep also zeroes its velocities and pending forces in Box2D.
    if (auto* b = usable(state_)) b->SetAwake(awake);
}

double Body::gravityScale() const {
    const b2Body* b = usable(state_);
    return b ? b->GetGravityScale() : 0;
}

void Body::setGravityScale(double scale) {
    if (auto* b = usable(state_, scale)) {
        b->SetGravityScale(static_cast<float>(scale));
        // Box2D does not wake a body for a new gravity scale; a sleeping one would stay where it
        // hangs.
        b->SetAwake(true);
    }
}

double Body::linearDamping() const {
    const b2Body* b = usable(state_);
    return b ? b->GetLinearDamping() : 0;
}

void Body::setLinearDamping(double damping) {
    if (auto* b = usable(state_, damping)) b->SetLinearDamping(static_cast<float>(damping));
}

double Body::angularDamping() const {
    const b2Body* b = usable(state_);
    return b ? b->GetAngularDamping() : 0;
}

void Body::setAngularDamping(double damping) {
    if (auto* b = usable(state_, damping)) b->SetAngularDamping(static_cast<float>(damping));
}

void Body::setFriction(double friction) {
    auto* b = usable(state_, friction);
    if (!b) return;
    eachFixture(b, [friction](b2Fixture& f) { f.SetFriction(static_cast<float>(friction)); });
    // A contact keeps the friction mixed when it was made, the square root of the product: 0.9
    // against 0.4 gives 0.6. Without the reset, touching pairs would keep the old value.
    for (b2ContactEdge* c = b->GetContactList(); c; c = c->next) c->contact->ResetFriction();
}

void Body::setDensity(double density) {
    auto* b = usable(state_, density);
    // Box2D asserts that density is not negative; zero is let through.
    if (!b || density < 0) return;
    eachFixture(b, [density](b2Fixture& f) { f.SetDensity(static_cast<float>(density)); });
    // SetDensity leaves the mass alone until this call. A box of 72 by 144 units is 1 by 2 metres,
    // so density 3 makes it 6 kg.
    b->ResetMassData();
}

void Body::setBounce(double bounce) {
    auto* b = usable(state_, bounce);
    if (!b) return;
    eachFixture(b, [bounce](b2Fixture& f) { f.SetRestitution(static_cast<float>(bounce)); });
    // Touching contacts hold a mixed value here too, the larger of the two: 0.1 against 0.2 still
    // bounces at 0.2.
    for (b2ContactEdge* c = b->GetContactList(); c; c = c->next) c->contact->ResetRestitution();
}

double Body::mass() const {
    const b2Body* b = usable(state_);
    return b ? b->GetMass() : 0;
}

Point Body::position() const {
    const b2Body* b = usable(state_);
    return b ? toUnits(b->GetPosition()) : Point{};
}

double Body::rotation() const {
    const b2Body* b = usable(state_);
    return b ? toDegrees(b->GetAngle()) : 0;
}

void Body::setTransform(Point position, double rotation) {
    // One bad number refuses the whole move, so body and node cannot part.
    auto* b = usable(state_, position.x, position.y, rotation);
    if (!b) return;
    b->SetTransform(toMetres(position), toRadians(rotation));
    // A body moved off its support while asleep would otherwise stay in mid-air.
    b->SetAwake(true);
    Node& n = *state_->node;
    // Node and record take the caller's own doubles, not values read back from Box2D's floats, so
    // the two agree exactly.
    n.x = state_->writtenX = position.x;
    n.y = state_->writtenY = position.y;
    n.rotation = state_->writtenRotation = rotation;
}

Point Body::linearVelocity() const {
    const b2Body* b = usable(state_);
    return b ? toUnits(b->GetLinearVelocity()) : Point{};
}

void Body::setLinearVelocity(double vx, double vy) {
    // Box2D wakes the body itself when the velocity is not zero, and ignores the call for a static
    // body.
    if (auto* b = usable(state_, vx, vy)) b->SetLinearVelocity(toMetres(vx, vy));
}

double Body::angularVelocity() const {
    const b2Body* b = usable(state_);
    return b ? toDegrees(b->GetAngularVelocity()) : 0;
}

void Body::setAngularVelocity(double degreesPerSecond) {
    if (auto* b = usable(state_, degreesPerSecond)) b->SetAngularVelocity(toRadians(degreesPerSecond));
}

void Body::applyForce(double fx, double fy) {
    if (auto* b = usable(state_, fx, fy)) b->ApplyForceToCenter(newtons(fx, fy), true);
}

void Body::applyForce(double fx, double fy, Point at) {
    // `at` is a point in the group's coordinates, not relative to the body. Off the centre of mass
    // it also turns the body: 10 N acting 72 units to the side is a torque of 10 N·m.
    if (auto* b = usable(state_, fx, fy, at.x, at.y)) b->ApplyForce(newtons(fx, fy), toMetres(at), true);
}

void Body::applyLinearImpulse(double ix, double iy) {
    // An impulse changes the velocity at once: 6 N·s on 2 kg adds 3 m/s, or 216 units per second.
    if (auto* b = usable(state_, ix, iy)) b->ApplyLinearImpulseToCenter(newtons(ix, iy), true);
}

void Body::applyLinearImpulse(double ix, double iy, Point at) {
    if (auto* b = usable(state_, ix, iy, at.x, at.y))
        b->ApplyLinearImpulse(newtons(ix, iy), toMetres(at), true);
}

void Body::applyTorque(double torque) {
    if (auto* b = usable(state_, torque)) b->ApplyTorque(static_cast<float>(torque), true);
}

void Body::applyAngularImpulse(double impulse) {
    if (auto* b = usable(state_, impulse)) b->ApplyAngularImpulse(static_cast<float>(impulse), true);
}

}  // namespace engine

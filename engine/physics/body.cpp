// engine/physics/body.cpp: the body handle's operations, each a no-op once the body is gone.
#include "engine/physics/body.h"

#include "engine/physics/world.h"

namespace engine {

namespace {

template <class Fn>
void eachFixture(b2Body* b, Fn fn) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fn(*f);
}

}  // namespace

void destroyJoint(JointState& joint) {
    if (!joint.joint) return;
    b2World* world = joint.joint->GetBodyA()->GetWorld();
    world->DestroyJoint(joint.joint);
    joint.joint = nullptr;
}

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
    return state_ ? state_->node : Ref<Node>();
}

void Body::remove() {
    if (state_) destroyBody(*state_);
}

BodyType Body::type() const {
    if (removed()) return BodyType::Static;
    switch (state_->body->GetType()) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            break;
    }
    return BodyType::Dynamic;
}

void Body::setType(BodyType type) {
    if (!removed()) state_->body->SetType(toBox2d(type));
}

bool Body::isSensor() const {
    if (removed()) return false;
    const b2Fixture* f = state_->body->GetFixtureList();
    return f && f->IsSensor();
}

void Body::setSensor(bool sensor) {
    if (!removed()) eachFixture(state_->body, [sensor](b2Fixture& f) { f.SetSensor(sensor); });
}

void Body::setFixedRotation(bool fixed) {
    if (!removed()) state_->body->SetFixedRotation(fixed);
}

void Body::setBullet(bool bullet) {
    if (!removed()) state_->body->SetBullet(bullet);
}

void Body::setSleepingAllowed(bool allowed) {
    if (!removed()) state_->body->SetSleepingAllowed(allowed);
}

bool Body::isAwake() const {
    return !removed() && state_->body->IsAwake();
}

void Body::setAwake(bool awake) {
    if (!removed()) state_->body->SetAwake(awake);
}

double Body::gravityScale() const {
    return removed() ? 0 : state_->body->GetGravityScale();
}

void Body::setGravityScale(double scale) {
    if (removed()) return;
    state_->body->SetGravityScale(static_cast<float>(scale));
    state_->body->SetAwake(true);
}

double Body::linearDamping() const {
    return removed() ? 0 : state_->body->GetLinearDamping();
}

void Body::setLinearDamping(double damping) {
    if (!removed()) state_->body->SetLinearDamping(static_cast<float>(damping));
}

double Body::angularDamping() const {
    return removed() ? 0 : state_->body->GetAngularDamping();
}

void Body::setAngularDamping(double damping) {
    if (!removed()) state_->body->SetAngularDamping(static_cast<float>(damping));
}

void Body::setFriction(double friction) {
    if (removed()) return;
    eachFixture(state_->body, [friction](b2Fixture& f) { f.SetFriction(static_cast<float>(friction)); });
    for (b2ContactEdge* c = state_->body->GetContactList(); c; c = c->next) c->contact->ResetFriction();
}

void Body::setDensity(double density) {
    if (removed() || !(density >= 0)) return;
    eachFixture(state_->body, [density](b2Fixture& f) { f.SetDensity(static_cast<float>(density)); });
    state_->body->ResetMassData();
}

void Body::setBounce(double bounce) {
    if (removed()) return;
    eachFixture(state_->body, [bounce](b2Fixture& f) { f.SetRestitution(static_cast<float>(bounce)); });
    for (b2ContactEdge* c = state_->body->GetContactList(); c; c = c->next) c->contact->ResetRestitution();
}

double Body::mass() const {
    return removed() ? 0 : state_->body->GetMass();
}

Point Body::position() const {
    return removed() ? Point{} : toUnits(state_->body->GetPosition());
}

double Body::rotation() const {
    return removed() ? 0 : toDegrees(state_->body->GetAngle());
}

void Body::setTransform(Point position, double rotation) {
    if (removed()) return;
    state_->body->SetTransform(toMetres(position), toRadians(rotation));
    state_->body->SetAwake(true);
    Node& n = *state_->node;
    n.x = state_->writtenX = position.x;
    n.y = state_->writtenY = position.y;
    n.rotation = state_->writtenRotation = rotation;
}

Point Body::linearVelocity() const {
    return removed() ? Point{} : toUnits(state_->body->GetLinearVelocity());
}

void Body::setLinearVelocity(double vx, double vy) {
    if (!removed()) state_->body->SetLinearVelocity(toMetres(vx, vy));
}

double Body::angularVelocity() const {
    return removed() ? 0 : toDegrees(state_->body->GetAngularVelocity());
}

void Body::setAngularVelocity(double degreesPerSecond) {
    if (!removed()) state_->body->SetAngularVelocity(toRadians(degreesPerSecond));
}

void Body::applyForce(double fx, double fy) {
    if (!removed()) state_->body->ApplyForceToCenter(b2Vec2(float(fx), float(fy)), true);
}

void Body::applyForce(double fx, double fy, Point at) {
    if (!removed()) state_->body->ApplyForce(b2Vec2(float(fx), float(fy)), toMetres(at), true);
}

void Body::applyLinearImpulse(double ix, double iy) {
    if (!removed()) state_->body->ApplyLinearImpulseToCenter(b2Vec2(float(ix), float(iy)), true);
}

void Body::applyLinearImpulse(double ix, double iy, Point at) {
    if (!removed()) state_->body->ApplyLinearImpulse(b2Vec2(float(ix), float(iy)), toMetres(at), true);
}

void Body::applyTorque(double torque) {
    if (!removed()) state_->body->ApplyTorque(static_cast<float>(torque), true);
}

void Body::applyAngularImpulse(double impulse) {
    if (!removed()) state_->body->ApplyAngularImpulse(static_cast<float>(impulse), true);
}

}  // namespace engine

// engine/physics/contacts.cpp: Box2D's contact callbacks kept as collisions for after the step.
#include "engine/physics/world.h"

namespace engine {

namespace {

// The handle shares ownership of the state, so a queued collision stays readable after its body is
// destroyed.
Body handleOf(b2Fixture* fixture) {
    BodyState* s = stateOf(fixture->GetBody());
    return Body(s ? s->shared_from_this() : nullptr);
}

}  // namespace

void ContactQueue::BeginContact(b2Contact* contact) {
    push(*contact, CollisionPhase::Began);
}

void ContactQueue::EndContact(b2Contact* contact) {
    push(*contact, CollisionPhase::Ended);
}

void ContactQueue::push(b2Contact& contact, CollisionPhase phase) {
    Collision c;
    c.phase = phase;
    c.body1 = handleOf(contact.GetFixtureA());
    c.body2 = handleOf(contact.GetFixtureB());
    // name1() and name2() read the nodes unchecked, so a contact with a stateless body is not
    // queued.
    if (!c.body1.state() || !c.body2.state()) return;
    c.object1 = c.body1.node();
    c.object2 = c.body2.node();
    const int count = contact.GetManifold()->pointCount;
    // Sensor contacts have no manifold points, so their point stays empty.
    if (phase == CollisionPhase::Began && count > 0) {
        b2WorldManifold m;
        contact.GetWorldManifold(&m);
        b2Vec2 sum(0, 0);
        for (int i = 0; i < count; ++i) sum += m.points[i];
        // The mean of the contact points: corners at x = 1 and 3 metres give 2 metres, or 144
        // units.
        c.point = toUnits((1.0f / static_cast<float>(count)) * sum);
    }
    pending.push_back(std::move(c));
}

}  // namespace engine

// engine/physics/physics.cpp: the world's life: the fixed step, nodes and bodies kept in step, collision
// delivery.
#include "engine/physics/physics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/runtime.h"
#include "engine/physics/world.h"

namespace engine {

namespace {

// Runs a Box2D world in fixed steps and keeps display nodes and bodies at the same pose. Each call
// to step drops what was removed and, while running, copies the game's node moves into bodies,
// advances joints, world and liquids, and writes the poses back; queued collisions go out last,
// paused or not. World shares the body, joint and liquid states with the returned handles, so a
// handle can outlive its Box2D object. Box2D holds raw pointers to those states, which must
// therefore live as long as the objects they describe.
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
// After a stall the world skips time rather than racing to catch up.
constexpr int maxStepsPerCall = 4;

// Takes a def whose bodies and anchors are already set. The state's address goes in before
// CreateJoint because Box2D copies the user data from the def, and applySpring follows once the
// state has its joint.
template <class Def>
std::shared_ptr<JointState> makeJoint(World& w, JointKind kind, Def& def, const Body& a, const Body* b,
                                      Spring spring) {
    auto state = std::make_shared<JointState>();
    state->kind = kind;
    state->a = a.state();
    if (b) state->b = b->state();
    state->spring = spring;
    def.userData.pointer = reinterpret_cast<uintptr_t>(state.get());
    state->joint = w.world.CreateJoint(&def);
    applySpring(*state);
    w.joints.push_back(state);
    return state;
}

// Two live, distinct bodies. The joint makers test this before they read the b2Body pointers,
// which are null once a body is removed.
bool pair(const Body& a, const Body& b) {
    return !a.removed() && !b.removed() && !(a == b);
}

bool usable(Point p) {
    return finite(p.x, p.y);
}

}  // namespace

// The ground is a static body without fixtures, so it collides with nothing and only anchors touch
// joints.
World::World() : world(b2Vec2(0, 9.8f)) {
    const b2BodyDef def;
    ground = world.CreateBody(&def);
    world.SetContactListener(&contacts);
}

Physics::Physics() : world_(std::make_unique<World>()) {}

// The runtime's hook captures this object, so it goes first. The contact queue is detached because
// World destroys it before its b2World, members being destroyed in reverse order of declaration.
Physics::~Physics() {
    if (runtime_) runtime_->setPhysicsStep(nullptr);
    // Handles outlive the world; they must find nothing to touch.
    for (auto& j : world_->joints) j->joint = nullptr;
    for (auto& b : world_->bodies) b->body = nullptr;
    for (auto& l : world_->liquids) l->removed = true;
    world_->world.SetContactListener(nullptr);
}

void Physics::attach(Runtime& runtime) {
    runtime_ = &runtime;
    runtime.setPhysicsStep([this](double ms) { step(ms); });
}

void Physics::start() {
    running_ = true;
}

void Physics::pause() {
    running_ = false;
}

bool Physics::running() const {
    return running_;
}

void Physics::setGravity(double gx, double gy) {
    // Compared with the doubles kept in World, as Box2D's float of 9.8 would differ from the
    // double. Setting the same gravity again returns here and wakes nothing.
    if (!finite(gx, gy) || (gx == world_->gravity.x && gy == world_->gravity.y)) return;
    world_->gravity = {gx, gy};
    world_->world.SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
    // Box2D does not integrate sleeping bodies, so without waking they would hang where they rest
    // under the new gravity.
    for (b2Body* b = world_->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

Point Physics::gravity() const {
    return world_->gravity;
}

// Node moves made while paused wait in the nodes until the first running call, and paused time is
// not added to the carried time.
void Physics::step(double ms) {
    purgeRemoved();
    if (running_) {
        followNodes();
        carriedMs_ += ms;
        int steps = 0;
        // The tolerance lets carried time that rounding left a hair short still count as a whole
        // step. That can push the remainder slightly below zero, which the clamp after the loop
        // lifts back to 0.
        while (carriedMs_ > stepMs * (1 - 1e-9) && steps < maxStepsPerCall) {
            // Springs and default touch forces follow masses and gravity that may have changed since.
            for (auto& j : world_->joints) applySpring(*j);
            world_->world.Step(static_cast<float>(stepMs / 1000), velocityIterations, positionIterations);
            // Liquids step inside the loop, after the bodies, so they meet the fixtures where this
            // step has put them.
            stepLiquids();
            carriedMs_ -= stepMs;
            ++steps;
        }
        // At most one step is kept. A call of 100 ms holds six steps: four run, about 33.3 ms
        // remain, and the clamp cuts that to about 16.7 ms, so one step's time is dropped.
        carriedMs_ = std::clamp(carriedMs_, 0.0, stepMs);
        followBodies();
        for (auto& l : world_->liquids) l->draw();
    }
    // Outside the world's step, so handlers may create and destroy bodies, which Box2D forbids
    // while it is stepping.
    deliverCollisions();
}

// Bodies are destroyed before the joint list is swept, since Box2D destroys a body's joints along
// with it. A null pointer marks the body and joint states to erase.
void Physics::purgeRemoved() {
    for (auto& b : world_->bodies)
        if (b->body && b->node.removed()) destroyBody(*b);
    std::erase_if(world_->bodies, [](const auto& b) { return !b->body; });
    std::erase_if(world_->joints, [](const auto& j) { return !j->joint; });
    for (auto& l : world_->liquids)
        if (l->node.removed()) l->removed = true;
    std::erase_if(world_->liquids, [](const auto& l) { return l->removed; });
}

void Physics::stepLiquids() {
    const b2Vec2 g = world_->world.GetGravity();
    for (auto& l : world_->liquids)
        if (!l->removed && !l->paused) l->step(world_->world, g, static_cast<float>(stepMs / 1000));
}

LiquidSystem Physics::addLiquid(const Ref<Group>& parent, const LiquidSettings& settings) {
    if (!parent.alive()) return {};
    auto state = std::make_shared<LiquidState>();
    // Checked before use, so the node's picture comes from the checked settings as well.
    state->settings = checkedLiquidSettings(settings);
    state->node = Particles::make(state->settings.picture);
    parent->insert(state->node);
    world_->liquids.push_back(state);
    return LiquidSystem(state);
}

void Physics::followNodes() {
    for (auto& s : world_->bodies) {
        if (s->removed()) continue;
        const Node& n = *s->node;
        // Exact comparison works because followBodies stores the same number in the node and in
        // the state; any difference is a move by the game.
        if (n.x == s->writtenX && n.y == s->writtenY && n.rotation == s->writtenRotation) continue;
        // A pose that is not finite never reaches Box2D. A moving body keeps its own pose, and
        // followBodies then writes that over the node's.
        if (!finite(n.x, n.y, n.rotation)) continue;
        s->body->SetTransform(toMetres(n.x, n.y), toRadians(n.rotation));
        s->body->SetAwake(true);
        s->writtenX = n.x;
        s->writtenY = n.y;
        s->writtenRotation = n.rotation;
    }
}

void Physics::followBodies() {
    for (auto& s : world_->bodies) {
        // Static bodies move only with their nodes, which keep their own numbers rather than float copies.
        if (s->removed() || s->body->GetType() == b2_staticBody) continue;
        // Node and written values are set together; updating only the node would make the next
        // followNodes take the body's own motion for a move by the game.
        const Point p = toUnits(s->body->GetPosition());
        Node& n = *s->node;
        n.x = s->writtenX = p.x;
        n.y = s->writtenY = p.y;
        n.rotation = s->writtenRotation = toDegrees(s->body->GetAngle());
    }
}

void Physics::deliverCollisions() {
    // A handler's removals end contacts, whose collisions join the queue and are delivered in this same pass.
    while (!world_->contacts.pending.empty()) {
        // Handlers can queue more collisions, so the batch is moved out before the loop; growing
        // the vector under iteration would invalidate it.
        const std::vector<Collision> batch = std::move(world_->contacts.pending);
        world_->contacts.pending.clear();
        for (const Collision& c : batch) {
            // Fixed before the calls: a listener added by a handler misses this collision but
            // hears the next one.
            const size_t n = listeners_.size();
            for (size_t i = 0; i < n; ++i) {
                // A copy, because a handler may remove itself or add listeners, which would
                // destroy or move the function while it runs.
                auto fn = listeners_[i].fn;
                if (!fn) continue;
                if (runtime_) {
                    runtime_->guard("collision", [&] { fn(c); });
                } else {
                    fn(c);
                }
            }
        }
    }
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

Body Physics::addBody(const Ref<Node>& node, const BodyOptions& options) {
    if (!node.alive()) return {};
    // Built before the old body is removed, so a shape that throws leaves the node with the body
    // it had.
    const auto shapes = makeShapes(options, *node);
    bodyOf(*node).remove();

    auto state = std::make_shared<BodyState>();
    state->node = node;
    // Starting from the node's present pose keeps the next followNodes from treating the new body
    // as moved.
    state->writtenX = node->x;
    state->writtenY = node->y;
    state->writtenRotation = node->rotation;

    b2BodyDef def;
    def.type = toBox2d(options.type);
    def.position = toMetres(node->x, node->y);
    def.angle = toRadians(node->rotation);
    def.fixedRotation = options.fixedRotation;
    def.bullet = options.bullet;
    def.allowSleep = options.sleepingAllowed;
    def.gravityScale = static_cast<float>(options.gravityScale);
    def.linearDamping = static_cast<float>(options.linearDamping);
    def.angularDamping = static_cast<float>(options.angularDamping);
    def.userData.pointer = reinterpret_cast<uintptr_t>(state.get());
    state->body = world_->world.CreateBody(&def);

    const Fixture fallback;
    for (size_t i = 0; i < shapes.size(); ++i) {
        // makeShapes returns one entry per fixture, or a single one when there are none; the
        // fallback supplies the properties for that case.
        const Fixture& f = options.fixtures.empty() ? fallback : options.fixtures[i];
        b2FixtureDef fd;
        fd.density = static_cast<float>(f.density);
        fd.friction = static_cast<float>(f.friction);
        fd.restitution = static_cast<float>(f.bounce);
        fd.isSensor = options.sensor;
        fd.filter.categoryBits = f.filter.category;
        fd.filter.maskBits = f.filter.mask;
        fd.filter.groupIndex = f.filter.group;
        // A chain gives two shapes, one for each direction, with the same properties.
        // CreateFixture clones the shape, so these may be freed when the function returns.
        for (const auto& shape : shapes[i]) {
            fd.shape = shape.get();
            state->body->CreateFixture(&fd);
        }
    }
    world_->bodies.push_back(state);
    return Body(state);
}

// Matches by node address and skips destroyed bodies that still wait in the list for the next
// purge.
Body Physics::bodyOf(const Node& node) const {
    for (const auto& s : world_->bodies)
        if (s->body && s->node.get() == &node) return Body(s);
    return {};
}

WeldJoint Physics::weld(const Body& a, const Body& b, Point anchor, Spring spring) {
    if (!pair(a, b) || !usable(anchor)) return {};
    b2WeldJointDef def;
    def.Initialize(a.state()->body, b.state()->body, toMetres(anchor));
    return WeldJoint(makeJoint(*world_, JointKind::Weld, def, a, &b, spring));
}

PivotJoint Physics::pivot(const Body& a, const Body& b, Point anchor) {
    if (!pair(a, b) || !usable(anchor)) return {};
    b2RevoluteJointDef def;
    def.Initialize(a.state()->body, b.state()->body, toMetres(anchor));
    return PivotJoint(makeJoint(*world_, JointKind::Pivot, def, a, &b, {}));
}

DistanceJoint Physics::distance(const Body& a, const Body& b, Point anchorA, Point anchorB, Spring spring) {
    if (!pair(a, b) || !usable(anchorA) || !usable(anchorB)) return {};
    b2DistanceJointDef def;
    // Initialize takes the rest length from the present distance between the anchors.
    def.Initialize(a.state()->body, b.state()->body, toMetres(anchorA), toMetres(anchorB));
    return DistanceJoint(makeJoint(*world_, JointKind::Distance, def, a, &b, spring));
}

RopeJoint Physics::rope(const Body& a, const Body& b, Point anchorA, Point anchorB,
                        std::optional<double> maxLength) {
    if (!pair(a, b) || !usable(anchorA) || !usable(anchorB) || !finite(maxLength.value_or(0))) return {};
    b2DistanceJointDef def;
    def.Initialize(a.state()->body, b.state()->body, toMetres(anchorA), toMetres(anchorB));
    // A negative length becomes 0. Without a maximum, the length Initialize measured stays.
    if (maxLength) def.length = static_cast<float>(std::max(0.0, *maxLength) / unitsPerMetre);
    // With no lower limit the rope can go slack; only stretching beyond maxLength is resisted.
    def.minLength = 0;
    def.maxLength = def.length;
    return RopeJoint(makeJoint(*world_, JointKind::Rope, def, a, &b, {}));
}

TouchJoint Physics::touch(const Body& body, Point at) {
    if (body.removed() || !usable(at)) return {};
    b2MouseJointDef def;
    def.bodyA = world_->ground;
    def.bodyB = body.state()->body;
    def.target = toMetres(at);
    // The pull of a mouse joint does not move a sleeping body, so it is woken first.
    body.state()->body->SetAwake(true);
    return TouchJoint(makeJoint(*world_, JointKind::Touch, def, body, nullptr, {5, 0.7}));
}

Physics::ListenerId Physics::addCollisionListener(std::function<void(const Collision&)> fn) {
    listeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

// Only empties the function, so indices stay valid during delivery and a listener removed by a
// handler is skipped at once. deliverCollisions erases the entry at its end.
void Physics::removeCollisionListener(ListenerId id) {
    for (auto& l : listeners_)
        if (l.id == id) l.fn = nullptr;
}

int Physics::bodyCount() const {
    // Bodies whose node is gone but which are not yet purged are left out.
    return static_cast<int>(
        std::ranges::count_if(world_->bodies, [](const auto& s) { return !s->removed(); }));
}

int Physics::jointCount() const {
    return static_cast<int>(
        std::ranges::count_if(world_->joints, [](const auto& s) { return !s->removed(); }));
}

int Physics::liquidParticleCount() const {
    int n = 0;
    for (const auto& l : world_->liquids)
        if (!l->removed && !l->node.removed()) n += l->count();
    return n;
}

nlohmann::json Physics::stateJson() const {
    return {{"bodies", bodyCount()}, {"joints", jointCount()}};
}

}  // namespace engine

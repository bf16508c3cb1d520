// engine/physics/physics.h: the physics world: bodies on display nodes, joints, gravity and the fixed step.
// A body lives in the space of the group that holds its node, in content units; all bodies meet in one world.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/display/node.h"
#include "engine/physics/body.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/liquid.h"

namespace engine {

class Runtime;
struct World;

class Physics {
public:
    static constexpr double stepMs = 1000.0 / 60.0;

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Steps the world on every frame of the runtime, which must outlive this object; collision handlers then
    // run inside the runtime's error boundary.
    void attach(Runtime& runtime);

    // A new world is paused; only a started world moves.
    void start();
    void pause();
    bool running() const;
    // Metres per second squared, +y down the group; the default is (0, 9.8). Sleeping bodies wake to it.
    void setGravity(double gx, double gy);
    Point gravity() const;

    // Advances the world by whole fixed steps of 1/60 s, carrying the remainder: first the bodies of removed
    // nodes go, nodes moved by the game carry their bodies along; after the step every node follows its body
    // and the contacts of the step reach the listeners.
    void step(double ms);

    // A body for the node, replacing any body it had. Throws std::invalid_argument for an unusable shape; a
    // removed node gets a removed handle.
    Body addBody(const Ref<Node>& node, const BodyOptions& options = {});
    // The node's body, or a removed handle.
    Body bodyOf(const Node& node) const;

    // Joints get removed handles when a body is removed or both are the same body.
    WeldJoint weld(const Body& a, const Body& b, Point anchor, Spring spring = {});
    PivotJoint pivot(const Body& a, const Body& b, Point anchor);
    DistanceJoint distance(const Body& a, const Body& b, Point anchorA, Point anchorB, Spring spring = {});
    // Without a maximum length the rope is as long as the anchors are apart now.
    RopeJoint rope(const Body& a, const Body& b, Point anchorA, Point anchorB,
                   std::optional<double> maxLength = {});
    // Grabs the body at a point, which is also the first target.
    TouchJoint touch(const Body& body, Point at);

    // A liquid particle system whose particles are drawn by a node made in `parent`, at its origin; it steps
    // with the world and meets the world's shapes other than sensors. A removed parent gives a removed
    // handle.
    LiquidSystem addLiquid(const Ref<Group>& parent, const LiquidSettings& settings);

    using ListenerId = int;
    ListenerId addCollisionListener(std::function<void(const Collision&)> fn);
    void removeCollisionListener(ListenerId id);

    int bodyCount() const;
    int jointCount() const;
    int liquidParticleCount() const;
    nlohmann::json stateJson() const;  // {"bodies": n, "joints": m}

private:
    void purgeRemoved();
    void followNodes();
    void followBodies();
    void deliverCollisions();
    void stepLiquids();

    std::unique_ptr<World> world_;
    Runtime* runtime_ = nullptr;
    bool running_ = false;
    double carriedMs_ = 0;
    struct Listener {
        ListenerId id;
        std::function<void(const Collision&)> fn;
    };
    std::vector<Listener> listeners_;
    ListenerId nextListener_ = 1;
};

}  // namespace engine

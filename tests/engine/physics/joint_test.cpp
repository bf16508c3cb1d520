// tests/engine/physics/joint_test.cpp: weld, pivot, distance, rope and touch joints in the real Box2D world,
// and what their handles do once their bodies are gone.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

// Measures between body positions in world units, not between joint anchors. The tests that use it
// anchor their joints at or very near those positions, so the two agree.
double distanceBetween(const Body& a, const Body& b) {
    const Point p = a.position(), q = b.position();
    return std::hypot(p.x - q.x, p.y - q.y);
}

// A twig: five sensor bones standing on a pinned base, welded ever stiffer towards the base.
class BoneChain : public PhysicsTest {
protected:
    static constexpr int n = 5;
    static constexpr double length = 40;

    // Bone k is centred at -40·(5 - k + 0.5), so the tip (k = 1) sits at y = -180 and the base (k
    // = 5) at -20. Each is two units shorter than its spacing, which leaves a small gap between
    // neighbours.
    BoneChain() {
        soil = physics.addBody(newRect(root, 0, 0, 10, 10), {.type = BodyType::Static});
        for (int k = 1; k <= n; ++k) {
            auto rect = newRect(root, 0, -length * (n - k + 0.5), 20, length - 2);
            bones.push_back(physics.addBody(rect, {.sensor = true, .gravityScale = 0.2, .linearDamping = 5}));
        }
        for (int k = 2; k <= n; ++k) {
            // Gives about 25, 32 and 48 Hz going down the chain. The last weld would get 84 and is
            // capped at 70.
            const double hz = std::min(20 + std::pow(2.3, k), 70.0);
            // List indices run one behind k, so this pair is bones k - 1 and k. The weld sits
            // halfway between their centres, in the gap.
            const Point a = bones[k - 2].position(), b = bones[k - 1].position();
            physics.weld(bones[k - 2], bones[k - 1], {(a.x + b.x) / 2, (a.y + b.y) / 2}, {hz, 0});
        }
        // A motor of speed zero works as a brake: with this much torque it holds the base bone
        // upright on the static soil, where a bare pivot would let the whole twig fall over.
        physics.pivot(soil, bones.back(), {0, 0}).setMotor(0, 100000);
    }

    double tipX() const { return bones.front().node()->x; }

    Body soil;
    std::vector<Body> bones;  // tip first
};

TEST_F(BoneChain, WeldedSensorBonesBendUnderAForceAndSpringBack) {
    frames(30);
    const double rest = tipX();
    ASSERT_NEAR(rest, 0, 0.5);
    double bent = 0;
    for (int i = 0; i < 20; ++i) {
        // The position is read anew each frame so that the force keeps acting at the centre of the
        // moving tip.
        const Point tip = bones.front().position();
        // A force lasts for one step, so a steady push has to be applied again before each frame.
        bones.front().applyForce(3, 0, tip);
        frames(1);
        bent = std::max(bent, tipX());
    }
    EXPECT_GT(bent, 8);
    frames(240);
    EXPECT_NEAR(tipX(), rest, 1);
    // Four welds between five bones, plus the pivot at the base, make five.
    EXPECT_EQ(physics.jointCount(), n);
}

TEST_F(PhysicsTest, PivotMotorOfSpeedZeroHoldsItsAngleUpToItsTorque) {
    physics.setGravity(0, 0);
    struct Case {
        double pushNewtons;  // at 2 m from the pivot, against a motor of 50 N·m
        bool holds;
    };
    // At a 2 m lever the pushes give 10, 40 and 80 N·m. The first two stay below the motor's 50
    // and are held, the third overcomes it.
    for (const Case& c : {Case{5, true}, Case{20, true}, Case{40, false}}) {
        auto group = newGroup(root);
        Body anchor = physics.addBody(newRect(group, 0, 0, 10, 10), {.type = BodyType::Static});
        Body bar = physics.addBody(newRect(group, metre, 0, 2 * metre, 10));
        PivotJoint pivot = physics.pivot(anchor, bar, {0, 0});
        pivot.setMotor(0, 50);
        for (int i = 0; i < 60; ++i) {
            const double a = bar.rotation() * std::numbers::pi / 180;
            // The bar's free end at its current angle. The force is turned along with it and stays
            // perpendicular to the bar, so the torque does not fade as the bar swings.
            const Point end{2 * metre * std::cos(a), 2 * metre * std::sin(a)};
            bar.applyForce(-c.pushNewtons * std::sin(a), c.pushNewtons * std::cos(a), end);
            frames(1);
        }
        EXPECT_EQ(std::abs(pivot.angle()) < 1, c.holds) << c.pushNewtons << " N: " << pivot.angle();
        // The anchor is static and unrotated, so the joint angle and the bar's own rotation must
        // agree, both in degrees.
        EXPECT_NEAR(bar.node()->rotation, pivot.angle(), 1e-3);
        // Takes both bodies and their joint away, so the next case does not start on top of this
        // one.
        group->removeSelf();
    }
}

TEST_F(PhysicsTest, PivotLimitsBoundTheAngleAndAMotorTurnsAtItsSpeed) {
    physics.setGravity(0, 0);
    Body anchor = physics.addBody(newRect(root, 0, 0, 10, 10), {.type = BodyType::Static});
    Body bar = physics.addBody(newRect(root, metre, 0, 2 * metre, 10));
    PivotJoint pivot = physics.pivot(anchor, bar, {0, 0});
    pivot.setMotor(90, 1000);
    frames(30);
    // 90 degrees a second for half a second.
    EXPECT_NEAR(pivot.angle(), 45, 1);

    pivot.setMotor(-90, 10);
    // The bar stands at 45, outside the new range, and has to come back in. The motor alone would
    // carry it on to about -45 in the next second, so ending at -20 is the work of the lower
    // limit.
    pivot.setLimits(-20, 20);
    frames(60);
    EXPECT_NEAR(pivot.angle(), -20, 1);
    pivot.enableLimits(false);
    frames(30);
    EXPECT_LT(pivot.angle(), -30);
    // Unbraked, a push turns it on past where the motor would have taken it.
    pivot.enableMotor(false);
    const double before = pivot.angle();
    bar.applyAngularImpulse(-10);
    frames(30);
    // In half a second the motor could have turned it 45 degrees at most, so going further shows
    // that the brake is off.
    EXPECT_LT(pivot.angle(), before - 45);
}

TEST_F(PhysicsTest, TouchJointDragsABodyToItsMovingTarget) {
    Body body = ballAt(0, 0, 10, root);
    TouchJoint finger = physics.touch(body, {0, 0});
    // The default limit is a thousand times the body's weight. The tolerance is relative, a
    // thousandth of the value, because the force itself is large.
    EXPECT_NEAR(finger.maxForce(), 1000 * body.mass() * 9.8, 1e-3 * finger.maxForce());
    for (int i = 1; i <= 60; ++i) {
        finger.setTarget({5.0 * i, 2.0 * i});
        frames(1);
    }
    // The moving target ended at (300, 120). This last jump then gets a second and a half to
    // settle, with gravity still pulling.
    finger.setTarget({400, 100});
    frames(90);
    EXPECT_NEAR(body.node()->x, 400, 2);
    EXPECT_NEAR(body.node()->y, 100, 2);

    // Without force it holds nothing, and the body falls away.
    finger.setMaxForce(0);
    frames(30);
    // Half a second of free fall is about 90 units, from y = 100 to roughly 190.
    EXPECT_GT(body.node()->y, 150);
}

TEST_F(PhysicsTest, TouchJointSettingsChangeEveryFrameAndFollowTheBodysMass) {
    // Made on a static body, the joint pulls once the body turns dynamic.
    Body body = physics.addBody(newRect(root, 0, 0, 20, 20), {.type = BodyType::Static});
    TouchJoint pin = physics.touch(body, {0, 0});
    pin.setTarget({200, 0});
    frames(10);
    // Exact, because a static body must not move at all, however far away the target is.
    EXPECT_DOUBLE_EQ(body.node()->x, 0);
    body.setType(BodyType::Dynamic);
    for (int i = 0; i < 120; ++i) {
        // Swings between 2 and 4 Hz, so the joint is retuned while it is pulling and must still
        // arrive.
        pin.setFrequency(3 + std::sin(i * 0.1));
        pin.setDampingRatio(0.9);
        frames(1);
    }
    EXPECT_NEAR(body.node()->x, 200, 2);
    // A value that had passed through Box2D's single-precision floats would not compare equal to
    // 0.9 here.
    EXPECT_DOUBLE_EQ(pin.spring().dampingRatio, 0.9);
    // Box2D gives static bodies no mass, so a limit worked out from the mass once, at creation,
    // would have stayed zero.
    EXPECT_GT(pin.maxForce(), 0);
}

TEST_F(PhysicsTest, DistanceJointIsRigidOrASpringAndARopeOnlyLimitsTheFarEnd) {
    physics.setGravity(0, 0);
    struct Case {
        const char* what;
        std::function<Joint(Body&, Body&)> join;
        double nearest, farthest;  // bounds of the length after a hard push apart and then together
        bool gives;                // the length moves well within those bounds
    };
    const Case cases[] = {
        {"rigid distance",
         [&](Body& a, Body& b) { return physics.distance(a, b, a.position(), b.position()); }, 99, 101,
         false},
        {"spring distance",
         [&](Body& a, Body& b) {
             return physics.distance(a, b, a.position(), b.position(), {1.5, 0.1});
         },
         40, 160, true},
        {"rope", [&](Body& a, Body& b) { return physics.rope(a, b, a.position(), b.position()); }, 0, 101,
         true},
    };
    for (const Case& c : cases) {
        auto group = newGroup(root);
        Body a = ballAt(0, 0, 5, group);
        Body b = ballAt(100, 0, 5, group);
        const Joint joint = c.join(a, b);
        ASSERT_FALSE(joint.removed()) << c.what;
        // Starting values that the first sample is bound to replace.
        double nearest = 1e9, farthest = 0;
        // First apart, then together. Setting both velocities afresh discards whatever motion the
        // first push left.
        for (int push : {1, -1}) {
            a.setLinearVelocity(-300.0 * push, 0);
            b.setLinearVelocity(300.0 * push, 0);
            for (int i = 0; i < 30; ++i) {
                // Lengths are sampled on every frame, since a spring may pass its extremes and be
                // back near 100 by the end.
                frames(1);
                nearest = std::min(nearest, distanceBetween(a, b));
                farthest = std::max(farthest, distanceBetween(a, b));
            }
        }
        EXPECT_GE(nearest, c.nearest) << c.what;
        EXPECT_LE(farthest, c.farthest) << c.what;
        // The rigid joint may vary by 2 units at most, from 99 to 101. The spring and the rope
        // have to cover more than 40, so a joint that is stiff by mistake fails even though it
        // stays within its bounds.
        EXPECT_EQ(farthest - nearest > 40, c.gives) << c.what;
        group->removeSelf();
    }
}

TEST_F(PhysicsTest, RopeAndDistanceLengthsChangeAtRunTime) {
    physics.setGravity(0, 0);
    Body a = physics.addBody(newRect(root, 0, 0, 10, 10), {.type = BodyType::Static});
    Body b = ballAt(0, 100, 5, root);
    // The explicit maximum leaves 50 units of slack beyond the present distance of 100.
    RopeJoint rope = physics.rope(a, b, {0, 0}, {0, 100}, 150);
    EXPECT_NEAR(rope.maxLength(), 150, 1e-3);
    b.setLinearVelocity(0, 300);
    frames(60);
    // Unroped, the ball would be 400 units away after this second.
    EXPECT_NEAR(distanceBetween(a, b), 150, 1);
    rope.remove();

    DistanceJoint rod = physics.distance(a, b, {0, 0}, b.position());
    // The rod was made at the current distance of about 150, so the new length has to pull the
    // ball in.
    rod.setLength(60);
    frames(30);
    EXPECT_NEAR(distanceBetween(a, b), 60, 1);
    EXPECT_NEAR(rod.length(), 60, 1e-3);
}

TEST_F(PhysicsTest, RemovingABodyRemovesItsJointsAndTheirHandlesStaySafe) {
    Body a = ballAt(0, 0, 5, root);
    Body b = ballAt(50, 0, 5, root);
    Body c = ballAt(100, 0, 5, root);
    WeldJoint weld = physics.weld(a, b, {25, 0});
    DistanceJoint spring = physics.distance(b, c, b.position(), c.position(), {2, 0.5});
    TouchJoint finger = physics.touch(c, c.position());
    EXPECT_EQ(physics.stateJson(), (nlohmann::json{{"bodies", 3}, {"joints", 3}}));

    b.remove();
    EXPECT_TRUE(weld.removed());
    EXPECT_TRUE(spring.removed());
    // The removed body carried the weld and the spring. The touch joint hangs on c alone and
    // survives.
    EXPECT_FALSE(finger.removed());
    weld.remove();  // the joint went with its body: nothing to free again
    // Setters on a dead handle must do nothing, just as a second remove does.
    spring.setFrequency(9);
    spring.remove();
    EXPECT_EQ(physics.jointCount(), 1);

    // Removing the node takes its body along, and the body takes its joint.
    c.node()->removeSelf();
    EXPECT_TRUE(finger.removed());
    finger.setTarget({1, 1});
    frames(1);
    finger.remove();
    EXPECT_EQ(physics.stateJson(), (nlohmann::json{{"bodies", 1}, {"joints", 0}}));

    // No joint to a removed body, nor from a body to itself.
    EXPECT_TRUE(physics.weld(a, b, {0, 0}).removed());
    // A refused joint comes back as a handle that is already removed, so callers can test it
    // instead of catching an error.
    EXPECT_TRUE(physics.pivot(a, a, {0, 0}).removed());
    EXPECT_TRUE(physics.touch(b, {0, 0}).removed());
}

TEST_F(PhysicsTest, RemovingAJointFreesItsBodiesOnce) {
    Body a = ballAt(0, 0, 5, root);
    Body b = ballAt(0, 40, 5, root);
    Joint joint = physics.rope(a, b, a.position(), b.position());
    joint.remove();
    joint.remove();
    EXPECT_TRUE(joint.removed());
    EXPECT_EQ(physics.jointCount(), 0);
    a.setLinearVelocity(0, -500);
    frames(30);
    // Both balls fall alike, so only the upward kick separates them. A rope still in place would
    // have kept them within 40 units.
    EXPECT_GT(distanceBetween(a, b), 100);
}

TEST_F(PhysicsTest, HandlesOutliveTheWorld) {
    Body body;
    TouchJoint finger;
    {
        // The world dies at the end of this scope while the rectangle stays in the root group, so
        // the handles must notice the loss of the world itself and not just of a node.
        Physics world;
        body = world.addBody(newRect(root, 0, 0, 10, 10));
        finger = world.touch(body, {0, 0});
    }
    EXPECT_TRUE(body.removed());
    EXPECT_TRUE(finger.removed());
    body.remove();
    finger.setTarget({3, 3});
    finger.remove();
}

}  // namespace
}  // namespace engine::test

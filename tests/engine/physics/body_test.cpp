// tests/engine/physics/body_test.cpp: bodies on nodes in the real Box2D world: falling, groups, shapes,
// settings.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

// Sixty frames are one second, y grows downwards, and metre converts Box2D's metres into content
// units.
TEST_F(PhysicsTest, DynamicBodyFallsByHalfGTSquaredInContentUnits) {
    Body box = physics.addBody(newRect(root, 0, 0, metre, metre));
    frames(60);
    const double g = 9.8, t = 1;
    // Box2D integrates velocity before position, which adds one step's worth (1/60) to the fall.
    const double expected = 0.5 * g * t * t * metre;
    // Updating velocity first gives g/60² × (1 + 2 + … + 60) = 4.98 m where the formula says 4.9
    // m. The surplus is expected / 60, which is the tolerance; the 0.5 covers rounding.
    EXPECT_NEAR(box.node()->y, expected, expected / 60 + 0.5);
    EXPECT_NEAR(box.linearVelocity().y, g * t * metre, 0.5);
    EXPECT_DOUBLE_EQ(box.node()->x, 0);
}

TEST_F(PhysicsTest, GravityScaleAndDampingShapeTheFall) {
    struct Case {
        BodyOptions options;
        double fallAfterOneSecond;  // units
    };
    // The factor 61/60 is the extra step of the integrator worked in, so the cases can use a
    // narrow tolerance.
    const double free = 0.5 * 9.8 * metre * (61.0 / 60);
    // The empty options stand for full gravity and no damping. A negative scale makes the body
    // rise, at half strength by half the distance.
    const Case cases[] = {
        {{}, free},
        {{.gravityScale = 0}, 0},
        {{.gravityScale = -0.5}, -free / 2},
        {{.linearDamping = 1000}, 0.7},  // crawls at about g / damping
    };
    for (const Case& c : cases) {
        Body box = physics.addBody(newRect(root, 0, 0, metre, metre), c.options);
        frames(60);
        EXPECT_NEAR(box.node()->y, c.fallAfterOneSecond, 0.5)
            << c.options.gravityScale << " " << c.options.linearDamping;
        // Each case starts at the same spot, so a body left behind would collide with the next
        // one.
        box.node()->removeSelf();
    }
}

TEST_F(PhysicsTest, PausedWorldHoldsStillAndGravityIsSettableAtAnyTime) {
    Body box = physics.addBody(newRect(root, 0, 0, metre, metre));
    physics.pause();
    frames(30);
    EXPECT_DOUBLE_EQ(box.node()->y, 0);
    // Set while the world is paused: the value reads back at once and acts from start() on. It
    // replaces the whole vector, so the box then moves left and y stays at 0.
    physics.setGravity(-9.8, 0);
    EXPECT_DOUBLE_EQ(physics.gravity().x, -9.8);
    physics.start();
    frames(60);
    EXPECT_LT(box.node()->x, -300);
    EXPECT_NEAR(box.node()->y, 0, 1e-3);
}

TEST_F(PhysicsTest, GravityChangeWakesBodiesThatFellAsleep) {
    floorAt(100, root);
    // The centre is one radius above the floor, so the ball starts in contact and has the two
    // seconds to settle and fall asleep.
    Body ball = ballAt(0, 100 - metre / 2, metre / 2, root);
    frames(120);
    // An assertion, because a ball still awake would rise anyway and the rest of the test would
    // prove nothing.
    ASSERT_FALSE(ball.isAwake());
    // Box2D does not move sleeping bodies, and a new gravity alone does not wake them, so
    // setGravity has to do it.
    physics.setGravity(0, -9.8);
    frames(30);
    EXPECT_LT(ball.node()->y, 0);
}

TEST_F(PhysicsTest, SleepingCanBeForbiddenPerBody) {
    floorAt(100, root);
    Body sleeper = ballAt(-200, 100 - metre / 2, metre / 2, root);
    // The two balls differ only in the flag and in where they lie, so the result can be put down
    // to the flag.
    Body waker = ballAt(200, 100 - metre / 2, metre / 2, root);
    waker.setSleepingAllowed(false);
    frames(180);
    EXPECT_FALSE(sleeper.isAwake());
    EXPECT_TRUE(waker.isAwake());
}

TEST_F(PhysicsTest, BodyInAMovedScaledOrRotatedGroupLandsWhereTheGroupsCoordinatesSay) {
    struct Case {
        double x, y, scale, rotation;
    };
    const Case cases[] = {{0, 0, 1, 0}, {120, -40, 2, 0}, {-300, 500, 0.5, 0}, {50, 60, 1.5, 90}};
    for (const Case& c : cases) {
        auto group = newGroup(root);
        group->x = c.x;
        group->y = c.y;
        group->xScale = group->yScale = c.scale;
        group->rotation = c.rotation;
        floorAt(200, group);
        Body ball = ballAt(30, 0, 10, group, {.bounce = 0});
        frames(120);
        // The world is the group's own space: the ball rests on the floor in group units, wherever that is
        // shown.
        EXPECT_NEAR(ball.node()->x, 30, 0.5);
        // The floor is at 200 and the radius is 10, so the centre rests at 190 in group units,
        // whatever the group's scale or rotation.
        EXPECT_NEAR(ball.node()->y, 190, 1.5);
        const Point shown = ball.node()->localToContent({0, 0});
        // With the group at (120, -40) and scale 2, the point (30, 190) shows at 120 + 60 = 180
        // and -40 + 380 = 340. The tolerance grows with the scale because one group unit covers
        // that many content units.
        const Point expected = group->localTransform().apply({30, 190});
        EXPECT_NEAR(shown.x, expected.x, 1.5 * c.scale);
        EXPECT_NEAR(shown.y, expected.y, 1.5 * c.scale);
        group->removeSelf();
    }
}

TEST_F(PhysicsTest, MovingTheNodeCarriesItsBody) {
    Body box = physics.addBody(newRect(root, 0, 0, 20, 20), {.gravityScale = 0});
    box.node()->x = 300;
    box.node()->rotation = 45;
    // Values written to the node reach the body with the next step, so the body is read only after
    // a frame.
    frames(1);
    EXPECT_NEAR(box.position().x, 300, 1e-3);
    EXPECT_NEAR(box.rotation(), 45, 1e-3);
    box.setTransform({-50, 70}, 10);
    // The other direction is immediate: setTransform writes to the node before any frame runs. The
    // checks after the next frame show that the step does not pull the node back to its old place.
    EXPECT_DOUBLE_EQ(box.node()->x, -50);
    frames(1);
    EXPECT_NEAR(box.node()->y, 70, 1e-3);
    EXPECT_NEAR(box.node()->rotation, 10, 1e-3);
}

TEST_F(PhysicsTest, RemovingTheNodeRemovesItsBodyAndRemovingTheBodyKeepsTheNode) {
    Body a = physics.addBody(newRect(root, 0, 0, 20, 20));
    Body b = physics.addBody(newRect(root, 100, 0, 20, 20));
    EXPECT_EQ(physics.stateJson(), (nlohmann::json{{"bodies", 2}, {"joints", 0}}));

    a.node()->removeSelf();
    // The handle learns of the removal although remove() was never called on it.
    EXPECT_TRUE(a.removed());
    EXPECT_EQ(physics.bodyCount(), 1);

    b.remove();
    // A second removal must be harmless, since handles can outlive their body.
    b.remove();
    EXPECT_TRUE(b.removed());
    EXPECT_TRUE(b.node().alive());
    frames(30);
    EXPECT_DOUBLE_EQ(b.node()->y, 0);  // no longer simulated
    EXPECT_EQ(physics.bodyCount(), 0);

    // Every operation on a removed handle, or an empty one, does nothing.
    for (Body gone : {a, b, Body()}) {
        gone.applyForce(1, 1);
        gone.setLinearVelocity(5, 5);
        gone.setType(BodyType::Static);
        gone.setTransform({1, 1}, 1);
        EXPECT_DOUBLE_EQ(gone.mass(), 0);
    }
    // The setTransform({1, 1}) above would have moved the node to 1; still being at 100 shows that
    // a removed handle no longer writes to its node.
    EXPECT_DOUBLE_EQ(b.node()->x, 100);
}

TEST_F(PhysicsTest, ANodeHasOneBodyAndARemovedNodeGetsNone) {
    auto node = newRect(root, 0, 0, metre, metre);
    Body first = physics.addBody(node);
    // A second body on the same node replaces the first and kills its handle; the node never
    // carries two.
    Body second = physics.addBody(node, {.type = BodyType::Static});
    EXPECT_TRUE(first.removed());
    EXPECT_EQ(physics.bodyOf(*node), second);
    EXPECT_EQ(physics.bodyCount(), 1);

    node->removeSelf();
    // A removed node is answered with a removed handle, not with an exception as an unusable shape
    // is.
    EXPECT_TRUE(physics.addBody(node).removed());
    EXPECT_TRUE(physics.bodyOf(*node).removed());
}

TEST_F(PhysicsTest, ShapesGiveTheirAreaAsMass) {
    const double m = metre;
    struct Case {
        const char* what;
        std::vector<Fixture> fixtures;
        double kg;
    };
    // Mass is area in square metres times density, which is 1 unless set. The rotated box gives 1
    // × 2 × 2 = 4, offset and angle playing no part; the triangle is half a square; the last case
    // adds 1 for the box and 0.5 × pi for the circle.
    const Case cases[] = {
        {"node box", {}, 2},  // the node is 2 m by 1 m
        {"box", {{.shape = BoxShape{m, m}}}, 1},
        {"offset rotated box", {{.shape = BoxShape{m, 2 * m, {m, -m}, 30}, .density = 2}}, 4},
        {"circle", {{.shape = CircleShape{m}}}, std::numbers::pi},
        {"polygon", {{.shape = PolygonShape{{{0, 0}, {m, 0}, {0, m}}}}}, 0.5},
        {"two fixtures",
         {{.shape = BoxShape{m, m}}, {.shape = CircleShape{m, {3 * m, 0}}, .density = 0.5}},
         1 + std::numbers::pi / 2},
    };
    for (const Case& c : cases) {
        // With no fixtures given, the body takes its shape from the size of the node, here 2 m by
        // 1 m.
        Body body = physics.addBody(newRect(root, 0, 0, 2 * m, m), {.fixtures = c.fixtures});
        EXPECT_NEAR(body.mass(), c.kg, 0.02) << c.what;
        body.node()->removeSelf();
    }
}

TEST_F(PhysicsTest, OffsetAndRotatedBoxCollidesWhereItIsDrawn) {
    floorAt(200, root);
    // A 20 x 20 box hung 100 units below the body's origin and turned 45 degrees lands on its corner.
    Body body =
        physics.addBody(newRect(root, 0, 0, 20, 20),
                        {.fixtures = {{.shape = BoxShape{20, 20, {0, 100}, 45}}}, .fixedRotation = true});
    frames(120);
    // Half the diagonal of a 20-unit square is 10 × √2 = 14.1, so the origin stops at 200 - 100 -
    // 14.1 = 85.9. The fixed rotation keeps the box from tipping off its corner.
    EXPECT_NEAR(body.node()->y, 200 - 100 - 10 * std::numbers::sqrt2, 1.5);
}

TEST_F(PhysicsTest, ChainLoopWallsABallInAndAnEdgeChainIsAFloor) {
    auto box = newRect(root, 0, 0, 200, 200);
    physics.addBody(
        box,
        {.type = BodyType::Static,
         .fixtures = {{.shape = ChainShape{{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true}}}});
    // Walls hold from both sides, whichever way round the points go.
    Body inside = ballAt(0, 0, 10, root, {.bounce = 1});
    inside.setLinearVelocity(900, -700);
    Body outside = ballAt(-300, 0, 10, root, {.bounce = 1});
    outside.setLinearVelocity(900, 0);
    // Comes after the balls are made but before the first frame, so neither has started to fall.
    physics.setGravity(0, 0);
    frames(300);
    EXPECT_LT(std::abs(inside.node()->x), 100);
    EXPECT_LT(std::abs(inside.node()->y), 100);
    // The wall is at -100 and the radius is 10, so the centre cannot pass -110. Unhindered, five
    // seconds at 900 units a second would have carried the ball from -300 to 4200.
    EXPECT_LT(outside.node()->x, -110);

    physics.setGravity(0, 9.8);
    auto ledge = newRect(root, 500, 300, 1, 1);
    physics.addBody(ledge, {.type = BodyType::Static,
                            .fixtures = {{.shape = ChainShape{{{-100, 0}, {0, 10}, {100, 0}}}}}});
    Body onLedge = ballAt(500, 200, 10, root, {.bounce = 0});
    frames(120);
    // The chain dips 10 units in the middle, to 310, and the ball's radius is 10, so its centre
    // settles at about 300.
    EXPECT_NEAR(onLedge.node()->y, 300, 2);
}

TEST_F(PhysicsTest, UnusableShapesAreRefusedAndAddNothing) {
    const std::vector<Point> line{{0, 0}, {10, 0}, {20, 0}};
    // Refused are sizes of zero or less, polygons with too few points, no area or more than
    // Box2D's eight corners, and chains that are too short or repeat a neighbouring point. A loop
    // closes itself, so one that ends on its starting point repeats it too. NaN has to be caught
    // explicitly, since a test such as "radius <= 0" is false for it.
    const std::vector<BodyShape> bad{
        BoxShape{0, 10},
        CircleShape{-1},
        PolygonShape{{{0, 0}, {10, 0}}},
        PolygonShape{line},
        PolygonShape{std::vector<Point>(9, Point{1, 1})},
        ChainShape{{{0, 0}}},
        ChainShape{{{0, 0}, {10, 0}}, true},
        ChainShape{{{0, 0}, {0, 0}, {10, 0}}},
        ChainShape{{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, true},
        CircleShape{std::nan("")},
    };
    for (const BodyShape& shape : bad) {
        auto node = newRect(root, 0, 0, 10, 10);
        EXPECT_THROW(physics.addBody(node, {.fixtures = {{.shape = shape}}}), std::invalid_argument);
        // The exception must leave no half-built body in the world.
        EXPECT_EQ(physics.bodyCount(), 0);
    }
    // A node without size cannot supply the default box either.
    EXPECT_THROW(physics.addBody(newRect(root, 0, 0, 0, 0)), std::invalid_argument);
}

TEST_F(PhysicsTest, CollisionFiltersDecideWhoLands) {
    struct Case {
        const char* what;
        CollisionFilter floor, ball;
        bool lands;
    };
    // Two fixtures collide when each one's mask contains the other's category. In the second case
    // the ball's mask 2 and the floor's category 1 share no bit, so it falls through; in the
    // third, 3 & 1 and 2 & 2 are both non-zero. An equal non-zero group overrides this: negative
    // never collides, positive does even with the masks of the second case.
    const Case cases[] = {
        {"defaults", {}, {}, true},
        {"mask leaves the floor out", {.category = 1}, {.category = 2, .mask = 2}, false},
        {"masks agree", {.category = 2, .mask = 3}, {.category = 1, .mask = 2}, true},
        {"same negative group", {.group = -1}, {.group = -1}, false},
        {"same positive group beats the masks",
         {.category = 1, .group = 2},
         {.category = 2, .mask = 2, .group = 2},
         true},
    };
    for (const Case& c : cases) {
        auto group = newGroup(root);
        floorAt(100, group, c.floor);
        Body ball = ballAt(0, 0, 10, group, {.bounce = 0, .filter = c.ball});
        frames(60);
        // A ball that landed rests at 90, the floor less its radius, while one that passed through
        // is far below after a second; 95 separates the two.
        EXPECT_EQ(ball.node()->y < 95, c.lands) << c.what;
        group->removeSelf();
    }
}

TEST_F(PhysicsTest, TypeSensorAndBounceSwitchAtRunTime) {
    floorAt(100, root);
    Body ball = ballAt(0, 0, 10, root, {.bounce = 0});
    ball.setType(BodyType::Static);
    frames(30);
    EXPECT_DOUBLE_EQ(ball.node()->y, 0);
    EXPECT_EQ(ball.type(), BodyType::Static);

    ball.setType(BodyType::Dynamic);
    ball.setBounce(1);
    frames(30);  // lands at about 0.6 s
    // Measured only from here on, because the ball began at 0: counting the first half second
    // would take the starting height for the rebound.
    double highest = 1000;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::min(highest, ball.node()->y);
    }
    EXPECT_LT(highest, 20);  // back up near where it fell from

    ball.setSensor(true);
    EXPECT_TRUE(ball.isSensor());
    frames(120);
    EXPECT_GT(ball.node()->y, 200);  // falls through what it only senses
}

TEST_F(PhysicsTest, ImpulsesForcesAndTorquesInNewtonsOnKilograms) {
    physics.setGravity(0, 0);
    // One square metre at the default density makes 1 kg, so newtons and newton-seconds read
    // directly as metres per second squared and metres per second. The 1 by 1 node has no say in
    // it.
    const BodyOptions oneKilogram{.fixtures = {{.shape = BoxShape{metre, metre}}}};
    Body a = physics.addBody(newRect(root, 0, 0, 1, 1), oneKilogram);
    // An impulse changes the velocity at once, so no frame is needed before reading it; a force
    // acts only through a step.
    a.applyLinearImpulse(2, 0);
    EXPECT_NEAR(a.linearVelocity().x, 2 * metre, 1e-3);

    Body b = physics.addBody(newRect(root, 0, 300, 1, 1), oneKilogram);
    b.applyForce(0, 60);  // 60 N for one step of 1/60 s gives 1 m/s
    frames(1);
    EXPECT_NEAR(b.linearVelocity().y, metre, 1e-3);

    // Off the centre a push also turns the body; at the centre it does not.
    Body c = physics.addBody(newRect(root, 300, 0, 1, 1), oneKilogram);
    // The point is in content coordinates, half a metre right of the centre. A downward push there
    // gives a positive turn.
    c.applyLinearImpulse(0, 1, {300 + metre / 2, 0});
    EXPECT_GT(c.angularVelocity(), 0);
    EXPECT_NEAR(a.angularVelocity(), 0, 1e-9);

    Body d = physics.addBody(newRect(root, 600, 0, 1, 1), oneKilogram);
    d.applyAngularImpulse(1.0 / 6);  // inertia of a 1 m square of 1 kg is 1/6
    // An impulse of 1/6 over an inertia of 1/6 gives 1 radian a second, which the body reports in
    // degrees: about 57.3.
    EXPECT_NEAR(d.angularVelocity(), 180 / std::numbers::pi, 0.01);

    Body e = physics.addBody(newRect(root, 900, 0, 1, 1), oneKilogram);
    EXPECT_FALSE(e.isFixedRotation());
    e.setFixedRotation(true);
    EXPECT_TRUE(e.isFixedRotation());
    e.applyTorque(100);
    frames(10);
    EXPECT_DOUBLE_EQ(e.node()->rotation, 0);
    // A strip that still has its fixed rotation is one still inside the frame; letting go turns it freely.
    e.setFixedRotation(false);
    EXPECT_FALSE(e.isFixedRotation());
    e.applyTorque(100);
    frames(10);
    EXPECT_NE(e.node()->rotation, 0);
    e.remove();
    EXPECT_FALSE(e.isFixedRotation());

    Body f = physics.addBody(newRect(root, 1200, 0, 1, 1), oneKilogram);
    f.setLinearVelocity(0, -300);
    f.setAngularVelocity(90);
    frames(60);
    // Without gravity or damping the speeds hold for the whole second, so the node ends at -300
    // units and 90 degrees.
    EXPECT_NEAR(f.node()->y, -300, 0.5);
    EXPECT_NEAR(f.node()->rotation, 90, 0.5);
}

TEST_F(PhysicsTest, NumbersThatAreNotNumbersNeverReachTheWorld) {
    const double nan = std::nan("");
    floorAt(100, root);
    Body ball = ballAt(0, 0, 10, root);
    Body other = ballAt(15, -40, 10, root);  // falls onto the ball, so a NaN would reach it
    ball.setLinearVelocity(nan, 0);
    ball.applyForce(0, nan, {0, 0});
    ball.applyLinearImpulse(nan, nan);
    ball.setAngularVelocity(std::numeric_limits<double>::infinity());
    ball.setTransform({nan, 0}, 0);
    ball.setGravityScale(nan);
    physics.setGravity(nan, 9.8);
    // A touch at an unusable point gives a removed joint, so the caller has a handle to use but
    // nothing enters the world.
    EXPECT_TRUE(physics.touch(ball, {nan, 0}).removed());
    // A valid joint is needed here: on a removed one the two bad setters below would have nothing
    // to spoil.
    TouchJoint finger = physics.touch(ball, {0, 0});
    finger.setTarget({0, nan});
    finger.setMaxForce(nan);
    frames(5);
    // Writing to the node goes round the checks in the setters, so the step that carries node
    // values to the body has to filter them as well.
    ball.node()->x = nan;
    frames(60);
    EXPECT_TRUE(std::isfinite(ball.position().x));
    // A NaN in one body spreads through contacts to the bodies it touches, which is why the second
    // ball is checked too.
    EXPECT_TRUE(std::isfinite(other.node()->x) && std::isfinite(other.node()->y));
    EXPECT_DOUBLE_EQ(physics.gravity().y, 9.8);
}

TEST_F(PhysicsTest, DensityChangeAtRunTimeChangesTheMass) {
    Body body = physics.addBody(newRect(root, 0, 0, metre, metre));
    // The mass is recomputed without adding the body again: one square metre at density 3 is 3 kg.
    body.setDensity(3);
    EXPECT_NEAR(body.mass(), 3, 1e-4);
}

}  // namespace
}  // namespace engine::test

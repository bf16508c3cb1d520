// tests/engine/physics/collision_test.cpp: contacts reach the game after the step, where its handlers may
// change the world, and the world runs on the runtime's frames.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/app/runtime.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

// Collects a copy of each reported collision in arrival order. The listener is registered before a
// test adds any body, so the list starts with the very first contact.
class Collisions : public PhysicsTest {
protected:
    Collisions() {
        physics.addCollisionListener([this](const Collision& c) { seen.push_back(c); });
    }
    std::vector<Collision> seen;
};

TEST_F(Collisions, BeganAndEndedCarryBothNodesTheirNamesAndThePoint) {
    floorAt(100, root);
    // The surfaces meet when the centre reaches y = 90, after about half a second. With no bounce
    // the ball then stays down, so the 60 frames end with the contact still open.
    Body ball = ballAt(40, 0, 10, root, {.bounce = 0});
    frames(60);
    ASSERT_FALSE(seen.empty());
    const Collision& began = seen[0];
    EXPECT_EQ(began.phase, CollisionPhase::Began);
    // The order of the pair is not assumed: whichever name is not the ball's must be the floor's.
    EXPECT_EQ(began.name1() == "ball" ? began.name2() : began.name1(), "floor");
    EXPECT_TRUE(began.object1 == ball.node() || began.object2 == ball.node());
    EXPECT_TRUE(began.body1 == ball || began.body2 == ball);
    ASSERT_TRUE(began.point);
    EXPECT_NEAR(began.point->x, 40, 1);
    EXPECT_NEAR(began.point->y, 100, 2);

    // Ten units a frame upwards lifts the ball clear of the floor within the five frames.
    ball.setLinearVelocity(0, -600);
    frames(5);
    EXPECT_EQ(seen.back().phase, CollisionPhase::Ended);
    // Twice the number of begins equals the total only if begins and ends pair up, with none
    // missing or reported twice.
    EXPECT_EQ(
        std::count_if(seen.begin(), seen.end(), [](auto& c) { return c.phase == CollisionPhase::Began; }) * 2,
        static_cast<long>(seen.size()));
}

TEST_F(Collisions, SensorsReportContactsWithoutAPoint) {
    floorAt(100, root);
    Body ghost = ballAt(0, 0, 10, root);
    ghost.setSensor(true);
    // Free fall covers about 350 units in this second. The ball touches the 20-unit floor between
    // y = 90 and y = 130, so it is well out below by the end.
    frames(60);
    ASSERT_EQ(seen.size(), 2u);  // in and out again
    EXPECT_EQ(seen[0].phase, CollisionPhase::Began);
    EXPECT_FALSE(seen[0].point);
    EXPECT_EQ(seen[1].phase, CollisionPhase::Ended);
}

TEST_F(Collisions, AHandlerMayCreateBodiesBecauseTheStepIsOver) {
    floorAt(100, root);
    ballAt(0, 0, 10, root);
    Body made;
    physics.addCollisionListener([&](const Collision& c) {
        // The test on the empty handle keeps later contacts, including those of the new body, from
        // adding more.
        if (c.phase == CollisionPhase::Began && !made) made = physics.addBody(newRect(root, 300, 0, 10, 10));
    });
    frames(60);
    ASSERT_FALSE(made.removed());
    frames(30);
    // The box started at y = 0 and would rest at 95, so passing 50 shows that a body made inside a
    // handler is really simulated.
    EXPECT_GT(made.node()->y, 50);
}

TEST_F(Collisions, AHandlerThatRemovesBothBodiesLeavesTheWorldSound) {
    physics.setGravity(0, 0);
    Body left = ballAt(-50, 0, 10, root);
    Body right = ballAt(50, 0, 10, root);
    WeldJoint weld = physics.weld(left, physics.addBody(newRect(root, -80, 0, 10, 10)), {-65, 0});
    left.setLinearVelocity(300, 0);
    right.setLinearVelocity(-300, 0);
    int began = 0;
    physics.addCollisionListener([&](const Collision& c) {
        // The removals below end this contact, and that end comes back to this same listener.
        // Without the early return it would run the removals again.
        if (c.phase != CollisionPhase::Began) return;
        ++began;
        // One body goes with its node, the other alone and twice.
        c.object1->removeSelf();
        Body second = c.body2;
        second.remove();
        second.remove();
    });
    frames(60);
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(left.removed());
    EXPECT_TRUE(right.removed());
    EXPECT_TRUE(weld.removed());
    weld.remove();
    // Only the box welded to the left ball remains. The weld went with that ball.
    EXPECT_EQ(physics.stateJson(), (nlohmann::json{{"bodies", 1}, {"joints", 0}}));
    // The removal ended the contact, and that end was delivered too.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].phase, CollisionPhase::Ended);
}

TEST_F(Collisions, RemovedListenersHearNothing) {
    int heard = 0;
    const auto id = physics.addCollisionListener([&](const Collision&) { ++heard; });
    physics.removeCollisionListener(id);
    floorAt(100, root);
    ballAt(0, 0, 10, root);
    frames(60);
    EXPECT_EQ(heard, 0);
    // Contacts did happen, so the zero above means the listener was gone and not that nothing
    // touched.
    EXPECT_FALSE(seen.empty());
}

TEST(PhysicsOnRuntime, StepsOnEveryFrameAndKeepsHandlerErrorsInside) {
    RuntimeOptions options;
    options.render = false;
    Runtime runtime(options);
    Physics physics;
    physics.attach(runtime);
    physics.start();

    auto floor = newRect(runtime.root(), 0, 400, 1000, 20);
    physics.addBody(floor, {.type = BodyType::Static});
    Body ball =
        physics.addBody(newCircle(runtime.root(), 0, 0, 10), {.fixtures = {{.shape = CircleShape{10}}}});
    int after = 0;
    // Registered first, so the second listener can count only if an exception in one handler does
    // not stop the next.
    physics.addCollisionListener([](const Collision&) { throw std::runtime_error("handler failed"); });
    physics.addCollisionListener([&](const Collision&) { ++after; });

    runtime.runFrames(60);
    // Velocity is updated before position, so n steps of length h fall g·h²·n(n+1)/2. With n = 60
    // and h = 1/60 that is half of g times 61/60, about 358.7 units. The ball would touch the
    // floor at 380, so it is still falling freely here.
    EXPECT_NEAR(ball.node()->y, 0.5 * 9.8 * metre * (61.0 / 60), 0.5);
    runtime.runFrames(60);
    EXPECT_GE(runtime.errorCount(), 1);
    EXPECT_GE(after, 1);
    EXPECT_EQ(physics.stateJson(), (nlohmann::json{{"bodies", 2}, {"joints", 0}}));
}

}  // namespace
}  // namespace engine::test

// tests/engine/physics/physics_fixture.h: a started world over a plain group, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/physics/physics.h"

namespace engine::test {

// Bodies of 1 m (72 units) make the expected numbers easy to read.
inline constexpr double metre = unitsPerMetre;

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { physics.start(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) physics.step(Physics::stepMs);
    }

    // A static floor whose top edge lies at y = top in the group.
    Body floorAt(double top, const Ref<Group>& group, CollisionFilter filter = {}) {
        auto floor = newRect(group, 0, top + 10, 2000, 20);
        floor->name = "floor";
        return physics.addBody(floor, {.type = BodyType::Static, .fixtures = {{.filter = filter}}});
    }

    Body ballAt(double x, double y, double radius, const Ref<Group>& group, Fixture fixture = {}) {
        auto ball = newCircle(group, x, y, radius);
        ball->name = "ball";
        fixture.shape = CircleShape{radius};
        return physics.addBody(ball, {.fixtures = {fixture}});
    }

    Ref<Group> root = Group::make();
    Physics physics;
};

}  // namespace engine::test

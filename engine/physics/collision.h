// engine/physics/collision.h: a contact that began or ended between two fixtures, as the game receives it.
#pragma once

#include <optional>
#include <string>

#include "engine/display/node.h"
#include "engine/physics/body.h"

namespace engine {

enum class CollisionPhase { Began, Ended };

// Delivered after the step in which it happened (or, for contacts ended by a removal, after the next step),
// so a handler may create and remove bodies. Either body may have been removed since; its node stays
// readable.
struct Collision {
    CollisionPhase phase = CollisionPhase::Began;
    Ref<Node> object1, object2;
    Body body1, body2;
    std::optional<Point>
        point;  // where a solid contact began, in the bodies' group coordinates; none for sensors

    const std::string& name1() const { return object1->name; }
    const std::string& name2() const { return object2->name; }
};

}  // namespace engine

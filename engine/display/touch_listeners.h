// engine/display/touch_listeners.h: delivers a touch to the touch listeners of the nodes it lands on, before
// the game's own handling of it.
#pragma once

#include "engine/display/node.h"
#include "engine/input/events.h"

namespace engine {

// Calls the touchListener of every node on the stage whose drawn box holds the event's point, the front-most
// first. A node counts while it is shown: it and every group above it visible with alpha above 0; the
// content of a snapshot is a picture and takes no touches. The box is tested in the node's own units, so
// rotated and scaled groups hit where they are drawn. A listener may remove its own node or others: a node
// removed before its turn is skipped. Returns how many listeners ran; the touch is never consumed.
int callTouchListeners(Stage& stage, const TouchEvent& event);

}  // namespace engine

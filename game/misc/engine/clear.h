// game/misc/engine/clear.h: emptying a list or a group of display objects in one call.
#pragma once

#include "engine/display/node.h"

namespace vg {

using engine::clear;  // a list of handles: each removed from the screen, the list left empty

// Every child leaves the screen; false when there is no group.
bool clear(const engine::Ref<engine::Group>& group);

}  // namespace vg

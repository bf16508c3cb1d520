// game/misc/engine/clear.cpp: emptying a group, with a note, since a group is usually cleared by mistake.
#include "game/misc/engine/clear.h"

#include "engine/app/log.h"

namespace vg {

bool clear(const engine::Ref<engine::Group>& group) {
    if (!group) return false;
    engine::log("_clear", "a whole group");
    group->removeAll();
    return true;
}

}  // namespace vg

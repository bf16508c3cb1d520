// game/main/tree.cpp: a stand-in until the Tree component is built: just enough for the game to run.
#include "game/main/tree.h"

#include "engine/app/log.h"

namespace vg {

void Tree::makeTree(bool startUp) {
    engine::log("_makeTree", startUp ? "start-up" : "");
}

TreeSetProps Tree::becomeIntroProps() {
    return {};
}

}  // namespace vg

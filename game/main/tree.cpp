// game/main/tree.cpp: a stand-in until the Tree component is built: just enough for the game to run.
#include "game/main/tree.h"

#include "engine/app/log.h"

namespace vg {

void Tree::makeTree(bool startUp) {
    engine::log("_makeTree", startUp ? "start-up" : "");
}

void Tree::eachFrame() {}
bool Tree::touch(const engine::TouchEvent&) {
    return false;
}
void Tree::hideThinkBubble() {}
void Tree::pushBones(double, double, engine::Point) {}

}  // namespace vg

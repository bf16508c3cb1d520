// game/main/tree.h: the tree hub: teardown and build of twigs on physics bones, blossoms, buds and junctions.
#pragma once

#include "engine/display/node.h"
#include "engine/input/events.h"

namespace vg {

class Game;

class Tree {
public:
    explicit Tree(Game& game) : game_(game) {}

    // Tears the tree down and builds it anew from `js`; at start-up with the title screen.
    void makeTree(bool startUp = false);
    // The tree passes of a frame in phase "tree": headline, twigs, blossoms, darken, buds, junctions.
    void eachFrame();
    // The sole primary finger on the tree; true when the event ends there (it closed an opening bud).
    bool touch(const engine::TouchEvent& event);
    // A finger lifted on the tree: the hint bubble fades away.
    void hideThinkBubble();
    // Every bone of every twig gets the force at the point.
    void pushBones(double fx, double fy, engine::Point at);

private:
    Game& game_;
};

}  // namespace vg

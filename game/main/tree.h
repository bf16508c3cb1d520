// game/main/tree.h: the tree hub: teardown and build of twigs on physics bones, blossoms, buds and junctions.
#pragma once

#include "game/main/intro_tree_props.h"

namespace vg {

class Game;

class Tree {
public:
    explicit Tree(Game& game) : game_(game) {}

    // Tears the tree down and builds it anew from `js`; at start-up with the title screen.
    void makeTree(bool startUp = false);
    // The intro starts over the tree: bones, meshes, junctions, blossoms, headline and credits go, and the
    // twig and bud pictures are handed over to play the tree set's frames.
    TreeSetProps becomeIntroProps();

private:
    Game& game_;
};

}  // namespace vg

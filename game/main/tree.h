// game/main/tree.h: the tree hub: teardown and build of twigs on physics bones, blossoms, buds and junctions.
#pragma once

namespace vg {

class Game;

class Tree {
public:
    explicit Tree(Game& game) : game_(game) {}

    // Tears the tree down and builds it anew from `js`; at start-up with the title screen.
    void makeTree(bool startUp = false);

private:
    Game& game_;
};

}  // namespace vg

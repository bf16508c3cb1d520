// game/main/intro_tree_props.h: what the tree hands the intro when the intro starts over it: the pictures of
// its twigs and buds, which then play the tree set's frames, and where its blossoms were.
#pragma once

#include <string>
#include <vector>

#include "engine/display/node.h"

namespace vg {

struct TreeSetBud {
    std::string name;
    engine::Ref<engine::Group> group;       // the bud with its cover, arrow and petals
    engine::Ref<engine::Shape> picture;     // shows the set's frame inside the bud
    double fillScaleX = 1, fillScaleY = 1;  // the bud's own framing of that frame
    double fillX = 0, fillY = 0;
};

// A blossom as the tree showed it, in content units and degrees.
struct BlossomPlace {
    double x = 0, y = 0, rotation = 0;
};

struct TreeSetProps {
    std::vector<engine::Ref<engine::Shape>> twigs;  // without bones or growth meshes any more
    std::vector<TreeSetBud> buds;
    std::vector<BlossomPlace> blossoms;  // in the blossom table's order
};

}  // namespace vg

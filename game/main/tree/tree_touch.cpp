// game/main/tree/tree_touch.cpp: the sole primary finger on the tree: it closes an opening bud or picks,
// drags the twigs along and arms the buds' opening ticks, and on release closes what it left covered.
#include <algorithm>

#include "game/main/shell/game.h"
#include "game/main/shell/touch_router_data.h"
#include "game/main/title/title_screen.h"
#include "game/main/tree/tree.h"
#include "game/main/tree/tree_animation_data.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace ta = tree_animation_data;
namespace trd = touch_router_data;

namespace {

// A touch first deals with buds that are opening, and only a touch that finds none can go on to
// picking. Moves push the nearby bones and can start the shared pulse counter, while release sets
// closing speeds for covered buds and then for junctions. The sign of a bud's openSpeed links
// these steps: a positive value means it is still opening.
constexpr double pulseArmedAt = 0.4;
constexpr double pulseArmAfterUnits = 2;
constexpr double pulseDisarmed = 9;

}  // namespace

bool Tree::touch(const engine::TouchEvent& event) {
    switch (event.phase) {
        case engine::TouchPhase::Began: {
            const auto opening = std::find_if(treeBuds.begin(), treeBuds.end(),
                                              [](const BudRecord& bud) { return bud.openSpeed > 0; });
            // Only the first opening bud is turned back, and this is the one path that returns
            // true; nothing is picked by the same touch.
            if (opening != treeBuds.end()) {
                opening->openSpeed = ta::budCloseSpeed;
                return true;
            }
            if (game_.settingsSlide == 0 && !game_.titleScreen().headlineBandHolds(event.y))
                pickTreeItem(event);
            return false;
        }
        case engine::TouchPhase::Moved:
            dragBones(event);
            // A step above 9 means disarmed, so arming happens once and later moves skip it. The
            // start is the largest finalF but at least 0.4: buds at 0.2 and 0.7 give 0.7.
            if (game_.budPulseStep > pulseDisarmed &&
                len(event.xStart, event.yStart, event.x, event.y) > pulseArmAfterUnits) {
                game_.budPulseStep = pulseArmedAt;
                for (const BudRecord& bud : treeBuds)
                    game_.budPulseStep = std::max(game_.budPulseStep, bud.finalF);
            }
            return false;
        case engine::TouchPhase::Ended:
            for (BudRecord& bud : treeBuds)
                if (bud.cover && bud.cover->alpha > 0.99) bud.openSpeed = ta::budCloseSpeed;
            // This test must follow the loop above, because it reads the speeds just set there.
            // One bud still opening leaves all junctions alone; otherwise each draws its own
            // speed, a draw of 20 giving -0.05.
            if (std::none_of(treeBuds.begin(), treeBuds.end(),
                             [](const BudRecord& bud) { return bud.openSpeed > 0; }))
                for (JunctionRecord& junction : treeJunctions) junction.openSpeed = -1.0 / game_.ran(15, 25);
            for (BlossomRecord& b : treeBlossoms) b.touched = false;
            return false;
        case engine::TouchPhase::Cancelled:
            return false;
    }
    return false;
}

void Tree::dragBones(const engine::TouchEvent& event) {
    // The force follows the travel since the last stored touch point, so that point must still be
    // the old one here; a finger at rest adds none.
    const double fx = (event.x - game_.touchOldX) * trd::boneDragForce;
    const double fy = (event.y - game_.touchOldY) * trd::boneDragForce;
    for (TwigRecord& twig : treeTwigs)
        for (BoneRecord& bone : twig.bone)
            if (len(bone.rect->x, bone.rect->y, event.x, event.y) < trd::boneDragReach)
                bone.body.applyForce(fx, fy, {event.x, event.y});
}

}  // namespace vg

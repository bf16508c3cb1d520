// game/main/intro/intro_tree_set.cpp: the first set plays over the tree itself: its twigs and buds show the
// set's frames until the set is left, and the blossoms leave the places the final's spots take.
#include <algorithm>
#include <cmath>

#include "game/data/endings_data.h"
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/title/title_screen.h"
#include "game/main/tree/tree.h"
#include "game/misc/engine/clear.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace id = intro_data;

namespace {

void removeBones(TwigRecord& twig) {
    for (BoneRecord& bone : twig.bone) {
        bone.body.remove();
        if (bone.rect) bone.rect->removeSelf();
    }
    twig.bone.clear();
}

}  // namespace

void Intro::takeOverTree() {
    Game& g = game_;
    Tree& tree = g.tree();
    if (tree.seedAnimation) tree.seedAnimation->removeSelf();
    tree.seedAnimation.reset();
    for (TwigRecord& twig : tree.treeTwigs) {
        removeBones(twig);
        if (twig.mesh) {
            twig.mesh->removeSelf();
            twig.mesh.reset();
            if (twig.picture) twig.picture->alpha = 1;
        }
        if (twig.picture) g.rotoGroup->insert(twig.picture);
    }
    for (BudRecord& bud : tree.treeBuds) {
        bud.bone = nullptr;  // the bones are gone
        for (const engine::Ref<engine::Node>& part :
             {engine::Ref<engine::Node>(bud.left), engine::Ref<engine::Node>(bud.right), bud.image,
              engine::Ref<engine::Node>(bud.cover)})
            if (part) part->isVisible = false;
        if (!bud.group) continue;
        g.runtime().tweens().cancel(bud.group.get());
        bud.group->xScale = bud.group->yScale = 1;
        g.rotoGroup->insert(bud.group);
    }
    clear(tree.budCardParts);
    for (JunctionRecord& junction : tree.treeJunctions)
        for (const engine::Ref<engine::Node>& part :
             {engine::Ref<engine::Node>(junction.snapshot), engine::Ref<engine::Node>(junction.img),
              engine::Ref<engine::Node>(junction.text)})
            if (part) part->removeSelf();
    tree.treeJunctions.clear();

    std::vector<BlossomPlace> places;
    for (BlossomRecord& b : tree.treeBlossoms) {
        for (const engine::Ref<engine::Image>& overlay : {b.multi, b.add})
            if (overlay) overlay->removeSelf();
        if (!b.picture) continue;
        const engine::Point at = b.picture->localToContent({0, 0});
        places.push_back({at.x, at.y, b.picture->rotation});
        b.picture->removeSelf();
    }
    placeFinalSpots(places);
    tree.treeBlossoms.clear();

    removeBones(tree.soilBody);
    for (const engine::Ref<engine::Node>& part :
         {engine::Ref<engine::Node>(tree.soilBody.picture), engine::Ref<engine::Node>(tree.soilBody.mesh)})
        if (part) part->removeSelf();
    tree.soilBody = {};
    g.titleScreen().remove();
}

// The final's spots lie on the blossoms, and only once every ending is found: after a reset, or with names
// that are no endings, the old places must not open the final.
void Intro::placeFinalSpots(const std::vector<BlossomPlace>& blossoms) {
    finalSpots_.fill({id::unsetSpot, id::unsetSpot});
    if (!data::everyEndingIn(game_.js.endsUnlocked)) return;
    for (size_t k = 0; k < blossoms.size() && k < finalSpots_.size(); ++k) {
        const BlossomPlace& b = blossoms[k];
        finalSpots_[k] = {b.x + std::sin(rad(b.rotation)) * id::blossomSpotLift - game_._w,
                          b.y - std::cos(rad(b.rotation)) * id::blossomSpotLift - game_._h};
    }
}

void Intro::showOnTree(const std::string& file) {
    Tree& tree = game_.tree();
    for (TwigRecord& twig : tree.treeTwigs)
        if (twig.picture) showPicture(*twig.picture, file);
    for (BudRecord& bud : tree.treeBuds) {
        if (bud.name == data::finalBudName && bud.group) bud.group->isVisible = false;
        if (!bud.centre) continue;
        showPicture(*bud.centre, file);
        bud.centre->fill.scaleX = bud.fillScaleX;
        bud.centre->fill.scaleY = bud.fillScaleY;
        bud.centre->fill.x = bud.fillX;
        bud.centre->fill.y = bud.fillY;
    }
}

// Leaving the tree set takes the twig pictures along with the buds, so none stays over the later sets.
void Intro::leaveTreeSet() {
    Tree& tree = game_.tree();
    for (BudRecord& bud : tree.treeBuds)
        for (const engine::Ref<engine::Node>& part :
             {engine::Ref<engine::Node>(bud.cover), engine::Ref<engine::Node>(bud.arrow),
              engine::Ref<engine::Node>(bud.left), engine::Ref<engine::Node>(bud.right), bud.image,
              engine::Ref<engine::Node>(bud.group)})
            if (part) part->removeSelf();
    tree.treeBuds.clear();
    for (TwigRecord& twig : tree.treeTwigs)
        if (twig.picture) twig.picture->removeSelf();
    tree.treeTwigs.clear();
}

}  // namespace vg

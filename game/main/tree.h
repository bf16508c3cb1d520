// game/main/tree.h: the tree hub: teardown and build of twigs on physics bones, blossoms, buds and junctions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/timer.h"
#include "engine/display/node.h"
#include "engine/input/events.h"
#include "game/main/tree_data.h"
#include "game/main/tree_records.h"

namespace vg {

class Game;

class Tree {
public:
    explicit Tree(Game& game) : game_(game) {}
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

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

    // The twig of that name, the soil for "soil", or null.
    TwigRecord* twigNamed(std::string_view name);
    const TwigRecord* twigNamed(std::string_view name) const;
    // {"twigs": [{name, grown}], "blossoms": [...], "buds": [...]}: what the tree shows.
    nlohmann::json stateJson() const;

    // Stable from one build to the next: the records point into one another.
    std::vector<TwigRecord> treeTwigs;
    std::vector<BlossomRecord> treeBlossoms;
    std::vector<BudRecord> treeBuds;
    std::vector<JunctionRecord> treeJunctions;
    std::vector<std::string> junctionNames;
    TwigRecord soilBody;
    // The fresh ending's twig had grown before: only its blossom is new.
    bool blueteOnly = false;
    engine::Ref<engine::Sprite> seedAnimation;
    std::vector<engine::Ref<engine::Node>> budCardParts;

private:
    void soundOfTheTree();
    void cleanUpSound();
    void tearDown();
    void resetScene();
    std::vector<std::string> visibilityClosure() const;
    void makeTwigs(const std::vector<std::string>& closure);
    void chooseSpotlightMode();
    void makeSoil();
    void makeBones(TwigRecord& twig, int n);
    void makeMesh(TwigRecord& twig, int n);
    void joinTwigs();
    void makeJunction(const std::string& child, TwigRecord& parent, BoneRecord& bone);
    void makeBlossoms();
    void makeBlossom(const tree_data::BlueteRow& row);
    void resetSpotlight();
    void makeBuds();
    void makeBud(const std::string& entry);
    void makePreview(BudRecord& bud, const std::string& entry);
    void makeSeed();

    Game& game_;
    engine::TimerHandle cleanUpTimer_, touchLockTimer_;
};

}  // namespace vg

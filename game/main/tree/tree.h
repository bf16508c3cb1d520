// game/main/tree/tree.h: the tree hub: teardown and build of twigs on physics bones, blossoms, buds and
// junctions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/timer.h"
#include "engine/display/node.h"
#include "engine/input/events.h"
#include "game/main/tree/tree_data.h"
#include "game/main/tree/tree_records.h"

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
    // The bud or blossom a finger coming down picks, and the reaction it starts; false when refused.
    bool pickTreeItem(const engine::TouchEvent& event);
    // Every bone of every twig gets the force at the point.
    void pushBones(double fx, double fy, engine::Point at);

    // The twig of that name, the soil for "soil", or null.
    TwigRecord* twigNamed(std::string_view name);
    const TwigRecord* twigNamed(std::string_view name) const;
    // What the tree shows: twigs, blossoms, buds and junctions, each grown twig's growth ("growth") and each
    // blossom's and bud's opening ("opening").
    // opening}]}.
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
    // The veil is the warm light of a picked blossom, not the dark of a bud.
    bool darkenIsLight = false;
    ThinkBubble thinkBubble;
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

    void twigPass();
    void freshTwigGivesWay(const TwigRecord& twig);
    void followBones(TwigRecord& twig);
    void blossomPass();
    void stepBlossom(BlossomRecord& b, size_t index);
    void darkenPass();
    // The spotlight's mask centre for a point n units up the axis of a node.
    engine::Point spotUp(const engine::Node& node, double n) const;
    void dragBones(const engine::TouchEvent& event);
    void pickBud(BudRecord& bud);
    void pickBlossom(BlossomRecord& b);
    void openPathTo(const std::string& picked, bool blossomPicked);
    void showThinkBubble(const BudRecord& bud);
    void removeThinkBubble();
    void stepThinkBubble(const BudRecord& bud);
    void budPass();
    void stepBud(BudRecord& bud, double k);
    void popIn(BudRecord& bud, bool fresh);
    void openPetalsAndPreview(BudRecord& bud);
    void reveal(BudRecord& bud);
    void missingEndingsLightUp();
    void seedFollowsFirstBud();
    void junctionPass();
    // Shown from transparent, its hole closing from one width to another.
    void spotlightShows(double fromUnits, double toUnits, double delayMs);
    void firstSpotlightOn(const BudRecord& bud);
    void spotlightCatchUp();
    void firstSpotlightEnds();
    void spotlightOnFreshBlossom(const BlossomRecord& b);
    void spotlightGlides();
    // The hole widens to maskUnits as the spotlight fades; the headline comes back with it.
    void spotlightFadesOut(double maskUnits, double ms, double delayMs, bool clearsWhenDone = false);

    Game& game_;
    engine::TimerHandle cleanUpTimer_, touchLockTimer_;
};

}  // namespace vg

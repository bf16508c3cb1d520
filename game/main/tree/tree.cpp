// game/main/tree/tree.cpp: the order of a tree build, the teardown of what the last scene left, and the tree
// as the state report shows it.
#include "game/main/tree/tree.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/app/log.h"
#include "game/main/end_screen/end_screen.h"
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/shell/music.h"
#include "game/main/shell/names.h"
#include "game/main/title/title_screen.h"

namespace vg {

namespace td = tree_data;

// Both timer callbacks capture this tree, so they are cancelled before it goes; a late one would
// run on a dead object.
Tree::~Tree() {
    cleanUpTimer_.cancel();
    touchLockTimer_.cancel();
}

// Works as a full rebuild at any time: the old scene is torn down before anything new is made, and
// each later step uses records filled by an earlier one. Moving a step up can leave it searching
// an empty list.
void Tree::makeTree(bool startUp) {
    engine::log("_makeTree", startUp ? "start-up" : "");
    game_.runtime().stage().background = {0, 0, 0, 1};
    soundOfTheTree();
    cleanUpTimer_.cancel();
    // The player may have left the tree by the time this fires, so the callback checks twig and
    // phase again; otherwise it would stop the sound of another scene.
    cleanUpTimer_ = game_.runtime().timers().after(td::cleanUpAfterMs, [this] {
        if (game_.twig == twig::main && game_.gamePhase == phase::tree) cleanUpSound();
    });
    tearDown();
    // Only the start-up build shows the title.
    game_.titleMode = startUp;
    // Any ending found counts as possible, so a record that lost an entry heals here.
    for (const std::string& name : std::vector(game_.js.endsUnlocked)) {
        // The loop walks a copy of the unlocked list, so a change to the record by the call below
        // cannot upset it. The possible list is looked up anew on each pass.
        const auto& possible = game_.js.endsPossible;
        if (std::find(possible.begin(), possible.end(), name) == possible.end()) game_.makeEndPossible(name);
    }
    resetScene();

    makeTwigs(visibilityClosure());
    chooseSpotlightMode();
    makeSoil();
    game_.titleScreen().build(startUp);
    // A row whose twig is unknown or not visible is passed over. That twig gets no bones here, and
    // later code goes by the empty bone list: twigPass does not shape it and makeBlossom keeps its
    // blossom transparent.
    for (const auto& row : td::connectTwigData) {
        TwigRecord* child = twigNamed(row.child);
        if (child && child->visible) {
            makeBones(*child, row.bones);
            makeMesh(*child, row.bones);
        }
    }
    joinTwigs();
    // Each blossom on a grown twig takes a pointer to the twig's front bone and its place from
    // that bone's rectangle, so the bones must stand by now.
    makeBlossoms();
    resetSpotlight();
    makeBuds();
    makeSeed();

    // Raised after everything is built, since nodes added to the group later would be drawn over
    // the foreground paper.
    game_.paperFg->toFront();
    game_.grainFg->toFront();
    game_.touchSkipLocked = true;
    // A timer left from an earlier build would end the new lock too soon, so it is cancelled
    // before the next one starts.
    touchLockTimer_.cancel();
    touchLockTimer_ =
        game_.runtime().timers().after(td::touchLockMs, [this] { game_.touchSkipLocked = false; });
    game_.mainFrame();
}

void Tree::soundOfTheTree() {
    engine::Audio& audio = game_.audio();
    for (int channel = 1; channel <= td::lastMusicChannel; ++channel)
        audio.fade(channel, 0, channel == 1 ? td::firstStemFadeMs : td::stemFadeMs);
    Music& music = game_.music();
    // A channel that is fading out still counts as playing, hence the second test. When the
    // ambience is sounding normally it runs on unbroken through a rebuild.
    if (!audio.isPlaying(Music::ambientChannel) || music.fadingOutAmbient) {
        audio.stop(Music::ambientChannel);
        audio.play(music.ambientStream, Music::ambientChannel, true);
        // The random start is drawn in seconds and passed on times 1000, so a draw of 12 seeks to
        // 12000. Volume goes to 0 before the fade so that the sound swells from silence.
        audio.seek(Music::ambientChannel, 1000.0 * game_.ran(td::ambientLatestStartSecond));
        audio.setVolume(Music::ambientChannel, 0);
        audio.fade(Music::ambientChannel, 1, td::ambientFadeInMs);
        audio.fade(Music::sfxChannel, 0, td::effectsFadeMs);
    }
}

void Tree::cleanUpSound() {
    // The channels stop before the handles are released, so none is left playing from a stream
    // that is gone.
    for (int channel = 1; channel <= Music::sfxChannel; ++channel) game_.audio().stop(channel);
    game_.music().releaseHandles();
}

// Also runs when little or nothing has been built: parts that may be absent are tested for null,
// and empty lists are simply walked past. The papers, the tree group and the roto group must
// already exist.
void Tree::tearDown() {
    engine::Tweens& tweens = game_.runtime().tweens();
    for (const auto& paper : {game_.paperBg, game_.paperFg}) {
        game_.treeGroup->insert(paper);
        // A tween still running would move the paper away again after the reset, so it is
        // cancelled before the position is written.
        tweens.cancel(paper.get());
        paper->x = game_._w;
        paper->y = game_._h;
        paper->rotation = 0;
    }
    game_.treeGroup->x = game_.treeGroup->y = game_.treeGroup->rotation = 0;
    game_.settingsSlide = 0;
    game_.settingsSlideDir = -1;
    if (game_.menuBtn.sprite) game_.menuBtn.sprite->isVisible = false;
    game_.finalMode = false;
    game_.touchId.clear();
    junctionNames.clear();
    game_.physics.setGravity(0, 9.8);

    engine::Group& roto = *game_.rotoGroup;
    tweens.cancel(&roto);
    roto.mask.reset();
    roto.x = roto.y = roto.rotation = 0;
    roto.xScale = roto.yScale = 1;

    if (game_.contrastBg) game_.contrastBg->removeSelf();
    game_.contrastBg.reset();
    game_.intro().teardown();
    game_.endScreenPart().teardown();

    // The intro start normally takes the previous tree apart; whatever it left goes here.
    for (BudRecord& bud : treeBuds) {
        // Cancelled while the record still exists, so the timer cannot fire for a bud that has
        // been cleared.
        bud.timer.cancel();
        for (const engine::Ref<engine::Node>& part :
             {engine::Ref<engine::Node>(bud.left), engine::Ref<engine::Node>(bud.right), bud.image,
              engine::Ref<engine::Node>(bud.cover), engine::Ref<engine::Node>(bud.group)})
            if (part) part->removeSelf();
    }
    treeBuds.clear();
    removeThinkBubble();
    // Shared by the twigs and the soil, whose record lies outside treeTwigs and would be missed by
    // the loop.
    auto removeTwig = [](TwigRecord& twig) {
        for (BoneRecord& bone : twig.bone) {
            bone.body.remove();
            if (bone.rect) bone.rect->removeSelf();
        }
        for (const engine::Ref<engine::Node>& node :
             {engine::Ref<engine::Node>(twig.picture), engine::Ref<engine::Node>(twig.mesh)})
            if (node) node->removeSelf();
    };
    for (TwigRecord& twig : treeTwigs) removeTwig(twig);
    removeTwig(soilBody);
    // The blank record has an empty name, which makes twigNamed return null for the soil until it
    // is built again.
    soilBody = {};
    // Blossoms, buds and junctions keep plain pointers to twigs or their bones, so their lists are
    // emptied in this same call; clearing the twigs alone would leave those pointers dangling.
    treeTwigs.clear();
    for (BlossomRecord& b : treeBlossoms)
        for (const engine::Ref<engine::Image>& node : {b.picture, b.multi, b.add})
            if (node) node->removeSelf();
    treeBlossoms.clear();
    for (JunctionRecord& j : treeJunctions)
        if (j.snapshot) j.snapshot->removeSelf();
    treeJunctions.clear();
    engine::clear(budCardParts);
    if (seedAnimation) seedAnimation->removeSelf();
    seedAnimation.reset();
}

void Tree::resetScene() {
    game_.twig = twig::main;
    game_.gamePhase = phase::tree;
    game_.rotoImage->isVisible = false;
    game_.rotoImage->alpha = 1;
    game_.rotoBg->isVisible = false;
    game_.grainFg->isVisible = false;
    // Both papers share one random offset so their grain lines up.
    const double offsetX = game_.ran(-100, 100) / 100.0, offsetY = game_.ran(-100, 100) / 100.0;
    for (const auto& paper : {game_.paperBg, game_.paperFg}) {
        paper->isVisible = true;
        paper->fill.x = offsetX;
        paper->fill.y = offsetY;
    }
    game_.paperBg->blendMode = engine::BlendMode::Normal;
    // Growth is timed against this clock: twigPass compares it with each twig's startGrow, so a
    // build has to begin from 0.
    game_.phaseTime = game_.time = 0;
    // Black in place of the picture, not a black tint over it: the next intro's pictures show untinted.
    game_.rotoImage->fill = engine::Paint::solid({0, 0, 0, 1});
}

// The result points into treeTwigs or at soilBody, so it must not be kept across a rebuild.
const TwigRecord* Tree::twigNamed(std::string_view name) const {
    if (name == td::soilName) return soilBody.name.empty() ? nullptr : &soilBody;
    auto it =
        std::find_if(treeTwigs.begin(), treeTwigs.end(), [&](const TwigRecord& t) { return t.name == name; });
    return it == treeTwigs.end() ? nullptr : &*it;
}

TwigRecord* Tree::twigNamed(std::string_view name) {
    // Casting const away is sound here because this overload is called only on a tree that is not
    // const.
    return const_cast<TwigRecord*>(std::as_const(*this).twigNamed(name));
}

nlohmann::json Tree::stateJson() const {
    nlohmann::json twigs = nlohmann::json::array(), blossoms = nlohmann::json::array(),
                   buds = nlohmann::json::array();
    nlohmann::json growth = nlohmann::json::object(),
                   opening = {{"blossoms", nlohmann::json::object()}, {"buds", nlohmann::json::object()}};
    for (const TwigRecord& twig : treeTwigs) {
        // Twigs that are not visible are listed too, with grown false; only visible ones get a
        // growth entry.
        twigs.push_back({{"name", twig.name}, {"grown", twig.visible}, {"bones", twig.bone.size()}});
        if (twig.visible) growth[twig.name] = twig.growF;
    }
    for (const BlossomRecord& b : treeBlossoms)
        if (b.bone && !b.hidden) {
            blossoms.push_back(b.name);
            opening["blossoms"][b.name] = b.openF;
        }
    for (const BudRecord& bud : treeBuds) {
        // A bud without a twig reports an empty string for where it sits.
        buds.push_back(
            {{"name", bud.name}, {"teasing", bud.teasing}, {"on", bud.twig ? bud.twig->name : ""}});
        opening["buds"][bud.name] = bud.openF;
    }
    return {{"twigs", twigs},   {"blossoms", blossoms}, {"buds", buds}, {"junctions", junctionNames},
            {"growth", growth}, {"opening", opening}};
}

void Tree::pushBones(double fx, double fy, engine::Point at) {
    // The soil is not in treeTwigs and so is not pushed, and a twig without bones drops out by
    // itself.
    for (TwigRecord& twig : treeTwigs)
        for (BoneRecord& bone : twig.bone) bone.body.applyForce(fx, fy, at);
}

}  // namespace vg

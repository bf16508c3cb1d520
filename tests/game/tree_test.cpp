// tests/game/tree_test.cpp: the tree built from saved progress: which twigs grow, where their bones,
// blossoms, buds and junctions stand, what a build leaves behind, and the sound of the tree.
#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "game/main/tree/tree.h"
#include "tests/game/test_game.h"

namespace {

using nlohmann::json;
using vgtest::TestGame;
namespace td = vg::tree_data;

// Three endings found, the final done, so that main's blossom shows too; two more revealed, one a teaser.
void writeFixture(const TestGame& t) {
    // The files must be in place before start(), since the first tree is built from them. The list
    // names pyramid before calendar, the reverse of the order the tree reports them in, so the
    // checks below also pin the tree's own order.
    vgtest::writeRaw(t.documents / "endsUnlocked.json", R"(["main", "pyramid", "calendar"])");
    // The trailing "#" marks a teaser. It is no part of the name: the bud comes out as "art" with
    // teasing set.
    vgtest::writeRaw(t.documents / "endsPossible.json", R"(["main", "pyramid", "calendar", "skin", "art#"])");
    vgtest::writeRaw(t.documents / "finalEndUnlocked.json", "true");
}

// Returns null when no bud has that name. The pointer leads into treeBuds, so it must be looked up
// again after each makeTree.
const vg::BudRecord* budNamed(const vg::Tree& tree, std::string_view name) {
    for (const auto& bud : tree.treeBuds)
        if (bud.name == name) return &bud;
    return nullptr;
}

double rad(double degrees) {
    return degrees * std::numbers::pi / 180;
}

TEST(Tree, FixtureStateListsTwigsBlossomsAndBuds) {
    TestGame t;
    writeFixture(t);
    t.game.start();
    const json tree = t.game.tree().stateJson();
    json grown = json::array();
    for (const json& twig : tree["twigs"])
        if (twig["grown"]) grown.push_back({twig["name"], twig["bones"]});
    // The number beside each name is its bone count. The twigs come in the tree's order, not in
    // the order of endsUnlocked.json.
    EXPECT_EQ(grown, json::parse(R"([["main", 6], ["calendar", 4], ["pyramid", 2]])"));
    EXPECT_EQ(tree["blossoms"], json::parse(R"(["main", "calendar", "pyramid"])"));
    EXPECT_EQ(tree["buds"], json::parse(R"([{"name": "skin", "teasing": false, "on": "main"},
                                            {"name": "art", "teasing": true, "on": "main"}])"));
    // Only grown twigs have an entry here; skin and art appear under "buds" instead.
    EXPECT_EQ(tree["growth"], json::parse(R"({"main": 0, "calendar": 0, "pyramid": 0})"))
        << "nothing grows on the title screen";
    EXPECT_EQ(tree["opening"], json::parse(R"({"blossoms": {"main": 0, "calendar": 0, "pyramid": 0},
                                               "buds": {"skin": 0, "art": 0}})"));
    EXPECT_EQ(tree["junctions"], json::parse(R"(["main", "calendar", "pyramid"])"));
    EXPECT_EQ(t.game.twig, "main");
    EXPECT_EQ(t.game.gamePhase, "tree");
}

TEST(Tree, TwigsStandWhereTheSheetTablePutsThemOnBonesFromTipToBase) {
    TestGame t;
    writeFixture(t);
    t.game.start();
    vg::Tree& tree = t.game.tree();
    // The tree's origin, just above the bottom edge. The table's dx and dy are offsets from it in
    // sheet units, each 5.4 screen units: a dx of 2 lies 10.8 to the right.
    const double cx = t.game._w, cy = t.game._h - 5;
    // Every row is checked, grown or not, because each twig's picture is placed even when the twig
    // gets no bones.
    for (const auto& row : td::twigSheetData) {
        const vg::TwigRecord& twig = *tree.twigNamed(row.name);
        EXPECT_NEAR(twig.picture->x, cx + row.dx * 5.4, 1e-9) << row.name;
        EXPECT_NEAR(twig.picture->y, cy + row.dy * 5.4, 1e-9) << row.name;
        EXPECT_EQ(twig.picture->rotation, row.rot);
        EXPECT_EQ(twig.picture->alpha, 0.01);
        // A twig that has not grown is known by its empty bone list. It has no mesh either, and
        // front() below would be invalid on it.
        if (twig.bone.empty()) {
            EXPECT_FALSE(twig.mesh) << row.name;
            continue;
        }
        const size_t n = twig.bone.size();
        // The length of twig that each bone covers: the bones share the height equally.
        const double s = twig.height / static_cast<double>(n);
        // Bone 1 lies at the tip: up the twig's axis from its centre.
        const vg::BoneRecord& tip = twig.bone.front();
        // The first bone's middle lies n / 2 - 0.5 shares from the twig's centre: with 6 bones
        // that is 2.5 shares. At rotation 0 the sine is 0 and the cosine 1, so the tip is straight
        // above, y growing downwards.
        EXPECT_NEAR(tip.startX, twig.picture->x + std::sin(rad(row.rot)) * s * (n / 2.0 - 0.5), 1e-9);
        EXPECT_NEAR(tip.startY, twig.picture->y - std::cos(rad(row.rot)) * s * (n / 2.0 - 0.5), 1e-9);
        // The rectangle is 2 units shorter than the bone's share of the twig.
        EXPECT_NEAR(tip.rect->height(), s - 2, 1e-9);
        EXPECT_TRUE(tip.body.isSensor());
        EXPECT_FLOAT_EQ(tip.body.gravityScale(), 0.2);
        EXPECT_FLOAT_EQ(tip.body.linearDamping(), 49) << "50 at the build, one less each frame";
        // The mesh has a pair of vertices at each cut across the twig, and n bones have n + 1
        // cuts: main's 6 bones need 14 vertices.
        EXPECT_EQ(twig.vertices.size(), 2 * (n + 1));
        EXPECT_EQ(twig.mesh->vertices.size(), 2 * (n + 1));
        EXPECT_NEAR(twig.avoidOffscreenPlusY, twig.picture->y - twig.height / 2, 1e-9);
    }
    const vg::TwigRecord& main = *tree.twigNamed("main");
    EXPECT_EQ(main.bone.back().body.type(), engine::BodyType::Static) << "main stands on the soil";
    // Unlike main's, the base bone of a twig on another twig is free to move, and a pivot holds
    // it.
    EXPECT_EQ(tree.twigNamed("pyramid")->bone.back().body.type(), engine::BodyType::Dynamic);
    EXPECT_TRUE(tree.twigNamed("pyramid")->bone.back().pivot);
    EXPECT_FALSE(tree.twigNamed("art")->visible);
    // The origin is filled in even for art, which has neither bones nor a visible picture.
    EXPECT_NEAR(tree.twigNamed("art")->origin.x, t.game._w + 2 * 5.4, 1e-9) << "every twig gets its pivot";
}

TEST(Tree, WeldsStiffenTowardsTheBaseUpToSeventy) {
    TestGame t;
    writeFixture(t);
    t.game.start();
    const vg::TwigRecord& main = *t.game.tree().twigNamed("main");
    // One value for each weld of main, from the tip down. Six bones have five welds, and the last
    // two have reached the limit of 70.
    const double expected[] = {25.29, 32.167, 47.9841, 70, 70};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(main.bone[k].weld.spring().frequency, expected[k], 1e-3) << "bone " << k + 2;
    EXPECT_FALSE(main.bone.back().weld) << "the base bone has no weld below it";
}

TEST(Tree, BlossomsHangAtTheTipsOfTheirTwigs) {
    TestGame t;
    writeFixture(t);
    // The bytes are no real image. The checks look only at which file and folder the blossom's
    // fill names, so it is enough that the file exists before start().
    vgtest::writeRaw(t.documents / "pyramid.png", "the end screen's picture");
    t.game.start();
    const vg::Tree& tree = t.game.tree();
    // A blossom is made for every ending, found or not; those without a grown twig are told apart
    // by their null bone.
    ASSERT_EQ(tree.treeBlossoms.size(), 19u);
    for (const auto& b : tree.treeBlossoms) {
        if (!b.bone) {
            EXPECT_EQ(b.picture->alpha, 0) << b.name;
            continue;
        }
        const engine::Rect& tip = *b.bone->rect;
        // The blossom's offset turns with the tip. At rotation 0 its x is tip.x + offsetX; at 90
        // degrees it is tip.x + half the tip's height - offsetY.
        const double a = rad(tip.rotation);
        EXPECT_NEAR(
            b.picture->x,
            tip.x + std::sin(a) * tip.height() / 2 + std::cos(a) * b.offsetX - std::sin(a) * b.offsetY, 1e-9);
        // The build's own frame has begun the opening turn.
        EXPECT_NEAR(b.picture->rotation, tip.rotation + b.rot + (0.8 - 1) / 2 * b.rotateOffset, 1e-6);
        EXPECT_EQ(b.picture->alpha, 1) << b.name;
        // The same 0.8 stands in the rotation above: (0.8 - 1) / 2 is -0.1, so the blossom starts
        // a tenth of rotateOffset short of its resting angle.
        EXPECT_EQ(b.picture->xScale, 0.8);
    }
    EXPECT_EQ(tree.treeBlossoms[4].name, "pyramid");
    EXPECT_EQ(tree.treeBlossoms[4].picture->fill.image.file, "pyramid.png");
    EXPECT_EQ(tree.treeBlossoms[4].picture->fill.image.base, engine::BaseDir::Documents);
    EXPECT_EQ(tree.treeBlossoms[4].fillScale, 6) << "zoomed twice";
    EXPECT_EQ(tree.treeBlossoms[1].picture->fill.image.file, "tex/placeholder.png") << "no picture saved";
    EXPECT_EQ(tree.treeBlossoms[1].fillScale, 3 * 1.5);
    EXPECT_EQ(tree.treeBlossoms[1].rotateOffset, 1);
    EXPECT_TRUE(tree.treeBlossoms[2].hidden) << "art is not found";
}

TEST(Tree, AndroidBlossomsShowTheStockPicture) {
    TestGame t(vgtest::androidPhone());
    writeFixture(t);
    // With the file present, the check below fails if an Android build takes its blossom from the
    // documents folder as the iPhone build does.
    vgtest::writeRaw(t.documents / "pyramid.png", "never written on Android, but present");
    t.game.start();
    EXPECT_EQ(t.game.tree().treeBlossoms[4].picture->fill.image.file, "tex/placeholder.png")
        << "no stock picture shipped either";
}

TEST(Tree, BudsSitOnTheirParentBonesWithTheirPreviews) {
    TestGame t;
    writeFixture(t);
    t.game.start();
    const vg::Tree& tree = t.game.tree();
    const vg::BudRecord& skin = *budNamed(tree, "skin");
    const vg::TwigRecord& main = *tree.twigNamed("main");
    // Compares addresses: the bud refers to main's own bone, not to a copy, and so follows it as
    // it moves.
    EXPECT_EQ(skin.bone, &main.bone[2]) << "connectTwigData pins skin to main's third bone";
    EXPECT_DOUBLE_EQ(skin.rot, 6 - 0 + 20);
    EXPECT_NEAR(skin.offsetX, 2.3 * 5.4, 1e-9);
    EXPECT_FALSE(skin.group->isVisible) << "shown once its parent has grown";
    const double a = rad(skin.group->rotation);
    // The offset is turned by the group's own rotation, so the bud keeps its place beside the bone
    // when the twig leans.
    EXPECT_NEAR(skin.group->x, main.bone[2].rect->x + std::cos(a) * skin.offsetX - std::sin(a) * skin.offsetY,
                1e-9);
    EXPECT_EQ(skin.closeAtFrame, 39);
    // The image may be a sprite or, for a card such as poem's, a snapshot. The cast gives null for
    // the wrong kind, hence the assertion before its frames are read.
    auto preview = skin.image.as<engine::Sprite>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->numFrames(), 45);
    EXPECT_EQ(skin.budSheet->source.file, "tex/buds_v3/skin_sheet.jpg");
    EXPECT_EQ(skin.cover->fill.image.file, "tex/bud_cover_help.png");
    EXPECT_TRUE(skin.arrow->isVisible);
    EXPECT_EQ(skin.right->rotation, 0) << "built open at 1234, laid closed by the build's own frame";
    EXPECT_EQ(skin.group->numChildren(), 6u);

    const vg::BudRecord& art = *budNamed(tree, "art");
    // A teaser differs from an open bud in four ways: the locked cover, no arrow, a sheet of its
    // own and a shorter preview, 30 frames against skin's 45.
    EXPECT_TRUE(art.teasing);
    EXPECT_EQ(art.cover->fill.image.file, "tex/bud_cover_locked.png");
    EXPECT_FALSE(art.arrow->isVisible);
    EXPECT_EQ(art.budSheet->source.file, "tex/buds_v3/art_teasing_sheet.jpg");
    EXPECT_EQ(art.image.as<engine::Sprite>()->numFrames(), 30);
}

TEST(Tree, FirstLaunchHasOnlyTheSoilAndItsBud) {
    TestGame t;
    t.game.start();
    const vg::Tree& tree = t.game.tree();
    for (const auto& twig : tree.treeTwigs) EXPECT_TRUE(twig.bone.empty()) << twig.name;
    // The one body left is the soil's, as no twig has any bones.
    EXPECT_EQ(t.game.physics.bodyCount(), 1);
    EXPECT_TRUE(tree.treeJunctions.empty());
    ASSERT_EQ(tree.treeBuds.size(), 1u);
    const vg::BudRecord& seed = tree.treeBuds.front();
    // With no grown twig to carry it, the first bud takes the soil as its parent. It is therefore
    // visible at once, while skin's bud above waits for main to grow.
    EXPECT_EQ(seed.twig, &tree.soilBody);
    EXPECT_TRUE(seed.group->isVisible);
    EXPECT_EQ(seed.group->x, t.game._w);
    EXPECT_EQ(seed.group->y, t.game._h + 10);
    t.runtime.runFrames(1);
    EXPECT_FALSE(seed.image->isVisible) << "shown only for the frame that closes the petals";
    EXPECT_EQ(seed.centre->xScale, 1.5);
    EXPECT_FALSE(tree.seedAnimation) << "the seed comes with the first return from the intro";
}

TEST(Tree, FirstReturnFromTheIntroPlantsTheSeed) {
    TestGame t;
    t.game.start();
    // These two calls leave the progress as the intro does: a next chapter revealed and main
    // found. The tree changes only with the makeTree that follows.
    t.game.makeEndPossible("pyramid");
    t.game.unlockEnd("main");
    t.game.makeTree();
    const vg::Tree& tree = t.game.tree();
    ASSERT_TRUE(tree.seedAnimation);
    const vg::BudRecord& first = tree.treeBuds.front();
    EXPECT_EQ(first.name, "main");
    EXPECT_EQ(tree.seedAnimation->x, first.group->x + 1) << "a unit to the right of its bud";
    EXPECT_FALSE(tree.seedAnimation->isPlaying());
    EXPECT_FALSE(first.centre->isVisible);
    EXPECT_TRUE(first.group->isVisible) << "main's bud stays while its twig grows";
    // Pyramid's bud sits on main, which is still growing, so it stays hidden.
    EXPECT_FALSE(budNamed(tree, "pyramid")->group->isVisible);
}

TEST(Tree, AnEndingFoundBeforeMainGrowsItsAncestorsAndUnlocksMain) {
    TestGame t;
    t.game.start();
    // Nothing else has been found or revealed, so the build has to work out the missing ancestors
    // by itself.
    t.game.unlockEnd("flipbook");
    ASSERT_EQ(t.game.freshEnding, "flipbook");
    t.game.makeTree();
    const json grown = t.game.tree().stateJson()["twigs"];
    std::vector<std::string> names;
    for (const json& twig : grown)
        if (twig["grown"]) names.push_back(twig["name"]);
    // Flipbook needs pyramid to stand on and pyramid needs main. Pyramid grows only as a support:
    // it is not added to endsUnlocked below, whereas main is.
    EXPECT_EQ(names, (std::vector<std::string>{"main", "pyramid", "flipbook"}));
    EXPECT_EQ(t.game.js.endsUnlocked, (std::vector<std::string>{"flipbook", "main"}));
    EXPECT_EQ(t.game.freshEnding, "") << "the first ending grows without the spotlight";
    EXPECT_EQ(t.game.js.endsPossible, (std::vector<std::string>{"main", "flipbook"})) << "repaired";
    // The blossom is attached to its bone but transparent. A bone alone does not make main's
    // blossom show; the final must be done too, which is why the fixture sets it.
    EXPECT_TRUE(t.game.tree().treeBlossoms[0].bone);
    EXPECT_EQ(t.game.tree().treeBlossoms[0].picture->alpha, 0) << "main's blossom waits for the final";
}

TEST(Tree, SpotlightShowsOnlyTheBlossomWhenTheFreshTwigHadGrownBefore) {
    TestGame t;
    writeFixture(t);
    t.game.start();
    // Set by hand because main is already in the saved list. It stages a fresh ending on a twig
    // that other twigs already stand on.
    t.game.freshEnding = "main";
    t.game.makeTree();
    EXPECT_TRUE(t.game.tree().blueteOnly) << "main already carries calendar and pyramid";
    // No grown twig stands on pyramid, so the twig itself is taken as new and grows along with its
    // blossom.
    t.game.freshEnding = "pyramid";
    t.game.makeTree();
    EXPECT_FALSE(t.game.tree().blueteOnly);
    EXPECT_FALSE(t.game.spotlightFg->isVisible);
    EXPECT_NEAR(t.game.spotlightFg->mask->scaleX, 2 * t.game._H / 512, 1e-9);
}

TEST(Tree, TheFreshTwigKeepsItsBudWhileItGrows) {
    TestGame t;
    writeFixture(t);
    t.game.start();
    // The ending is revealed first and then found, so that it has a bud to keep. Finding it also
    // makes it the fresh ending.
    t.game.makeEndPossible("tear");
    t.game.unlockEnd("tear");
    t.game.makeTree();
    EXPECT_TRUE(budNamed(t.game.tree(), "tear"));
    // With no fresh ending the next build treats tear as long found, and a found ending has no
    // bud.
    t.game.freshEnding = "";
    t.game.makeTree();
    EXPECT_FALSE(budNamed(t.game.tree(), "tear"));
}

TEST(Tree, TheFinalBudWaitsOnMainsTipUntilTheFinalIsDone) {
    TestGame t;
    vgtest::writeRaw(t.documents / "endsUnlocked.json", R"(["main", "pyramid", "flipbook"])");
    vgtest::writeRaw(t.documents / "endsPossible.json", R"(["main", "pyramid", "flipbook", "final"])");
    t.game.start();
    const vg::BudRecord* final = budNamed(t.game.tree(), "final");
    ASSERT_TRUE(final);
    // The front bone is the tip, as bones are numbered from the tip down.
    EXPECT_EQ(final->bone, &t.game.tree().twigNamed("main")->bone.front());
    EXPECT_EQ(final->image->xScale, 0.5);
    EXPECT_NEAR(final->image->y, -54, 1e-9) << "lifted so its bottom stays at the centre";
    EXPECT_NEAR(final->centre->width(), (82.7 - 76.8) * 5.4, 1e-9) << "size class E";

    // The build reads the progress held in memory, so changing the field is enough. The pointer
    // taken above must not be used after the next makeTree.
    t.game.js.finalEndUnlocked = true;
    t.game.makeTree();
    EXPECT_FALSE(budNamed(t.game.tree(), "final"));
    EXPECT_EQ(t.game.tree().treeBlossoms[0].picture->alpha, 1);
}

TEST(Tree, QuestionWordsDressTheCardsAndJunctions) {
    TestGame t;
    vgtest::writeRaw(t.documents / "endsUnlocked.json", R"(["main", "calendar", "food"])");
    vgtest::writeRaw(t.documents / "endsPossible.json", R"(["main", "calendar", "food", "poem"])");
    t.game.start();
    const vg::BudRecord& poem = *budNamed(t.game.tree(), "poem");
    EXPECT_EQ(poem.questionWord, t.game.poemQuestionWord);
    // A card is drawn into a snapshot around its question word, so it has no preview sheet.
    EXPECT_TRUE(poem.image.as<engine::Snapshot>());
    EXPECT_FALSE(poem.budSheet);
    EXPECT_EQ(t.game.tree().budCardParts.size(), 2u);
    for (const auto& j : t.game.tree().treeJunctions)
        if (j.name == "food") {
            ASSERT_TRUE(j.text);
            EXPECT_EQ(j.text->text(), t.game.foodQuestionWord);
        }
}

// The counts of all that a scene can leave running or standing. Two are equal when every count
// agrees; it does not matter whether they are the same objects.
struct Census {
    size_t nodes, timers, tweens;
    int bodies, joints;
    bool operator==(const Census&) const = default;
};

// Counts the node itself and everything below it: a leaf gives 1, a group with two leaves gives 3.
// Nodes that are not attached below the starting node are not seen.
size_t countNodes(const engine::Node& node) {
    size_t n = 1;
    if (const auto* group = dynamic_cast<const engine::Group*>(&node))
        for (const auto& child : group->children()) n += countNodes(*child);
    return n;
}

Census census(TestGame& t) {
    return {countNodes(t.runtime.stage()), t.runtime.timers().count(), t.runtime.tweens().count(),
            t.game.physics.bodyCount(), t.game.physics.jointCount()};
}

TEST(Tree, RebuildsLeaveNothingOfTheLastSceneBehind) {
    TestGame t;
    writeFixture(t);
    t.game.start();
    t.runtime.runFrames(200);
    // The start-up build carries the title screen; every later build is the plain tree.
    t.game.makeTree();
    // Time for the build's short-lived timers and tweens to run out. Counted earlier, the numbers
    // would depend on how far the animations had come.
    t.runtime.runFrames(200);
    const Census settled = census(t);

    // A chapter tints its scene and ends; the end screen opens; the player goes back to the tree.
    t.game.contrastBg = engine::newRect(t.game.stage(), 0, 0, 10, 10);
    // The state a chapter is in when it ends, set by hand before its end screen is opened.
    t.game.twig = "pyramid";
    t.game.gamePhase = "nearEnd";
    t.game.endScreen("pyramid");
    t.game.makeTree();
    t.runtime.runFrames(200);
    EXPECT_FALSE(t.game.contrastBg);
    EXPECT_EQ(census(t), settled);

    // No frame runs between these two builds, so the second must clear away the first while its
    // timers and tweens are still pending.
    t.game.makeTree();
    t.game.makeTree();
    t.runtime.runFrames(200);
    EXPECT_EQ(census(t), settled) << "builds in a row add nothing";
}

TEST(Tree, ABuildPutsTheGameBackOnTheTree) {
    TestGame t;
    t.game.start();
    vg::Game& g = t.game;
    // From here to makeTree every value is moved away from what a build sets, so that a reset left
    // out shows up in the checks below.
    g.twig = "skin";
    g.gamePhase = "scars";
    g.time = 500;
    g.phaseTime = 40;
    g.finalMode = g.titleMode = true;
    g.touchId = {3};
    g.settingsSlide = 0.7;
    g.treeGroup->x = 12;
    g.treeGroup->rotation = 4;
    g.rotoGroup->xScale = 2;
    g.rotoGroup->mask = engine::Mask{};
    g.paperFg->rotation = 9;
    // Takes the paper out of the tree's group and puts it on the stage; the build has to bring it
    // back.
    g.stage()->insert(g.paperFg);
    g.rotoImage->isVisible = true;
    g.physics.setGravity(1, 2);
    g.menuBtn.sprite->isVisible = true;

    g.makeTree();

    EXPECT_EQ(g.twig, "main");
    EXPECT_EQ(g.gamePhase, "tree");
    EXPECT_LT(g.time, 2) << "restarted; the build's own frame step may count one";
    EXPECT_FALSE(g.finalMode);
    EXPECT_FALSE(g.titleMode) << "only the start-up build shows the title";
    EXPECT_TRUE(g.touchId.empty());
    EXPECT_EQ(g.settingsSlide, 0);
    EXPECT_EQ(g.settingsSlideDir, -1);
    EXPECT_EQ(g.treeGroup->x, 0);
    EXPECT_EQ(g.treeGroup->rotation, 0);
    EXPECT_EQ(g.rotoGroup->xScale, 1);
    EXPECT_FALSE(g.rotoGroup->mask);
    EXPECT_EQ(g.paperFg->parent(), g.treeGroup.get());
    EXPECT_EQ(g.paperFg->rotation, 0);
    EXPECT_EQ(g.paperFg->fill.x, g.paperBg->fill.x) << "both papers share one grain offset";
    EXPECT_FALSE(g.rotoImage->isVisible);
    EXPECT_EQ(g.physics.gravity().x, 0);
    EXPECT_EQ(g.physics.gravity().y, 9.8);
    EXPECT_FALSE(g.menuBtn.sprite->isVisible);
    EXPECT_EQ(g.runtime().stage().background, (engine::Color{0, 0, 0, 1}));
}

TEST(Tree, TouchesWaitAMomentAfterEachBuild) {
    TestGame t;
    t.game.start();
    EXPECT_TRUE(t.game.touchSkipLocked);
    t.runtime.advanceMs(1000);
    t.game.makeTree();
    // By now 2000 ms have passed since the start but only 1000 since the second build. A first
    // timer that opened the lock for both would already have done so.
    t.runtime.advanceMs(1000);
    EXPECT_TRUE(t.game.touchSkipLocked) << "the second build holds its own lock";
    // 1600 ms after the second build its own lock has run out.
    t.runtime.advanceMs(600);
    EXPECT_FALSE(t.game.touchSkipLocked);
}

TEST(Tree, MusicGivesWayToTheAmbientStreamAndIsReleasedOnTheTree) {
    TestGame t;
    t.game.start();
    engine::Audio& audio = t.audio;
    // All start at full volume, so that a zero below can only come from a fade.
    for (int channel : {1, 2, 20, 31}) audio.setVolume(channel, 1);
    t.game.makeTree();
    t.runtime.advanceMs(1100);
    EXPECT_EQ(audio.volume(2), 0);
    EXPECT_EQ(audio.volume(20), 0);
    EXPECT_GT(audio.volume(1), 0) << "the first stem fades over two seconds";
    // 2100 ms after the build, just past the two seconds of the first stem's fade.
    t.runtime.advanceMs(1000);
    EXPECT_EQ(audio.volume(1), 0);
}

}  // namespace

// tests/game/tree_buds_animation_test.cpp: buds frame by frame under a real finger: popping in, peeking,
// opening as the finger draws away, tearing their cover, closing, and the junctions and hint bubble with
// them.
#include <cmath>
#include <numbers>

#include "game/main/tree/tree.h"
#include "tests/game/test_game.h"

namespace {

using engine::TouchPhase;
using vgtest::TestGame;

struct BudsTree {
    // The fresh ending has to be in place before makeTree(), as the tree is built from it. The
    // possible list here also holds "tear", which the spotlight case passes as its fresh ending.
    explicit BudsTree(const char* unlocked = R"(["main", "pyramid", "calendar"])", std::string fresh = "") {
        vgtest::writeRaw(t.documents / "endsUnlocked.json", unlocked);
        vgtest::writeRaw(t.documents / "endsPossible.json",
                         R"(["main", "pyramid", "calendar", "skin", "art#", "tear"])");
        vgtest::writeRaw(t.documents / "finalEndUnlocked.json", "true");
        t.game.start();
        t.game.freshEnding = std::move(fresh);
        t.game.makeTree();
    }
    vg::BudRecord& bud(std::string_view name) {
        for (auto& b : t.game.tree().treeBuds)
            if (b.name == name) return b;
        throw std::runtime_error("no bud");
    }
    // The point a finger should aim at: 20 units up the bud's axis, so (x, y - 20) at rotation 0
    // and (x + 20, y) at 90 degrees. It reads the group's present position, so call it after the
    // frames that move the bud into place.
    engine::Point pickPoint(std::string_view name) {
        const engine::Group& g = *bud(name).group;
        const double r = g.rotation * std::numbers::pi / 180;
        return {g.x + 20 * std::sin(r), g.y - 20 * std::cos(r)};
    }
    // Each call also runs one frame, so the event is handled before the caller looks at the result
    // and a drag of 30 moves takes 30 frames. The start point must stay the same for a whole
    // gesture.
    void touch(TouchPhase phase, engine::Point at, engine::Point start) {
        t.runtime.inject(engine::TouchEvent{1, phase, at.x, at.y, start.x, start.y, {}});
        t.runtime.runFrames(1);
    }
    TestGame t;
};

TEST(TreeBuds, ABudPopsInOnItsGrownParentAndThenPeeksEveryOtherHalfWave) {
    BudsTree b;
    vg::BudRecord& skin = b.bud("skin");
    EXPECT_FALSE(skin.group->isVisible);
    b.t.runtime.runFrames(200);
    EXPECT_TRUE(skin.group->isVisible);
    EXPECT_TRUE(skin.allowAttention);
    double highest = 0;
    for (int i = 0; i < 320; ++i) {
        b.t.runtime.runFrames(1);
        highest = std::max(highest, skin.finalF);
    }
    // The peek shows in finalF while openF stays at zero, so a test that wants to see a peek must
    // watch finalF.
    EXPECT_NEAR(highest, 0.28, 0.01);
    EXPECT_EQ(skin.openF, 0) << "a peek is only a look";
}

TEST(TreeBuds, NoPeekStartsWhileTheTreeIsDarkened) {
    BudsTree b;
    b.t.runtime.runFrames(200);
    vg::BudRecord& skin = b.bud("skin");
    b.t.game.tree().treeBlossoms[4].touched = true;  // keeps the veil up
    // Gives the veil time to come up and a peek already under way time to end, so that the maximum
    // taken below starts from a bud at rest.
    b.t.runtime.runFrames(60);
    double highest = 0;
    // The same 320 frames in which the undarkened tree showed a peek in the test above.
    for (int i = 0; i < 320; ++i) {
        b.t.runtime.runFrames(1);
        highest = std::max(highest, skin.finalF);
    }
    EXPECT_EQ(highest, 0);
}

TEST(TreeBuds, ABudReleasedBeforeItsCoverToreClosesAgain) {
    BudsTree b;
    b.t.runtime.runFrames(200);
    const engine::Point at = b.pickPoint("skin");
    b.touch(TouchPhase::Began, at, at);
    vg::BudRecord& skin = b.bud("skin");
    EXPECT_GT(skin.openSpeed, 0);
    b.t.runtime.runFrames(20);
    // The resting value is 0.4 plus the part of the remaining 0.6 that the finger's distance
    // earns: 0.4 + 0.6 * 20 / 100 = 0.52.
    EXPECT_NEAR(skin.openF, 0.52, 0.01) << "the finger rests 20 of the 100 units that open it fully away";
    b.touch(TouchPhase::Ended, at, at);
    EXPECT_LT(skin.openSpeed, 0);
    b.t.runtime.runFrames(40);
    EXPECT_EQ(skin.openF, 0);
    // Letting go of the bud must also leave every junction closing, not just the bud itself.
    for (const auto& j : b.t.game.tree().treeJunctions) EXPECT_LT(j.openSpeed, 0) << j.name;
}

TEST(TreeBuds, DrawnAwayTheCoverTearsTheBudOpensFullyAndClosesWhenItsPreviewEnds) {
    BudsTree b;
    b.t.runtime.runFrames(200);
    const engine::Point start = b.pickPoint("skin");
    b.touch(TouchPhase::Began, start, start);
    vg::BudRecord& skin = b.bud("skin");
    // Draws the finger 150 units sideways in steps of 5, well past the 100 that open a bud fully.
    // The count starts at 1 so that the first move already has a distance.
    for (int i = 1; i <= 30; ++i) b.touch(TouchPhase::Moved, {start.x + 5 * i, start.y}, start);
    // The tear may come some frames after the finger stops, so this waits up to 30 more and leaves
    // as soon as the cover begins to fade.
    for (int i = 0; i < 30 && skin.cover->alpha > 0.99; ++i) b.t.runtime.runFrames(1);
    EXPECT_LT(skin.cover->alpha, 0.99) << "torn";
    EXPECT_NE(vgtest::felt(b.t.device.haptics), std::vector<std::string>{});
    b.touch(TouchPhase::Ended, {start.x + 150, start.y}, start);
    EXPECT_GT(skin.openSpeed, 0) << "a revealed bud stays open after release";
    b.t.runtime.runFrames(20);
    EXPECT_EQ(skin.openF, 1);
    // The image is held as a more general type, so the cast both checks that the preview is a
    // sprite and gives access to its playing state.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(skin.image.get());
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isPlaying());
    // No finger is down any more, so a change of openSpeed to negative comes from the bud itself.
    // The cap keeps a bud that never closes from hanging the test.
    for (int i = 0; i < 600 && skin.openSpeed > 0; ++i) b.t.runtime.runFrames(1);
    EXPECT_LT(skin.openSpeed, 0) << "closes by itself at frame " << skin.closeAtFrame;
}

TEST(TreeBuds, ATeaserOpensOnlyAQuarterAndIsNeverRevealed) {
    BudsTree b;
    b.t.runtime.runFrames(200);
    // The "art#" entry of the possible list becomes a bud named "art" with teasing set.
    vg::BudRecord& art = b.bud("art");
    ASSERT_TRUE(art.teasing);
    const engine::Point start = b.pickPoint("art");
    b.touch(TouchPhase::Began, start, start);
    double highest = 0;
    for (int i = 1; i <= 60; ++i) {
        // Reaches 300 units, twice the drag that tears the skin bud's cover, yet the opening stays
        // at 0.5 or below and the cover stays whole.
        b.touch(TouchPhase::Moved, {start.x - 5 * i, start.y}, start);
        highest = std::max(highest, art.finalF);
    }
    EXPECT_LE(highest, 0.5);
    EXPECT_GT(highest, 0.39);
    EXPECT_EQ(art.cover->alpha, 1);
}

TEST(TreeBuds, TheSpotlightShowsOnTheFreshBudThenGlidesToItsBlossomAndCloses) {
    BudsTree b(R"(["main", "pyramid", "calendar", "tear"])", "tear");
    const engine::Rect& spot = *b.t.game.spotlightFg;
    vg::BudRecord& tear = b.bud("tear");
    while (!tear.group->isVisible) b.t.runtime.runFrames(1);
    EXPECT_TRUE(spot.isVisible);
    // One frame after the bud appears the spotlight must be on it. The tolerance of a whole unit
    // below leaves room for small differences between the two positions.
    b.t.runtime.runFrames(1);
    const double r = tear.group->rotation * std::numbers::pi / 180;
    EXPECT_NEAR(spot.mask->x, tear.group->x - b.t.game._w + 20 * std::sin(r), 1) << "caught up on the bud";
    b.t.runtime.advanceMs(800);
    EXPECT_NEAR(spot.alpha, 1, 1e-9);
    EXPECT_NEAR(spot.mask->scaleX, 100.0 / 512, 1e-9);
    for (int i = 0; i < 600 && b.t.game.freshEnding == "tear"; ++i) b.t.runtime.runFrames(1);
    EXPECT_EQ(b.t.game.freshEnding, "");
    EXPECT_EQ(spot.alpha, 0);
}

TEST(TreeHintBubble, ATeasersBubbleLoopsItsTeaseByTheBlossomThatRevealedIt) {
    BudsTree b;
    b.t.runtime.runFrames(200);
    const engine::Point at = b.pickPoint("art");
    b.touch(TouchPhase::Began, at, at);
    const vg::ThinkBubble& bubble = b.t.game.tree().thinkBubble;
    ASSERT_TRUE(bubble.node);
    const vg::BlossomRecord& pyramid = b.t.game.tree().treeBlossoms[4];
    // Compares the picture itself, not its name: the bubble follows that very object, which is why
    // its position is later checked against the picture's.
    EXPECT_EQ(bubble.clipToBluete, pyramid.picture);
    auto sprite = bubble.node.as<engine::Sprite>();
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(sprite->numFrames(), 30);
    // Lets the bud settle at its resting opening, where the bubble is at its largest, before
    // position and size are read.
    b.t.runtime.runFrames(30);
    EXPECT_NEAR(bubble.node->x, pyramid.picture->x - 5, 1e-9);
    EXPECT_NEAR(bubble.node->y, pyramid.picture->y - 15, 1e-9);
    EXPECT_GT(bubble.finalF, 1) << "largest while the bud rests a little open";
    b.touch(TouchPhase::Ended, at, at);
    // Releasing the bud also takes its bubble away; half a second is enough for it to be hidden.
    b.t.runtime.advanceMs(500);
    EXPECT_FALSE(bubble.node->isVisible);
}

TEST(TreeHintBubble, ABubbleWithNothingToFollowStaysOffScreen) {
    BudsTree b(R"(["main"])");  // the pyramid bud's row names no blossom
    b.t.runtime.runFrames(200);
    const engine::Point at = b.pickPoint("pyramid");
    b.touch(TouchPhase::Began, at, at);
    const vg::ThinkBubble& bubble = b.t.game.tree().thinkBubble;
    // The bubble is still created for this bud; what is missing is a blossom to clip to, so it
    // stays parked at (-1000, -1000).
    ASSERT_TRUE(bubble.node);
    EXPECT_FALSE(bubble.clipToBluete);
    b.t.runtime.runFrames(10);
    EXPECT_EQ(bubble.node->x, -1000);
    EXPECT_EQ(bubble.node->y, -1000);
}

TEST(TreeJunctions, JunctionsOpenAlongThePickedPathAndCloseAfterRelease) {
    BudsTree b;
    b.t.runtime.runFrames(300);
    vg::BlossomRecord& pyramid = b.t.game.tree().treeBlossoms[4];
    const double r = pyramid.picture->rotation * std::numbers::pi / 180;
    // Aims 30 units up the blossom's axis, where buds use 20.
    const engine::Point at{pyramid.picture->x + 30 * std::sin(r), pyramid.picture->y - 30 * std::cos(r)};
    b.touch(TouchPhase::Began, at, at);
    ASSERT_TRUE(pyramid.touched);
    b.t.runtime.runFrames(60);
    for (const auto& j : b.t.game.tree().treeJunctions) {
        EXPECT_EQ(j.snapshot->isVisible, j.name == "pyramid") << j.name;
        // Closed junctions are done after the visibility check; the values below hold for the
        // opened one.
        if (j.name != "pyramid") continue;
        EXPECT_GT(j.openF, 0.9);
        // Scale grows evenly with openF while alpha follows a quarter sine, so alpha runs ahead:
        // at openF 0.5 the scale is 0.3 and alpha is already about 0.71.
        EXPECT_NEAR(j.snapshot->xScale, 0.6 * j.openF, 1e-9);
        EXPECT_NEAR(j.snapshot->alpha, std::sin(j.openF * std::numbers::pi / 2), 1e-9);
    }
    b.touch(TouchPhase::Ended, at, at);
    EXPECT_FALSE(pyramid.touched);
    b.t.runtime.runFrames(60);
    for (const auto& j : b.t.game.tree().treeJunctions) EXPECT_FALSE(j.snapshot->isVisible) << j.name;
}

TEST(TreeBuds, TheSeedStartsOnceAtFrameNinetyFour) {
    TestGame t;
    t.game.start();
    // No save files are written here; the endings are set through the game's own calls, which must
    // come before makeTree() so that the tree is built with them.
    t.game.makeEndPossible("pyramid");
    t.game.unlockEnd("main");
    t.game.makeTree();
    const auto& seed = t.game.tree().seedAnimation;
    ASSERT_TRUE(seed);
    while (t.game.time < 93) t.runtime.runFrames(1);
    // Checked at frame 93 and again one frame later, so a start that is a single frame early or
    // late fails.
    EXPECT_FALSE(seed->isPlaying());
    t.runtime.runFrames(1);
    EXPECT_TRUE(seed->isPlaying());
}

}  // namespace

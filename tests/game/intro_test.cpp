// tests/game/intro_test.cpp: the intro's beat clock, its sets and their transitions, and its last set.
#include <gtest/gtest.h>

#include "game/main/tree/tree.h"
#include "tests/game/intro_fixture.h"
#include "tests/game/test_game.h"

namespace vgtest {
namespace {

// `beats` is the time to let pass, measured in beats of the game's own length.
struct BeatCase {
    const char* what;
    int beats;
};

void PrintTo(const BeatCase& c, std::ostream* os) {
    *os << c.what;
}

class BeatClock : public ::testing::TestWithParam<BeatCase> {};

// 14 ticks a beat on the virtual clock, with no drift however long the intro runs.
TEST_P(BeatClock, FrameCounterAfterBeats) {
    IntroGame t;
    t.startIntro();
    ASSERT_EQ(t.intro().rotoFrame(), 1);
    const int beats = GetParam().beats;
    // A little past the last tick of the beats, well before the next one.
    t.runtime.advanceMs(beats * t.game.beatLength + 20);
    // The frame starts at 1 and is not set back when the pictures loop: seven beats give 1 + 98 =
    // 99, two hundred give 2801. A tick lost or doubled anywhere would show here.
    EXPECT_EQ(t.intro().rotoFrame(), 1 + 14 * beats);
    // However long it runs, the tree set does not move on by itself.
    EXPECT_EQ(t.intro().currentSet(), 1);
}

INSTANTIATE_TEST_SUITE_P(Intro, BeatClock,
                         ::testing::Values(BeatCase{"one beat", 1}, BeatCase{"seven beats", 7},
                                           BeatCase{"two hundred beats", 200}),
                         nameOf<BeatCase>);

TEST(Intro, StartEntersTheTreeSetAndTheFirstTickDrawsPictureTwo) {
    IntroGame t;
    t.startIntro();
    EXPECT_EQ(t.game.gamePhase, "main_tree");
    EXPECT_EQ(t.intro().currentSet(), 1);
    EXPECT_EQ(t.intro().setTransition(), vg::intro_data::transition::steady);
    EXPECT_FALSE(t.game.touchSkipLocked);
    // One tick is a fourteenth of a beat; the extra millisecond puts the clock just past it.
    t.runtime.advanceMs(t.game.beatLength / 14 + 1);
    // The start already stands on frame 1, and a tick steps the frame before it draws, so the
    // first picture drawn is 2.
    EXPECT_EQ(t.picture(), "tex/tree/2.png");
    EXPECT_EQ(t.game.rotoImage->blendMode, engine::BlendMode::Add);
}

// Entering a set must not run into the next one: the old set shows two transition pictures, the new set two.
TEST(Intro, RequestShowsFourTransitionPicturesAndEntersOneSet) {
    IntroGame t;
    t.startIntro();
    for (int k = 0; k < 9; ++k) t.tick();
    ASSERT_EQ(t.intro().rotoFrame(), 10);
    t.intro().requestNextSet();
    EXPECT_TRUE(t.game.touchSkipLocked);
    std::vector<std::string> shown;
    for (int k = 0; k < 5; ++k) {
        t.tick();
        shown.push_back(t.picture());
        if (k == 0) t.tap(t.game._w, t.game._H - 5);  // a second tap during the transition does nothing
    }
    // The first two pictures lead out of the tree and the next two into the window; the fifth
    // belongs to the window's normal run.
    EXPECT_EQ(shown, (std::vector<std::string>{"tex/tree/a-3.png", "tex/tree/a-1.png", "tex/window/a1.png",
                                               "tex/window/a3.png", "tex/window/4.png"}));
    // The tap on the marker during the first tick must not be remembered, or the intro would go on
    // to set 3.
    EXPECT_EQ(t.intro().currentSet(), 2);
    EXPECT_EQ(t.game.gamePhase, "main_window");
    EXPECT_FALSE(t.game.touchSkipLocked);
}

TEST(Intro, LoopRunsOnceFromTheStartThenBetweenItsBounds) {
    IntroGame t;
    t.startIntro();
    t.goToSet(4);  // loop 22 to 36
    ASSERT_EQ(t.game.gamePhase, "main_lookdown_phone");
    // goToSet() has already shown the first entry picture, and this tick shows the second, so the
    // loop below begins with picture 4.
    t.tick();  // "a3"
    std::vector<int> frames;
    // 33 ticks cover pictures 4 to 36, and 30 more make two full rounds of the 15 pictures from 22
    // to 36.
    for (int k = 0; k < 33 + 30; ++k) {
        t.tick();
        const std::string p = t.picture();
        // stoi reads the digits behind the last slash and stops at ".png".
        frames.push_back(std::stoi(p.substr(p.rfind('/') + 1)));
    }
    std::vector<int> want;
    for (int n = 4; n <= 36; ++n) want.push_back(n);
    // k = 14 gives 36 and k = 15 gives 22 again, so both bounds belong to the loop.
    for (int k = 0; k < 30; ++k) want.push_back(22 + k % 15);
    EXPECT_EQ(frames, want);
}

TEST(Intro, WalkUpStyleDependsOnFoundEndings) {
    IntroGame t;
    t.startIntro();
    EXPECT_EQ(t.intro().set(11).style, "walkup_empty.3");
    t.game.js.endsUnlocked = {"pyramid"};
    // The intro is started again so that the walk-up's style is chosen from the new endings.
    t.startIntro();
    EXPECT_EQ(t.intro().set(11).style, "walkup_full.3");
    EXPECT_EQ(t.intro().set(12).style, "crumple");
}

TEST(Intro, LastSetHoldsItsPictureFadesTheGrainAndEnds) {
    IntroGame t;
    t.startIntro();
    t.goToSet(12);
    EXPECT_EQ(t.game.gamePhase, "main_crumple");
    const int transition = t.intro().setTransition();
    // No set follows the twelfth, so the request must change nothing. A lock set here would never
    // be lifted by an entry, and the end picture could not be tapped.
    t.intro().requestNextSet();
    EXPECT_EQ(t.intro().setTransition(), transition);
    EXPECT_FALSE(t.game.touchSkipLocked);
    while (t.intro().rotoFrame() < 55) t.tick();
    // Frames run on while the picture stands still: at frame 55 it is still 39.
    EXPECT_EQ(t.picture(), "tex/crumple/39.png");
    EXPECT_GT(t.game.grainFg->alpha, 0);
    EXPECT_NE(t.game.gamePhase, "mainEnd");
    // A single tick, from frame 55 to 56, both clears the grain and ends the intro.
    t.tick();
    EXPECT_EQ(t.intro().rotoFrame(), 56);
    EXPECT_EQ(t.game.grainFg->alpha, 0);
    EXPECT_EQ(t.game.gamePhase, "mainEnd");
    ASSERT_TRUE(t.intro().mainEndShot().alive());
    EXPECT_TRUE(t.game.menuBtn.sprite->isVisible);
    EXPECT_EQ(t.intro().currentSet(), 12);
}

TEST(Intro, AndroidEndShowsTheBackKeyHint) {
    IntroGame t({.android = true});
    t.startIntro();
    t.goToSet(12);
    while (t.game.gamePhase != "mainEnd") t.tick();
    ASSERT_TRUE(t.intro().backBtnHint().alive());
    // The hint exists from the end on but starts fully transparent.
    EXPECT_EQ(t.intro().backBtnHint()->alpha, 0);
    EXPECT_EQ(t.intro().backBtnHint()->y, t.game._h + 150);
}

TEST(Intro, TapsOnTheEndPictureFlashAndFinallyKeepTheMenuButton) {
    IntroGame t({.android = true});
    t.startIntro();
    t.goToSet(12);
    while (t.game.gamePhase != "mainEnd") t.tick();
    t.runtime.advanceMs(2100);  // the menu button has settled from the intro's start
    t.tap(t.game._w, 40);       // too close to the menu button
    EXPECT_FALSE(t.intro().darkenLastFrame());
    // Each round taps twice, but the second tap falls into a running flash and is not counted, so
    // the counter equals k. The 3000 ms let the flash finish and remove itself before the next
    // round.
    for (int k = 1; k <= 4; ++k) {
        t.tap(t.game._w, t.game._h);
        ASSERT_TRUE(t.intro().darkenLastFrame().alive());
        t.tap(t.game._w, t.game._h);  // one flash at a time
        EXPECT_EQ(t.intro().backBtnHint()->userValues["counter"], k);
        t.runtime.advanceMs(3000);
        EXPECT_TRUE(t.intro().darkenLastFrame().removed());
    }
    EXPECT_FALSE(t.game.menuBtn.isDisabled);
    // The decision is also written to a file in the documents folder, besides enabling the button
    // for now.
    EXPECT_TRUE(fs::exists(t.documents / "showBackButtonAnyway.json"));
}

TEST(Intro, TicksDoNothingWhileAChapterRuns) {
    IntroGame t;
    t.startIntro();
    // Setting the twig alone is enough: the clock goes on for a second, yet the frame must not
    // move.
    t.game.twig = "pyramid";
    const double frame = t.intro().rotoFrame();
    t.runtime.advanceMs(1000);
    EXPECT_EQ(t.intro().rotoFrame(), frame);
}

// The tree itself plays the first set; leaving it removes the twig and bud pictures it played on, so none is
// left over later sets.
TEST(Intro, TreePlaysTheTreeSetAndGoesWithIt) {
    IntroGame t;
    t.game.js.endsUnlocked = {"pyramid"};
    t.game.js.endsPossible = {"main", "pyramid", "skin"};
    // The tree is built before the intro starts, as the first set plays on the tree's own
    // pictures.
    t.game.makeTree();
    t.startIntro();
    vg::Tree& tree = t.game.tree();
    ASSERT_FALSE(tree.treeTwigs.empty());
    ASSERT_FALSE(tree.treeBuds.empty());
    EXPECT_TRUE(tree.treeBlossoms.empty());
    EXPECT_TRUE(tree.treeJunctions.empty());
    // Handles are copied from the records here, because both lists are empty after the set change
    // and could no longer lead to the pictures.
    const auto twig = tree.treeTwigs.front().picture;
    const auto bud = tree.treeBuds.front().group;
    EXPECT_EQ(twig->parent(), t.game.rotoGroup.get());
    EXPECT_EQ(bud->parent(), t.game.rotoGroup.get());
    // In the intro the twigs are plain pictures without bones or meshes, and the count below
    // confirms that no physics bodies were made for them.
    for (const vg::TwigRecord& r : tree.treeTwigs) {
        EXPECT_TRUE(r.bone.empty());
        EXPECT_FALSE(r.mesh);
    }
    EXPECT_EQ(t.game.physics.bodyCount(), 0);
    t.tick();
    // Twigs and buds follow the set's picture number, so one tick takes both from frame 1 to
    // picture 2.
    EXPECT_EQ(twig->fill.image.file, "tex/tree/2.png");
    EXPECT_EQ(tree.treeBuds.front().centre->fill.image.file, "tex/tree/2.png");
    t.nextSet();
    EXPECT_TRUE(twig.removed());
    EXPECT_TRUE(bud.removed());
    EXPECT_TRUE(tree.treeTwigs.empty());
    EXPECT_TRUE(tree.treeBuds.empty());
}

TEST(Intro, TeardownStopsTheBeatAndClearsTheLine) {
    IntroGame t;
    t.startIntro();
    t.goToSet(3);
    // front() on an empty list is undefined, so the test stops here if set 3 has no letters.
    ASSERT_FALSE(t.intro().letterSprites().empty());
    const auto letter = t.intro().letterSprites().front().node;
    t.intro().teardown();
    // Set 0 and frame 0 stand for an intro that is not running; real sets count from 1.
    EXPECT_EQ(t.intro().currentSet(), 0);
    EXPECT_EQ(t.intro().rotoFrame(), 0);
    EXPECT_TRUE(letter.removed());
    EXPECT_TRUE(t.intro().letterSprites().empty());
    // Letting a second pass shows that the beat itself has stopped. A frame that was only reset
    // would start counting again.
    t.runtime.advanceMs(1000);
    EXPECT_EQ(t.intro().rotoFrame(), 0);
}

TEST(Intro, IntroMusicRisesHalfASecondAfterTheStart) {
    IntroGame t;
    t.startIntro();
    // Half a second plus 20 ms, to stand just behind the moment at which the music rises.
    t.runtime.advanceMs(520);
    EXPECT_EQ(t.audio.volume(1), 1);
    EXPECT_EQ(t.audio.volume(31), 0);
}

}  // namespace
}  // namespace vgtest

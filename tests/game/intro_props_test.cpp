// tests/game/intro_props_test.cpp: the star set's signs where the skin chapter's stars stand, and the walk-up
// set's border, steep ground and the tree the walker carries.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/main/intro/intro_props_data.h"
#include "tests/game/intro_fixture.h"

namespace vgtest {
namespace {

namespace ipd = vg::intro_props_data;

// The constructor stores the unlocked endings before startIntro(), so the start already sees them,
// and then walks on to the wanted set. Each test therefore begins on that set's entry tick.
struct InSet : IntroGame {
    explicit InSet(int set, std::vector<std::string> unlocked = {}) {
        game.js.endsUnlocked = std::move(unlocked);
        startIntro();
        goToSet(set);
    }
    const vg::SetProps& props() { return intro().setProps(); }
};

TEST(StarSet, FiveSignsStandOnTheSkinStarsAndTheFourthIsLeftForThePlayer) {
    InSet t(9);
    ASSERT_EQ(t.game.gamePhase, "main_stars");
    EXPECT_EQ(t.game.rotoImage->alpha, 0) << "the set's own pictures are never seen";
    const auto& stars = t.props().starSprites;
    // Both sizes are asserted before the loop, as it indexes the two lists side by side.
    ASSERT_EQ(stars.size(), 5u);
    ASSERT_EQ(t.game.starPositions.size(), 5u);
    for (size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(stars[i]->x, t.game.starPositions[i].x);
        EXPECT_EQ(stars[i]->y, t.game.starPositions[i].y);
        EXPECT_EQ(stars[i]->blendMode, engine::BlendMode::Add);
        // The index counts from 0, so i = 3 is the fourth star, which stands in its place but
        // stays invisible.
        EXPECT_EQ(stars[i]->isVisible, i != 3) << "star " << i + 1;
        // Each sign twinkles through its own five cells of the sheet.
        EXPECT_GE(stars[i]->sheetFrame(), static_cast<int>(5 * i + 1));
        // For the fourth sign, i = 3, the range is 5 * 3 + 1 = 16 up to 5 * 3 + 5 = 20, so no two
        // signs share a cell.
        EXPECT_LE(stars[i]->sheetFrame(), static_cast<int>(5 * i + 5));
    }
    EXPECT_GT(t.game.rotoGroup->indexOf(stars[0].get()), t.game.rotoGroup->indexOf(t.game.rotoBg.get()))
        << "in front of the black backdrop";
    const vg::PlacedSpots skin = t.intro().createSpots("skin");
    ASSERT_EQ(skin.centres.size(), 1u);
    // The spot comes back in the same coordinates as the sprites. If the two drifted apart, the
    // player would draw round the gap in the sky and miss the chapter.
    EXPECT_NEAR(skin.centres[0].x, stars[3]->x, 1e-9) << "the skin's spot lies on the missing star";
    EXPECT_NEAR(skin.centres[0].y, stars[3]->y, 1e-9);
    EXPECT_EQ(t.props().countdown, ipd::restingCountdown);
    EXPECT_EQ(t.props().styleNum, 1);
}

TEST(StarSet, SignsFadeInAfterTheEntryAndOutBeforeTheNextSet) {
    InSet t(9);
    const auto alpha = [&] { return t.props().starSprites.front()->alpha; };
    // goToSet() stops on the tick that enters the set, so the first of the three fade steps has
    // already been taken.
    EXPECT_NEAR(alpha(), 1.0 / 3, 1e-9) << "the entry's tick";
    t.tick();
    EXPECT_NEAR(alpha(), 2.0 / 3, 1e-9);
    t.tick();
    EXPECT_EQ(alpha(), 1);
    // frame() counts inside the sign's own five cells, unlike sheetFrame(), which counts over the
    // whole sheet. Cell 4 is followed by 4 % 5 + 1 = 5, and cell 5 by 5 % 5 + 1 = 1.
    const int cell = t.props().starSprites.front()->frame();
    t.tick();
    EXPECT_EQ(t.props().starSprites.front()->frame(), cell % 5 + 1);

    // The fade out has just two visible steps, 2/3 and 1/3. The third tick already enters set 10,
    // where the signs are gone and the set's picture, hidden until then, has its alpha back.
    t.intro().requestNextSet();
    t.tick();
    EXPECT_NEAR(alpha(), 2.0 / 3, 1e-9);
    t.tick();
    EXPECT_NEAR(alpha(), 1.0 / 3, 1e-9);
    t.tick();
    EXPECT_EQ(t.intro().currentSet(), 10);
    EXPECT_TRUE(t.props().starSprites.empty());
    EXPECT_EQ(t.game.rotoImage->alpha, 1);
}

TEST(StarSet, TheSkinChaptersEntryTakesTheSignsAwayWhileTheEyesAreClosed) {
    IntroGame t;
    // The skin has to be among the possible endings, or the drawing round its spot is not
    // accepted.
    t.game.js.endsPossible = {"main", "pyramid", "skin"};
    t.startIntro();
    t.goToSet(9);
    // A copy of the handle is kept, since the list is emptied on entry and could not be asked
    // about the star afterwards.
    const auto star = t.intro().setProps().starSprites[3];
    t.stroke(IntroGame::ring(star->x, star->y, 40));
    EXPECT_EQ(t.game.gamePhase, "switching");
    t.runtime.advanceMs(1500);
    EXPECT_EQ(t.game.twig, "skin");
    EXPECT_TRUE(t.intro().setProps().starSprites.empty());
    EXPECT_TRUE(star.removed());
}

// The expected cells are listed in ascending order because the test sorts what it has seen.
struct CarryCase {
    const char* what;
    std::vector<std::string> unlocked;
    std::vector<int> cells;
};

// googletest finds this overload by argument-dependent lookup and prints a failing case by its
// label instead of its raw bytes.
void PrintTo(const CarryCase& c, std::ostream* os) {
    *os << c.what;
}

class CarriedTree : public ::testing::TestWithParam<CarryCase> {};

// The small tree grows with the player's progress; its three cells step on with every tick.
TEST_P(CarriedTree, ItsCellsFollowTheFoundEndings) {
    InSet t(11, GetParam().unlocked);
    ASSERT_EQ(t.game.gamePhase, "main_walkup_full.3");
    ASSERT_TRUE(t.props().carryTreeImage);
    std::vector<int> seen;
    // Three ticks show all three cells wherever the cycle happens to stand, and the sort below
    // removes the starting point from the comparison.
    for (int k = 0; k < 3; ++k) {
        t.tick();
        seen.push_back(t.props().carryTreeImage->sheetFrame());
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, GetParam().cells);
}

// Each triple is a first cell n with n + 3 and n + 18, as in 8, 11 and 26. The number of endings
// alone does not settle n: with three the art matters, with four the calendar.
INSTANTIATE_TEST_SUITE_P(
    WalkUp, CarriedTree,
    ::testing::Values(
        CarryCase{"one ending", {"main"}, {1, 4, 19}},
        CarryCase{"two endings", {"main", "pyramid"}, {2, 5, 20}},
        CarryCase{"three with the art", {"main", "pyramid", "art"}, {3, 6, 21}},
        CarryCase{"three without the art", {"main", "pyramid", "skin"}, {8, 11, 26}},
        CarryCase{"four with the calendar", {"main", "pyramid", "skin", "calendar"}, {9, 12, 27}},
        CarryCase{"four without the calendar", {"main", "pyramid", "skin", "tear"}, {7, 10, 25}},
        CarryCase{"five", {"main", "pyramid", "skin", "tear", "milk"}, {13, 16, 31}},
        CarryCase{
            "ten",
            {"main", "pyramid", "skin", "tear", "milk", "flipbook", "zodiac", "art", "calendar", "chat"},
            {15, 18, 33}}),
    nameOf<CarryCase>);

TEST(WalkUp, WithNoEndingFoundTheBorderAndGroundStandWithoutATree) {
    InSet t(11);
    ASSERT_EQ(t.game.gamePhase, "main_walkup_empty.3");
    const vg::SetProps& p = t.props();
    ASSERT_TRUE(p.borderImage);
    ASSERT_TRUE(p.steepGroundImage);
    EXPECT_FALSE(p.carryTreeImage);
    EXPECT_EQ(p.borderImage->x, t.game._w + 160);
    EXPECT_EQ(p.borderImage->y, t.game._h - 100);
    EXPECT_NEAR(t.game.rotoImage->xScale, 1 / 1.3, 1e-9) << "narrowed, its height kept";
    EXPECT_EQ(t.game.rotoImage->yScale, 1);
    t.tick();
    // The rectangle is narrowed by 1 / 1.3 and its fill widened by 1.3, which cancel out to 1.
    // Changing one factor without the other would squeeze the walker.
    EXPECT_EQ(t.game.rotoImage->fill.scaleX, 1.3) << "the picture keeps its proportions";
    const engine::Rect& ground = *p.steepGroundImage;
    // The ground runs on the same frame number as the main picture. The cast drops the fraction
    // part that std::to_string would print for a double.
    EXPECT_EQ(ground.fill.image.file,
              "tex/walkup_empty.3/" + std::to_string(int(t.intro().rotoFrame())) + ".png");
    EXPECT_EQ(ground.fill.scaleX, 5);
    EXPECT_EQ(ground.blendMode, engine::BlendMode::Add);
    EXPECT_EQ(ground.rotation, 52);
    EXPECT_TRUE(p.borderImage->isVisible);
}

TEST(WalkUp, TheWalkerClimbsOnEachWrapUntilItCrossesTheBorder) {
    InSet t(11, {"main"});
    engine::Rect& walker = *t.game.rotoImage;
    while (t.intro().rotoFrame() < 58) t.tick();
    EXPECT_EQ(walker.x, t.game._w) << "the first pass runs from 1 to 58 in place";
    t.tick();
    EXPECT_EQ(t.intro().rotoFrame(), 59);
    // The wrap after frame 58 moves the walker 62 to the right and 46 up, as y grows downwards.
    EXPECT_EQ(walker.x, t.game._w + 62);
    EXPECT_EQ(walker.y, t.game._h - 46);
    // Starts at 1 for the wrap checked just above.
    int moves = 1;
    // The frame number keeps counting through the wraps, so the bound of 400 ends the loop even if
    // the walker never disappears.
    while (walker.isVisible && t.intro().rotoFrame() < 400) {
        const double x = walker.x;
        t.tick();
        if (walker.x != x) ++moves;
    }
    EXPECT_FALSE(walker.isVisible);
    EXPECT_EQ(moves, 4) << "on a phone the walker crosses on the fourth wrap";
    EXPECT_FALSE(t.props().carryTreeImage->isVisible) << "the tree crosses with it";
}

TEST(WalkUp, PropsGoWithTheNextSet) {
    InSet t(11, {"main"});
    const auto border = t.props().borderImage;
    const auto tree = t.props().carryTreeImage;
    t.nextSet();
    EXPECT_EQ(t.intro().currentSet(), 12);
    EXPECT_TRUE(border.removed());
    EXPECT_TRUE(tree.removed());
    EXPECT_FALSE(t.props().steepGroundImage);
    // The narrowing to 1 / 1.3 belongs to the walk-up alone, and the next set must get its own
    // scale back.
    EXPECT_EQ(t.game.rotoImage->xScale, t.intro().runningSet().scale);
}

// Leaving by the menu rebuilds the tree, which must not find the props still standing over it.
TEST(WalkUp, TheTreeBuildRemovesEveryProp) {
    InSet t(11, {"main"});
    const auto ground = t.props().steepGroundImage;
    // The tree is built straight from the running set, with no transition that could have cleared
    // the props first.
    t.game.makeTree();
    EXPECT_TRUE(ground.removed());
    EXPECT_FALSE(t.props().borderImage);
    EXPECT_FALSE(t.props().carryTreeImage);

    InSet stars(9);
    const auto star = stars.props().starSprites.front();
    stars.game.makeTree();
    EXPECT_TRUE(star.removed());
    // The star set hides the shared picture, so removing its props must also make that picture
    // visible again.
    EXPECT_EQ(stars.game.rotoImage->alpha, 1);
}

}  // namespace
}  // namespace vgtest

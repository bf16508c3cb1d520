// tests/game/tree_picking_test.cpp: what a finger coming down on the tree picks, and what the pick starts:
// the veil, the blossom's sentence, the hint bubble and the junctions on the way from the root.
#include <cmath>
#include <numbers>

#include "game/main/tree/tree.h"
#include "tests/game/test_game.h"

namespace {

using vgtest::TestGame;

struct PickedTree {
    PickedTree() {
        vgtest::writeRaw(t.documents / "endsUnlocked.json", R"(["main", "pyramid", "calendar"])");
        vgtest::writeRaw(t.documents / "endsPossible.json",
                         R"(["main", "pyramid", "calendar", "skin", "art#"])");
        vgtest::writeRaw(t.documents / "finalEndUnlocked.json", "true");
        t.game.start();
        t.game.makeTree();
        // Picks are refused before frame 100, so the tree is run past that point before a case
        // touches it.
        t.runtime.runFrames(120);
    }
    vg::Tree& tree() { return t.game.tree(); }
    vg::BudRecord& bud(std::string_view name) {
        for (auto& b : tree().treeBuds)
            if (b.name == name) return b;
        throw std::runtime_error("no bud");
    }
    vg::BlossomRecord& blossom(std::string_view name) {
        for (auto& b : tree().treeBlossoms)
            if (b.name == name) return b;
        throw std::runtime_error("no blossom");
    }
    // Only the skin bud and the calendar blossom show, placed where a case wants them.
    void stage(double budRotation, double blossomX, double blossomRotation) {
        // Everything is hidden first, so no other bud or blossom can be nearer to the finger than
        // the two placed below.
        for (auto& b : tree().treeBuds) b.group->isVisible = false;
        for (auto& b : tree().treeBlossoms) b.picture->isVisible = false;
        engine::Group& skin = *bud("skin").group;
        skin.isVisible = true;
        skin.alpha = 1;
        skin.x = 200;
        skin.y = 300;
        skin.rotation = budRotation;
        engine::Image& calendar = *blossom("calendar").picture;
        calendar.isVisible = true;
        calendar.alpha = 1;
        calendar.x = blossomX;
        calendar.y = 300;
        calendar.rotation = blossomRotation;
    }
    // Calls the picking directly, without a frame in between, so nothing can move what stage() has
    // just placed. The result tells whether the pick was accepted, not whether it hit: it is true
    // even when no item was in reach.
    bool pick(double x, double y) {
        engine::TouchEvent event;
        event.phase = engine::TouchPhase::Began;
        event.x = x;
        event.y = y;
        return tree().pickTreeItem(event);
    }
    TestGame t;
};

// One finger position against one arrangement. Rotations are in degrees, and an empty picked means
// that nothing is near enough.
struct PickCase {
    const char* what;
    double budRotation, blossomX, blossomRotation;
    double x, y;
    const char* picked;  // "skin", "calendar" or ""
};

// googletest finds this overload by argument-dependent lookup and prints the case's description in
// failure messages, where it would otherwise dump the struct's bytes.
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.what;
}

class TreePicking : public testing::TestWithParam<PickCase> {};

// The bud's point is 20 units up its axis from (200, 300), the blossom's 30 units up its own.
const PickCase pickCases[] = {
    {"bud just inside reach", 0, 600, 0, 200 + 44.99, 280, "skin"},
    {"bud exactly at reach", 0, 600, 0, 200 + 45, 280, ""},
    {"blossom just inside reach", 0, 400, 0, 400, 270 + 44.99, "calendar"},
    {"blossom just outside reach", 0, 400, 0, 400, 270 + 45.01, ""},
    {"equal distance goes to the bud", 0, 260, 0, 230, 275, "skin"},
    {"a blossom strictly nearer wins", 0, 260, 0, 230.01, 275, "calendar"},
    {"bud turned right is measured to its right", 90, 600, 0, 220 + 44, 300, "skin"},
    {"blossom turned left is measured to its left", 0, 400, -90, 370 - 44, 300, "calendar"},
    {"its own position is too far from a turned blossom", 0, 400, -90, 400 + 16, 300, ""},
};

// Reach is strictly less than 45 units from an item's point. In the equal case the bud's point
// (200, 280) and the blossom's (260, 270) are both about 30.4 from (230, 275), and the bud wins;
// moving the finger by 0.01 to the right gives it to the blossom. For the blossom turned left the
// point is (370, 300), so a finger at 416 is 46 away although it is 16 from the picture's
// position.
TEST_P(TreePicking, TheNearestItemStrictlyWithinReachIsPicked) {
    PickedTree p;
    const PickCase& c = GetParam();
    p.stage(c.budRotation, c.blossomX, c.blossomRotation);
    // Cases that pick nothing must pass this too, since a pick that finds no item still counts as
    // accepted.
    ASSERT_TRUE(p.pick(c.x, c.y));
    const std::string picked = p.bud("skin").openSpeed > 0     ? "skin"
                               : p.blossom("calendar").touched ? "calendar"
                                                               : "";
    EXPECT_EQ(picked, c.picked);
}

INSTANTIATE_TEST_SUITE_P(Cases, TreePicking, testing::ValuesIn(pickCases), vgtest::nameOf<PickCase>);

TEST(TreePickingRefused, BeforeOneHundredFramesWithNoEndingOrUnderAFreshSpotlight) {
    PickedTree p;
    p.stage(0, 600, 0);
    // Sets the clock back by hand. 99 is the last refused frame, and the accepted picks further
    // down run at 100, so together they fix the limit exactly.
    p.t.game.time = 99;
    EXPECT_FALSE(p.pick(200, 280));
    p.t.game.time = 100;
    // The refusal needs a visible spotlight with some alpha left and a fresh ending other than
    // "main". The steps below change the ending and then the alpha, one at a time, while isVisible
    // stays true.
    p.t.game.spotlightFg->isVisible = true;
    p.t.game.spotlightFg->alpha = 0.5;
    p.t.game.freshEnding = "pyramid";
    EXPECT_FALSE(p.pick(200, 280));
    EXPECT_LT(p.bud("skin").openSpeed, 0) << "a refused pick changes nothing";
    p.t.game.freshEnding = "main";
    EXPECT_TRUE(p.pick(200, 280)) << "the first spotlight lets the pyramid bud be opened";
    p.t.game.spotlightFg->alpha = 0;
    p.t.game.freshEnding = "pyramid";
    EXPECT_TRUE(p.pick(200, 280)) << "a faded spotlight no longer blocks";
}

TEST(TreePickingReaction, ABudOpensUnderTheDarkVeilAndEverythingElseCloses) {
    PickedTree p;
    p.stage(0, 600, 0);
    // Marked beforehand so that the pick has something to undo: opening a bud must let go of a
    // touched blossom.
    p.blossom("calendar").touched = true;
    ASSERT_TRUE(p.pick(200, 280));
    const vg::BudRecord& skin = p.bud("skin");
    // At 0.05 a frame, a full opening would take 20 frames. No frame has run yet, so these are the
    // values the pick itself sets.
    EXPECT_DOUBLE_EQ(skin.openSpeed, 0.05);
    EXPECT_DOUBLE_EQ(skin.restAt, 0.4);
    EXPECT_FALSE(skin.readyForAttention);
    EXPECT_EQ(skin.cover->alpha, 1);
    EXPECT_FALSE(p.blossom("calendar").touched);
    EXPECT_FALSE(p.tree().darkenIsLight);
    EXPECT_EQ(p.t.game.darkenFg->blendMode, engine::BlendMode::Normal);
    EXPECT_TRUE(p.tree().thinkBubble.node) << "skin's bubble stands by the pyramid blossom";
    // The bubble is tied to the pyramid blossom even though stage() has hidden that blossom.
    EXPECT_EQ(p.tree().thinkBubble.clipToBluete, p.blossom("pyramid").picture);
    // The negative x scale mirrors the bubble left to right at the same size.
    EXPECT_DOUBLE_EQ(p.tree().thinkBubble.targetScaleX, -0.65);
    EXPECT_DOUBLE_EQ(p.tree().thinkBubble.targetScaleY, 0.65);
    // Skin hangs on main: only main's junction would light, and it sits on the soil.
    for (const auto& j : p.tree().treeJunctions) EXPECT_DOUBLE_EQ(j.openSpeed, -1.0 / 15) << j.name;
}

TEST(TreePickingReaction, ABlossomZoomsUnderTheLightVeilWithItsSentenceAndItsPath) {
    PickedTree p;
    p.stage(0, 600, 0);
    // Leaves the blossom without a rival, so the pick cannot go to the bud.
    p.bud("skin").group->isVisible = false;
    vg::BlossomRecord& pyramid = p.blossom("pyramid");
    pyramid.picture->isVisible = true;
    pyramid.picture->alpha = 1;
    // With no rotation the blossom's point is straight above it, so the finger below can simply
    // aim 30 units up.
    pyramid.picture->rotation = 0;
    ASSERT_TRUE(p.pick(pyramid.picture->x, pyramid.picture->y - 30));
    EXPECT_TRUE(pyramid.touched);
    EXPECT_TRUE(p.tree().darkenIsLight);
    EXPECT_EQ(p.t.game.darkenFg->blendMode, engine::BlendMode::Screen);
    const auto& lines = p.t.game.endTextData.at("pyramid");
    const double c = static_cast<double>(lines.size());
    ASSERT_GE(lines.size(), 1u);
    // All ten text lines are checked, because those beyond the sentence must be emptied or words
    // from an earlier blossom would stay on screen.
    for (size_t k = 0; k < 10; ++k) {
        const engine::Text& line = *p.t.game.endTextLines[k];
        EXPECT_EQ(line.text(), k < lines.size() ? lines[k] : "") << k;
        const double i = static_cast<double>(k + 1);
        EXPECT_DOUBLE_EQ(line.anchorX, 0.3);
        // Each line steps 2 units to the right, and the last one lands at 20 left of the picture.
        // With 3 lines the offsets are -24, -22 and -20.
        EXPECT_NEAR(line.x, pyramid.picture->x - 20 + (5 - 3) * (i - c), 1e-9);
        // The last line sits 128 above the picture however many lines there are, and further lines
        // push the block upwards: 3 lines sit at -162, -145 and -128.
        EXPECT_NEAR(line.y, pyramid.picture->y - 145 + 17 * i - 17 * (c - 1), 1e-9) << "the block sits above";
    }
    // The junction on the path opens over 27 frames; the others are set to close, which takes 15
    // from fully open.
    for (const auto& j : p.tree().treeJunctions) {
        if (j.name == "pyramid")
            EXPECT_DOUBLE_EQ(j.openSpeed, 1.0 / 27);
        else
            EXPECT_DOUBLE_EQ(j.openSpeed, -1.0 / 15) << j.name << ": main's sits on the soil";
    }
}

TEST(TreePickingReaction, OnlyTheMainBlossomOpensTheSoilJunction) {
    PickedTree p;
    p.stage(0, 600, 0);
    p.bud("skin").group->isVisible = false;
    vg::BlossomRecord& main = p.blossom("main");
    main.picture->isVisible = true;
    main.picture->alpha = 1;
    main.picture->rotation = 0;
    ASSERT_TRUE(p.pick(main.picture->x, main.picture->y - 30));
    ASSERT_TRUE(main.touched);
    // The main junction, left closing when the pyramid blossom was picked, opens here at 1/20 a
    // frame, and all the others close.
    for (const auto& j : p.tree().treeJunctions)
        EXPECT_DOUBLE_EQ(j.openSpeed, j.name == "main" ? 1.0 / 20 : -1.0 / 15) << j.name;
}

}  // namespace

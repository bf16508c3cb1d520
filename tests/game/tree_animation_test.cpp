// tests/game/tree_animation_test.cpp: the tree frame by frame: twigs unrolling along their bones, blossoms
// opening through their mask cells and zooming, the darkened tree, and the spotlight on a fresh ending.
#include <cmath>
#include <vector>

#include "game/main/title/title_screen.h"
#include "game/main/tree/tree.h"
#include "game/main/tree/tree_animation_data.h"
#include "tests/game/test_game.h"

namespace {

using vgtest::TestGame;
namespace ta = vg::tree_animation_data;

// Writes the three save files a tree test starts from. Only the unlocked list varies; the possible
// list stays fixed, so a case changes the tree by what is unlocked. Both users in this file write
// these before start().
void writeFixture(const TestGame& t, const char* unlocked = R"(["main", "pyramid", "calendar"])") {
    vgtest::writeRaw(t.documents / "endsUnlocked.json", unlocked);
    vgtest::writeRaw(t.documents / "endsPossible.json", R"(["main", "pyramid", "calendar", "skin", "art#"])");
    vgtest::writeRaw(t.documents / "finalEndUnlocked.json", "true");
}

// A game on its tree, past the title screen.
struct OnTree {
    // The order matters: the saves are on disk before start(), and the fresh ending is set after
    // start() but before makeTree(), so the tree is built with the fresh ending already known.
    explicit OnTree(const char* unlocked = R"(["main", "pyramid", "calendar"])", std::string fresh = "") {
        writeFixture(t, unlocked);
        t.game.start();
        t.game.freshEnding = std::move(fresh);
        t.game.makeTree();
    }
    vg::Tree& tree() { return t.game.tree(); }
    // Returns a reference into the tree's own list, so a test can both watch and set the live
    // record. An unknown name throws instead of handing back a null that would crash later.
    vg::BlossomRecord& blossom(std::string_view name) {
        for (auto& b : tree().treeBlossoms)
            if (b.name == name) return b;
        throw std::runtime_error("no blossom");
    }
    TestGame t;
};

// Finds a corner of a rotated rectangle from its centre. A side of -1 is left and 1 is right; an
// end of -1 is top and 1 is bottom, before rotation. A 10 by 20 rectangle at (100, 100) with side
// 1 and end -1 gives (105, 90) unrotated and (110, 105) when turned by 90 degrees.
engine::Point corner(const engine::Rect& r, double side, double end) {
    const double a = r.rotation * std::numbers::pi / 180, hw = r.width() / 2 * side,
                 hh = r.height() / 2 * end;
    return {r.x + hw * std::cos(a) - hh * std::sin(a), r.y + hw * std::sin(a) + hh * std::cos(a)};
}

TEST(TreeAnimation, ATwigGrowsInFiftyFramesAndItsMeshThenLiesOnItsBones) {
    OnTree on;
    vg::TwigRecord& main = *on.tree().twigNamed("main");
    EXPECT_EQ(main.startGrow, 20);
    // Leaves the loop on the first frame whose time is past startGrow, with growF checked at zero
    // before each step up to there.
    while (on.t.game.time <= main.startGrow) {
        EXPECT_EQ(main.growF, 0) << "waits for its start";
        on.t.runtime.runFrames(1);
    }
    // Starts at one because the frame that ended the waiting loop already counts as a frame of
    // growth.
    int frames = 1;
    while (main.growF < 1) {
        on.t.runtime.runFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 50);
    EXPECT_EQ(main.growF, 1);
    // The vertices are read one frame after growF reached 1, so they come from a frame that began
    // with the twig fully grown.
    on.t.runtime.runFrames(1);
    const auto& v = main.mesh->vertices;
    const size_t n = main.bone.size();
    // Each bone gives a left and a right vertex, and one closing pair ends the strip at the base:
    // 3 bones make 8 vertices. This has to be an ASSERT, since the loop below indexes by these
    // counts.
    ASSERT_EQ(v.size(), 2 * n + 2);
    for (size_t k = 0; k < n; ++k) {
        for (int side : {0, 1}) {
            // Even vertices are the left top corner of a bone and odd ones the right, so bone k
            // owns vertices 2k and 2k + 1.
            const engine::Point c = corner(*main.bone[k].rect, side ? 1 : -1, -1);
            EXPECT_NEAR(v[2 * k + side].x, c.x, 1e-9) << k;
            // The mesh is stored higher than the bones by avoidOffscreenPlusY, so the offset is
            // taken off the expected y; x has no such shift.
            EXPECT_NEAR(v[2 * k + side].y, c.y - main.avoidOffscreenPlusY, 1e-9) << k;
        }
    }
    // Bones run from tip to base, so the last vertex is the bottom right corner of the last bone.
    const engine::Point base = corner(*main.bone.back().rect, 1, 1);
    EXPECT_NEAR(v.back().x, base.x, 1e-9);
    EXPECT_NEAR(v.back().y, base.y - main.avoidOffscreenPlusY, 1e-9);
}

TEST(TreeAnimation, AGrowingTwigUnrollsFromItsBaseAndSlidesInFromAbove) {
    OnTree on;
    vg::TwigRecord& pyramid = *on.tree().twigNamed("pyramid");
    while (pyramid.growF < 0.3) on.t.runtime.runFrames(1);
    const auto& v = pyramid.mesh->vertices;
    // A quarter-circle ease that starts fast and flattens at 1. It is applied twice to the slide:
    // growth of 0.3 gives 0.714, then 0.958, which leaves the twig about 0.02 of its width above
    // its place.
    auto ease = [](double g) { return std::sqrt(1 - (1 - g) * (1 - g)); };
    // The pyramid twig slides down from half its width above.
    const double slide = std::lerp(-0.5 * pyramid.width, 0.0, ease(ease(pyramid.growF)));
    const engine::Point tip = corner(*pyramid.bone.front().rect, -1, -1);
    // Takes the offset and the slide back out of the vertex, so what remains is how far the tip
    // has unrolled from the origin. Without that, the drop from above would be mixed into the
    // distance.
    const double reached = std::hypot(v[0].x - pyramid.origin.x,
                                      v[0].y + pyramid.avoidOffscreenPlusY - slide - pyramid.origin.y);
    EXPECT_LT(reached, std::hypot(tip.x - pyramid.origin.x, tip.y - pyramid.origin.y) - 1)
        << "the tip has not unrolled yet";
    while (pyramid.growF < 1) on.t.runtime.runFrames(1);
    on.t.runtime.runFrames(1);
    const engine::Point grown = corner(*pyramid.bone.front().rect, -1, -1);
    EXPECT_NEAR(v[0].y, grown.y - pyramid.avoidOffscreenPlusY, 1e-9) << "in place once grown";
}

TEST(TreeAnimation, TheTitleScreenHoldsTheTreeUngrown) {
    TestGame t;
    writeFixture(t);
    t.game.start();
    // Far longer than the main twig needs on a running tree, where it starts at frame 20 and takes
    // 50 frames, so zero growth here means the tree is being held. Unlike OnTree, nothing calls
    // makeTree().
    t.runtime.runFrames(200);
    for (const auto& twig : t.game.tree().treeTwigs) EXPECT_EQ(twig.growF, 0) << twig.name;
    for (const auto& b : t.game.tree().treeBlossoms) EXPECT_EQ(b.openF, 0) << b.name;
}

TEST(TreeAnimation, ABlossomOpensThroughMaskCellsOneToThirtySixOnEvenFrames) {
    OnTree on;
    vg::BlossomRecord& b = on.blossom("pyramid");
    std::vector<int> cells;
    std::vector<double> framesOfCell;
    int last = b.maskAtFrame;
    for (int i = 0; i < 400; ++i) {
        on.t.runtime.runFrames(1);
        // Records only changes of cell. Requiring each to be exactly one higher means that no cell
        // is skipped, and ending on 36 after 35 changes means the first cell was 1.
        if (b.maskAtFrame != last) {
            EXPECT_EQ(b.maskAtFrame, last + 1);
            EXPECT_EQ(std::fmod(on.t.game.time, 2), 0) << "cells change on even frames";
            const auto [col, row] = ta::blueteMaskSheetPos(b.maskAtFrame);
            // The sheet is moved behind the blossom in units of the blossom's width: cell 1 at
            // (3.5, 3.5) shifts the mask by 3.5 widths both ways.
            EXPECT_DOUBLE_EQ(b.picture->mask->x, b.w * col);
            EXPECT_DOUBLE_EQ(b.picture->mask->y, b.w * row);
            framesOfCell.push_back(on.t.game.time);
            last = b.maskAtFrame;
        }
    }
    EXPECT_EQ(last, 36);
    ASSERT_EQ(framesOfCell.size(), 35u);
    EXPECT_EQ(framesOfCell.back() - framesOfCell.front(), 68) << "cells 2 to 36, one every second frame";
    EXPECT_EQ(b.openF, 1);
    EXPECT_NEAR(b.picture->xScale, 1, 1e-9);
    EXPECT_NEAR(b.picture->yScale, 1, 1e-9);
    EXPECT_DOUBLE_EQ(b.multi->alpha, 1);
    EXPECT_TRUE(b.picture->isVisible);
}

// Cells fill rows of four, first over columns 3.5 to 0.5 for cells 1 to 32, then over -0.5 to
// -3.5. Cell 52 is the 20th of the second half, so it sits in the fourth column of the fifth row:
// (-3.5, -0.5).
TEST(TreeAnimation, MaskCellsRunDownFourColumnsThenTheOtherFour) {
    EXPECT_EQ(ta::blueteMaskSheetPos(1), std::make_pair(3.5, 3.5));
    EXPECT_EQ(ta::blueteMaskSheetPos(4), std::make_pair(0.5, 3.5));
    EXPECT_EQ(ta::blueteMaskSheetPos(5), std::make_pair(3.5, 2.5));
    EXPECT_EQ(ta::blueteMaskSheetPos(32), std::make_pair(0.5, -3.5));
    EXPECT_EQ(ta::blueteMaskSheetPos(33), std::make_pair(-0.5, 3.5));
    EXPECT_EQ(ta::blueteMaskSheetPos(36), std::make_pair(-3.5, 3.5));
    EXPECT_EQ(ta::blueteMaskSheetPos(52), std::make_pair(-3.5, -0.5));
}

TEST(TreeAnimation, ATouchedBlossomZoomsInUnderTheVeilAndBackOut) {
    OnTree on;
    vg::BlossomRecord& b = on.blossom("calendar");
    on.t.runtime.runFrames(300);
    ASSERT_EQ(b.maskAtFrame, 36);
    // Sets the flag directly, leaving picking out of it, so this covers just the zoom that follows
    // from touched.
    b.touched = true;
    on.t.runtime.runFrames(40);
    EXPECT_EQ(b.maskAtFrame, 52);
    EXPECT_NEAR(b.picture->xScale, 3, 0.01);
    EXPECT_DOUBLE_EQ(b.multi->alpha, 0);
    EXPECT_DOUBLE_EQ(b.picture->rotation, ta::fkingMaskBugTable[1]) << "calendar is second";
    EXPECT_GT(on.t.game.darkenFg->alpha, 0.99);
    EXPECT_LT(on.t.game.paperFg->alpha, 1e-4);
    b.touched = false;
    on.t.runtime.runFrames(200);
    EXPECT_EQ(b.maskAtFrame, 36);
    EXPECT_LE(b.picture->xScale, 1.01);
    // The way back approaches rest without reaching it within these frames, so the scale is
    // bounded from both sides and not compared with 1.
    EXPECT_GT(b.picture->xScale, 1) << "stops just short of rest";
    EXPECT_LT(on.t.game.darkenFg->alpha, 0.01);
}

TEST(TreeAnimation, TheSpotlightFollowsAFreshBlossomAndClosesOnceItIsMostlyOpen) {
    OnTree on(R"(["main", "pyramid", "calendar", "food"])", "calendar");
    ASSERT_TRUE(on.tree().blueteOnly);
    const engine::Rect& spot = *on.t.game.spotlightFg;
    vg::BlossomRecord& b = on.blossom("calendar");
    bool followed = false;
    while (on.t.game.freshEnding == "calendar" && on.t.game.time < 600) {
        on.t.runtime.runFrames(1);
        // Frames before the spotlight shows are skipped; the followed flag makes sure that at
        // least one frame was really compared.
        if (!spot.isVisible) continue;
        const double r = b.picture->rotation * std::numbers::pi / 180;
        // The mask is placed relative to (_w, _h) and aims 15 units up the blossom's own axis:
        // straight above it at rotation 0, to its right at 90 degrees.
        EXPECT_NEAR(spot.mask->x, b.picture->x - on.t.game._w + 15 * std::sin(r), 1e-9);
        EXPECT_NEAR(spot.mask->y, b.picture->y - on.t.game._h - 15 * std::cos(r), 1e-9);
        followed = true;
    }
    EXPECT_TRUE(followed);
    EXPECT_EQ(on.t.game.freshEnding, "");
    EXPECT_GE(b.openF, 0.8);
    EXPECT_LT(b.openF, 0.82) << "a fresh blossom opens by a hundredth";
    on.t.runtime.advanceMs(600);
    EXPECT_EQ(spot.alpha, 0);
    EXPECT_NEAR(spot.mask->scaleX, 180.0 / 512, 1e-9);
    EXPECT_EQ(on.t.game.titleScreen().snapshot()->alpha, 1);
}

TEST(TreeAnimation, TheFreshTwigWaitsGrowsSlowerAndItsBudGivesWayFortyFramesEarly) {
    OnTree on(R"(["main", "pyramid", "calendar", "tear"])", "tear");
    ASSERT_FALSE(on.tree().blueteOnly);
    vg::TwigRecord& tear = *on.tree().twigNamed("tear");
    const vg::BudRecord* bud = nullptr;
    for (const auto& b : on.tree().treeBuds)
        if (b.name == "tear") bud = &b;
    ASSERT_TRUE(bud);
    // A fresh twig starts 150 frames after its startGrow, and its bud starts shrinking 40 frames
    // before that, so shrinkMe must stay false through startGrow + 110.
    while (on.t.game.time <= tear.startGrow + 150 - 40) {
        EXPECT_FALSE(bud->shrinkMe);
        on.t.runtime.runFrames(1);
    }
    EXPECT_TRUE(bud->shrinkMe);
    EXPECT_EQ(tear.growF, 0);
    while (on.t.game.time <= tear.startGrow + 150) on.t.runtime.runFrames(1);
    int frames = 1;
    while (tear.growF < 1) {
        on.t.runtime.runFrames(1);
        ++frames;
    }
    // Against the 50 frames of an ordinary twig, this is an average growth of about 1/77 a frame.
    // The count starts at one for the same reason as in the main twig's test.
    EXPECT_EQ(frames, 77);
    on.t.runtime.advanceMs(3500);
    EXPECT_EQ(on.t.game.freshEnding, "") << "the spotlight's close ends the fresh ending";
    EXPECT_EQ(on.t.game.spotlightFg->alpha, 0);
}

}  // namespace

// tests/play/wobble_play_test.cpp: the wobble chapter played through the game's touch router: the chosen dot
// in the other half from the first touch, the zoom into it, the dead point opposite the first disc touch, the
// release near it that starts the spiral, and the asterisk that ends the chapter.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "game/scenes/wobble/wobble.h"
#include "tests/play/chapter_play.h"
#include "tests/play/script_point.h"
#include "tests/play/wobble_steps.h"

namespace vgtest {
namespace {

using vg::scenes::Wobble;

struct WobblePlay : ChapterPlay {
    Wobble& wobble() { return chapter<Wobble>("wobble"); }
    void intoField() {
        enter("wobble");
        play("wait 2\n");
        ASSERT_EQ(game.gamePhase, "field");
    }
    void intoDisc() {
        enter("wobble");
        steps.intoDisc();
    }
    void intoMeshZoom() {
        enter("wobble");
        steps.intoMeshZoom();
    }
    void intoSpiral() {
        enter("wobble");
        steps.intoSpiral();
    }
    WobbleSteps<ChapterPlay> steps{*this};
};

struct ChoiceCase {
    const char* what;
    double y;         // of the first touch
    int column, row;  // of the dot left chosen, counted from the far side when negative
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.what;
}

class WobbleChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(WobbleChoice, TheChosenDotLiesInTheOtherHalfFromTheFirstTouch) {
    WobblePlay p;
    p.intoField();
    Wobble& w = p.wobble();
    EXPECT_EQ(w.fieldDots().size(), static_cast<size_t>(w.fieldColumns() * w.fieldRows()));
    p.play("tap " + at(p.game._w, GetParam().y) + "\nwait 2\n");
    const int column = GetParam().column > 0 ? GetParam().column : w.fieldColumns() + GetParam().column;
    const int row = GetParam().row > 0 ? GetParam().row : w.fieldRows() + GetParam().row;
    const Wobble::Dot& expected = w.fieldDots()[static_cast<size_t>((column - 1) * w.fieldRows() + row - 1)];
    ASSERT_TRUE(w.chosenDot());
    EXPECT_EQ(w.chosenDot(), &expected);
    // A release away from it zooms into nothing.
    p.play("tap 30 30\nwait 10\n");
    EXPECT_EQ(w.fieldGroup()->xScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Wobble, WobbleChoice,
                         testing::Values(ChoiceCase{"upper half leaves the lower right", 100, -6, -6},
                                         ChoiceCase{"lower half leaves the upper left", 600, 6, 6}),
                         nameOf<ChoiceCase>);

TEST(WobbleDisc, TheZoomIntoTheChosenDotBuildsADiscOfSharedCornersThatRestsUntilTouched) {
    WobblePlay p;
    p.intoDisc();
    Wobble& w = p.wobble();
    EXPECT_EQ(w.meshPoints().size(), 484u);
    EXPECT_EQ(w.triangleCount(), 882u);
    EXPECT_TRUE(w.fieldDots().empty());
    EXPECT_FALSE(w.fieldGroup());
    p.capture("wobble-disc");
    p.play("wait 60\n");
    for (const Wobble::MeshPoint& pt : w.meshPoints()) {
        ASSERT_DOUBLE_EQ(pt.x, pt.origX);
        ASSERT_DOUBLE_EQ(pt.y, pt.origY);
        // Every corner lies on a circle about the centre, none farther than the disc's radius.
        ASSERT_LE(std::hypot(pt.origX - p.game._w, pt.origY - p.game._h), 150 + 1e-9);
    }
    EXPECT_FALSE(w.deadPoint());
}

struct DeadCase {
    const char* what;
    double x, y;    // of the first disc touch, from the screen's centre
    double dx, dy;  // of the dead point, from the top-left corner; negative from the far edge
};
void PrintTo(const DeadCase& c, std::ostream* os) {
    *os << c.what;
}

class WobbleDead : public testing::TestWithParam<DeadCase> {};

TEST_P(WobbleDead, TheDeadPointLiesInTheCornerOppositeTheFirstDiscTouch) {
    WobblePlay p;
    p.intoDisc();
    const DeadCase& c = GetParam();
    p.play("touch began 1 " + at(p.game._w + c.x, p.game._h + c.y) + "\nwait 1\n");
    const auto dead = p.wobble().deadPoint();
    ASSERT_TRUE(dead);
    EXPECT_EQ(dead->x, c.dx > 0 ? c.dx : p.game._W + c.dx);
    EXPECT_EQ(dead->y, c.dy > 0 ? c.dy : p.game._H + c.dy);
}

INSTANTIATE_TEST_SUITE_P(Wobble, WobbleDead,
                         testing::Values(DeadCase{"lower right", 80, 150, 100, 100},
                                         DeadCase{"upper right", 80, -150, 100, -100},
                                         DeadCase{"upper left", -80, -150, -100, -100},
                                         DeadCase{"lower left", -80, 150, -100, 100},
                                         DeadCase{"on the centre line below", 0, 150, -100, 100}),
                         nameOf<DeadCase>);

TEST(WobbleDisc, AReleaseFarFromTheDeadPointKeepsTheDiscWobbling) {
    WobblePlay p;
    p.intoDisc();
    p.play("touch began 1 300 600\nwait 30\n");
    const Wobble::MeshPoint& pt = p.wobble().meshPoints().front();
    EXPECT_NE(pt.x, pt.origX);
    p.play("touch ended 1 300 600\nwait 2\n");
    EXPECT_EQ(p.game.gamePhase, "wobble");
}

TEST(WobbleSpiral, TheAsteriskSettledAndPressedEndsTheChapterAtTheCentre) {
    WobblePlay p;
    p.intoSpiral();
    Wobble& w = p.wobble();
    ASSERT_EQ(w.dashes().size(), 722u);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(w.dashes()[static_cast<size_t>(k)].node->fill.color.r, 1) << k;
    EXPECT_LT(w.dashes()[6].node->fill.color.r, 1);
    p.steps.stirTheAsteriskHome();
    const double cx = p.game._w, cy = p.game._h;
    p.capture("wobble-spiral");
    // A press that slides away ends nothing.
    p.play("touch began 1 " + at(cx, cy) + "\nwait 5\ntouch moved 1 " + at(cx + 15, cy) + "\ntouch ended 1 " +
           at(cx + 15, cy) + "\nwait 5\n");
    EXPECT_EQ(p.game.gamePhase, "circles");
    // The slide pushed the asterisk aside; once it is home again a press and release ends the chapter.
    p.play("wait 120\n");
    p.steps.pressTheAsterisk();
    p.expectEnded("wobble", {cx, cy});
    const engine::Point before{w.dashes()[100].node->x, w.dashes()[100].node->y};
    p.play("wait 30\n");
    EXPECT_NE(w.dashes()[100].node->x, before.x) << "the dashes drift on under the end screen";
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

struct WobbleLeaveCase {
    const char* what;
    void (*play)(WobblePlay&);  // up to the moment the player leaves by the menu
    const char* phase;
};
void PrintTo(const WobbleLeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class WobbleLeave : public testing::TestWithParam<WobbleLeaveCase> {};

// The zooms are tweens of the chapter's groups: leaving in the middle of one takes them with the groups, and
// nothing the chapter scheduled runs on afterwards.
TEST_P(WobbleLeave, ByTheMenuLeavesNothingBehind) {
    const WobbleLeaveCase& c = GetParam();
    WobblePlay p;
    // The food chapter before it showed the menu button.
    p.game.changeMenuBtn(true);
    p.play("wait 2\n");
    const size_t nodes = p.runtime.stage().numChildren();
    c.play(p);
    // Half a second after the last touch began, as a quick second tap would not press the button.
    p.play("wait 35\ntouch began 3 25 25\ntouch ended 3 25 25\n");
    ASSERT_EQ(p.game.gamePhase, c.phase) << "still, when the menu is pressed";
    p.play("wait 40\n");
    EXPECT_EQ(p.game.twig, "main");
    p.play("touch ended 1 10 300\nwait 200\n");
    EXPECT_EQ(p.runtime.stage().numChildren(), nodes);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wobble, WobbleLeave,
    testing::Values(WobbleLeaveCase{"in the field's zoom",
                                    [](WobblePlay& p) {
                                        p.intoField();
                                        p.play("tap " + at(p.game._w, 100) + "\nwait 30\n");
                                        const Wobble::Dot* dot = p.wobble().chosenDot();
                                        ASSERT_TRUE(dot);
                                        p.play("tap " + at(dot->image->x, dot->image->y) + "\nwait 20\n");
                                    },
                                    "field"},
                    WobbleLeaveCase{"with the disc held",
                                    [](WobblePlay& p) {
                                        p.intoDisc();
                                        p.play("touch began 1 300 600\nwait 30\n");
                                    },
                                    "wobble"},
                    WobbleLeaveCase{"in the mesh's zoom",
                                    [](WobblePlay& p) {
                                        p.intoMeshZoom();
                                        p.play("wait 10\n");
                                    },
                                    "wobbleToCircles"},
                    WobbleLeaveCase{"among the circles", [](WobblePlay& p) { p.intoSpiral(); }, "circles"}),
    nameOf<WobbleLeaveCase>);

}  // namespace
}  // namespace vgtest

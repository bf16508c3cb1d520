// tests/play/food_play_test.cpp: the food chapter's popcorn and pudding played through the game's touch
// router: the day's number, the asterisk under its kernel, the pops and the freeze, the pinch toward the
// wobble, and the pudding pressed down until a second finger arms its circle.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tests/play/food_road.h"

namespace vgtest {
namespace {

struct StubCase {
    const char* what;
    vg::StaffelStub stub;
    const char* shown;
};
void PrintTo(const StubCase& c, std::ostream* os) {
    *os << c.what;
}

class FoodDay : public testing::TestWithParam<StubCase> {};

TEST_P(FoodDay, TheCalendarsDayIsTheBigNumber) {
    FoodPlay p;
    p.game.staffelStub = GetParam().stub;
    p.enter("food");
    EXPECT_EQ(p.food().cornText1()->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Food, FoodDay,
                         testing::Values(StubCase{"day 31", 31.0, "31"},
                                         StubCase{"day 31 as text", std::string("31"), "31"},
                                         StubCase{"a word", std::string("May"), "1"},
                                         StubCase{"none", {}, "1"},
                                         StubCase{"a list", std::vector<double>{3, 4}, "1"}),
                         nameOf<StubCase>);

TEST(FoodPopcorn, TheFieldIsThreeScreensSquareAndTheAsteriskLiesInAnInnerColumnOnAnEdgeRow) {
    FoodPlay p;
    p.enter("food");
    Food& food = p.food();
    const int x = food.xResCorn(), y = food.yResCorn();
    EXPECT_EQ(food.corn().size(), static_cast<size_t>(9 * x * y));
    for (int visit = 0; visit < 12; ++visit) {
        const int k = food.asterisk().hiddenBehind;
        // Kernels are numbered column by column.
        const int column = k / (3 * y) + 1, row = k % (3 * y) + 1;
        EXPECT_GT(column, x + 1);
        EXPECT_LT(column, 2 * x);
        EXPECT_TRUE(row == y + 2 || row == 2 * y - 1) << row;
        food.destroy();
        food.start();
    }
}

TEST(FoodPopcorn, PopsThrowEveryBodyAboutWithoutNaNAndOnlyAnUnblockedTouchArmsTheAsterisk) {
    FoodPlay p;
    p.enter("food");
    const engine::Point star = p.asterisk();
    EXPECT_FALSE(p.food().asterisk().image->isVisible);
    // The first touch on the asterisk pops its kernel, which shows it but does not arm it.
    p.play("touch began 1 " + at(star.x, star.y) + "\nwait 1\n");
    EXPECT_TRUE(p.food().asterisk().image->isVisible);
    EXPECT_FALSE(p.food().asterisk().active);
    // Popping the neighbours blasts kernels and pieces at every distance, the popped kernel itself included.
    p.play("touch moved 1 " + at(star.x + 60, star.y) + "\ntouch moved 1 " + at(star.x + 120, star.y) +
           "\nwait 1\n");
    EXPECT_TRUE(p.velocitiesFinite());
    p.play("touch ended 1 " + at(star.x + 120, star.y) + "\nwait 2\n");
    EXPECT_EQ(p.game.gamePhase, "popcorn");

    // A touch that begins on the uncovered asterisk arms it, a move away disarms it, and lifting then does
    // nothing.
    p.play("touch began 1 " + at(star.x, star.y) + "\nwait 1\n");
    EXPECT_TRUE(p.food().asterisk().active);
    p.play("touch moved 1 " + at(star.x, star.y - 40) + "\ntouch ended 1 " + at(star.x, star.y - 40) +
           "\nwait 20\n");
    EXPECT_FALSE(p.food().asterisk().active);
    EXPECT_EQ(p.game.gamePhase, "popcorn");
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

TEST(FoodPopcorn, ReleasingTheArmedAsteriskFreezesTheFieldAndOpensThePudding) {
    FoodPlay p;
    p.enter("food");
    const int bodiesBefore = p.game.physics.bodyCount();
    p.armAsterisk();
    const engine::Point star = p.asterisk();
    // A pop during the armed stroke keeps it armed.
    p.play("touch moved 1 " + at(star.x + 60, star.y) + "\ntouch moved 1 " + at(star.x, star.y) + "\n");
    ASSERT_TRUE(p.food().asterisk().active);
    p.play("touch ended 1 " + at(star.x, star.y) + "\n");
    EXPECT_TRUE(p.food().corn().front().body.removed());
    EXPECT_LT(p.game.physics.bodyCount(), bodiesBefore - 500);
    // In the moment before the pudding begins, a touch pops nothing of the frozen field.
    const auto popped = [&p] {
        int n = 0;
        for (const Food::Corn& c : p.food().corn()) n += !c.image->isVisible;
        return n;
    };
    const int before = popped();
    p.play("touch began 1 " + at(star.x + 130, star.y) + "\ntouch ended 1 " + at(star.x + 130, star.y) +
           "\n");
    EXPECT_EQ(popped(), before);
    p.play("wait 70\n");
    EXPECT_EQ(p.game.gamePhase, "pudding");
    // The circle has opened and the popcorn is gone with it.
    EXPECT_TRUE(p.food().corn().empty());
    EXPECT_FALSE(p.food().cornText1());
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

struct PinchCase {
    const char* what;
    double ratio;  // of the first finger's distance to the second, to their starting distance
    double scale;
};
void PrintTo(const PinchCase& c, std::ostream* os) {
    *os << c.what;
}

class FoodPinch : public testing::TestWithParam<PinchCase> {};

TEST_P(FoodPinch, TheFieldScalesWithTheFingersAndAThirdLeadsIntoTheWobble) {
    FoodPlay p;
    p.enter("food");
    const double y = p.game._h, second = 300;
    p.play("touch began 1 " + at(0, y) + "\ntouch began 2 " + at(second, y) + "\nwait 1\n");
    p.play("touch moved 1 " + at(second - GetParam().ratio * second, y) + "\n");
    if (GetParam().scale > 1.0 / 3) {
        EXPECT_NEAR(p.food().popcornGroup()->xScale, GetParam().scale, 1e-9);
        EXPECT_EQ(p.game.gamePhase, "popcorn");
    } else {
        EXPECT_EQ(p.game.gamePhase, "switching");
        p.play("wait 20\n");
        // With the eyes closed the field went with food's destroy.
        EXPECT_TRUE(p.food().corn().empty());
        EXPECT_FALSE(p.food().popcornGroup());
    }
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Food, FoodPinch,
                         testing::Values(PinchCase{"spread to twice", 2, 1.2 - 1.0 / 30},
                                         PinchCase{"held", 1, 1}, PinchCase{"halved", 0.5, 0.5},
                                         PinchCase{"a third", 1.0 / 3, 1.0 / 3}),
                         nameOf<PinchCase>);

TEST(FoodPinch, FingersThatBeganOnTheSameSpotScaleNothing) {
    FoodPlay p;
    p.enter("food");
    p.play("touch began 1 100 300\ntouch began 2 100 300\nwait 1\ntouch moved 1 50 300\nwait 1\n");
    EXPECT_EQ(p.food().popcornGroup()->xScale, 1);
    EXPECT_EQ(p.game.gamePhase, "popcorn");
}

TEST(FoodPudding, SquashFollowsHowFarTheTopIsPressedDownOrPulledUp) {
    EXPECT_NEAR(Food::squash(0), 0, 1e-12);
    EXPECT_NEAR(Food::squash(100), -0.5, 1e-12);
    // About 69.2 down is where a second finger begins to arm the circle.
    EXPECT_GT(Food::squash(69.1), -0.3);
    EXPECT_LT(Food::squash(69.3), -0.3);
    EXPECT_NEAR(Food::squash(-100), 0.25, 1e-12);
}

struct PressCase {
    const char* what;
    double down;  // how far the top centre is pressed before the second finger lands
    bool arms;
};
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.what;
}

class FoodPress : public testing::TestWithParam<PressCase> {};

TEST_P(FoodPress, ASecondFingerOnTheCircleArmsItOnlyWhileThePuddingIsPressedFarEnough) {
    FoodPlay p;
    p.enter("food");
    p.intoPudding();
    ASSERT_EQ(p.game.gamePhase, "pudding");
    const Food::PudPoint& top = p.food().pudPoints()[160];
    double fingerY = top.origY;
    p.play("touch began 1 " + at(top.origX, fingerY) + "\n");
    while (top.fy - top.origY < GetParam().down && fingerY < top.origY + 200) {
        fingerY += 1;
        p.play("touch moved 1 " + at(top.origX, fingerY) + "\n");
    }
    p.play("wait 10\n");
    const std::string circle = at(p.game._w, p.game._h + 116);
    p.play("touch began 2 " + circle + "\nwait 1\n");
    p.play("touch ended 2 " + circle + "\nwait 20\n");
    EXPECT_EQ(p.game.gamePhase, GetParam().arms ? "wine" : "pudding");
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Food, FoodPress,
                         testing::Values(PressCase{"seventy down", 70, true},
                                         PressCase{"sixty down", 60, false}),
                         nameOf<PressCase>);

TEST(FoodPudding, StartsAtRestAndComesBackExactlyToItAfterARelease) {
    FoodPlay p;
    p.enter("food");
    p.intoPudding();
    for (const Food::PudPoint& pt : p.food().pudPoints()) {
        ASSERT_DOUBLE_EQ(pt.x, pt.origX);
        ASSERT_DOUBLE_EQ(pt.y, pt.origY);
    }
    const Food::PudPoint& top = p.food().pudPoints()[160];
    p.play("touch began 1 " + at(top.origX, top.origY) + "\n");
    for (int dy = 5; dy <= 60; dy += 5) p.play("touch moved 1 " + at(top.origX, top.origY + dy) + "\n");
    EXPECT_GT(top.y - top.origY, 40);
    p.play("touch ended 1 " + at(top.origX, top.origY + 60) + "\nwait 200\n");
    for (const Food::PudPoint& pt : p.food().pudPoints()) {
        EXPECT_NEAR(pt.x, pt.origX, 1e-6);
        EXPECT_NEAR(pt.y, pt.origY, 1e-6);
    }
}

TEST(FoodPudding, InTheSimulatorATapOnTheCircleArmsIt) {
    engine::DeviceOptions simulator = iPhone();
    simulator.environment = "simulator";
    FoodPlay p(simulator);
    p.enter("food");
    p.intoPudding();
    p.play("tap " + at(p.game._w, p.game._h + 116) + "\nwait 20\n");
    EXPECT_EQ(p.game.gamePhase, "wine");
    EXPECT_EQ(p.game.js.endsPossible.back(), "zodiac");
}

TEST(FoodPudding, TiltSwaysTheBallsOnlyWhileNoFingerIsDown) {
    FoodPlay p;
    p.enter("food");
    p.intoPudding();
    const engine::Point rest = p.food().swayTarget(true);
    p.play("touch began 1 100 200\ngyro 2 3 0\n");
    EXPECT_EQ(p.food().swayTarget(true).x, rest.x);
    p.play("touch ended 1 100 200\ngyro 2 3 0\n");
    EXPECT_NE(p.food().swayTarget(true).x, rest.x);
}

TEST(FoodMilkshake, EachToppingMovesOnOnceItsAmountIsReached) {
    struct Step {
        const char* mode;
        double amount;
        const char* next;
    };
    const Step steps[] = {
        {"chocolate", 2999.9, "chocolate"}, {"chocolate", 3000, "cream"}, {"chocolate", 3012, "cream"},
        {"cream", 3499, "cream"},           {"cream", 3500, "cherry"},    {"cherry", 0, ""},
    };
    for (const Step& s : steps)
        EXPECT_EQ(Food::nextTopping(s.mode, s.amount), s.next) << s.mode << " " << s.amount;
}

TEST(FoodWine, JoltsPopTheCorkAndUpsideDownTheBottlePoursIntoTheErrorChapterAtOnce) {
    FoodPlay p;
    p.enter("food");
    p.intoWine();
    ASSERT_EQ(p.game.gamePhase, "wine");
    EXPECT_EQ(p.game.js.endsPossible.back(), "zodiac");
    // Upright and shut, nothing pours.
    p.play("accel 0 -1 0\nwait 30\n");
    EXPECT_EQ(p.food().openTime(), 0);
    std::string jolts;
    for (int k = 0; k < 30; ++k) jolts += "accel 0 1 0\naccel 0 -1 0\n";
    p.play(jolts + "wait 1\n");
    ASSERT_GT(p.food().openTime(), 0);
    p.capture("food-cork");
    p.play("accel 0 1 0\nwait 1\n");
    const int poured = p.food().particles();
    p.play("wait 60\n");
    EXPECT_EQ(p.food().particles() - poured, 60 * 13);
    p.capture("food-pouring");
    // 13 drops a frame upside down: 3000 take 231 frames, the last frame pouring only what is left.
    for (int frame = 0; frame < 400 && p.game.twig == "food"; ++frame) p.play("wait 1\n");
    EXPECT_NE(p.game.twig, "food");
    EXPECT_NE(p.game.twig, "none") << "no blink into the error chapter";
    EXPECT_FALSE(p.food().wineSystem());
    EXPECT_FALSE(p.food().wineKorken());
    EXPECT_TRUE(p.food().pudPoints().empty());
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

TEST(FoodWine, TheLabelsButtonOpensTheMilkshakeOnlyOnTheFrontAndWithoutASlide) {
    FoodPlay p;
    p.enter("food");
    p.intoWine();
    const engine::Ref<engine::Circle>& b = p.food().wineButton();
    // At the start the button is round the back.
    EXPECT_LT(b->x, p.game._w - 67.5);
    p.play("tap " + at(b->x, b->y) + "\nwait 30\n");
    EXPECT_EQ(p.game.gamePhase, "wine");
    p.turnLabel(-162);
    ASSERT_GT(b->x, p.game._w - 67.5);
    ASSERT_LT(b->x, p.game._w + 72.5);
    // A press that slides away opens nothing.
    p.play("touch began 1 " + at(b->x, b->y) + "\ntouch moved 1 " + at(b->x, b->y + 8) + "\ntouch ended 1 " +
           at(b->x, b->y + 8) + "\nwait 30\n");
    EXPECT_EQ(p.game.gamePhase, "wine");
    p.play("tap " + at(b->x, b->y) + "\n");
    EXPECT_EQ(p.game.gamePhase, "none");
    p.play("wait 80\n");
    EXPECT_EQ(p.game.gamePhase, "shake");
    EXPECT_EQ(p.game.js.endsPossible.back(), "knit");
    // The champagne went once the circle had opened.
    EXPECT_FALSE(p.food().wineButton());
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

TEST(FoodMilkshake, ChocolateCreamAndACherryWhosePressAndReleaseEndTheChapterAtIt) {
    FoodPlay p;
    p.enter("food");
    p.intoShake();
    ASSERT_EQ(p.game.gamePhase, "shake");
    // The finger that pressed the label began in the champagne and pours nothing.
    p.play("wait 30\n");
    EXPECT_EQ(p.food().chocolateAmount(), 0);
    // Lifted before 3000 the chocolate stays; held on, it stops at 3000.
    p.play("touch began 1 192 300\nwait 60\ntouch ended 1 192 300\nwait 2\n");
    EXPECT_EQ(p.food().toppingMode(), "chocolate");
    p.play("touch began 1 192 300\nwait 300\n");
    const double poured = p.food().chocolateAmount();
    EXPECT_GE(poured, 3000);
    EXPECT_LT(poured, 3018);
    p.capture("food-chocolate");
    p.play("touch ended 1 192 300\nwait 2\ntouch began 1 192 300\nwait 320\ntouch ended 1 192 300\nwait 2\n");
    EXPECT_GE(p.food().creamAmount(), 3500);
    EXPECT_EQ(p.food().toppingMode(), "cherry");
    p.play("tap 192 300\nwait 150\n");
    ASSERT_EQ(p.food().sprinkle().size(), 1u);
    EXPECT_EQ(p.food().toppingMode(), "");
    p.capture("food-milkshake");
    const engine::Point cherry = p.food().sprinkle().front().body.position();
    // The chocolate stayed in the glass under it.
    EXPECT_LT(cherry.y, p.game._H);
    p.play("touch began 1 " + at(cherry.x, cherry.y) + "\n");
    ASSERT_TRUE(p.food().sprinkle().front().isPressed);
    const engine::Point released = p.food().sprinkle().front().body.position();
    p.play("touch ended 1 " + at(cherry.x, cherry.y) + "\n");
    p.expectEnded("food", released);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

TEST(FoodMilkshake, ACherrySlidAwayIsLetGoAndEndsNothing) {
    FoodPlay p;
    p.enter("food");
    p.intoShake();
    p.steps.makeTheMilkshake();
    const engine::Point cherry = p.food().sprinkle().front().body.position();
    p.play("touch began 1 " + at(cherry.x, cherry.y) + "\ntouch moved 1 " + at(cherry.x + 60, cherry.y) +
           "\n");
    EXPECT_FALSE(p.food().sprinkle().front().isPressed);
    p.play("touch ended 1 " + at(cherry.x + 60, cherry.y) + "\nwait 5\n");
    EXPECT_EQ(p.game.gamePhase, "shake");
}

struct FoodLeaveCase {
    const char* what;
    void (*play)(FoodPlay&);  // up to the moment the player leaves
    const char* phase;
    // The menu button, half a second after the last touch began, as a quick second tap would not press it.
    const char* leave = "wait 35\ntouch began 3 25 25\ntouch ended 3 25 25\n";
};
void PrintTo(const FoodLeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class FoodLeave : public testing::TestWithParam<FoodLeaveCase> {};

// Wherever the chapter stands, leaving takes every group, body and drop it made, and nothing it scheduled
// runs on afterwards.
TEST_P(FoodLeave, LeavesNothingBehind) {
    const FoodLeaveCase& c = GetParam();
    FoodPlay p;
    // The calendar before it showed the menu button.
    p.game.changeMenuBtn(true);
    p.play("wait 2\n");
    const size_t nodes = p.runtime.stage().numChildren();
    const int bodies = p.game.physics.bodyCount(), joints = p.game.physics.jointCount();
    p.enter("food");
    c.play(p);
    ASSERT_EQ(p.game.gamePhase, c.phase);
    p.play(std::string(c.leave) + "wait 40\n");
    EXPECT_EQ(p.game.twig, "main");
    p.play("touch ended 1 10 300\nwait 120\n");
    EXPECT_EQ(p.runtime.stage().numChildren(), nodes);
    EXPECT_EQ(p.game.physics.bodyCount(), bodies);
    EXPECT_EQ(p.game.physics.jointCount(), joints);
    EXPECT_EQ(p.game.physics.liquidParticleCount(), 0);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Food, FoodLeave,
    testing::Values(
        FoodLeaveCase{"popcorn while kernels fly",
                      [](FoodPlay& p) {
                          const engine::Point star = p.asterisk();
                          p.play("wait 40\ntap " + at(star.x + 60, star.y) + "\ntap " + at(star.x, star.y) +
                                 "\nwait 3\n");
                      },
                      "popcorn"},
        // One finger holds the top down, the sway joints pulled.
        FoodLeaveCase{"pudding pressed down",
                      [](FoodPlay& p) {
                          p.intoPudding();
                          const Food::PudPoint& top = p.food().pudPoints()[160];
                          p.play("touch began 1 " + at(top.origX, top.origY) + "\ntouch moved 1 " +
                                 at(top.origX, top.origY + 50) + "\nwait 5\n");
                      },
                      "pudding"},
        FoodLeaveCase{"wine while pouring",
                      [](FoodPlay& p) {
                          p.intoWine();
                          p.popTheCork();
                          p.play("wait 60\n");
                          ASSERT_GT(p.food().particles(), 0);
                      },
                      "wine"},
        FoodLeaveCase{"shake while the chocolate pours",
                      [](FoodPlay& p) {
                          p.intoShake();
                          p.play("touch began 1 192 300\nwait 60\n");
                      },
                      "shake"},
        // Between the label's release and the milkshake: the circle still opening over the champagne.
        FoodLeaveCase{"back key just after the label's release",
                      [](FoodPlay& p) {
                          p.intoWine();
                          p.turnLabel(-162);
                          const engine::Ref<engine::Circle>& b = p.food().wineButton();
                          p.play("tap " + at(b->x, b->y) + "\n");
                      },
                      "none", "key back\n"}),
    nameOf<FoodLeaveCase>);

}  // namespace
}  // namespace vgtest

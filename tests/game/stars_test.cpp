// tests/game/stars_test.cpp: the skin chapter: star data for the intro, painting lines, the sky's turn and
// final star, rubber stars on scars and the teardown that leaves no joint behind.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "game/misc/engine/math.h"
#include "game/scenes/stars/stars_data.h"
#include "tests/game/skin_driver.h"

namespace vgtest {
namespace {

using engine::Point;
using engine::TouchPhase;
namespace sd = vg::scenes::stars_data;

// The model file read independently of the kit: every "v" record in order.
std::vector<vg::ModelPoint> modelFilePoints() {
    // A file that can't be opened yields no points, which the caller's check for 16 catches.
    std::ifstream in(std::string(VG_SOURCE_ASSETS) + "/misc/stellar.6.obj.txt");
    std::vector<vg::ModelPoint> points;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        vg::ModelPoint p;
        // The whole first word must be "v", so records such as "vn" are passed over, and so is a
        // line with fewer than three readable numbers.
        if (words >> tag && tag == "v" && words >> p.x >> p.y >> p.z) points.push_back(p);
    }
    return points;
}

TEST(StarData, FiveStarsPlaceTheIntrosSkinSpotAndLeaveNothingBehind) {
    SkinDriver d;
    const vg::Game& g = d.t.game;
    const auto points = modelFilePoints();
    ASSERT_EQ(points.size(), 16u);
    ASSERT_EQ(g.starPositions.size(), 5u);
    for (size_t i = 0; i < sd::isStarData.size(); ++i) {
        // The star numbers count from 1, the model's points from 0.
        const vg::ModelPoint& p = points[static_cast<size_t>(sd::isStarData[i] - 1)];
        // Stored at half size, y up, shown 1.2 times larger around the screen centre.
        EXPECT_NEAR(g.starPositions[i].x, g._w + 2.4 * p.x, 0.01) << "star " << sd::isStarData[i];
        // The model's y points up and the screen's down, hence the minus sign.
        EXPECT_NEAR(g.starPositions[i].y, g._h - 2.4 * p.y, 0.01) << "star " << sd::isStarData[i];
        EXPECT_NEAR(g.starPositions[i].depth, 2 * p.z, 1e-3);
    }
    // The intro's "stars" spot is where star 15, the missing fourth sign, stands.
    EXPECT_NEAR(g.starPositions[3].x - g._w, -96, 0.01);
    // Worked back through the scale of 2.4, the spot at (-96, -144) is the model point (-40, 60).
    EXPECT_NEAR(g.starPositions[3].y - g._h, -144, 0.01);

    // Computing the positions again must leave the stage's child count as it was and the chapter
    // unbuilt, and must give the same place although the random generator is handed in a second
    // time.
    const size_t onStage = d.t.runtime.stage().numChildren();
    const auto again = sd::skinStarPositions(d.t.runtime.paths().resources, d.t.runtime.random(),
                                             d.t.runtime.root(), g._w, g._h);
    EXPECT_EQ(d.t.runtime.stage().numChildren(), onStage);
    EXPECT_FALSE(d.stars->built());
    ASSERT_EQ(again.size(), 5u);
    EXPECT_DOUBLE_EQ(again[3].x, g.starPositions[3].x);
}

struct PaintCase {
    const char* what;
    std::vector<Point> path;  // offsets from the screen centre
    int lines;
    // The number of the star the stroke hangs on while the finger is still down, 0 for none.
    int strokeStarBeforeLift;
};

// GoogleTest finds this by argument lookup and prints the case's sentence instead of its raw bytes
// when a case fails.
void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << c.what;
}

class Painting : public testing::TestWithParam<PaintCase> {};

// Star offsets: 1 (-24, -48), 13 (108, 132), 14 (72, -108), 15 (-96, -144), 16 (120, 24).
TEST_P(Painting, StrokesJoinSpots) {
    const PaintCase& c = GetParam();
    SkinDriver d;
    d.enter();
    std::vector<Point> path;
    for (const Point& p : c.path) path.push_back({d.centre().x + p.x, d.centre().y + p.y});
    // The finger stays down, since the lift resets the stroke's star to 0 and the value before it
    // could no longer be read.
    d.drag(path, false);
    EXPECT_EQ(d.lines(), c.lines);
    EXPECT_EQ(d.stars->strokeStar(), c.strokeStarBeforeLift);
    d.touch(TouchPhase::Ended, path.back().x, path.back().y);
    EXPECT_EQ(d.stars->strokeStar(), 0);
}

// In the second case the finger starts at no spot, picks up star 1 in passing and joins it to star
// 15: one line, and the stroke now hangs on 15. In the fourth, the way back from 1 to 15 is
// refused, so the stroke stays on 1 with a single line.
INSTANTIATE_TEST_SUITE_P(
    SkinChapter, Painting,
    testing::Values(
        PaintCase{"far from every spot draws nothing", {{0, 100}, {-60, 100}}, 0, 0},
        PaintCase{
            "a stroke starts when the finger reaches a spot", {{-80, 0}, {-24, -40}, {-90, -140}}, 1, 15},
        PaintCase{"one stroke chains lines", {{-96, -144}, {-24, -48}, {72, -108}}, 2, 14},
        PaintCase{"a joined star takes no second line", {{-96, -144}, {-24, -48}, {-96, -144}}, 1, 1},
        PaintCase{"hidden stars start no stroke", {{-168, 72}, {-150, 60}}, 0, 0}),
    nameOf<PaintCase>);

TEST(RubberLine, BowsThroughItsBendWithTwoToTenPoints) {
    const struct {
        double length;
        size_t points;
    } cases[] = {{0, 2}, {29.9, 2}, {30, 3}, {113.9, 9}, {114, 10}, {500, 10}};
    for (const auto& c : cases) {
        const auto points = vg::scenes::strokeCurve({0, 0}, {c.length / 2, 40}, {c.length, 0});
        EXPECT_EQ(points.size(), c.points) << "length " << c.length;
        EXPECT_DOUBLE_EQ(points.front().x, 0);
        EXPECT_DOUBLE_EQ(points.back().x, c.length);
    }
    const auto bowed = vg::scenes::strokeCurve({0, 0}, {50, 40}, {100, 0});
    // A quadratic curve whose ends lie at 0 and whose bend lies at 40 passes its middle at 40 / 2
    // = 20. With an even number of points none falls exactly on the middle, which the tolerance of
    // 1 allows for.
    EXPECT_NEAR(bowed[bowed.size() / 2].y, 20, 1) << "half-way the curve stands half as far as its bend";
}

// A faulty reading can put a point past any screen: the curve then has nothing to draw, rather than a point
// count from a NaN.
TEST(RubberLine, PointsPastAnyScreenGiveNoCurve) {
    const double nan = std::nan(""), inf = INFINITY;
    const struct {
        const char* what;
        Point a, bend, b;
    } cases[] = {
        {"a NaN end", {nan, 0}, {0, 0}, {10, 10}},
        {"a NaN bend", {0, 0}, {0, nan}, {10, 10}},
        {"an infinite end", {0, 0}, {0, 0}, {inf, 10}},
        {"a length past the largest double", {-1.7e308, 0}, {0, 0}, {1.7e308, 0}},
    };
    // In the last case both ends are finite, but their distance of 3.4e308 overflows to infinity.
    // Checking the coordinates alone would let it through.
    for (const auto& c : cases) EXPECT_TRUE(vg::scenes::strokeCurve(c.a, c.bend, c.b).empty()) << c.what;
    // The distance of 2e300 fits a double although its square does not, so a length taken as a
    // plain root of squares would wrongly reject this curve.
    EXPECT_EQ(vg::scenes::strokeCurve({-1e300, 0}, {0, 0}, {1e300, 0}).size(), 10u)
        << "a huge length is fine";
}

TEST(SkinOutcome, RightLinesInAnyOrderOpenTheSkyAtTheLift) {
    SkinDriver d;
    d.enter();
    d.paint(13, 16);
    d.paint(1, 15);
    d.paint(14, 1);
    EXPECT_EQ(d.t.game.gamePhase, "paintStars");
    // The fourth right line is complete here, but the finger is held down to separate finishing
    // the figure from lifting.
    d.drag({d.star(16), d.star(14)}, false);
    EXPECT_EQ(d.t.game.gamePhase, "paintStars") << "the sky waits for the finger to lift";
    d.touch(TouchPhase::Ended, d.star(14).x, d.star(14).y);
    EXPECT_EQ(d.t.game.gamePhase, "none") << "the eyes close first";
    EXPECT_TRUE(d.framesUntil([&] { return d.t.game.gamePhase == "rotateStars"; }, 30));
    EXPECT_EQ(d.stars->viewMode(), "stars");
    // The four painted lines plus ten more for the sky.
    EXPECT_EQ(d.lines(), 14) << "the sky adds its second figure";
    EXPECT_FALSE(d.stars->skinGroup()->isVisible);
    EXPECT_TRUE(d.stars->starGroup()->isVisible);
    // Gives the eyelids time to open; the phase changes before they have finished.
    d.frames(20);
    EXPECT_FALSE(d.t.game.blinkTop.image->isVisible) << "the eyes open again on the sky";
    EXPECT_FALSE(d.t.game.blinkBottom.image->isVisible);
    EXPECT_FALSE(d.t.game.blinkBg->isVisible);
}

TEST(SkinOutcome, AWrongLineClosesTheSkyAndTheTenthStartsRubberStars) {
    SkinDriver d;
    d.enter();
    // This line is not among the four right ones. With it on the skin, completing the right four
    // must leave the phase at painting.
    d.paint(1, 13);
    paintRightLines(d);
    EXPECT_EQ(d.t.game.gamePhase, "paintStars");
    EXPECT_EQ(d.lines(), 5);
    paintAllLines(d);  // the lines drawn already are refused, the rest come
    EXPECT_EQ(d.lines(), 10);
    EXPECT_EQ(d.t.game.gamePhase, "flummi");
    // Each of the ten lines has become one spring.
    EXPECT_EQ(d.t.game.physics.jointCount(), 10);
    EXPECT_FALSE(d.stars->bakedSkin());
}

TEST(SkinOutcome, TheFingerThatDrawsTheTenthLinePicksUpAStarOnItsNextMove) {
    SkinDriver d;
    d.enter();
    // Nine of the ten pairs; the one left out is 15 to 13, which the drag below draws.
    for (auto [a, b] : std::vector<std::pair<int, int>>{
             {1, 13}, {13, 16}, {1, 15}, {14, 1}, {16, 14}, {1, 16}, {13, 14}, {14, 15}, {15, 16}})
        d.paint(a, b);
    // The tenth line comes 20 units before star 13; the moves after it pick star 13 up.
    d.drag({d.star(15), {d.centre().x - 80, d.centre().y + 40}, d.star(13)}, false);
    EXPECT_EQ(d.t.game.gamePhase, "flummi");
    EXPECT_TRUE(d.stars->holdsStar());
    EXPECT_EQ(d.t.game.physics.jointCount(), 11) << "ten springs and the finger";
    d.touch(TouchPhase::Ended, d.finger.x, d.finger.y);
    EXPECT_FALSE(d.stars->holdsStar());
    // A move with no press before it, at the place where the star was just let go: nothing may be
    // picked up from the former stroke.
    d.touch(TouchPhase::Moved, d.finger.x, d.finger.y);
    EXPECT_FALSE(d.stars->holdsStar()) << "a lifted finger carries nothing over";
}

TEST(SkinShake, QuickTurnsBoostAtOnceAndAFingerCalmsIt) {
    SkinDriver d;
    d.enter();
    d.gyro(0.5, -0.25, 0.25);
    EXPECT_DOUBLE_EQ(d.stars->shakeBoost(), 4);
    d.gyro(0, 0, 0);
    // Without a finger the boost gives up 5% of its distance to 1 in a frame: 4 - 0.05 * 3 = 3.85.
    EXPECT_DOUBLE_EQ(d.stars->shakeBoost(), 4 + 0.05 * (1 - 4));
    const double before = d.stars->shakeBoost();
    d.touch(TouchPhase::Began, d.centre().x, d.centre().y + 300);  // with its frame
    // A finger doubles the rate to 10%: 3.85 - 0.1 * 2.85 = 3.565. The touch already runs its own
    // frame, so no further one is needed before reading.
    EXPECT_NEAR(d.stars->shakeBoost(), before + 0.1 * (1 - before), 1e-9);
    const auto& skin = d.stars->skinGroup();
    // With the boost at 3.85 before the touch, the bound comes to about 8.66 units.
    EXPECT_LT(std::hypot(skin->x, skin->y), 1.5 * 30 * 0.05 * before);
}

TEST(SkinShake, BakeHappensOnceAfterTheLaterOfTwoFadingTattoos) {
    SkinDriver d;
    d.enter();
    // Kept as a handle, so that the old bake can still be asked whether it was removed once a new
    // one has replaced it.
    const auto first = d.stars->bakedSkin();
    ASSERT_TRUE(first);
    // One stroke over three stars draws two lines, so the second tattoo is still fading in when
    // the first is further along.
    d.drag({d.star(15), d.star(1), d.star(14)}, false);
    const auto during = d.stars->bakedSkin();
    EXPECT_EQ(during, first) << "no bake while a tattoo line still fades in";
    d.frames(40);
    EXPECT_FALSE(d.stars->bakedSkin() == first);
    EXPECT_TRUE(first.removed());
}

TEST(SkinHint, FromTheEighthLineSpotsThatCanTakeMoreLinesPulse) {
    SkinDriver d;
    d.enter();
    // The pairs left out are 15 with 16 and 15 with 13. Five stars allow four lines each, so 1 and
    // 14 are full, while 13 and 16 lack one line and 15 lacks two.
    const std::vector<std::pair<int, int>> eight{{1, 13},  {13, 16}, {1, 15},  {14, 1},
                                                 {16, 14}, {1, 16},  {13, 14}, {14, 15}};
    for (auto [a, b] : eight) d.paint(a, b);
    ASSERT_EQ(d.lines(), 8);
    // Stars 1 and 14 now have four lines each; 13, 15 and 16 can still take one.
    std::map<int, double> brightest;
    // The first 340 frames must stay dark. The remaining 180 are there to catch the peak of a
    // pulse, which is why the brightest value is kept rather than the last one.
    for (int frame = 0; frame < 520; ++frame) {
        d.frames();
        for (int star : sd::isStarData) {
            const double a = d.stars->pigmentSpots()[static_cast<size_t>(star - 1)].overlay->alpha;
            if (frame < 340) {
                EXPECT_EQ(a, 0) << "star " << star << " frame " << frame;
            }
            brightest[star] = std::max(brightest[star], a);
        }
    }
    EXPECT_EQ(brightest[1], 0);
    EXPECT_EQ(brightest[14], 0);
    for (int star : {13, 15, 16}) EXPECT_NEAR(brightest[star], 0.15, 0.01) << "star " << star;
}

// Brings the sky up and turns it toward an orientation with gyroscope events.
void openSky(SkinDriver& d) {
    d.enter();
    paintRightLines(d);
    // Waits out the blink between the lift that completes the figure and the sky's first turnable
    // frame.
    ASSERT_TRUE(d.framesUntil([&] { return d.t.game.gamePhase == "rotateStars"; }, 30));
}

void turnTo(SkinDriver& d, double yaw, double pitch) {
    // How far the sky turns per radian of gyroscope movement, about 0.573.
    const double perRadian = 0.5 * 180 / vg::_pi * 0.02;
    for (int i = 0; i < 60; ++i) {
        // Each reading covers an equal share of what is left: at step i, 1 / (60 - i) of the
        // remaining angle, so the last one covers all of it. The factor 60 cancels the reading's
        // default dt of 1/60 s. From yaw 0 to -0.96 the first step turns -0.016. The angle is read
        // anew every time, so small errors don't add up. The x rate drives the pitch, the y rate
        // the yaw.
        d.gyro((pitch - d.stars->skyPitch()) / perRadian * 60 / (60 - i),
               (yaw - d.stars->skyYaw()) / perRadian * 60 / (60 - i), 0);
        d.frames();
    }
}

TEST(ZodiacSky, ClosenessAtTheTargetsAndHalfWay) {
    SkinDriver d;
    openSky(d);
    d.frames();
    // The distance is 0.96 + 0.33 = 1.29 from the first target, and beyond 1 the closeness is 0.
    EXPECT_DOUBLE_EQ(d.stars->skyCloseness(), 0) << "the skin's own orientation is 1.29 away";
    turnTo(d, -0.96, 0.33);
    EXPECT_NEAR(d.stars->skyCloseness(), 1, 1e-6);
    // This yaw lies 4 from the one above, a whole turn when counted in quarter turns, and has to
    // count as fully close too.
    turnTo(d, 3.04, 0.33);
    EXPECT_NEAR(d.stars->skyCloseness(), 1, 1e-6);
    turnTo(d, 3.04, -0.17);
    // The pitch is 0.5 off the target, and 0.5 to the fourth power is 0.0625.
    EXPECT_NEAR(d.stars->skyCloseness(), 0.0625, 1e-6);
}

TEST(ZodiacSky, PitchStopsAtThreeQuartersOfAQuarterTurn) {
    SkinDriver d;
    openSky(d);
    // One reading turns the pitch by about 5 / 60 * 0.573 = 0.048, so a hundred would reach 4.8
    // without the stop. The way back takes twice as many readings, since it has to cross from one
    // stop to the other.
    for (int i = 0; i < 100; ++i) d.gyro(5, 0, 0);
    EXPECT_DOUBLE_EQ(d.stars->skyPitch(), 0.75);
    for (int i = 0; i < 200; ++i) d.gyro(-5, 0, 0);
    EXPECT_DOUBLE_EQ(d.stars->skyPitch(), -0.75);
}

TEST(ZodiacSky, OnTheSimulatorDraggingTurnsTheSky) {
    SkinDriver d(false, "simulator");
    openSky(d);
    // 100 units to the right make a yaw of 0.7, or 0.007 per unit. At that rate the 700 units
    // downward would give a pitch of 4.9, far past the stop at 0.75.
    d.drag({{100, 300}, {200, 300}, {200, 1000}}, true, 10);
    d.frames(30);
    EXPECT_NEAR(d.stars->skyYaw(), 0.7, 1e-3);
    EXPECT_NEAR(d.stars->skyPitch(), 0.75, 1e-6) << "the frames ease toward the bounded target";

    SkinDriver phone;
    openSky(phone);
    phone.drag({{100, 300}, {200, 300}}, true, 10);
    phone.frames(30);
    EXPECT_DOUBLE_EQ(phone.stars->skyYaw(), 0) << "a phone turns only with its gyroscope";
}

TEST(ZodiacSky, APressSlidingAwayIsCancelledAndARealPressEnds) {
    SkinDriver d;
    openSky(d);
    turnTo(d, -0.96, 0.33);
    // The final star needs time to fade in once the sky is close to its target.
    d.frames(60);
    const auto& f = *d.stars->finalStar();
    EXPECT_GT(f.sprite->alpha, 0.9);
    const Point at{f.sprite->x, f.sprite->y};
    d.touch(TouchPhase::Began, at.x, at.y);
    // Sliding 40 units off cancels the press for good: coming back and lifting on the star must
    // not end the chapter. The second press, which stays in place, must.
    d.touch(TouchPhase::Moved, at.x + 40, at.y);
    d.touch(TouchPhase::Moved, at.x, at.y);
    d.touch(TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(d.t.game.gamePhase, "rotateStars");
    d.touch(TouchPhase::Began, at.x, at.y);
    d.touch(TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(d.t.game.gamePhase, "endScreen");
}

// Rubber stars, set loose by all ten lines.
struct Rubber : testing::Test {
    void SetUp() override {
        d.enter();
        paintAllLines(d);
        // A fatal failure during SetUp makes GoogleTest skip the test's body, so no test runs on
        // stars that were not set loose.
        ASSERT_EQ(d.t.game.gamePhase, "flummi");
        d.frames(4);
    }
    Point scar(int n) const {
        return {d.centre().x + sd::scarOffsets[n - 1].x, d.centre().y + sd::scarOffsets[n - 1].y};
    }
    // Holds each star on its scar, frame by frame, until the scars take them.
    void pin(const std::map<int, int>& starOnScar) {
        // The springs pull on the stars in each step, so position and speed are reset before every
        // frame until the scar holds the star. After 40 frames it gives up without a failure; the
        // tests check the outcome themselves.
        for (int frame = 0; frame < 40; ++frame) {
            bool all = true;
            for (auto [star, n] : starOnScar) {
                if (d.stars->scars()[n - 1].connectedTo == star) continue;
                all = false;
                // Stars and scars are numbered from 1, their lists from 0. The body is a handle,
                // so the copy moves the real one.
                auto body = d.stars->stars()[star - 1].body;
                body.setTransform(scar(n), 0);
                body.setLinearVelocity(0, 0);
            }
            if (all) return;
            d.frames();
        }
    }
    SkinDriver d;
};

TEST_F(Rubber, AStarNearAScarIsPinnedAndComesFreeWithAPulse) {
    pin({{16, 1}});
    EXPECT_EQ(d.stars->scars()[0].connectedTo, 16);
    EXPECT_TRUE(d.stars->stars()[15].ringJoint);
    const size_t pulses = d.t.device.haptics.record().size();
    auto body = d.stars->stars()[15].body;
    // Puts the star 60 units beside its scar before every frame, because the joint pulls it back,
    // and stops once the scar lets go.
    for (int i = 0; i < 8 && d.stars->scars()[0].connectedTo; ++i) {
        body.setTransform({scar(1).x + 60, scar(1).y}, 0);
        d.frames();
    }
    EXPECT_EQ(d.stars->scars()[0].connectedTo, 0);
    EXPECT_FALSE(d.stars->stars()[15].ringJoint);
    EXPECT_GT(d.t.device.haptics.record().size(), pulses);
}

TEST_F(Rubber, TheRedTriangleOnTheUpperScarsLeadsToMilkWhenTheFingerLifts) {
    const Point away{d.centre().x, d.centre().y + 300};  // far from every star
    // The finger goes down before the stars are pinned, so the finished figure can't take effect
    // before the lift that this test is about.
    d.touch(TouchPhase::Began, away.x, away.y);
    pin({{1, 5}, {13, 4}, {14, 2}, {15, 1}, {16, 3}});
    d.frames(8);
    EXPECT_EQ(d.t.game.gamePhase, "flummi") << "the finger is still down";
    d.touch(TouchPhase::Ended, away.x, away.y);
    d.frames(4);
    EXPECT_EQ(d.t.game.gamePhase, "switching");
    EXPECT_TRUE(d.framesUntil([&] { return d.t.game.twig == "milk"; }));
    // The chapter object outlives its teardown, so the driver's pointer can still be asked.
    EXPECT_FALSE(d.stars->built());
    EXPECT_EQ(d.t.game.physics.jointCount(), 0);
}

TEST_F(Rubber, AnyOtherShapeShowsThePiercingThatEndsWithSkin) {
    // Stars 1 and 13 have swapped scars compared with the red triangle; the other three are placed
    // the same.
    pin({{1, 4}, {13, 5}, {14, 2}, {15, 1}, {16, 3}});  // the mirrored placement
    d.frames(4);
    const auto piercing = d.stars->piercing();
    ASSERT_TRUE(piercing->isVisible);
    EXPECT_DOUBLE_EQ(piercing->x, d.centre().x);
    EXPECT_DOUBLE_EQ(piercing->y, d.centre().y - 40);
    // Pressed 10 units off its middle, which still has to count as a hit.
    d.touch(TouchPhase::Began, piercing->x + 10, piercing->y);
    d.frames(4);
    EXPECT_DOUBLE_EQ(piercing->xScale, 0.9);
    d.touch(TouchPhase::Ended, piercing->x + 10, piercing->y);
    EXPECT_EQ(d.t.game.gamePhase, "endScreen");
}

TEST_F(Rubber, DestroyDuringAGrabLeavesNoJointOrBody) {
    // Taken with the chapter running, so its own six bodies are subtracted to get the count the
    // teardown must return to.
    const int bodiesBefore = d.t.game.physics.bodyCount() - 6;  // five stars and the wall
    d.touch(TouchPhase::Began, d.star(1).x, d.star(1).y);
    d.touch(TouchPhase::Moved, d.star(1).x + 5, d.star(1).y);
    ASSERT_TRUE(d.stars->holdsStar());
    // Now three kinds of joint exist at once: the springs between stars, the finger's hold on star
    // 1 and the scar's hold on star 13. The teardown has to remove all of them.
    pin({{13, 4}});
    d.frames(2);
    // The counts are checked with no frame in between, so the removal has to be complete when the
    // call returns.
    d.stars->blink();
    EXPECT_EQ(d.t.game.physics.jointCount(), 0);
    EXPECT_EQ(d.t.game.physics.bodyCount(), bodiesBefore);
    d.frames(4);         // the world steps on without the chapter
    d.stars->destroy();  // a second teardown finds nothing to remove
    EXPECT_EQ(d.t.game.physics.jointCount(), 0);

    d.enter();
    EXPECT_EQ(d.t.game.physics.jointCount(), 0) << "the next visit starts clean";
}

}  // namespace
}  // namespace vgtest

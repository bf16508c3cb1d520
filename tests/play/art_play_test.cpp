// tests/play/art_play_test.cpp: the art chapter played through the shell's touch router and frame loop: rips
// in the painting and in the margin covers, the movie's hand-off, the painting falling apart into cut-outs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/render/renderer.h"
#include "game/main/end_screen/end_screen.h"
#include "game/scenes/art/art.h"
#include "tests/play/art_player.h"

namespace vgtest {
namespace {

using vg::scenes::Art;
using Target = Art::RipTarget;

// Painting points of the three hidden fields, left and right of the painting's middle.
// Near their inner edges, so they stay on the screen of a tablet too.
constexpr engine::Point topRight{70, -190}, topLeft{-70, -190}, bottomRight{70, 190}, bottomLeft{-70, 190};

TEST(ArtPaint, StampsCycleTheSheetFromItsSecondFrameAndGrowWithTheFingersSpeed) {
    ArtPlay p;
    for (int i = 0; i < 7; ++i) p.tapPainting(-80 + 25.0 * i, 0);
    ASSERT_EQ(p.art().stampCount(), 7u);
    const std::vector<int> frames{2, 3, 4, 5, 6, 1, 2};
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(p.art().stampFrame(i), frames[i]) << i;

    // A slow drag stamps about every 20 units at scale 1, a fast one leaves larger patches further apart.
    p.drag({-60, 60}, {60, 60}, 60);
    const size_t slow = p.art().stampCount();
    EXPECT_GE(slow - 7, 6u);
    for (size_t i = 7; i < slow; ++i) EXPECT_LT(p.art().stampScale(i), 1.1) << i;
    p.drag({-60, 120}, {60, 120}, 3);
    EXPECT_DOUBLE_EQ(p.art().stampScale(p.art().stampCount() - 1), 1.8);
    p.capture("art-rips");
    EXPECT_EQ(p.art().ripTarget(), Target::Painting);
    EXPECT_EQ(p.game.gamePhase, "quadrix");
}

struct MovieCase {
    const char* name;
    bool tablet;
    double scale;   // the painting group's
    double groupY;  // from the screen's centre
};
void PrintTo(const MovieCase& c, std::ostream* os) {
    *os << c.name;
}

class ArtMovie : public testing::TestWithParam<MovieCase> {};

TEST_P(ArtMovie, BothMarginsRippedOnBothSidesHandTheFourCutOutsToTheMovie) {
    const MovieCase& c = GetParam();
    engine::DeviceOptions device = iPhone();
    if (c.tablet) device.model = "iPad";
    ArtPlay p(device);
    ASSERT_DOUBLE_EQ(p.art().artGroup()->xScale, c.scale);

    p.tapPainting(topRight.x, topRight.y);
    EXPECT_EQ(p.art().stampTarget(0), Target::TopCover);
    p.tapPainting(topLeft.x, topLeft.y);
    p.tapPainting(bottomRight.x, bottomRight.y);
    EXPECT_EQ(p.art().stampTarget(2), Target::BottomCover);
    EXPECT_EQ(p.game.gamePhase, "quadrix") << "the bottom margin is open on one side only";
    p.tapPainting(bottomLeft.x, bottomLeft.y);
    EXPECT_EQ(p.game.gamePhase, "switching");

    // Centres, then unscaled sizes, times the group's scale.
    const double w = p.game._w, h = p.game._h + c.groupY, s = c.scale;
    const std::vector<double> expected{
        w,          h + 29.76 * s, 203.52 * s,     192 * s,   w,         h + 159.36 * s, 195.84 * s,
        65.28 * s,  w - 62.4 * s,  h - 109.44 * s, 69.12 * s, 84.48 * s, w + 35.52 * s,  h - 129.6 * s,
        126.72 * s, 126.72 * s};
    const std::vector<double> stub = p.stub();
    ASSERT_EQ(stub.size(), expected.size());
    for (size_t i = 0; i < stub.size(); ++i) EXPECT_NEAR(stub[i], expected[i], 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(Devices, ArtMovie,
                         testing::Values(MovieCase{"phone", false, 1.35, -20},
                                         MovieCase{"tablet", true, 1.75, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArtMovie, ThePaintingRippedFirstKeepsTheMarginsShut) {
    ArtPlay p;
    p.tapPainting(0, 0);
    for (const engine::Point& f : {topRight, topLeft, bottomRight, bottomLeft}) p.tapPainting(f.x, f.y);
    for (size_t i = 0; i < p.art().stampCount(); ++i)
        EXPECT_EQ(p.art().stampTarget(i), Target::Painting) << i;
    EXPECT_EQ(p.game.gamePhase, "quadrix");

    // A touch begun on a hidden field keeps ripping its cover wherever the finger goes.
    ArtPlay q;
    q.drag(topRight, {70, 0}, 20);
    for (size_t i = 0; i < q.art().stampCount(); ++i)
        EXPECT_EQ(q.art().stampTarget(i), Target::TopCover) << i;
}

TEST(ArtSheets, RippedApartTheCutOutsComeLooseAndOpenTheCalendarOnceTheHintShows) {
    ArtPlay p;
    p.ripApart();
    EXPECT_EQ(p.game.gamePhase, "sheets");
    EXPECT_EQ(p.art().artStyle(), "blobo");
    EXPECT_THAT(p.game.js.endsPossible, testing::Contains("calendar#"));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.art().cutoutBody(i).type(), engine::BodyType::Dynamic) << i;
    p.capture("art-cut-outs");

    // Cut-out 1 carried off the hint: the calendar's bud opens.
    p.carry(1, {p.game._w, p.game._H - 100});
    EXPECT_THAT(p.game.js.endsPossible, testing::Contains("calendar"));
    EXPECT_THAT(p.game.js.endsPossible, testing::Not(testing::Contains("calendar#")));

    // Cut-outs 1 and 4 thrown at an edge, then 3 laid on the hint: the gaming chapter takes 2 and 3.
    p.carry(1, {5, p.game._H - 90});
    EXPECT_FALSE(p.art().cutoutBody(1));
    p.carry(4, {p.game._W - 5, 200});
    EXPECT_FALSE(p.art().cutoutBody(4));
    // A second finger turns the held cut-out, which keeps its angle while held and turns freely after.
    const engine::Point two = p.art().cutoutOnScreen(2);
    const double before = p.art().cutout(2)->rotation;
    p.play("touch began 1 " + at(two.x, two.y) + "\nwait 12\ntouch began 2 " + at(two.x + 80, two.y) + "\n");
    ASSERT_EQ(p.art().heldPiece(), 2);
    for (int k = 1; k <= 8; ++k)
        p.play("touch moved 2 " + at(two.x + 80 * std::cos(k * 0.1), two.y + 80 * std::sin(k * 0.1)) + "\n");
    // Laid level with the first finger, the second measures its angle only at its first move: 7 turns of 0.1.
    EXPECT_NEAR(p.art().cutout(2)->rotation - before, 7 * 5.7296, 0.5);
    p.play("touch ended 2 " + at(two.x, two.y + 80) + "\ntouch ended 1 " + at(two.x, two.y) + "\nwait 5\n");
    EXPECT_EQ(p.art().heldPiece(), 0);

    const engine::Point hint = p.art().artGroup()->localToContent({0, 50});
    p.carry(3, hint, 20);
    EXPECT_NE(p.game.twig, "art");
    const std::vector<double> stub = p.stub();
    ASSERT_EQ(stub.size(), 6u);
    const engine::Point two2 = p.art().cutoutOnScreen(2);
    EXPECT_NEAR(stub[0], two2.x, 2);
    EXPECT_NEAR(stub[1], two2.y, 2);
    EXPECT_LT(std::hypot(stub[2] - hint.x, stub[3] - hint.y), 20) << "cut-out 3 lies on the hint";
    EXPECT_NEAR(stub[4], 195.84, 1e-9);
    EXPECT_NEAR(stub[5], 69.12, 1e-9);
}

TEST(ArtSheets, CutOutsThreeOverFourOverOneInAColumnGoToTheKnit) {
    ArtPlay p;
    p.ripApart();
    p.carry(2, {p.game._W - 5, p.game._H - 60});
    ASSERT_FALSE(p.art().cutoutBody(2));
    const auto screen = [&](double x, double y) { return p.art().artGroup()->localToContent({x, y}); };
    p.carry(1, screen(0, 200));
    p.carry(4, screen(0, 40));
    p.carry(3, screen(8, -40));  // pressed down onto cut-out 4
    EXPECT_NE(p.game.twig, "art");
    const std::vector<double> stub = p.stub();
    ASSERT_EQ(stub.size(), 9u);
    EXPECT_NEAR(stub[6], 203.52, 1e-9);
    EXPECT_NEAR(stub[7], 69.12, 1e-9);
    EXPECT_NEAR(stub[8], 126.72, 1e-9);
}

// A touch taken away by the system lets the cut-out go where it is and ends nothing.
TEST(ArtSheets, ACancelledTouchDropsTheHeldCutOutWithoutThrowingIt) {
    ArtPlay p;
    p.ripApart();
    p.carry(1, {5, p.game._H - 90}, 20, false);
    ASSERT_EQ(p.art().heldPiece(), 1);
    EXPECT_DOUBLE_EQ(p.art().cutout(1)->alpha, 0.3);
    p.play("touch cancelled 1 5 " + std::to_string(p.game._H - 90) + "\nwait 20\n");
    EXPECT_EQ(p.art().heldPiece(), 0);
    EXPECT_TRUE(p.art().cutoutBody(1)) << "not thrown away";
    EXPECT_DOUBLE_EQ(p.art().cutout(1)->alpha, 1);
    EXPECT_EQ(p.game.physics.jointCount(), 0);
}

TEST(ArtCycle, TheBallDroppedIntoTheHoleOpensTheComicWindowWithTheCutOutsPlaces) {
    ArtPlay p;
    p.ripApart();
    p.launchTheBall();
    p.play("wait 30\n");
    p.capture("art-doodla-trail");
    // Dropped from just above the hole, wherever the flight would have led it.
    const auto& hole = p.art().hole();
    p.placeTheBall({hole->x, hole->y - 60});
    for (int k = 0; k < 60 && p.game.gamePhase != "lookComic"; ++k) p.play("wait 1\n");
    ASSERT_EQ(p.game.gamePhase, "lookComic");
    ASSERT_TRUE(p.art().comicGroup().alive());
    const std::vector<double> stub = p.stub();
    ASSERT_EQ(stub.size(), 13u);
    for (int i = 1; i <= 4; ++i) {
        const engine::Point c = p.art().cutoutOnScreen(i);
        EXPECT_NEAR(stub[2 * (i - 1)], c.x, 1e-6) << i;
        EXPECT_NEAR(stub[2 * (i - 1) + 1], c.y, 1e-6) << i;
        EXPECT_NEAR(stub[7 + i], p.art().cutout(i)->rotation, 1e-6) << i;
    }
    EXPECT_NEAR(stub[12], 203.52, 1e-9);
    // The window follows the finger until the comic takes over.
    p.play("touch began 1 100 200\ntouch moved 1 120 220\nwait 20\n");
    p.capture("art-comic-window");
    const engine::Point m =
        p.art().comicGroup()->localToContent({p.art().comicGroup()->mask->x, p.art().comicGroup()->mask->y});
    EXPECT_NEAR(m.x, 120, 1);
    EXPECT_NEAR(m.y, 220, 1);
    p.play("touch ended 1 120 220\nwait 20\n");
    EXPECT_NE(p.game.twig, "art");
}

// Nothing placed by hand: the cut-outs laid by touches as a ramp under the ball's start steer its flight into
// the hole.
TEST(ArtCycle, CutOutsLaidAsARampRollTheFlyingBallIntoTheHoleAndOnToTheComic) {
    ArtPlay p(ArtPlay::FromTheIntro{});
    ASSERT_EQ(p.game.gamePhase, "quadrix");
    hands::rollIntoTheHole(p, p.art());
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(p.art().cutoutBody(i)) << "cut-out " << i << " was thrown away";
    EXPECT_EQ(p.art().artStyle(), "snipwell");
    p.play("wait 56\n");
    ASSERT_EQ(p.art().artStyle(), "doodla");
    p.play("wait 30\n");
    p.capture("art-ramp-flight");
    for (int k = 0; k < 300 && p.game.gamePhase == "sheets"; ++k) p.play("wait 1\n");
    ASSERT_EQ(p.game.gamePhase, "lookComic") << "the ball missed the hole";
    p.play("wait 20\n");
    p.capture("art-ramp-comic-window");
    const std::vector<double> stub = p.stub();
    ASSERT_EQ(stub.size(), 13u);
    EXPECT_NEAR(stub[1 * 2], p.art().cutoutOnScreen(2).x, 1e-6);
    EXPECT_NEAR(stub[9], p.art().cutout(2)->rotation, 1e-6);
    EXPECT_GT(stub[9], 2) << "cut-out 2 lies tilted down towards the hole";
    p.play("wait 40\n");
    EXPECT_EQ(p.game.twig, "comic");
}

TEST(ArtShred, TheFramedPicturePulledOutPastHalfEndsTheChapterOnThePushButton) {
    ArtPlay p;
    p.frameThePicture();
    ASSERT_EQ(p.game.gamePhase, "shred");
    EXPECT_THAT(p.game.js.endsPossible, testing::Contains("comic#"));
    EXPECT_EQ(p.art().strips(), 300u);

    // The sign opens its preview and the comic's bud.
    const engine::Point sign = p.art().artSign()->localToContent({0, 0});
    p.play("touch began 1 " + at(sign.x, sign.y) + "\nwait 3\n");
    EXPECT_TRUE(p.art().previewOpen());
    EXPECT_THAT(p.game.js.endsPossible, testing::Contains("comic"));
    p.play("touch ended 1 " + at(sign.x, sign.y) + "\nwait 20\n");
    EXPECT_FALSE(p.art().previewOpen());

    // Too early, the frame's centre shows no button.
    const engine::Point centre = p.art().frameCentre();
    p.play("touch began 1 " + at(centre.x, centre.y) + "\n");
    EXPECT_FALSE(p.art().pushShows());
    p.play("touch ended 1 " + at(centre.x, centre.y) + "\nwait 2\n");

    p.play(p.pullStrips());
    p.capture("art-strips");
    p.play(p.releaseStrips());
    EXPECT_GT(p.art().uncovered(), 0.54);

    p.play("touch began 1 " + at(centre.x, centre.y) + "\n");
    EXPECT_TRUE(p.art().pushShows());
    p.play("touch ended 1 " + at(centre.x, centre.y) + "\nwait 2\n");
    p.expectEnded("art", {p.game._w, 0.35 * p.game._H});

    const engine::Picture artwork = engine::loadPictureFile(p.runtime.paths().temporary / "artwork.png");
    ASSERT_TRUE(artwork);
    const engine::Picture screen = p.runtime.capture();
    EXPECT_EQ(artwork->width, screen->width);
    EXPECT_EQ(artwork->height, screen->height);
}

// The ending's own button, once it shows, takes the player back to the tree with nothing of the chapter left.
TEST(ArtLeave, TheEndScreensButtonLeavesNoBodyOrJointOfTheChapterBehind) {
    ArtPlay p;
    p.frameThePicture();
    ASSERT_EQ(p.game.gamePhase, "shred");
    p.play(p.pullStrips() + p.releaseStrips());
    const engine::Point centre = p.art().frameCentre();
    p.play("touch began 1 " + at(centre.x, centre.y) + "\ntouch ended 1 " + at(centre.x, centre.y) + "\n");
    p.play("wait 300\n");  // the window settles at the centre and its button shows
    ASSERT_EQ(p.game.gamePhase, "endScreen");
    const engine::Ref<engine::Group>& window = p.game.endScreenPart().group();
    ASSERT_TRUE(window.alive());
    const std::string button = at(window->x, window->y + 0.6 * p.game._h);
    p.play("touch began 1 " + button + "\ntouch ended 1 " + button + "\nwait 120\n");
    ASSERT_EQ(p.game.gamePhase, "tree");
    p.expectOnlyTheTreesBodies();
}

struct LeaveCase {
    const char* name;
    std::function<void(ArtPlay&)> reach;
    const char* phase;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ArtLeave : public testing::TestWithParam<LeaveCase> {};

// Whatever the chapter was doing, the menu takes the player back to a tree that owns every body and joint
// left.
TEST_P(ArtLeave, TheMenuLeavesNoBodyOrJointOfTheChapterBehind) {
    const LeaveCase& c = GetParam();
    ArtPlay p;
    c.reach(p);
    ASSERT_EQ(p.game.gamePhase, c.phase);
    // A second finger presses the menu, so a cut-out stays held by the first until the eyes have closed.
    p.play("touch began 2 20 20\ntouch ended 2 20 20\nwait 40\n");
    if (c.phase == std::string("sheets")) p.play("touch ended 1 200 400\nwait 5\n");
    ASSERT_EQ(p.game.gamePhase, "tree");
    p.expectOnlyTheTreesBodies();
}

INSTANTIATE_TEST_SUITE_P(
    Phases, ArtLeave,
    testing::Values(LeaveCase{"quadrix", [](ArtPlay&) {}, "quadrix"},
                    LeaveCase{"sheetsWithACutOutHeld",
                              [](ArtPlay& p) {
                                  p.ripApart();
                                  p.carry(1, {p.game._w, p.game._H - 100}, 20, false);
                              },
                              "sheets"},
                    LeaveCase{"cycle",
                              [](ArtPlay& p) {
                                  p.ripApart();
                                  p.launchTheBall();
                              },
                              "sheets"},
                    LeaveCase{"lookComic",
                              [](ArtPlay& p) {
                                  p.ripApart();
                                  p.launchTheBall();
                                  p.placeTheBall({p.art().hole()->x, p.art().hole()->y - 60});
                                  for (int k = 0; k < 60 && p.game.gamePhase != "lookComic"; ++k)
                                      p.play("wait 1\n");
                              },
                              "lookComic"},
                    LeaveCase{"shred", [](ArtPlay& p) { p.frameThePicture(); }, "shred"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vgtest

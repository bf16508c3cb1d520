// tests/game/intro_spots_test.cpp: strokes over a chapter's spots enter it; strokes beside them enter
// nothing.
#include <gtest/gtest.h>

#include <variant>

#include "game/data/endings_data.h"
#include "tests/game/intro_fixture.h"

namespace vgtest {
namespace {

using engine::Point;

// The intro in the set of a chapter's spots, the pyramid's world already turned when `skin` is set.
struct InSet : IntroGame {
    // The possible endings are set before the intro starts. Without `skin` the list stays as the
    // fixture left it.
    InSet(int set, bool skin) {
        if (skin) game.js.endsPossible = {"main", "pyramid", "skin"};
        startIntro();
        goToSet(set);
    }
    // Turns an offset from (_w, _h) into a screen point. The chapters' spots are given as such
    // offsets, so the tests can use the same numbers on every screen size.
    Point at(double dx, double dy) const { return {game._w + dx, game._h + dy}; }
};

TEST(Spots, RingAroundThePyramidEntersItWithTheSunsSize) {
    InSet t(5, false);
    ASSERT_EQ(t.game.gamePhase, "main_berg_screen");
    t.stroke(IntroGame::ring(t.game._w, t.game._h - 60, 80));
    t.runtime.advanceMs(500);  // the eyes close and open again
    EXPECT_EQ(t.game.twig, "pyramid");
    // staffelStub is a variant, and get_if gives null when it holds another type, hence the
    // assertion before the pointer is read.
    const double* sun = std::get_if<double>(&t.game.staffelStub);
    ASSERT_TRUE(sun);
    // A ring of radius 80 is 160 across, and the chapter is handed at least that size.
    EXPECT_GE(*sun, 160);
}

TEST(Spots, StrayLineKeepsThePyramidClosed) {
    InSet t(5, false);
    auto points = IntroGame::ring(t.game._w, t.game._h - 60, 80);
    // The ring alone would enter the pyramid, as in the test above. One more point, 141 below the
    // centre, is enough to spoil it.
    points.push_back({t.game._w, t.game._h - 60 + 141});
    t.stroke(points);
    EXPECT_EQ(t.game.twig, "main");
}

TEST(Spots, StrokeThatMissesEntersNothing) {
    InSet t(5, false);
    t.stroke({t.at(150, 150), t.at(170, 170)});
    EXPECT_EQ(t.game.twig, "main");
    // The chat's entry further down shows itself as "switching" in the phase, so an unchanged
    // phase tells that no entry has begun.
    EXPECT_EQ(t.game.gamePhase, "main_berg_screen");
}

// Gives steps + 1 evenly spaced points with both ends included; from and to are offsets as in
// at(). From (-110, 15) to (0, -10) in 6 steps, k = 3 lies at (-55, 2.5). steps must be at least
// 1, because it divides.
std::vector<Point> across(const InSet& t, Point from, Point to, int steps) {
    std::vector<Point> points;
    for (int k = 0; k <= steps; ++k)
        points.push_back(t.at(from.x + (to.x - from.x) * k / steps, from.y + (to.y - from.y) * k / steps));
    return points;
}

TEST(Spots, OneSpotOfSeveralEntersNothing) {
    InSet t(2, true);
    // The ring closes round the left place only, while the window's drawing has to reach the
    // middle and the right one too.
    t.stroke(IntroGame::ring(t.game._w - 110, t.game._h + 15, 20));
    EXPECT_EQ(t.game.twig, "main");
}

TEST(Spots, EverySpotOfTheWindowEntersTheCalendar) {
    InSet t(2, true);
    auto points = across(t, {-110, 15}, {0, -10}, 6);
    const auto back = across(t, {0, -10}, {110, 15}, 6);
    // Both halves contain the middle point, so the second is added from its second point on: 7 + 6
    // = 13 points.
    points.insert(points.end(), back.begin() + 1, back.end());
    t.stroke(points);
    t.runtime.advanceMs(500);
    EXPECT_EQ(t.game.twig, "calendar");
}

TEST(Spots, BeforeTheSkinIsPossibleOnlyThePyramidsSetCounts) {
    InSet t(2, false);
    // This is the very stroke that enters the calendar in the test above, so only the possible
    // endings make the difference.
    auto points = across(t, {-110, 15}, {0, -10}, 6);
    const auto back = across(t, {0, -10}, {110, 15}, 6);
    points.insert(points.end(), back.begin() + 1, back.end());
    t.stroke(points);
    EXPECT_EQ(t.game.twig, "main");
    t.game.js.endsPossible = {"main", "skin#"};  // a teaser does not count
    // Runs the check again by hand, without a new stroke, now that the list has changed.
    t.intro().checkDrawing();
    EXPECT_EQ(t.game.twig, "main");
}

TEST(Spots, TapOnTheChatSpotEntersTheChatWithItsPlace) {
    InSet t(2, true);
    t.tap(t.game._w + 70, t.game._h - 70);
    EXPECT_EQ(t.game.twig, "main");  // a tap is tested a moment later
    t.runtime.advanceMs(170);
    EXPECT_EQ(t.game.gamePhase, "switching");
    t.runtime.advanceMs(500);
    EXPECT_EQ(t.game.twig, "chat");
    const auto* place = std::get_if<std::vector<double>>(&t.game.staffelStub);
    ASSERT_TRUE(place);
    // The chat gets the spot's offset from (_w, _h), not the screen position of the tap.
    EXPECT_EQ(*place, (std::vector<double>{70, -70}));
}

TEST(Spots, GapsInsideAStrokeAreFilledButNotBetweenStrokes) {
    IntroGame t;
    // The gap of 400 inside the first stroke gets points at 100, 200 and 300. The 600 up to the
    // second stroke gets none, so 3 recorded and 3 filled points make 6, with the filled ones at
    // the end.
    t.game.recordedPoints = {{{0, 0}, {400, 0}}, {{1000, 0}}};
    const auto points = t.intro().gatherStrokePoints();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[3].x, 100);
    EXPECT_EQ(points[4].x, 200);
    EXPECT_EQ(points[5].x, 300);
}

TEST(Spots, FillPointsHitASpotBetweenFarPoints) {
    InSet t(5, false);
    // Neither recorded point is near the spot at (0, -60). A filled point halfway along the gap of
    // 400 lands on it.
    t.game.recordedPoints = {{t.at(-200, -60), t.at(200, -60)}};
    const vg::LineMatch m = t.intro().compareLine("pyramid");
    EXPECT_TRUE(m.allHit);
    EXPECT_TRUE(m.tooFar);  // its ends lie 200 from the spot
}

TEST(Spots, NoDrawingHitsNothing) {
    InSet t(5, false);
    const vg::LineMatch m = t.intro().compareLine("pyramid");
    // With no points at all the match must not count as complete merely because nothing
    // contradicts it.
    EXPECT_FALSE(m.allHit);
    EXPECT_FALSE(m.opens());
}

// Before the intro runs there is no set whose style could be read.
TEST(Spots, NoCheckWithoutARunningSet) {
    IntroGame t;
    t.game.twig = "main";
    t.intro().teardown();
    // The point lies right on the pyramid's spot, so it is the missing set that stops the check,
    // not a bad drawing.
    t.game.recordedPoints = {{{t.game._w, t.game._h - 60}}};
    t.intro().checkDrawing();
    EXPECT_EQ(t.game.twig, "main");
}

// Nineteen places in a row, x from 100 to 118, so a spot's x tells which blossom it was taken
// from.
std::vector<vg::BlossomPlace> blossoms() {
    std::vector<vg::BlossomPlace> b;
    for (int k = 0; k < 19; ++k) b.push_back({100.0 + k, 200, 90});
    return b;
}

TEST(Spots, FinalSpotsNeedEveryEnding) {
    IntroGame t;
    t.game.js.endsUnlocked.assign(19, "pyramid");  // nineteen names, not nineteen endings
    t.intro().placeFinalSpots(blossoms());
    // Spots that are not earned lie at -1000, far from anything a finger can reach.
    EXPECT_EQ(t.intro().finalSpots()[0].x, -1000);
    t.game.js.endsUnlocked.assign(vg::data::endingNames.begin(), vg::data::endingNames.end());
    t.intro().placeFinalSpots(blossoms());
    // Blossom 0 stands at x = 100. Its spot is moved by 15 and then stored as an offset from _w,
    // like the other spots.
    EXPECT_NEAR(t.intro().finalSpots()[0].x, 100 + 15 - t.game._w, 1e-9);
    EXPECT_NEAR(t.intro().finalSpots()[0].y, 200 - t.game._h, 1e-9);
    // Losing one ending must send spots that were already placed back to -1000. The last one,
    // index 18, is looked at here.
    t.game.js.endsUnlocked.pop_back();
    t.intro().placeFinalSpots(blossoms());
    EXPECT_EQ(t.intro().finalSpots()[18].y, -1000);
}

}  // namespace
}  // namespace vgtest

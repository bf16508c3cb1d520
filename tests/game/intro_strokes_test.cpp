// tests/game/intro_strokes_test.cpp: the red brush, its ink, and the stroke protocol it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/json_file.h"
#include "tests/game/intro_fixture.h"

namespace vgtest {
namespace {

using engine::TouchPhase;

// Sums over all strokes, since recordedPoints holds one list for each of them.
double points(const IntroGame& t) {
    double n = 0;
    for (const auto& list : t.game.recordedPoints) n += static_cast<double>(list.size());
    return n;
}

TEST(Strokes, TapLeavesADotAndItsRoundedPlace) {
    IntroGame t;
    t.startIntro();
    t.nextSet();
    t.tap(100.4, 200.6);
    ASSERT_EQ(t.game.recordedPoints.size(), 1u);
    const auto& list = t.game.recordedPoints.front();
    // The touch down records the exact place and the lift records it rounded, so even a tap yields
    // two points: (100.4, 200.6) and then (100, 201).
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list[0].x, 100.4);
    EXPECT_DOUBLE_EQ(list[1].x, 100);
    EXPECT_DOUBLE_EQ(list[1].y, 201);
    ASSERT_EQ(t.game.startDots.size(), 1u);
    EXPECT_TRUE(t.game.startDots.front()->isVisible);
    EXPECT_FALSE(t.game.stroke.front()->isVisible);  // a tap shows no line
}

TEST(Strokes, StrokeShowsItsLinesCapsAndRoundedPoints) {
    IntroGame t;
    t.startIntro();
    t.nextSet();
    t.stroke({{100.5, 100.5}, {120.2, 100.4}, {140.7, 110.2}});
    ASSERT_EQ(t.game.stroke.size(), 1u);
    EXPECT_TRUE(t.game.stroke.front()->isVisible);
    EXPECT_TRUE(t.game.strokeO.front()->isVisible);
    EXPECT_TRUE(t.game.strokeI.front()->isVisible);
    ASSERT_EQ(t.game.endStroke.size(), 3u);
    for (const auto& cap : t.game.endStroke) EXPECT_TRUE(cap->isVisible);
    // The drawn cap keeps the exact 140.7, while the recorded points after the first are rounded.
    EXPECT_DOUBLE_EQ(t.game.endStroke[1]->x, 140.7);  // the centre cap rides on the last point
    const auto& list = t.game.recordedPoints.front();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_DOUBLE_EQ(list[1].x, 120);
    EXPECT_DOUBLE_EQ(list[2].y, 110);
    // The length is summed from the exact places too: about 19.70 + 22.72 = 42.42. Rounded points
    // would give another value.
    EXPECT_NEAR(t.game.stroke.front()->userValues["len"], std::hypot(19.7, 0.1) + std::hypot(20.5, 9.8),
                1e-9);
}

TEST(Strokes, MovesOfATouchBegunInAnotherSetAddNothing) {
    IntroGame t;
    t.startIntro();
    t.goToSet(3);
    t.touch(TouchPhase::Began, 100, 100);
    t.touch(TouchPhase::Moved, 120, 100);
    // The finger stays down while the set changes, so the moves that follow belong to a touch that
    // began in another phase.
    t.goToSet(4);
    t.touch(TouchPhase::Moved, 140, 100);
    t.touch(TouchPhase::Moved, 160, 100);
    // The points drawn in set 3 have gone with that set, which is why the list is empty and not
    // merely unchanged.
    EXPECT_TRUE(t.game.recordedPoints.empty());
}

TEST(Strokes, WithoutTouchForceASlowStrokeIsAtMostTheNarrowerWidth) {
    IntroGame t({.android = true});
    t.startIntro();
    t.nextSet();
    // Set by hand, because the direct calls below have no touch down before them that would note
    // the phase.
    t.game.touchStartAtGamePhase = t.game.gamePhase;
    t.intro().makeStroke(100, 100, true);
    // A step of only 2 stands for a slow stroke. Its target width is (50 - 0.5) * 0.9 = 44.55.
    t.intro().makeStroke(102, 100);
    EXPECT_DOUBLE_EQ(t.intro().brushTarget(), (50 - 0.5) * 0.9);
}

TEST(Strokes, ThousandPointsStopNewStrokesButNotTheMarker) {
    IntroGame t;
    t.startIntro();
    t.nextSet();
    std::vector<engine::Point> line;
    // x jumps between 10 and 15 so that neighbouring points are always 5 apart, while y creeps
    // from 10 to about 11. The whole line stays in one corner, away from the marker at the bottom.
    for (int k = 0; k < 1000; ++k) line.push_back({10.0 + (k % 2) * 5, 10.0 + k * 0.001});
    t.stroke(line);
    ASSERT_EQ(points(t), 1000);
    t.tap(200, 200);
    EXPECT_EQ(points(t), 1000);
    // The one dot is that of the long stroke; the refused tap has added neither points nor a dot.
    EXPECT_EQ(t.game.startDots.size(), 1u);
    // The marker must still work when the ink is used up, or the player would be stuck in this
    // set. The third tick enters the next one.
    t.tap(t.game._w, t.game._H - 5);
    for (int k = 0; k < 3; ++k) t.tick();
    EXPECT_EQ(t.intro().currentSet(), 3);
}

// Reads the file back from the test's documents folder, so the check covers what was written and
// not just the copy in memory.
std::optional<nlohmann::json> savedProtocol(const IntroGame& t) {
    return engine::readJsonFile(t.documents / "strokeProtocoll.json");
}

TEST(Strokes, ProtocolKeepsEverySetButTheTree) {
    IntroGame t;
    t.startIntro();
    t.stroke({{50, 50}, {80, 50}});
    t.tap(t.game._w, t.game._H - 5);  // set 1's strokes are not kept
    for (int k = 0; k < 3; ++k) t.tick();
    ASSERT_EQ(t.intro().currentSet(), 2);
    EXPECT_TRUE(t.game.js.strokeProtocoll.empty());
    t.stroke({{50.5, 60}, {90, 60}});
    t.tap(t.game._w, t.game._H - 5);
    for (int k = 0; k < 3; ++k) t.tick();
    ASSERT_EQ(t.game.js.strokeProtocoll.size(), 1u);
    const vg::StrokeProtocollEntry& entry = t.game.js.strokeProtocoll.front();
    // The entry carries the name of the set that was left, although the game already stands in the
    // next one.
    EXPECT_EQ(entry.phaseName, "main_window");
    EXPECT_FALSE(entry.rotoHidden);
    ASSERT_EQ(entry.strokes.size(), 1u);
    EXPECT_EQ(entry.strokes.front().size(), 2u);
    const auto saved = savedProtocol(t);
    ASSERT_TRUE(saved);
    // On disk an entry is a plain array of phase name, hidden flag and strokes, and each point is
    // an [x, y] pair. The order of these values is the file format, so changing it breaks files
    // already saved.
    EXPECT_EQ(*saved, nlohmann::json::parse(R"([["main_window", false, [[[50.5, 60], [90, 60]]]]])"));
    // Once stored, the strokes leave the live lists, so that the next set starts with a clean
    // picture and an empty record.
    EXPECT_TRUE(t.game.recordedPoints.empty());
    EXPECT_TRUE(t.game.stroke.empty());
}

TEST(Strokes, TransitionTakesTheEdgesAndShrinksTheDots) {
    IntroGame t;
    t.startIntro();
    t.nextSet();
    t.stroke({{50, 50}, {80, 50}, {110, 50}});
    // Taken before the transition, as the shrinking is measured against the dot's own size.
    const double dotScale = t.game.startDots.front()->xScale;
    t.intro().requestNextSet();
    t.tick();
    t.tick();  // the old set's second transition tick
    EXPECT_TRUE(t.game.strokeO.empty());
    EXPECT_TRUE(t.game.strokeI.empty());
    EXPECT_TRUE(t.game.endStroke.empty());
    EXPECT_TRUE(t.game.strokeBleed.empty());
    EXPECT_EQ(t.game.stroke.size(), 1u);
    // Two ticks have passed but the factor 0.7 appears once, so the dots shrink on only one of
    // them.
    EXPECT_DOUBLE_EQ(t.game.startDots.front()->xScale, dotScale * 0.7);
}

// A finger still down when the transition takes the edges draws no more of its stroke: the centre line has no
// edges left to follow it.
TEST(Strokes, AFingerStillDownWhenTheTransitionTakesTheEdgesDrawsNoMore) {
    IntroGame t;
    t.startIntro();
    t.nextSet();
    // No touch end follows: the stroke is still open when its edge lines are removed.
    t.touch(TouchPhase::Began, 50, 50);
    t.intro().requestNextSet();
    t.tick();
    t.tick();
    ASSERT_TRUE(t.game.strokeO.empty());
    // The transition locks touches, but a lock's timer started before it (the tree's) can lift the lock while
    // the transition runs.
    t.game.touchSkipLocked = false;
    // Both values are read after the edges are gone and before the finger moves again, so any
    // growth can only come from the two moves below.
    const size_t recorded = t.game.recordedPoints.back().size();
    const double length = t.game.stroke.back()->userValues["len"];
    t.touch(TouchPhase::Moved, 110, 50);
    t.touch(TouchPhase::Moved, 140, 60);
    EXPECT_EQ(t.game.recordedPoints.back().size(), recorded);
    EXPECT_DOUBLE_EQ(t.game.stroke.back()->userValues["len"], length);
}

TEST(Strokes, InkBleedsDownAndStops) {
    IntroGame t;
    t.startIntro();
    t.nextSet();
    auto drop = engine::newCircle(t.game.rotoGroup, 100, 100, 4);
    drop->xScale = drop->yScale = 1;
    drop->userValues["isLeader"] = 1;
    // Replaces whatever ink there was by this one drop, so the counts below depend on it alone.
    t.game.strokeBleed = {drop};
    t.intro().inkBleed();
    // One step of a leader leaves a trace at its old place and then moves the leader on. The trace
    // itself is no leader.
    ASSERT_EQ(t.game.strokeBleed.size(), 2u);
    const auto& trace = *t.game.strokeBleed[1];
    EXPECT_EQ(trace.x, 100);
    EXPECT_EQ(trace.radius(), 8);
    EXPECT_EQ(trace.userValues.at("isLeader"), 0);
    // The drop sinks by 6 * (1 - 0.4) = 3.6, from 100 to 103.6, and shrinks to 0.95 of its scale.
    EXPECT_DOUBLE_EQ(drop->y, 100 + 6 * (1 - 0.4));
    EXPECT_DOUBLE_EQ(drop->xScale, 0.95);
    for (int k = 0; k < 200; ++k) t.intro().inkBleed();
    EXPECT_EQ(drop->userValues["isLeader"], 0);
    // The bound is 0.95 * 0.2 = 0.19, one shrinking step below 0.2. Without an end to the
    // bleeding, 200 steps would take the scale close to 0.
    EXPECT_GE(drop->xScale, 0.95 * 0.2);
    // Each trace goes into the same group as the grain, which must nevertheless remain the last
    // child and so lie over the ink.
    EXPECT_EQ(t.game.grainFg.get(), t.game.rotoGroup->children().back().get());
}

}  // namespace
}  // namespace vgtest

// Touch listeners on single nodes: hit where the node is drawn through rotated and scaled groups, front-most
// first, only while shown, and safe when a listener removes its own node.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/display/touch_listeners.h"

using namespace engine;

namespace {

TouchEvent touchAt(double x, double y, TouchPhase phase = TouchPhase::Began) {
    TouchEvent e;
    e.phase = phase;
    e.x = e.xStart = x;
    e.y = e.yStart = y;
    return e;
}

// A sign of 40 x 20 units at (30, 0) in a group turned 90 degrees and scaled 2 about (200, 300): on screen it
// covers x 180..220 and y 320..400.
struct SignOnTurnedGroup {
    SignOnTurnedGroup() {
        group->x = 200;
        group->y = 300;
        group->rotation = 90;
        group->xScale = group->yScale = 2;
        sign->touchListener = [this](const TouchEvent& e) { seen.push_back(e); };
    }
    std::shared_ptr<Stage> stage = Stage::make(384, 683);
    Ref<Group> group = newGroup(Ref<Group>(stage));
    Ref<Rect> sign = newRect(group, 30, 0, 40, 20);
    std::vector<TouchEvent> seen;
};

struct HitCase {
    std::string where;
    double x, y;
    bool hits;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.where;
}

class TouchListenerHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(TouchListenerHit, FiresOnlyWhereTheTurnedNodeIsDrawn) {
    SignOnTurnedGroup s;
    const HitCase& c = GetParam();
    EXPECT_EQ(callTouchListeners(*s.stage, touchAt(c.x, c.y)), c.hits ? 1 : 0);
    ASSERT_EQ(s.seen.size(), c.hits ? 1u : 0u);
    if (c.hits) {
        EXPECT_EQ(s.seen[0].x, c.x);  // the event as it came, in content units
    }
}

INSTANTIATE_TEST_SUITE_P(TouchListener, TouchListenerHit,
                         ::testing::Values(HitCase{"centre", 200, 360, true},
                                           HitCase{"near corner", 181, 321, true},
                                           HitCase{"far corner", 219, 399, true},
                                           HitCase{"where it would be unturned", 260, 300, false},
                                           HitCase{"beside the turned box", 230, 360, false},
                                           HitCase{"below the turned box", 200, 405, false}));

TEST(TouchListener, EveryPhaseOnTheNodeReachesItAndNothingElse) {
    SignOnTurnedGroup s;
    callTouchListeners(*s.stage, touchAt(200, 360, TouchPhase::Began));
    callTouchListeners(*s.stage, touchAt(200, 380, TouchPhase::Moved));
    callTouchListeners(*s.stage, touchAt(100, 100, TouchPhase::Moved));  // off the node
    callTouchListeners(*s.stage, touchAt(200, 390, TouchPhase::Ended));
    ASSERT_EQ(s.seen.size(), 3u);
    EXPECT_EQ(s.seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(s.seen[2].phase, TouchPhase::Ended);
}

TEST(TouchListener, HiddenNodesAndSnapshotContentTakeNoTouch) {
    SignOnTurnedGroup s;
    s.sign->isVisible = false;
    EXPECT_EQ(callTouchListeners(*s.stage, touchAt(200, 360)), 0);
    s.sign->isVisible = true;
    s.group->alpha = 0;
    EXPECT_EQ(callTouchListeners(*s.stage, touchAt(200, 360)), 0);
    s.group->alpha = 0.01;  // faint is still shown
    EXPECT_EQ(callTouchListeners(*s.stage, touchAt(200, 360)), 1);

    auto snap = newSnapshot(Ref<Group>(s.stage), 100, 100, 100, 100);
    int inside = 0;
    auto strip = newRect(snap->groupRef(), 0, 0, 50, 50);
    strip->touchListener = [&inside](const TouchEvent&) { ++inside; };
    callTouchListeners(*s.stage, touchAt(100, 100));
    EXPECT_EQ(inside, 0);
    // Moved out of the snapshot into a group on the stage, the strip takes touches.
    auto front = newGroup(Ref<Group>(s.stage));
    front->x = front->y = 100;
    front->insert(strip);
    callTouchListeners(*s.stage, touchAt(100, 100));
    EXPECT_EQ(inside, 1);
}

TEST(TouchListener, FrontMostFirstAndARemovalInsideAListenerIsSafe) {
    auto stage = Stage::make(384, 683);
    const Ref<Group> root(stage);
    std::vector<std::string> order;
    auto back = newRect(root, 100, 100, 50, 50);
    auto front = newRect(root, 100, 100, 50, 50);
    back->touchListener = [&](const TouchEvent&) { order.push_back("back"); };
    front->touchListener = [&](const TouchEvent&) {
        order.push_back("front");
        front->removeSelf();  // its own node, inside its own event
        back->removeSelf();   // and one still waiting for its turn
    };
    EXPECT_EQ(callTouchListeners(*stage, touchAt(100, 100)), 1);
    EXPECT_EQ(order, std::vector<std::string>{"front"});
    EXPECT_EQ(callTouchListeners(*stage, touchAt(100, 100)), 0);
}

}  // namespace

// tests/game/touch_router_test.cpp: which fingers are registered and reach the chapter, the menu corner, the
// touch state the chapters read, lost and cancelled ends, and the sensor and collision dispatch.
#include <gtest/gtest.h>

#include "engine/device/services.h"
#include "game/main/shell/touch_router.h"
#include "tests/game/shell_fixture.h"

namespace {

using engine::TouchPhase;
using vgtest::installChapter;
using vgtest::RecordingChapter;

// Puts a recording chapter in charge of the game, so a test can read which calls the router passed
// on and in what order. The chapter is installed before the twig and phase name it, and one frame
// runs before the first event.
struct InChapter : vgtest::InIntro {
    InChapter(const char* twig, const char* phase, const engine::DeviceOptions& device = vgtest::iPhone())
        : InIntro(device), chapter(installChapter(game, twig)) {
        game.twig = twig;
        game.gamePhase = phase;
        t.runtime.runFrames(1);
    }
    // One finger's event, delivered between two frames as the platform does.
    void finger(int id, TouchPhase phase, double x, double y) {
        // Just the id, phase and position are filled in; the other fields keep their defaults. A
        // test that needs a force builds its own event.
        engine::TouchEvent e;
        e.id = id;
        e.phase = phase;
        e.x = x;
        e.y = y;
        t.runtime.inject(e);
        t.runtime.runFrames(1);
    }
    // Gives one id for every touch call, whatever its phase, in the order of arrival. A finger
    // that begins, moves and ends appears three times.
    std::vector<int> touchedBy() const {
        std::vector<int> ids;
        for (const auto& c : chapter.of("touch")) ids.push_back(c.touch.id);
        return ids;
    }
    RecordingChapter& chapter;
};

// Three events of finger 2 are dropped, so the chapter hears the begin and the move of finger 1
// and nothing else. The end of finger 2 must not take finger 1 off the list either.
TEST(TouchRouting, ASecondFingerOutsideTheMultitouchPhasesIsNeitherRegisteredNorDispatched) {
    InChapter s("pyramid", "pyramid");
    s.finger(1, TouchPhase::Began, 100, 300);
    s.finger(2, TouchPhase::Began, 200, 300);
    EXPECT_EQ(s.game.touchId, std::vector<int>{1});
    s.finger(2, TouchPhase::Moved, 210, 310);
    s.finger(1, TouchPhase::Moved, 110, 300);
    s.finger(2, TouchPhase::Ended, 210, 310);
    EXPECT_EQ(s.touchedBy(), (std::vector<int>{1, 1}));
    EXPECT_EQ(s.game.touchId, std::vector<int>{1});
}

TEST(TouchRouting, ANodesListenerSeesTheTouchFirstAndTheFingerStillCounts) {
    InChapter s("pyramid", "pyramid");
    // A sign in a turned group, as a framed picture hangs one.
    auto frame = engine::newGroup(s.t.runtime.root());
    frame->x = 192;
    frame->y = 300;
    frame->rotation = 30;
    auto sign = engine::newRect(frame, 0, 100, 60, 60);
    std::vector<std::string> order;
    sign->touchListener = [&](const engine::TouchEvent& e) {
        order.push_back("sign");
        EXPECT_TRUE(s.game.touchId.empty()) << "before the shell registers the finger";
        // The hardest case for the dispatch: the node vanishes while its own event is being
        // delivered. The finger must still be registered afterwards and the chapter must still get
        // the touch.
        if (e.phase == TouchPhase::Began) sign->removeSelf();  // removing its own node inside its event
    };
    // The group is shifted and turned by 30 degrees, so the sign's own origin has to be converted
    // to content coordinates. Using its local position would miss it.
    const engine::Point on = sign->localToContent({0, 0});
    s.finger(1, TouchPhase::Began, on.x, on.y);
    EXPECT_EQ(order, std::vector<std::string>{"sign"});
    EXPECT_EQ(s.game.touchId, std::vector<int>{1});
    EXPECT_EQ(s.touchedBy(), std::vector<int>{1});
    s.finger(1, TouchPhase::Ended, on.x, on.y);
    EXPECT_EQ(order.size(), 1u) << "a removed node hears nothing more";
    // The release reaches the chapter although the node that heard the begin is gone, so the
    // chapter is not left with a finger that seems to stay down.
    EXPECT_EQ(s.touchedBy(), (std::vector<int>{1, 1}));
}

// The counterpart of the single-finger test: in this phase both fingers are listed in order of
// arrival. `touching` is checked after both have lifted, together with the empty list.
TEST(TouchRouting, InAMultitouchPhaseEveryFingerCounts) {
    InChapter s("food", "popcorn");
    s.finger(1, TouchPhase::Began, 100, 300);
    s.finger(2, TouchPhase::Began, 200, 300);
    s.finger(2, TouchPhase::Moved, 210, 310);
    EXPECT_EQ(s.game.touchId, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.touchedBy(), (std::vector<int>{1, 2, 2}));
    s.finger(1, TouchPhase::Ended, 100, 300);
    s.finger(2, TouchPhase::Ended, 210, 310);
    EXPECT_EQ(s.touchedBy(), (std::vector<int>{1, 2, 2, 1, 2}));
    EXPECT_TRUE(s.game.touchId.empty());
    EXPECT_FALSE(s.game.touching);
}

TEST(TouchRouting, MoreThanFiveFingersStartTheListAfresh) {
    InChapter s("food", "popcorn");
    for (int id = 1; id <= 5; ++id) s.finger(id, TouchPhase::Began, 50.0 * id, 300);
    EXPECT_EQ(s.game.touchId.size(), 5u);
    // The sixth begin empties the list and is not entered itself, so the size goes from 5 to 0 and
    // not to 1.
    s.finger(6, TouchPhase::Began, 300, 400);
    EXPECT_TRUE(s.game.touchId.empty());
}

TEST(TouchRouting, ATouchBegunInAnotherPhaseCarriesThatPhase) {
    InChapter s("pyramid", "pyramid");
    s.finger(1, TouchPhase::Began, 100, 300);
    // The phase is noted at the begin and stays with the touch. The later move and end still carry
    // "pyramid" while the game is in "flicker", and that mismatch lets a chapter tell a leftover
    // touch from a new one.
    s.game.gamePhase = "flicker";  // a timer of the chapter moves on while the finger is down
    s.finger(1, TouchPhase::Moved, 120, 300);
    s.finger(1, TouchPhase::Ended, 120, 300);
    for (const auto& c : s.chapter.of("touch")) EXPECT_EQ(c.touchStartAtGamePhase, "pyramid");
    // A chapter acts only while the phases match, so these two are ignored by it.
    EXPECT_NE(s.chapter.of("touch")[1].touchStartAtGamePhase, s.chapter.of("touch")[1].gamePhase);
    // A new begin takes the phase of its own moment, even though the finger has the same id as
    // before.
    s.finger(1, TouchPhase::Began, 100, 300);
    EXPECT_EQ(s.chapter.of("touch").back().touchStartAtGamePhase, "flicker");
}

TEST(TouchRouting, NothingReachesTheChapterUnderTheEndScreen) {
    InChapter s("art", "sheets");
    // The phase is changed after the chapter is in place, so the silence comes from the end screen
    // and not from a missing chapter. The finger is not listed either, and nothing has to be
    // released later.
    s.game.gamePhase = "endScreen";
    s.finger(1, TouchPhase::Began, 100, 300);
    s.finger(1, TouchPhase::Moved, 120, 300);
    s.finger(1, TouchPhase::Ended, 120, 300);
    EXPECT_TRUE(s.chapter.of("touch").empty());
    EXPECT_TRUE(s.game.touchId.empty());
}

TEST(TouchState, DeltasAndOldPositionsFollowThePrimary) {
    InChapter s("calendar", "calendar");
    s.finger(1, TouchPhase::Began, 100, 100);
    EXPECT_DOUBLE_EQ(s.game.touchOldX, 100);
    // The delta is the new position minus the old one: 130 - 100 = 30 across and 90 - 100 = -10
    // down.
    s.finger(1, TouchPhase::Moved, 130, 90);
    EXPECT_DOUBLE_EQ(s.game.touchDeltaX, 30);
    EXPECT_DOUBLE_EQ(s.game.touchDeltaY, -10);
    EXPECT_DOUBLE_EQ(s.game.touchEndedAtX, 130);
    s.finger(2, TouchPhase::Began, 200, 300);
    // The first finger is still down and stays the primary. The move of the second leaves the
    // delta at 0 but does update touchEndedAtX, which follows either finger.
    s.finger(2, TouchPhase::Moved, 210, 310);
    EXPECT_DOUBLE_EQ(s.game.touchDeltaX, 0) << "only the primary moves the deltas";
    EXPECT_DOUBLE_EQ(s.game.touchEndedAtX, 210);

    // The mend: the next finger takes over from where it stands, so its first move is no jump.
    s.finger(1, TouchPhase::Ended, 130, 90);
    EXPECT_DOUBLE_EQ(s.game.touchOldX, 210);
    EXPECT_DOUBLE_EQ(s.game.touchOldY, 310);
    // Measured from the second finger's own place, 215 - 210 = 5 and 312 - 310 = 2. Had the old
    // position stayed with the lifted finger at 130 and 90, this small move would have counted as
    // 85 and 222.
    s.finger(2, TouchPhase::Moved, 215, 312);
    EXPECT_DOUBLE_EQ(s.game.touchDeltaX, 5);
    EXPECT_DOUBLE_EQ(s.game.touchDeltaY, 2);
    s.finger(2, TouchPhase::Ended, 215, 312);
    EXPECT_DOUBLE_EQ(s.game.touchOldX, 0) << "no finger left";
    EXPECT_FALSE(s.game.touching);
}

TEST(TouchState, ACancelledTouchIsUnregisteredAndTheChapterHearsOfIt) {
    InChapter s("pyramid", "pyramid");
    s.finger(1, TouchPhase::Began, 100, 300);
    // A cancel frees the finger as an end does, but the chapter gets the phase unchanged and can
    // tell the two apart.
    s.finger(1, TouchPhase::Cancelled, 100, 300);
    EXPECT_TRUE(s.game.touchId.empty());
    EXPECT_FALSE(s.game.touching);
    EXPECT_EQ(s.chapter.of("touch").back().touch.phase, TouchPhase::Cancelled);
    // This phase takes one finger at a time, so accepting a new one proves that the cancelled
    // finger left nothing behind.
    s.finger(2, TouchPhase::Began, 150, 300);
    EXPECT_EQ(s.game.touchId, std::vector<int>{2});
    EXPECT_EQ(s.touchedBy().back(), 2);
}

TEST(TouchState, PressureFromTheForceOfAMoveExceptOnAndroid) {
    for (bool android : {false, true}) {
        InChapter s("flipbook", "flipbook", android ? vgtest::androidPhone() : vgtest::iPhone());
        // The last value, 2.5, is the force. Begin and move are both queued before a single frame,
        // so they are handled in order within it.
        engine::TouchEvent e{1, TouchPhase::Began, 100, 300, 100, 300, 2.5};
        s.t.runtime.inject(e);
        e.phase = TouchPhase::Moved;
        s.t.runtime.inject(e);
        s.t.runtime.runFrames(1);
        // On Android the value is -1 during the touch and after it, whatever force the event
        // carries. Elsewhere the move sets the pressure and the end puts it back to 0.
        EXPECT_DOUBLE_EQ(s.game.pressure, android ? -1 : 2.5) << android;
        e.phase = TouchPhase::Ended;
        s.t.runtime.inject(e);
        s.t.runtime.runFrames(1);
        EXPECT_DOUBLE_EQ(s.game.pressure, android ? -1 : 0) << android;
    }
}

TEST(MenuCorner, ActsThirtyFramesAfterTheLastBeginAndNotBefore) {
    InChapter s("pyramid", "pyramid");
    auto& btn = *s.game.menuBtn.sprite;
    s.finger(1, TouchPhase::Began, 200, 300);
    s.finger(1, TouchPhase::Ended, 200, 300);
    // With the frames run by finger() this is still under thirty since the last begin, so the
    // corner is not ready and the next touch counts as ordinary.
    s.t.runtime.runFrames(20);
    s.finger(1, TouchPhase::Began, 20, 20);
    EXPECT_EQ(btn.frame(), 1) << "too soon: an ordinary touch";
    // Begin and end of the first tap make two calls, and the early press in the corner makes the
    // third: it went on to the chapter and not to the button.
    EXPECT_EQ(s.touchedBy().size(), 3u);
    s.finger(1, TouchPhase::Ended, 20, 20);
    EXPECT_FALSE(s.game.blinkBg->isVisible);

    // Thirty-five frames are past the limit. The early press was itself a begin, so the waiting
    // started again from there.
    s.t.runtime.runFrames(35);
    const size_t touches = s.touchedBy().size();
    s.finger(1, TouchPhase::Began, 20, 20);
    EXPECT_EQ(btn.frame(), 2);
    EXPECT_EQ(s.touchedBy().size(), touches) << "a press on the button goes no further";
    s.finger(1, TouchPhase::Ended, 20, 20);
    EXPECT_EQ(btn.frame(), 1);
    EXPECT_TRUE(s.game.blinkBg->isVisible) << "the eyes close";
    const std::vector<std::string> felt = vgtest::felt(s.t.device.haptics);
    ASSERT_FALSE(felt.empty());
    EXPECT_EQ(felt.back(), "medium");
    // The button just starts the eyes closing. The chapter's blink comes when they are shut, so it
    // is counted after this wait, and must have happened once.
    s.runFor(300);
    EXPECT_EQ(s.chapter.count("blink"), 1);
}

TEST(MenuCorner, DraggingOutOfTheCornerCancelsThePress) {
    InChapter s("pyramid", "pyramid");
    s.t.runtime.runFrames(35);
    s.finger(1, TouchPhase::Began, 20, 20);
    s.finger(1, TouchPhase::Moved, 120, 200);
    // Coming back into the corner must not bring the press back to life: leaving it once has ended
    // it, and the release there does nothing.
    s.finger(1, TouchPhase::Moved, 20, 20);
    s.finger(1, TouchPhase::Ended, 20, 20);
    EXPECT_FALSE(s.game.blinkBg->isVisible);
    EXPECT_EQ(s.game.menuBtn.sprite->frame(), 1);
}

TEST(MenuCorner, ReleasingWhileTheEyesCloseDoesNothing) {
    InChapter s("pyramid", "pyramid");
    s.t.runtime.runFrames(35);
    // The eyes are already closing for another reason, with an empty action. A press now would
    // start a second closing over the first, so it must give no pulse.
    s.game.closeEyes(250, [] {});
    s.finger(1, TouchPhase::Began, 20, 20);
    s.finger(1, TouchPhase::Ended, 20, 20);
    EXPECT_TRUE(vgtest::felt(s.t.device.haptics).empty());
}

// The mend: the frame stamps survive the clock reset of a tree build or an intro start.
TEST(MenuCorner, StillWorksAfterTheFrameClockIsSetBack) {
    InChapter s("pyramid", "pyramid");
    s.t.runtime.runFrames(100);
    s.finger(1, TouchPhase::Began, 200, 300);
    s.finger(1, TouchPhase::Ended, 200, 300);
    // The last begin was stamped near frame 100. Compared with the new clock after 35 frames, a
    // plain difference would be about -65, and the button would stay dead until the clock had
    // passed 130.
    s.game.time = 0;
    s.t.runtime.runFrames(35);
    s.finger(1, TouchPhase::Began, 20, 20);
    EXPECT_EQ(s.game.menuBtn.sprite->frame(), 2);
}

TEST(TouchWatchdog, ThreeBeginsPastALostEndFreeTheList) {
    InChapter s("pyramid", "pyramid");
    s.finger(1, TouchPhase::Began, 100, 300);  // its end is lost
    s.game.time = 0;                           // and the clock is set back meanwhile
    for (int i = 0; i < 3; ++i) {
        // Each begin falls on a later frame than the one before, so they count as separate
        // touches. In this phase the fingers 2, 3 and 4 are not registered, since finger 1 still
        // holds the list.
        s.t.runtime.runFrames(2);
        s.finger(2 + i, TouchPhase::Began, 200, 300);
    }
    EXPECT_EQ(s.game.touchId, std::vector<int>{1});
    // The list is still held after the third begin and is freed when that finger lifts, although
    // the finger was not on the list. The next begin then registers normally.
    s.finger(4, TouchPhase::Ended, 200, 300);
    EXPECT_TRUE(s.game.touchId.empty());
    s.finger(5, TouchPhase::Began, 200, 300);
    EXPECT_EQ(s.game.touchId, std::vector<int>{5});
}

struct SensorCase {
    const char* what;
    std::vector<std::string> twigs;  // the chapters that receive it
};

// Installs a recorder for every route in one game, makes each chapter current in turn, sends the
// event and returns those that heard `op`. The map is ordered by name, so expected lists must be
// alphabetical.
std::vector<std::string> receivers(const std::function<void(vgtest::InIntro&)>& send, const char* op) {
    vgtest::InIntro s;
    std::map<std::string, RecordingChapter*> chapters;
    for (const auto& route : vg::routingTable)
        chapters[std::string(route.twig)] = &installChapter(s.game, route.twig);
    std::vector<std::string> got;
    for (const auto& [twig, chapter] : chapters) {
        s.game.twig = s.game.gamePhase = twig;
        send(s);
        s.t.runtime.runFrames(1);
        if (chapter->count(op) > 0) got.push_back(twig);
        // Checks the silent side as well: while one chapter is current, no other may hear the
        // event. Each record is emptied afterwards, so the next round counts from zero.
        for (const auto& [other, c] : chapters) {
            if (other != twig) {
                EXPECT_EQ(c->count(op), 0) << op << " reached " << other << " in " << twig;
            }
            c->calls.clear();
        }
    }
    return got;
}

TEST(SensorDispatch, EachEventReachesTheChaptersOfItsTable) {
    // Wraps an event in a function that holds its own copy, so the same values can be sent again
    // for each chapter.
    auto inject = [](auto event) { return [event](vgtest::InIntro& s) { s.t.runtime.inject(event); }; };
    EXPECT_EQ(
        receivers(inject(engine::GyroscopeEvent{0.1, 0.2, 0.3, 0.016}), "gyro"),
        (std::vector<std::string>{"calendar", "comic", "error", "food", "gaming", "knit", "milk", "skin"}));
    EXPECT_EQ(
        receivers(inject(engine::AccelerometerEvent{0, -1, 0, 0.1, 0, 0, false, 0.016}), "accelerometer"),
        (std::vector<std::string>{"food", "milk", "movie"}));
    // The same acceleration is sent twice, first with the shake flag set and then without it. Just
    // the first reaches the calendar as a shake, so the flag decides and not the strength of the
    // movement.
    EXPECT_EQ(receivers(inject(engine::AccelerometerEvent{0, -1, 0, 2, 2, 0, true, 0.016}), "shake"),
              (std::vector<std::string>{"calendar"}));
    EXPECT_TRUE(
        receivers(inject(engine::AccelerometerEvent{0, -1, 0, 2, 2, 0, false, 0.016}), "shake").empty());
    // Collisions are handed to the router directly and do not pass through the runtime's queue as
    // the sensor events do.
    auto collide = [](vgtest::InIntro& s) { s.game.touchRouter().collision(engine::Collision{}); };
    EXPECT_EQ(receivers(collide, "collision"), (std::vector<std::string>{"art", "gaming"}));
}

TEST(SensorDispatch, ADeviceWithoutAGyroscopeSendsNone) {
    engine::DeviceOptions device = vgtest::iPhone();
    device.gyroscope = false;
    // "skin" is among the chapters that receive the gyroscope in the table above, so the silence
    // here comes from the device option.
    InChapter s("skin", "skin", device);
    s.t.runtime.inject(engine::GyroscopeEvent{0.1, 0.2, 0.3, 0.016});
    s.t.runtime.runFrames(1);
    EXPECT_EQ(s.chapter.count("gyro"), 0);
}

TEST(SensorDispatch, TheAndroidMovieChapterTakesTheTilt) {
    // Repeats the movie row of the accelerometer table on an Android device, so that a platform
    // condition in the routing cannot cut the tilt off unnoticed.
    InChapter s("movie", "movie", vgtest::androidPhone());
    s.t.runtime.inject(engine::AccelerometerEvent{0, -1, 0, 0.1, 0, 0, false, 0.016});
    s.t.runtime.runFrames(1);
    EXPECT_EQ(s.chapter.count("accelerometer"), 1);
}

}  // namespace

// Tweens, easing and timers on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/easing.h"
#include "engine/anim/timer.h"
#include "engine/anim/tween.h"

using namespace engine;

// Wanted values follow from the curves' formulas: InOutQuad at 0.25 is 2 * 0.25 squared = 0.125,
// and InOutCubic there is 4 * 0.25 cubed = 0.0625.
TEST(Easing, ValuesAtChosenTimes) {
    struct Case {
        Easing e;
        double t, want;
    } cases[] = {
        {Easing::Linear, 0.25, 0.25},       {Easing::InQuad, 0.5, 0.25},
        {Easing::OutQuad, 0.5, 0.75},       {Easing::InOutQuad, 0.25, 0.125},
        {Easing::InOutQuad, 0.75, 0.875},   {Easing::InCubic, 0.5, 0.125},
        {Easing::InOutSine, 0.5, 0.5},      {Easing::InSine, 0.5, 1 - std::cos(M_PI / 4)},
        {Easing::OutExpo, 1.0, 1.0},        {Easing::InExpo, 0.0, 0.0},
        {Easing::InOutExpo, 0.5, 0.5},      {Easing::OutCirc, 0.5, std::sqrt(0.75)},
        {Easing::InOutCirc, 0.5, 0.5},      {Easing::OutBounce, 1.0, 1.0},
        {Easing::InOutCubic, 0.25, 0.0625}, {Easing::OutQuint, 0.5, 1 - std::pow(0.5, 5)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ease(c.e, c.t), c.want, 1e-9) << static_cast<int>(c.e) << " @" << c.t;
    EXPECT_GT(ease(Easing::OutBack, 0.7), 1.0) << "back overshoots";
    EXPECT_LT(ease(Easing::InBack, 0.2), 0.0);
}

TEST(Easing, NamesMatchCurves) {
    EXPECT_EQ(easingByName("inOutQuad"), Easing::InOutQuad);
    EXPECT_EQ(easingByName("outExpo"), Easing::OutExpo);
    EXPECT_EQ(easingByName("nonsense"), std::nullopt);
}

class TweenTest : public ::testing::Test {
protected:
    // Steps in frames of a sixtieth of a second, then lands exactly on the end time. Updates take
    // absolute times, and a test that calls update itself leaves now behind.
    void run(double ms) {
        for (double t = now + 1000.0 / 60; t <= now + ms + 1e-9; t += 1000.0 / 60) tweens.update(t);
        now += ms;
        tweens.update(now);
    }
    Tweens tweens;
    double now = 0;
};

// The tween spans 500 to 1500, so 1000 is its midpoint. The update at 1600 overshoots and must
// still land exactly on 100, and the later one must not complete it again.
TEST_F(TweenTest, MovesPropertiesWithDelayAndCompletes) {
    auto r = Rect::make(10, 10);
    int done = 0;
    tweens.to(r, {{Prop::X, 100}, {Prop::Alpha, 0}},
              {.time = 1000, .delay = 500, .easing = Easing::Linear, .onComplete = [&](Ref<Node> n) {
                   EXPECT_EQ(n.get(), r.get());
                   ++done;
               }});
    run(500);
    EXPECT_DOUBLE_EQ(r->x, 0);
    tweens.update(1000);
    EXPECT_NEAR(r->x, 50, 1e-9);
    EXPECT_NEAR(r->alpha, 0.5, 1e-9);
    tweens.update(1600);
    EXPECT_DOUBLE_EQ(r->x, 100);
    EXPECT_EQ(done, 1);
    tweens.update(2000);
    EXPECT_EQ(done, 1);
}

// The given values must apply at once, before any update; the values the node had before become
// the goal.
TEST_F(TweenTest, FromTweenStartsAtGivenValueAndReturns) {
    auto r = Rect::make(10, 10);
    r->alpha = 0.8;
    tweens.from(r, {{Prop::Alpha, 0}, {Prop::XScale, 1.1}}, {.time = 100});
    EXPECT_DOUBLE_EQ(r->alpha, 0);
    EXPECT_DOUBLE_EQ(r->xScale, 1.1);
    tweens.update(100);
    EXPECT_DOUBLE_EQ(r->alpha, 0.8);
    EXPECT_DOUBLE_EQ(r->xScale, 1);
}

// Everything is cancelled before the first update, so each coordinate must still be 0. b carries
// two tweens, which a single cancel by target has to end.
TEST_F(TweenTest, CancelByHandleTargetAndTag) {
    auto a = Rect::make(1, 1), b = Rect::make(1, 1), c = Rect::make(1, 1);
    auto ha = tweens.to(a, {{Prop::X, 10}}, {.time = 100});
    tweens.to(b, {{Prop::X, 10}}, {.time = 100});
    tweens.to(b, {{Prop::Y, 10}}, {.time = 100});
    tweens.to(c, {{Prop::X, 10}}, {.time = 100, .tag = "fx"});
    ha.cancel();
    tweens.cancel(b.get());
    tweens.cancelTag("fx");
    tweens.update(100);
    EXPECT_EQ(a->x + b->x + b->y + c->x, 0);
    EXPECT_FALSE(ha.active());
    ha.cancel();  // a second cancel is harmless
}

// The second tween must not replace the first, and x has to hold its end value although the only
// update comes 100 ms after that tween was due.
TEST_F(TweenTest, SeveralTweensOnOneTarget) {
    auto r = Rect::make(1, 1);
    tweens.to(r, {{Prop::X, 10}}, {.time = 100});
    tweens.to(r, {{Prop::Y, 20}}, {.time = 200});
    tweens.update(200);
    EXPECT_DOUBLE_EQ(r->x, 10);
    EXPECT_DOUBLE_EQ(r->y, 20);
}

// The position is read after the removal, so the last check shows that the tween wrote nothing
// more to the removed node.
TEST_F(TweenTest, RemovedTargetEndsSilently) {
    auto parent = Group::make();
    auto r = newRect(parent, 0, 0, 1, 1);
    bool called = false;
    auto h = tweens.to(r, {{Prop::X, 10}}, {.time = 100, .onComplete = [&](Ref<Node>) { called = true; }});
    tweens.update(50);
    r->removeSelf();
    const double xAtRemoval = r->x;
    tweens.update(200);
    EXPECT_FALSE(called);
    EXPECT_FALSE(h.active());
    EXPECT_DOUBLE_EQ(r->x, xAtRemoval);
}

// The 450 ms spent paused do not count: 50 ms before the pause and 25 after the resume make 75 of
// 100.
TEST_F(TweenTest, PauseHoldsProgress) {
    auto r = Rect::make(1, 1);
    auto h = tweens.to(r, {{Prop::X, 100}}, {.time = 100});
    tweens.update(50);
    h.pause();
    tweens.update(500);
    EXPECT_NEAR(r->x, 50, 1e-9);
    h.resume();
    tweens.update(525);
    EXPECT_NEAR(r->x, 75, 1e-9);
}

// The test holds the only other reference to the owner, so it also shows that the tween does not
// keep the owner alive.
TEST_F(TweenTest, ValueTweenStopsWhenOwnerIsGone) {
    double v = 0;
    auto owner = std::make_shared<int>(0);
    tweens.value([&](double x) { v = x; }, 0, 10, {.time = 100}, owner);
    tweens.update(50);
    EXPECT_NEAR(v, 5, 1e-9);
    owner.reset();
    tweens.update(100);
    EXPECT_NEAR(v, 5, 1e-9);
}

// The last argument limits the repeats, so the timer fires at 30, 60 and 90 and is then spent,
// although the clock runs on to 1000.
TEST(Timers, OneShotRepeatingAndCancel) {
    Timers timers;
    int once = 0, rep = 0, cancelled = 0;
    timers.after(100, [&] { ++once; });
    auto h = timers.every(
        30, [&] { ++rep; }, 3);
    auto c = timers.after(50, [&] { ++cancelled; });
    c.cancel();
    for (double t = 0; t <= 1000; t += 10) timers.update(t);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 3);
    EXPECT_EQ(cancelled, 0);
    h.cancel();  // cancelling a spent timer is a no-op
    c.cancel();
    EXPECT_FALSE(h.active());
}

TEST(Timers, CallbackMayCancelItselfAndScheduleMore) {
    Timers timers;
    int ticks = 0, later = 0;
    TimerHandle self;
    // The callback captures self by reference because the handle is assigned only after every
    // returns. At the second tick, t = 20, it cancels itself and adds a timer due at 25, which the
    // update at 30 fires.
    self = timers.every(10, [&] {
        if (++ticks == 2) {
            self.cancel();
            timers.after(5, [&] { ++later; });
        }
    });
    for (double t = 0; t <= 100; t += 10) timers.update(t);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(later, 1);
}

// A beat of about 60.86 ms never falls evenly on the frames. Counting each beat from the frame
// that fired the last would stretch it to four frames, 66.67 ms, and be some 58 seconds late after
// 10000 beats; the test allows one frame.
TEST(Timers, BeatTimerDoesNotDrift) {
    Timers timers;
    const double period = 852.0 / 14;
    int fired = 0;
    double firedAt10000 = -1;
    timers.every(period, [&] {
        if (++fired == 10000) firedAt10000 = timers.now();
    });
    const double frame = 1000.0 / 60;
    // The cap on f ends the loop if the timer never gets there; firedAt10000 then stays -1 and the
    // check fails.
    for (int f = 1; firedAt10000 < 0 && f < 10'000'000; ++f) timers.update(f * frame);
    EXPECT_LE(std::abs(firedAt10000 - 10000 * period), frame);
}

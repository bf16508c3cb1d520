// The runtime's frame order, event delivery and error boundary on the virtual clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/runtime.h"

using namespace engine;

namespace {
RuntimeOptions logicOnly() {
    RuntimeOptions o;
    o.render = false;
    return o;
}
}  // namespace

TEST(Runtime, FrameOrderEventsTimersTweensListeners) {
    Runtime rt(logicOnly());
    std::vector<std::string> order;
    auto r = newRect(rt.root(), 0, 0, 1, 1);
    rt.addEventListener([&](const Event&) { order.push_back("event"); });
    rt.timers().after(1, [&] { order.push_back("timer"); });
    rt.tweens().to(r, {{Prop::X, 1}},
                   {.time = 1, .onComplete = [&](Ref<Node>) { order.push_back("tween"); }});
    rt.setPhysicsStep([&](double) { order.push_back("physics"); });
    rt.addFrameListener([&] { order.push_back("frame"); });
    rt.inject(ResumeEvent{});
    rt.inject(KeyEvent{"back"});
    rt.runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"event", "event", "timer", "tween", "physics", "frame"}));
}

TEST(Runtime, SixtyFramesAreOneSecond) {
    Runtime rt(logicOnly());
    rt.runFrames(60);
    EXPECT_DOUBLE_EQ(rt.msec(), 1000);
    rt.advanceMs(500);
    EXPECT_EQ(rt.frame(), 90u);
}

TEST(Runtime, ErrorBoundaryKeepsTheRunGoing) {
    Runtime rt(logicOnly());
    int frames = 0;
    rt.addFrameListener([] { throw std::runtime_error("boom"); });
    rt.addFrameListener([&] { ++frames; });
    rt.timers().after(10, [] { throw std::runtime_error("late boom"); });
    rt.runFrames(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(rt.errorCount(), 4);
}

TEST(Runtime, ListenerRemovedDuringFrameStopsAtOnce) {
    Runtime rt(logicOnly());
    int a = 0, b = 0;
    Runtime::ListenerId second = 0;
    rt.addFrameListener([&] {
        ++a;
        rt.removeListener(second);
    });
    second = rt.addFrameListener([&] { ++b; });
    rt.runFrames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

TEST(Runtime, SeededRandomRepeats) {
    RuntimeOptions o = logicOnly();
    o.seed = 42;
    Runtime a(o), b(o);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.random().integer(1, 1000), b.random().integer(1, 1000));
}

// The numbers of a seed are the same on every compiler and library: the generator's sequence is the
// standard's own (its 10000th number is fixed there), and the draws from it are the engine's.
TEST(Runtime, SeededRandomIsTheSameEverywhere) {
    std::mt19937_64 standard;
    standard.discard(9999);
    ASSERT_EQ(standard(), 9981545732273789042u);

    Random r(42);
    std::vector<int> dice;
    for (int i = 0; i < 6; ++i) dice.push_back(r.integer(1, 6));
    EXPECT_EQ(dice, (std::vector<int>{1, 3, 5, 1, 6, 3}));
    EXPECT_DOUBLE_EQ(r.fraction(), 0.57457030410826393);
    EXPECT_DOUBLE_EQ(r.fraction(), 0.37288769945618483);
    EXPECT_DOUBLE_EQ(r.fraction(), 0.27387410173717075);
    EXPECT_EQ(r.integer(-5, 5), 4);
    EXPECT_EQ(r.integer(0, 2147483647), 196951883) << "the whole range of an int";
    EXPECT_EQ(r.integer(3, 3), 3);
    EXPECT_EQ(r.integer(4, 3), 4) << "an empty range gives its low end";
}

// Key listeners of several chapters and of the shell: every one sees every key, none can take it from the
// others (the back key included), and one that fails leaves the rest their keys.
TEST(Runtime, EveryKeyListenerSeesEveryKey) {
    Runtime rt(logicOnly());
    std::vector<std::string> seen;
    for (const char* who : {"gaming", "poem", "shell"})
        rt.addEventListener([&seen, who](const Event& e) {
            if (const auto* k = std::get_if<KeyEvent>(&e))
                seen.push_back(std::string(who) + " " + k->keyName +
                               (k->phase == KeyPhase::Down ? "" : " up"));
        });
    rt.addEventListener([](const Event&) { throw std::runtime_error("a broken listener"); });
    rt.inject(KeyEvent{"left"});
    rt.inject(KeyEvent{"back"});
    rt.inject(KeyEvent{"back", KeyPhase::Up});
    rt.runFrames(1);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"gaming left", "poem left", "shell left", "gaming back", "poem back",
                                        "shell back", "gaming back up", "poem back up", "shell back up"}));
    EXPECT_EQ(rt.errorCount(), 3);
}

// A listener may remove itself or another, or add one, while a key is delivered: one removed hears no more
// keys from then on, one added hears from the next key on.
TEST(Runtime, KeyListenersAddedOrRemovedDuringAKey) {
    Runtime rt(logicOnly());
    std::vector<std::string> seen;
    auto hear = [&seen](std::string who) {
        return [&seen, who](const Event& e) {
            if (const auto* k = std::get_if<KeyEvent>(&e)) seen.push_back(who + " " + k->keyName);
        };
    };
    Runtime::ListenerId self = 0, later = 0;
    self = rt.addEventListener([&](const Event& e) {
        hear("once")(e);
        rt.removeListener(self);
        rt.removeListener(later);
        rt.addEventListener(hear("added"));
    });
    later = rt.addEventListener(hear("later"));
    rt.addEventListener(hear("stays"));
    rt.inject(KeyEvent{"1"});
    rt.inject(KeyEvent{"2"});
    rt.runFrames(1);
    rt.inject(KeyEvent{"3"});
    rt.runFrames(1);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"once 1", "stays 1", "stays 2", "added 2", "stays 3", "added 3"}));
}

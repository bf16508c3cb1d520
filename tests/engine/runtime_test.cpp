// The runtime's frame order, event delivery and error boundary on the virtual clock.
#include <gtest/gtest.h>

#include <stdexcept>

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

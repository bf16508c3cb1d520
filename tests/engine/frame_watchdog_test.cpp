// The frame watchdog: a frame that never ends and one that ends late are each reported once, with their
// number; time between frames is nobody's, and neither is time spent waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/app/frame_watchdog.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// What the watchdog reported, from whichever thread it reported.
struct Reports {
    std::mutex mutex;
    std::condition_variable seen;
    std::vector<std::uint64_t> frames;

    FrameWatchdog::Overrun sink() {
        return [this](std::uint64_t frame, double) {
            std::lock_guard lock(mutex);
            frames.push_back(frame);
            seen.notify_all();
        };
    }
    bool any() {
        std::lock_guard lock(mutex);
        return !frames.empty();
    }
    // Works, as a frame caught in a loop would, until the first report (generously: a busy machine may hold
    // the watcher back).
    bool spinUntilOne() {
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (!any() && std::chrono::steady_clock::now() < giveUp) {
        }
        return any();
    }
    std::vector<std::uint64_t> copy() {
        std::lock_guard lock(mutex);
        return frames;
    }
};

// Works without a pause for a while, as a frame does.
void spinFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

}  // namespace

TEST(FrameWatchdog, WatcherReportsAFrameThatNeverEnds) {
    Reports reports;
    FrameWatchdog watchdog(20, reports.sink());
    watchdog.frameBegins(0);
    watchdog.frameBegins(1);
    // Frame 2 is stuck in a loop: no further call comes from the frame loop.
    watchdog.frameBegins(2);
    ASSERT_TRUE(reports.spinUntilOne());
    std::this_thread::sleep_for(100ms);  // more polls: still one report
    EXPECT_EQ(reports.copy(), std::vector<std::uint64_t>{2});
}

TEST(FrameWatchdog, LateFrameIsReportedWhenTheNextBegins) {
    Reports reports;
    // The limit 0 makes every frame late; by the time the next frame has begun it has been told, by the
    // watcher or by that call itself.
    FrameWatchdog watchdog(0, reports.sink());
    watchdog.frameBegins(7);
    spinFor(2ms);
    watchdog.frameBegins(8);
    ASSERT_FALSE(reports.copy().empty());
    EXPECT_EQ(reports.copy().front(), 7u);
}

TEST(FrameWatchdog, TimeBetweenFramesAndQuickFramesPass) {
    Reports reports;
    // A limit that no frame of this test comes near, even on a machine under load.
    FrameWatchdog watchdog(30'000, reports.sink());
    for (std::uint64_t f = 0; f < 50; ++f) watchdog.frameBegins(f);
    watchdog.idle();
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(reports.copy().empty());

    FrameWatchdog strict(10, reports.sink());
    strict.frameBegins(0);
    std::this_thread::sleep_for(100ms);  // waiting (on the disk, say) is no work
    strict.frameBegins(1);
    strict.idle();  // the work after the last frame (a capture, a state file) is not timed
    spinFor(200ms);
    EXPECT_TRUE(reports.copy().empty());
}

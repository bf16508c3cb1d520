// engine/app/frame_watchdog.h: notices a frame that runs too long, whether it ends late or never ends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// A watcher thread of its own sees a frame that never returns; a frame that ends late is seen when the next
// one begins. Either way `overrun` is called once, with the frame's number and the milliseconds it had run,
// from the watcher thread or from frameBegins(); what it does (end the process, say) is the caller's. Between
// frames (idle) nothing is timed.
//
// Frames are timed in the processor time of the whole process (the renderer's threads included), not on the
// wall clock: a machine busy with other work slows a frame down without its hanging, while a frame caught in
// a loop keeps counting. A frame blocked for ever (a deadlock) uses no time and is the caller's to time out.
class FrameWatchdog {
public:
    using Overrun = std::function<void(std::uint64_t frame, double ms)>;

    FrameWatchdog(double limitMs, Overrun overrun);
    ~FrameWatchdog();
    FrameWatchdog(const FrameWatchdog&) = delete;
    FrameWatchdog& operator=(const FrameWatchdog&) = delete;

    // The frame before (if one ran) has ended; `frame` starts now.
    void frameBegins(std::uint64_t frame);
    // No frame runs from now on until the next frameBegins (work between frames is not a frame's).
    void idle();

private:
    static std::int64_t nowNs();  // processor time of the process
    void check(std::int64_t now);
    void watch();

    const std::int64_t limitNs_;
    const Overrun overrun_;
    std::atomic<std::int64_t> startNs_{-1};  // -1: idle
    std::atomic<std::uint64_t> frame_{0};
    std::atomic<bool> fired_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread watcher_;
};

}  // namespace engine

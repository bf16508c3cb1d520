// engine/app/frame_watchdog.cpp: the frame watchdog's clock and its watcher thread.
#include "engine/app/frame_watchdog.h"

#include <time.h>

#include <algorithm>
#include <chrono>

namespace engine {

FrameWatchdog::FrameWatchdog(double limitMs, Overrun overrun)
    : limitNs_(static_cast<std::int64_t>(std::max(0.0, limitMs) * 1e6)), overrun_(std::move(overrun)) {
    watcher_ = std::thread([this] { watch(); });
}

FrameWatchdog::~FrameWatchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

std::int64_t FrameWatchdog::nowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void FrameWatchdog::frameBegins(std::uint64_t frame) {
    const std::int64_t now = nowNs();
    check(now);
    frame_ = frame;
    startNs_ = now;
}

void FrameWatchdog::idle() {
    check(nowNs());
    startNs_ = -1;
}

void FrameWatchdog::check(std::int64_t now) {
    const std::int64_t start = startNs_;
    if (start < 0 || now - start <= limitNs_) return;
    if (!fired_.exchange(true)) overrun_(frame_, static_cast<double>(now - start) / 1e6);
}

void FrameWatchdog::watch() {
    // Often enough to notice a stuck frame soon after the limit, seldom enough to cost nothing (wall time: a
    // busy machine only makes the checks come more often than needed).
    const auto poll =
        std::chrono::nanoseconds(std::clamp<std::int64_t>(limitNs_ / 4, 1'000'000, 100'000'000));
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, poll, [this] { return stop_; })) check(nowNs());
}

}  // namespace engine

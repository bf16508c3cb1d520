// engine/anim/timer.h: one-shot and repeating timers on the runtime's millisecond clock.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct TimerState;

class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::weak_ptr<TimerState> s) : s_(std::move(s)) {}
    // Cancelling a spent or cancelled timer does nothing.
    void cancel() const;
    void pause() const;
    void resume() const;
    bool active() const;
    int fired() const;

private:
    std::weak_ptr<TimerState> s_;
};

class Timers {
public:
    TimerHandle after(double ms, std::function<void()> fn);
    // Fires every `ms`, `count` times (0: until cancelled). Fire times are start + k * ms, so a long run
    // never drifts; when a frame spans several periods, the timer fires once per period in that frame.
    TimerHandle every(double ms, std::function<void()> fn, int count = 0);
    void cancelAll();
    size_t count() const { return timers_.size(); }

    void update(double nowMs);
    double now() const { return now_; }

    std::function<void(const char* where, const std::function<void()>&)> guard;

private:
    std::vector<std::shared_ptr<TimerState>> timers_;
    double now_ = 0;
};

}  // namespace engine

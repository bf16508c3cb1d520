// engine/anim/timer.cpp: timer bookkeeping and firing in time order.
#include "engine/anim/timer.h"

#include <algorithm>

namespace engine {

// Keeps timers and calls the due ones in time order. every() lists a shared TimerState and returns
// a handle with a weak pointer to it; after() is every() with a count of one. Handles only read
// the state or set its flags, which update() obeys as it moves the clock on, fires callbacks and
// drops spent timers.
struct TimerState {
    std::function<void()> fn;
    double start = 0;
    double period = 0;
    int count = 1;  // 0: forever
    int fired = 0;
    bool cancelled = false;
    bool paused = false;
    double pausedAt = 0;
    // With start 1000 and period 50, the shots fall at 1050, 1100 and so on.
    double nextAt() const { return start + period * (fired + 1); }
    bool spent() const { return cancelled || (count > 0 && fired >= count); }
};

void TimerHandle::cancel() const {
    if (auto s = s_.lock()) s->cancelled = true;
}

void TimerHandle::pause() const {
    if (auto s = s_.lock(); s && !s->paused) s->paused = true;
}

void TimerHandle::resume() const {
    if (auto s = s_.lock()) s->paused = false;
}

bool TimerHandle::active() const {
    auto s = s_.lock();
    return s && !s->spent();
}

int TimerHandle::fired() const {
    auto s = s_.lock();
    return s ? s->fired : 0;
}

TimerHandle Timers::after(double ms, std::function<void()> fn) {
    return every(ms, std::move(fn), 1);
}

TimerHandle Timers::every(double ms, std::function<void()> fn, int count) {
    auto s = std::make_shared<TimerState>();
    s->fn = std::move(fn);
    s->start = now_;
    s->period = std::max(0.0, ms);
    s->count = count;
    timers_.push_back(s);
    return TimerHandle{s};
}

// The flag is needed besides the clear: update() fires from its own copy of the list, so a
// callback that calls this stops the remaining timers too.
void Timers::cancelAll() {
    for (auto& t : timers_) t->cancelled = true;
    timers_.clear();
}

void Timers::update(double nowMs) {
    const double dt = nowMs - now_;
    now_ = nowMs;
    // A paused timer's start moves with the clock, which keeps the time it had left.
    for (auto& t : timers_)
        if (t->paused) t->start += dt;
    // Fire due timers earliest first; a timer made by a callback waits for the next update.
    std::vector<std::shared_ptr<TimerState>> due(timers_.begin(), timers_.end());
    for (;;) {
        std::shared_ptr<TimerState> next;
        for (auto& t : due) {
            if (t->spent() || t->paused || t->nextAt() > nowMs) continue;
            if (!next || t->nextAt() < next->nextAt()) next = t;
        }
        if (!next) break;
        // Counted before the call, so the last shot's callback already finds its timer inactive.
        ++next->fired;
        auto fn = next->fn;  // the callback may cancel its own timer
        if (guard) {
            guard("timer", fn);
        } else {
            fn();
        }
        // A zero period would fire forever within one update.
        if (next->period <= 0 && next->count == 0) break;
    }
    std::erase_if(timers_, [](const auto& t) { return t->spent(); });
}

}  // namespace engine

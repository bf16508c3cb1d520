// engine/anim/tween.cpp: tween bookkeeping and stepping.
#include "engine/anim/tween.h"

#include <algorithm>

namespace engine {

// Moves node properties, or a number handed to a setter, from one value to another over time.
// to(), from() and value() end in add(), which lists a shared TweenState and returns a handle with
// a weak pointer to it. Handles only read the state or set its flags; update() obeys these, steps
// the running tweens, and calls completions after its pass over the list.
struct TweenState {
    std::weak_ptr<Node> target;  // node tweens
    bool hasTarget = false;
    std::vector<PropTarget> props;
    std::vector<double> starts;
    bool started = false;
    std::function<void(double)> set;  // value tweens
    std::weak_ptr<const void> alive;
    bool hasAlive = false;
    double fromValue = 0, toValue = 0;
    TweenOptions options;
    double begin = 0;  // ms when the delay ends
    bool paused = false;
    double pausedAt = 0;
    bool done = false;
};

bool TweenHandle::active() const {
    auto s = s_.lock();
    return s && !s->done;
}

void TweenHandle::cancel() const {
    if (auto s = s_.lock()) s->done = true;
}

void TweenHandle::pause() const {
    if (auto s = s_.lock()) s->paused = true;
}

void TweenHandle::resume() const {
    if (auto s = s_.lock()) s->paused = false;
}

TweenHandle Tweens::add(std::shared_ptr<TweenState> s) {
    // now_ is the time of the last update, so a tween made between updates counts from there: at
    // 1000 with a delay of 200 it begins at 1200.
    s->begin = now_ + s->options.delay;
    TweenHandle h{s};
    tweens_.push_back(std::move(s));
    return h;
}

TweenHandle Tweens::to(const Ref<Node>& target, std::vector<PropTarget> props, TweenOptions options) {
    if (!target || target.removed()) return {};
    auto s = std::make_shared<TweenState>();
    s->target = target.shared();
    s->hasTarget = true;
    s->props = std::move(props);
    s->options = std::move(options);
    return add(std::move(s));
}

TweenHandle Tweens::from(const Ref<Node>& target, std::vector<PropTarget> props, TweenOptions options) {
    if (!target || target.removed()) return {};
    std::vector<PropTarget> back;
    for (const auto& p : props) {
        if (double* field = target->property(p.prop)) {
            // The present value is saved before it is overwritten and becomes the goal of the to()
            // below. A property the node lacks is left out.
            back.push_back({p.prop, *field});
            *field = p.value;
        }
    }
    return to(target, std::move(back), std::move(options));
}

TweenHandle Tweens::value(std::function<void(double)> set, double fromValue, double toValue,
                          TweenOptions options, std::weak_ptr<const void> alive) {
    auto s = std::make_shared<TweenState>();
    s->set = std::move(set);
    s->fromValue = fromValue;
    s->toValue = toValue;
    // Read before the move below, which empties alive. A pointer left at its default counts as
    // expired, so no owner is watched.
    s->hasAlive = !alive.expired();
    s->alive = std::move(alive);
    s->options = std::move(options);
    return add(std::move(s));
}

void Tweens::cancel(const Node* target) {
    // hasTarget keeps value tweens out: their empty pointer would match a null target.
    for (auto& t : tweens_)
        if (t->hasTarget && t->target.lock().get() == target) t->done = true;
}

void Tweens::cancelTag(const std::string& tag) {
    for (auto& t : tweens_)
        if (t->options.tag == tag) t->done = true;
}

void Tweens::pause(const Node* target) {
    for (auto& t : tweens_)
        if (t->hasTarget && t->target.lock().get() == target) t->paused = true;
}

void Tweens::resume(const Node* target) {
    for (auto& t : tweens_)
        if (t->hasTarget && t->target.lock().get() == target) t->paused = false;
}

void Tweens::cancelAll() {
    for (auto& t : tweens_) t->done = true;
    tweens_.clear();
}

void Tweens::update(double nowMs) {
    const double dt = nowMs - now_;
    now_ = nowMs;
    std::vector<std::shared_ptr<TweenState>> finished;
    // Tweens added by completions wait for the next update.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the pointer, since a setter may add tweens and so move the list's storage.
        auto s = tweens_[i];
        if (s->done) continue;
        if (s->paused) {
            s->begin += dt;
            continue;
        }
        std::shared_ptr<Node> node;
        if (s->hasTarget) {
            node = s->target.lock();
            if (!node || node->removed()) {
                s->done = true;  // the target went away: end without a call back
                continue;
            }
        }
        if (s->hasAlive && s->alive.expired()) {
            s->done = true;
            continue;
        }
        if (nowMs < s->begin) continue;
        // With begin 100 and time 500, t is 0.25 at 225 and stays at 1 from 600 on. A time of zero
        // or less finishes in one step.
        const double t = s->options.time > 0 ? std::min(1.0, (nowMs - s->begin) / s->options.time) : 1.0;
        const double k = ease(s->options.easing, t);
        if (node) {
            // Start values are read only when the delay is over, so changes made to the node
            // meanwhile count.
            if (!s->started) {
                s->started = true;
                for (const auto& p : s->props) {
                    double* f = node->property(p.prop);
                    // The zero for an unknown property keeps starts in step with props, index by
                    // index.
                    s->starts.push_back(f ? *f : 0);
                }
            }
            for (size_t j = 0; j < s->props.size(); ++j)
                if (double* f = node->property(s->props[j].prop))
                    *f = s->starts[j] + (s->props[j].value - s->starts[j]) * k;
        } else if (s->set) {
            s->set(s->fromValue + (s->toValue - s->fromValue) * k);
        }
        if (t >= 1) {
            s->done = true;
            finished.push_back(s);
        }
    }
    // Finished tweens leave the list before the completions run, so count() no longer includes
    // them there.
    std::erase_if(tweens_, [](const auto& s) { return s->done; });
    for (auto& s : finished) {
        if (!s->options.onComplete) continue;
        Ref<Node> target(s->target.lock());
        // An earlier completion may have removed this node; its own is then skipped.
        if (s->hasTarget && target.removed()) continue;
        auto call = [&] { s->options.onComplete(target); };
        if (guard) {
            guard("tween onComplete", call);
        } else {
            call();
        }
    }
}

}  // namespace engine

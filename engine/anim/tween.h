// engine/anim/tween.h: tweens of node properties and of plain values, on the runtime's millisecond clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/display/node.h"

namespace engine {

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : s_(std::move(s)) {}
    bool active() const;
    void cancel() const;
    void pause() const;
    void resume() const;

private:
    std::weak_ptr<TweenState> s_;
};

struct TweenOptions {
    double time = 500;  // ms
    double delay = 0;   // ms
    Easing easing = Easing::Linear;
    std::function<void(Ref<Node>)> onComplete;
    std::string tag;  // cancel or pause by tag
};

struct PropTarget {
    Prop prop;
    double value;
};

class Tweens {
public:
    // Moves the listed properties of target from their values at the tween's start to the given ones.
    TweenHandle to(const Ref<Node>& target, std::vector<PropTarget> props, TweenOptions options = {});
    // Sets the listed properties at once and moves them back to the values they had.
    TweenHandle from(const Ref<Node>& target, std::vector<PropTarget> props, TweenOptions options = {});
    // Drives a plain value owned by the game; `alive` ends the tween silently when its owner is gone.
    TweenHandle value(std::function<void(double)> set, double fromValue, double toValue,
                      TweenOptions options = {}, std::weak_ptr<const void> alive = {});

    void cancel(const Node* target);
    void cancelTag(const std::string& tag);
    void pause(const Node* target);
    void resume(const Node* target);
    void cancelAll();
    size_t count() const { return tweens_.size(); }

    // Advances every tween to the runtime's current time. onComplete runs after all values are set.
    void update(double nowMs);
    double now() const { return now_; }

    // Wraps every completion call (the runtime's error boundary).
    std::function<void(const char* where, const std::function<void()>&)> guard;

private:
    TweenHandle add(std::shared_ptr<TweenState> s);
    std::vector<std::shared_ptr<TweenState>> tweens_;
    double now_ = 0;
};

}  // namespace engine

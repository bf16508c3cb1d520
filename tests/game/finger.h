// tests/game/finger.h: the primary finger of a test game: each touch event reaches the game at the start of
// the one frame it runs, carrying where the touch began.
#pragma once

#include "engine/app/runtime.h"
#include "engine/input/events.h"

namespace vgtest {

class Finger {
public:
    explicit Finger(engine::Runtime& runtime) : runtime_(runtime) {}

    void down(double x, double y) {
        x0_ = x_ = x;
        y0_ = y_ = y;
        down_ = true;
        send(engine::TouchPhase::Began);
    }
    void move(double x, double y) {
        x_ = x;
        y_ = y;
        send(engine::TouchPhase::Moved);
    }
    void up() {
        down_ = false;
        send(engine::TouchPhase::Ended);
    }

    bool isDown() const { return down_; }
    double x() const { return x_; }
    double y() const { return y_; }

private:
    void send(engine::TouchPhase phase) {
        engine::TouchEvent e;
        e.phase = phase;
        e.x = x_;
        e.y = y_;
        e.xStart = x0_;
        e.yStart = y0_;
        runtime_.inject(e);
        runtime_.runFrames(1);
    }

    engine::Runtime& runtime_;
    bool down_ = false;
    double x0_ = 0, y0_ = 0, x_ = 0, y_ = 0;
};

}  // namespace vgtest

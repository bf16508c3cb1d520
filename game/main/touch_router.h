// game/main/touch_router.h: the touch listener with the shared touch state, and the sensor and collision
// dispatch.
#pragma once

namespace vg {

class Game;

class TouchRouter {
public:
    explicit TouchRouter(Game& game) : game_(game) {}

    // Registers the touch, collision, gyroscope, accelerometer, resume and key listeners (start-up).
    void listen();

private:
    Game& game_;
};

}  // namespace vg

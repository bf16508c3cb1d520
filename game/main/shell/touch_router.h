// game/main/shell/touch_router.h: the touch listener with the shared touch state, and the sensor and
// collision dispatch to the chapters that take them.
#pragma once

#include <map>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/display/node.h"
#include "engine/input/events.h"
#include "engine/physics/collision.h"

namespace vg {

class Game;

class TouchRouter {
public:
    explicit TouchRouter(Game& game) : game_(game) {}
    ~TouchRouter();
    TouchRouter(const TouchRouter&) = delete;
    TouchRouter& operator=(const TouchRouter&) = delete;

    // Registers the touch, collision, gyroscope and accelerometer listeners (start-up); a sensor the
    // device lacks gets none.
    void listen();

    // One finger's event: the shell's own controls, the tree or the intro, then the running chapter.
    void mainTouch(const engine::TouchEvent& event);
    // Hands the event to the running chapter, except under the end screen.
    void chapterTouch(const engine::TouchEvent& event);
    void collision(const engine::Collision& event);
    void gyro(const engine::GyroscopeEvent& event);
    void accelerometer(const engine::AccelerometerEvent& event);

private:
    bool isPrimary(int id) const;
    bool isSolePrimary(int id) const;
    void watchdog(const engine::TouchEvent& event, double step);
    void menuCorner(const engine::TouchEvent& event, double step);
    void registerFinger(const engine::TouchEvent& event);
    // The tree or the intro, for the sole primary; false when the event ends there.
    bool mainModule(const engine::TouchEvent& event, double step);
    void bookkeeping(const engine::TouchEvent& event);

    Game& game_;
    std::vector<engine::Runtime::ListenerId> listeners_;
    int collisionListener_ = 0;
    // Frame stamps on the runtime's counter, which no tree build or intro start sets back.
    double beganOnStep_ = 0;
    // The last position of every registered finger, for a primary that changes hands.
    std::map<int, engine::Point> lastAt_;
};

}  // namespace vg

// game/main/shell/scene_module.h: what every chapter offers the shell. The shell calls a chapter only while
// `twig` names it; `destroy` is never called by the shell itself but by the chapter's `blink` or by
// `switchScene`.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/input/events.h"
#include "engine/physics/collision.h"
#include "game/main/shell/chapter_context.h"

namespace vg {

class SceneModule {
public:
    virtual ~SceneModule() = default;

    virtual void start() = 0;
    virtual void eachFrame() = 0;
    virtual void touch(const engine::TouchEvent& event) = 0;
    // Runs when the eyes have closed to leave the chapter: always `destroy()`, then the tree.
    virtual void blink() = 0;
    // Removes every object, timer, body and view the chapter made since `start`.
    virtual void destroy() = 0;

    // Only the chapters the routing table names receive these.
    virtual void gyro(const engine::GyroscopeEvent&) {}
    virtual void accelerometer(const engine::AccelerometerEvent&) {}
    virtual void shake() {}
    virtual void collision(const engine::Collision&) {}

    // What the chapter adds to the state report while it runs; nothing by default.
    virtual nlohmann::json stateJson() const;
};

}  // namespace vg

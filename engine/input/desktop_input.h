// engine/input/desktop_input.h: the window's mouse, touchscreen, keyboard and game controllers as the phone's
// touch screen, buttons and motion sensors.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/app/runtime.h"
#include "engine/device/services.h"
#include "engine/input/device_motion.h"

namespace engine {

class DesktopInput {
public:
    using ToContent = std::function<Point(double windowX, double windowY)>;
    static constexpr double forceStep = 0.5;  // touch force per wheel notch
    static constexpr int mouseTouchId = 1;

    // toContent maps window coordinates (as SDL reports the mouse) to content units. The runtime and the
    // device outlive it.
    DesktopInput(Runtime& runtime, DeviceServices& device, ToContent toContent);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Once a frame (Runtime::setInputPump): turns the window's pending events into engine events and moves
    // the simulated device; false once the window was closed or Ctrl+Q pressed, which quit as the device's
    // quit() does.
    bool pump();
    // One window event, as pump() handles it.
    void handle(const SDL_Event& event);

private:
    struct Touch {
        int id = 0;
        Point start, last;
        std::optional<double> force;
    };
    struct Controller {
        SDL_GameController* pad = nullptr;
        bool gyro = false, accel = false;
        Vec3 gyroSum, accelSum;
        int gyroCount = 0, accelCount = 0;
    };

    void send(TouchPhase phase, const Touch& t);
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void wheel(const SDL_MouseWheelEvent& e);
    void finger(const SDL_TouchFingerEvent& e);
    int freeFingerId() const;
    void key(const SDL_KeyboardEvent& e, bool down);
    void window(const SDL_WindowEvent& e);
    void quit();
    void cancelTouches();
    void controllerAdded(int index);
    void controllerRemoved(SDL_JoystickID id);
    void sensor(const SDL_ControllerSensorEvent& e);
    void feedMotion();
    void rumble(double strength, int ms);

    Runtime& runtime_;
    DeviceServices& device_;
    ToContent toContent_;
    DeviceMotion motion_;
    std::optional<Touch> mouse_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Touch> fingers_;
    std::set<SDL_TouchID> forceSensing_;
    bool forceMode_ = false;  // the wheel has been used: the mouse touch carries a force from then on
    double mouseForce_ = 0;
    bool modifierHeld_ = false;
    bool focusLost_ = false;
    bool quit_ = false;
    double lastMs_ = 0;
    bool controllersOn_ = false;
    std::map<SDL_JoystickID, Controller> controllers_;
    std::optional<Vec3> measuredRate_, measuredGravity_;
};

// The desktop controls, for --help and the README.
std::string desktopControlsHelp();

}  // namespace engine

// engine/input/desktop_input.cpp: window events to touches, keys, sensor reports and resumes.
#include "engine/input/desktop_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/log.h"

namespace engine {

namespace {

// Turns SDL events into touches, keys and resumes for the runtime, and into readings for the
// motion model. pump drains SDL's queue through handle, which passes each event to the method for
// its kind; feedMotion then averages the controller samples just gathered, and the motion model
// advances by the time elapsed. A touch lives in mouse_ or fingers_ from Began until Ended or
// Cancelled, and later events for it find nothing and are dropped. Controllers also serve the
// other way, rumbling when the device's haptics ask.
std::optional<std::string> keyName(SDL_Keycode sym) {
    // SDL's codes for letters and digits equal their ASCII characters, so the cast is the name
    // itself: SDLK_w gives "w".
    if (sym >= SDLK_a && sym <= SDLK_z) return std::string(1, static_cast<char>(sym));
    if (sym >= SDLK_0 && sym <= SDLK_9) return std::string(1, static_cast<char>(sym));
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "back";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "enter";
        default:
            return std::nullopt;
    }
}

// +1 for the volume-up button, -1 for volume-down, 0 for any other key.
int volumeButton(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_VOLUMEUP:
        // SDL reports a key's unshifted symbol, so where + is Shift and = together, the press
        // arrives as SDLK_EQUALS.
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return 1;
        case SDLK_VOLUMEDOWN:
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return -1;
        default:
            return 0;
    }
}

// key asks here before keyName, so these letters drive the motion model and never reach the
// runtime as key events.
std::optional<MotionKey> motionKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_i:
            return MotionKey::TiltAway;
        case SDLK_k:
            return MotionKey::TiltToward;
        case SDLK_j:
            return MotionKey::TiltLeft;
        case SDLK_l:
            return MotionKey::TiltRight;
        case SDLK_u:
            return MotionKey::TurnLeft;
        case SDLK_o:
            return MotionKey::TurnRight;
        default:
            return std::nullopt;
    }
}

// n must be above 0; feedMotion tests its counts before calling.
Vec3 mean(Vec3 sum, int n) {
    return {sum.x / n, sum.y / n, sum.z / n};
}

}  // namespace

DesktopInput::DesktopInput(Runtime& runtime, DeviceServices& device, ToContent toContent)
    : runtime_(runtime), device_(device), toContent_(std::move(toContent)), lastMs_(runtime.msec()) {
    // Failure is logged and not fatal: mouse, fingers and keys work without controllers. The flag
    // also tells the destructor whether there is a subsystem to quit.
    controllersOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersOn_) logError("controllers", SDL_GetError());
    // The callback holds `this`, so it must be taken back before this object goes.
    device_.haptics.setRumble([this](double strength, int ms) { rumble(strength, ms); });
}

DesktopInput::~DesktopInput() {
    // Unhooked first, since a rumble arriving later would use pads that are already closed. The
    // pads in turn close before their subsystem quits.
    device_.haptics.setRumble(nullptr);
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c.pad);
    if (controllersOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool DesktopInput::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Must follow the drain, so that the samples which arrived in this pump count in this step.
    feedMotion();
    const double now = runtime_.msec();
    // Milliseconds become seconds here: 16 ms since the last pump advances the model by 0.016.
    for (auto& event : motion_.advance((now - lastMs_) / 1000, device_.motion))
        runtime_.inject(std::move(event));
    lastMs_ = now;
    return !quit_;
}

void DesktopInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            mouseButton(e.button, true);
            break;
        case SDL_MOUSEBUTTONUP:
            mouseButton(e.button, false);
            break;
        case SDL_MOUSEMOTION:
            mouseMotion(e.motion);
            break;
        case SDL_MOUSEWHEEL:
            wheel(e.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger);
            break;
        case SDL_KEYDOWN:
            key(e.key, true);
            break;
        case SDL_KEYUP:
            key(e.key, false);
            break;
        case SDL_WINDOWEVENT:
            window(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            cancelTouches();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            runtime_.inject(ResumeEvent{});
            break;
        // SDL gives a device index when a controller is added but an instance id when it is
        // removed, so the two values of `which` are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED:
            controllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERSENSORUPDATE:
            sensor(e.csensor);
            break;
        default:
            break;
    }
}

// Every phase carries the start point as well as the latest one. Callers update `last` and `force`
// before sending, and drop the touch only afterwards.
void DesktopInput::send(TouchPhase phase, const Touch& t) {
    runtime_.inject(TouchEvent{t.id, phase, t.last.x, t.last.y, t.start.x, t.start.y, t.force});
}

void DesktopInput::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    // Touches reach us as fingers already; the mouse events SDL makes from them would be a second touch.
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    const Point at = toContent_(e.x, e.y);
    if (down) {
        // A second press while the touch is held is ignored, so one Began is matched by one Ended
        // or Cancelled.
        if (mouse_) return;
        mouseForce_ = 0;
        // Force stays empty until the wheel has switched force mode on; from then on a press
        // starts at 0.
        mouse_ = Touch{mouseTouchId, at, at, forceMode_ ? std::optional(0.0) : std::nullopt};
        send(TouchPhase::Began, *mouse_);
    } else if (mouse_) {
        mouse_->last = at;
        send(TouchPhase::Ended, *mouse_);
        mouse_.reset();
        mouseForce_ = 0;
    }
}

void DesktopInput::mouseMotion(const SDL_MouseMotionEvent& e) {
    // Movement with no button held is dropped, as a finger has no hovering.
    if (e.which == SDL_TOUCH_MOUSEID || !mouse_) return;
    mouse_->last = toContent_(e.x, e.y);
    send(TouchPhase::Moved, *mouse_);
}

void DesktopInput::wheel(const SDL_MouseWheelEvent& e) {
    const bool modifier = modifierHeld_ || (SDL_GetModState() & (KMOD_CTRL | KMOD_GUI));
    if (e.which == SDL_TOUCH_MOUSEID || !modifier || e.y == 0) return;
    // With a flipped wheel SDL reports the opposite sign, so it is turned back: y of -1 counts as
    // +1 notch.
    const int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
    // Nothing here switches this off again: later mouse touches report a force too.
    forceMode_ = true;
    mouseForce_ = std::clamp(mouseForce_ + notches * forceStep, 0.0, maxTouchForce);
    // Without a touch the turn only switches force mode on, as the next press sets the force back
    // to 0.
    if (!mouse_) return;
    // A finger pressing harder without moving still reports a move with its new force.
    mouse_->force = mouseForce_;
    send(TouchPhase::Moved, *mouse_);
}

void DesktopInput::finger(const SDL_TouchFingerEvent& e) {
    // A screen without force sensing reports 0 or 1 for every touch; one that ever reports a value in between
    // senses force.
    if (e.pressure > 0 && e.pressure < 1) forceSensing_.insert(e.touchId);
    int w = 1, h = 1;  // no window (tests): the normalised position passes through
    if (SDL_Window* win = SDL_GetWindowFromID(e.windowID)) SDL_GetWindowSize(win, &w, &h);
    // SDL gives finger positions as fractions of the window: x 0.25 in a window 800 wide is 200,
    // the same units as the mouse events.
    const Point at = toContent_(e.x * w, e.y * h);
    std::optional<double> force;
    // Asked per touch device, so once it is known to sense force, a plain 0 or 1 from it counts as
    // a real reading. Pressure 0.5 gives half of maxTouchForce.
    if (forceSensing_.count(e.touchId)) force = e.pressure * maxTouchForce;
    // Both ids are needed, since two touch devices may use the same finger id.
    const auto key = std::pair{e.touchId, e.fingerId};
    auto it = fingers_.find(key);
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        Touch t{freeFingerId(), at, at, force};
        fingers_.emplace(key, t);
        send(TouchPhase::Began, t);
        return;
    }
    // Movement or release of a finger that was cancelled, or whose press was never seen, sends
    // nothing.
    if (it == fingers_.end()) return;
    it->second.last = at;
    it->second.force = force;
    if (e.type == SDL_FINGERMOTION) {
        send(TouchPhase::Moved, it->second);
    } else {
        send(TouchPhase::Ended, it->second);
        // Erased after sending, which still reads the entry. This also frees its id for the next
        // finger.
        fingers_.erase(it);
    }
}

// Gives the lowest unused id above the mouse's. If the fingers down hold mouseTouchId + 1 and + 3,
// the next gets + 2. The search ends because the fingers held are finite in number.
int DesktopInput::freeFingerId() const {
    for (int id = mouseTouchId + 1;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second.id == id; }))
            return id;
}

void DesktopInput::key(const SDL_KeyboardEvent& e, bool down) {
    // Updated before the repeat test, so each key event refreshes it for wheel.
    modifierHeld_ = (e.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    // Auto-repeat is dropped: holding a key gives one Down and, on release, one Up.
    if (e.repeat) return;
    const SDL_Keycode sym = e.keysym.sym;
    // Tested before the named keys so that the runtime gets no "q" from the shortcut. With Ctrl
    // still held, the release is swallowed as well.
    if (sym == SDLK_q && (e.keysym.mod & KMOD_CTRL)) {
        if (down) quit();
        return;
    }
    if (auto m = motionKey(sym)) return motion_.hold(*m, down);
    if (sym == SDLK_h) {
        if (down) motion_.level();
        return;
    }
    if (sym == SDLK_x) {
        if (down) motion_.shake();
        return;
    }
    const KeyPhase phase = down ? KeyPhase::Down : KeyPhase::Up;
    // Both +1 and -1 count as true here; only 0 falls through to the named keys.
    if (const int button = volumeButton(sym)) {
        // The level steps once, on the press, while the runtime gets both the press and the
        // release.
        if (down) device_.volume.press(button);
        runtime_.inject(KeyEvent{button > 0 ? "volumeUp" : "volumeDown", phase});
        return;
    }
    if (auto name = keyName(sym)) runtime_.inject(KeyEvent{*name, phase});
}

void DesktopInput::quit() {
    // The same way out as the game's own exit alert takes.
    device_.quit();
    // pump finishes its current round before it returns false.
    quit_ = true;
}

void DesktopInput::window(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Like a call coming in on a phone: fingers on the screen are cancelled, held keys let go.
        cancelTouches();
        motion_.releaseAll();
        modifierHeld_ = false;
        // Remembered so that a focus gain with no loss before it, such as the window's first,
        // sends no resume.
        focusLost_ = true;
    } else if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED && focusLost_) {
        focusLost_ = false;
        runtime_.inject(ResumeEvent{});
    }
}

// Each touch is sent before it is forgotten, and a button or finger still down stays silent until
// its next press. Force mode itself is kept.
void DesktopInput::cancelTouches() {
    if (mouse_) send(TouchPhase::Cancelled, *mouse_);
    mouse_.reset();
    mouseForce_ = 0;
    for (const auto& [k, t] : fingers_) send(TouchPhase::Cancelled, t);
    fingers_.clear();
}

void DesktopInput::controllerAdded(int index) {
    SDL_GameController* pad = SDL_GameControllerOpen(index);
    if (!pad) return;
    Controller c;
    c.pad = pad;
    // True only if the pad has the sensor and SDL managed to switch it on; SDL leaves controller
    // sensors off until asked. The accelerometer is handled alike.
    c.gyro = SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO) &&
             SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, SDL_TRUE) == 0;
    c.accel = SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
              SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
    // Keyed by instance id because removal and sensor events name the pad that way.
    controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = c;
}

void DesktopInput::controllerRemoved(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second.pad);
    controllers_.erase(it);
}

// Several samples may arrive within one pump, so they are summed and counted here, and feedMotion
// takes their mean.
void DesktopInput::sensor(const SDL_ControllerSensorEvent& e) {
    auto it = controllers_.find(e.which);
    if (it == controllers_.end()) return;
    Controller& c = it->second;
    const Vec3 v{e.data[0], e.data[1], e.data[2]};
    if (e.sensor == SDL_SENSOR_GYRO) {
        c.gyroSum = {c.gyroSum.x + v.x, c.gyroSum.y + v.y, c.gyroSum.z + v.z};
        ++c.gyroCount;
    } else if (e.sensor == SDL_SENSOR_ACCEL) {
        c.accelSum = {c.accelSum.x + v.x, c.accelSum.y + v.y, c.accelSum.z + v.z};
        ++c.accelCount;
    }
}

void DesktopInput::feedMotion() {
    // A controller held in front of the player has a phone's axes held upright in portrait. Its accelerometer
    // points away from the earth, a phone's towards it, in g.
    bool gyro = false, accel = false;
    for (auto& [id, c] : controllers_) {
        // The first pad found with a working gyroscope supplies the rate and the others are
        // ignored. The accelerometer is chosen separately, so it may belong to another pad.
        if (c.gyro && !gyro) {
            gyro = true;
            // With no new samples the last reading stands, so a pump that falls between two
            // reports does not look like a pad held still.
            if (c.gyroCount > 0) measuredRate_ = mean(c.gyroSum, c.gyroCount);
        }
        if (c.accel && !accel) {
            accel = true;
            if (c.accelCount > 0) {
                const Vec3 a = mean(c.accelSum, c.accelCount);
                // Turns m/s² into g and reverses the direction: a resting pad that reads y =
                // 9.80665 gives y = -1.
                measuredGravity_ = Vec3{-a.x / SDL_STANDARD_GRAVITY, -a.y / SDL_STANDARD_GRAVITY,
                                        -a.z / SDL_STANDARD_GRAVITY};
            }
        }
        // Cleared for every pad, including those not used, so old samples cannot leak into a later
        // mean.
        c.gyroSum = c.accelSum = {};
        c.gyroCount = c.accelCount = 0;
    }
    // Once no pad has the sensor the reading is emptied, so the last value from an unplugged pad
    // does not linger.
    if (!gyro) measuredRate_.reset();
    if (!accel) measuredGravity_.reset();
    motion_.measureRotation(measuredRate_);
    motion_.measureGravity(measuredGravity_);
}

void DesktopInput::rumble(double strength, int ms) {
    // Strength is held to 0..1 and scaled to SDL's 16-bit range: 0.5 gives 32767, and 2 gives
    // 65535 as 1 does. Both motors of every open pad get the same level.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0, 1.0) * 0xFFFF);
    for (auto& [id, c] : controllers_) SDL_GameControllerRumble(c.pad, level, level, static_cast<Uint32>(ms));
}

// The text is written by hand, so a change to the keys or the wheel above needs a matching change
// here.
std::string desktopControlsHelp() {
    return "Desktop controls (the window stands in for the phone):\n"
           "  left mouse button        a finger on the screen (touch 1); a touchscreen gives real "
           "multitouch\n"
           "  Ctrl + mouse wheel       press harder or lighter while touching (touch force; without it the\n"
           "                           mouse reports no force, as a phone without force sensing)\n"
           "  Escape, or B             the back key\n"
           "  Left / Right arrows      the volume-down / volume-up buttons where a chapter reads them as "
           "keys\n"
           "  volume keys, - and +     the hardware volume buttons: step the game's output level\n"
           "  I / K                    tilt the top edge away / towards you (accelerometer and gyroscope)\n"
           "  J / L                    tilt the left / right edge down\n"
           "  U / O                    turn the phone anticlockwise / clockwise, screen facing you\n"
           "  H                        hold the phone as at the start again (upright, leaning back 45 "
           "degrees)\n"
           "  X                        shake the phone\n"
           "  game controller          its motion sensors tilt and turn the phone for real; it rumbles with\n"
           "                           the haptic pulses\n"
           "  leaving the window and coming back resumes the application; touches held then are cancelled\n"
           "  Ctrl + Q, close button   quit, as the game's own exit alert does\n";
}

}  // namespace engine

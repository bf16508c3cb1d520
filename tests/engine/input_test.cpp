// Input: what sanitize lets through, the window's events as touches, keys and resumes, and the simulated
// device's sensor reports.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/audio/recording_device.h"
#include "engine/input/desktop_input.h"
#include "engine/input/device_motion.h"
#include "engine/input/sanitize.h"
#include "tests/engine/temp_folder.h"

using namespace engine;

namespace {

// Follows input from its source to a listener: raw readings through sanitize(), window events
// through the desktop input, and key-driven or measured motion through the simulated device.
// Events handed to the runtime wait there until a frame runs, so the tests inject first, run a
// frame and then look at what the listener collected. The runtime works without rendering, and
// window events are built by hand, so no window or sensor is needed. Time is simulated as well: it
// moves by the step given to advance() or by the frames run between two pumps.
const double kNaN = std::nan("");
const double kInf = INFINITY;

// One folder for the whole run, removed when the tests end; the runtime needs one but these tests write
// nothing of their own.
const vgtest::TempFolder& inputFolder() {
    // A static local is built on the first call, so the folder exists before any path is made from
    // it, and later calls share it.
    static const vgtest::TempFolder folder;
    return folder;
}

// Gives a runtime that draws nothing, has no resources folder and keeps its data under the shared
// temporary folder.
RuntimeOptions logicOnly() {
    RuntimeOptions o;
    o.render = false;
    o.paths = Paths::inFolder({}, inputFolder() / "data", inputFolder() / "tmp");
    return o;
}

// Copies out the events of one kind in the order they came, so a test can count and index them
// without regard to other kinds in between.
template <typename T>
std::vector<T> only(const std::vector<Event>& events) {
    std::vector<T> out;
    for (const auto& e : events)
        if (auto* t = std::get_if<T>(&e)) out.push_back(*t);
    return out;
}

}  // namespace

// An empty result from sanitize() means the event is dropped. One non-finite number is enough for
// that, be it a rate, a deltaTime or a touch's start point, while a finite number out of range is
// bounded instead, as the next tests show.
TEST(Sanitize, DropsWhatNoDeviceSendsAndKeepsTheRest) {
    struct Case {
        const char* name;
        Event in;
        bool kept;
    };
    const Case cases[] = {
        {"gyro NaN rate", GyroscopeEvent{kNaN, 0, 0, 0.01}, false},
        {"gyro infinite rate", GyroscopeEvent{0, -kInf, 0, 0.01}, false},
        {"gyro NaN deltaTime", GyroscopeEvent{0, 0, 1, kNaN}, false},
        {"gyro fine", GyroscopeEvent{0.5, 0, -1, 0.01}, true},
        {"accel NaN", AccelerometerEvent{0, kNaN, -1, 0, 0, 0, false, 0.03}, false},
        {"accel fine", AccelerometerEvent{0, -1, 0, 0, 0.1, 0, true, 0.03}, true},
        {"touch NaN x", TouchEvent{1, TouchPhase::Moved, kNaN, 5, 0, 0, std::nullopt}, false},
        {"touch infinite start", TouchEvent{1, TouchPhase::Moved, 1, 5, kInf, 0, std::nullopt}, false},
        {"touch fine", TouchEvent{1, TouchPhase::Cancelled, 1, 5, 0, 0, std::nullopt}, true},
        {"key without a name", KeyEvent{"", KeyPhase::Down}, false},
        {"resume", ResumeEvent{}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sanitize(c.in).has_value(), c.kept);
    }
}

TEST(Sanitize, CapsDeltaTimeAndBoundsForce) {
    // A gap of 5 seconds is cut to the maximum and a negative one raised to 0, so a listener that
    // multiplies a rate by deltaTime gets neither a huge jump nor a turn backwards.
    auto gyro = std::get<GyroscopeEvent>(*sanitize(GyroscopeEvent{1, 0, 0, 5}));
    EXPECT_EQ(gyro.deltaTime, maxSensorDeltaTime);
    EXPECT_EQ(std::get<GyroscopeEvent>(*sanitize(GyroscopeEvent{1, 0, 0, -1})).deltaTime, 0);

    auto force = [](std::optional<double> f) {
        return std::get<TouchEvent>(*sanitize(TouchEvent{1, TouchPhase::Moved, 0, 0, 0, 0, f})).pressure;
    };
    EXPECT_EQ(force(std::nullopt), std::nullopt);
    EXPECT_EQ(force(0.0), std::optional(0.0));  // a light touch is not "no force"
    // A bad force costs the touch its force and not its delivery: the event still comes through,
    // with no pressure. This differs from a bad coordinate, which drops the whole touch.
    EXPECT_EQ(force(kNaN), std::nullopt);
    EXPECT_EQ(force(99.0), std::optional(maxTouchForce));
    EXPECT_EQ(force(-1.0), std::optional(0.0));
}

namespace {

// A reading as a source sent it, and what a listener must see of it.
struct HostileReading {
    // The two events have to be of the same kind, because the test picks its branch by `out` and
    // then reads the sanitized `in` as that kind; std::get throws on a mismatch.
    const char* name;
    Event in;
    Event out;
};

// GoogleTest finds this function through the argument's namespace, so it has to stay in the same
// namespace as the struct. Failures then show the case's name instead of its raw bytes.
void PrintTo(const HostileReading& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

// The fixture has no state of its own; each value in the list further down becomes a separate test
// that reads its case through GetParam().
class SanitizeHostileReadings : public ::testing::TestWithParam<HostileReading> {};

// Sums of readings (a boost of 1 + 3 x the summed rates, say) must stay finite for any reading let through.
TEST_P(SanitizeHostileReadings, ReachTheListenerWithinTheSensorsRange) {
    const auto seen = sanitize(GetParam().in);
    ASSERT_TRUE(seen.has_value());
    // The comparisons are exact, not approximate: a value within range must come through
    // unchanged, and one beyond it must land precisely on the limit.
    if (auto* gyro = std::get_if<GyroscopeEvent>(&GetParam().out)) {
        const auto& g = std::get<GyroscopeEvent>(*seen);
        EXPECT_EQ(g.xRotation, gyro->xRotation);
        EXPECT_EQ(g.yRotation, gyro->yRotation);
        EXPECT_EQ(g.zRotation, gyro->zRotation);
        EXPECT_EQ(g.deltaTime, gyro->deltaTime);
    } else {
        const auto& want = std::get<AccelerometerEvent>(GetParam().out);
        const auto& a = std::get<AccelerometerEvent>(*seen);
        EXPECT_EQ(a.xGravity, want.xGravity);
        EXPECT_EQ(a.yGravity, want.yGravity);
        EXPECT_EQ(a.zGravity, want.zGravity);
        EXPECT_EQ(a.xInstant, want.xInstant);
        EXPECT_EQ(a.yInstant, want.yInstant);
        EXPECT_EQ(a.zInstant, want.zInstant);
        EXPECT_EQ(a.deltaTime, want.deltaTime);
    }
}

// This is finite, yet two of them add up to 2e308, above the largest double of about 1.8e308. A
// check for finite numbers alone would let it pass and a listener's sum would become infinite.
constexpr double kHuge = 1e308;
constexpr double kRate = maxRotationRate, kG = maxAcceleration;

INSTANTIATE_TEST_SUITE_P(
    Readings, SanitizeHostileReadings,
    ::testing::Values(HostileReading{"gyroscope at the top of its range",
                                     GyroscopeEvent{kRate, -kRate, 1, 0.01},
                                     GyroscopeEvent{kRate, -kRate, 1, 0.01}},
                      HostileReading{"gyroscope near the largest double",
                                     GyroscopeEvent{kHuge, kHuge, -kHuge, 0.01},
                                     GyroscopeEvent{kRate, kRate, -kRate, 0.01}},
                      HostileReading{"gyroscope with a huge deltaTime", GyroscopeEvent{0.5, 0, 0, kHuge},
                                     GyroscopeEvent{0.5, 0, 0, maxSensorDeltaTime}},
                      HostileReading{"gyroscope denormal", GyroscopeEvent{4.9e-324, 0, 0, 0.01},
                                     GyroscopeEvent{4.9e-324, 0, 0, 0.01}},
                      HostileReading{"accelerometer near the largest double",
                                     AccelerometerEvent{kHuge, -kHuge, 0.5, kHuge, -kHuge, 0.25, false, 0.03},
                                     AccelerometerEvent{kG, -kG, 0.5, 2 * kG, -2 * kG, 0.25, false, 0.03}},
                      HostileReading{"accelerometer with a huge deltaTime",
                                     AccelerometerEvent{0, -1, 0, 0, 0, 0, true, kHuge},
                                     AccelerometerEvent{0, -1, 0, 0, 0, 0, true, maxSensorDeltaTime}},
                      HostileReading{"accelerometer with a negative deltaTime",
                                     AccelerometerEvent{0, -1, 0, 0, 0, 0, false, -3},
                                     AccelerometerEvent{0, -1, 0, 0, 0, 0, false, 0}}));

TEST(DeviceMotion, MeasuredReadingsStayWithinTheSensorsRange) {
    MotionSensors sensors;
    DeviceMotion m;
    m.measureRotation(Vec3{1e308, -1e308, 0});
    m.measureGravity(Vec3{0, -1e308, 0});
    // A tenth of a second is long enough for several reports, so the tests read the last one,
    // which reflects the values just measured.
    auto events = m.advance(0.1, sensors);
    const auto gyro = only<GyroscopeEvent>(events);
    ASSERT_FALSE(gyro.empty());
    EXPECT_EQ(gyro.back().xRotation, maxRotationRate);
    EXPECT_EQ(gyro.back().yRotation, -maxRotationRate);
    EXPECT_EQ(only<AccelerometerEvent>(events).back().yGravity, -maxAcceleration);

    // A non-finite reading counts as none: the simulated device takes over, unspoiled.
    m.measureRotation(Vec3{kNaN, 0, 0});
    m.measureGravity(Vec3{0, kInf, 0});
    events = m.advance(0.1, sensors);
    ASSERT_FALSE(only<GyroscopeEvent>(events).empty());
    // No key is held, so the simulated device is at rest and turns at 0. Had the earlier
    // measurement been kept, the rate would still be at its maximum.
    EXPECT_EQ(only<GyroscopeEvent>(events).back().xRotation, 0);
    for (const auto& a : only<AccelerometerEvent>(events)) EXPECT_TRUE(std::isfinite(a.yGravity));
}

TEST(Sanitize, NanGyroscopeRateNeverReachesAListener) {
    Runtime rt(logicOnly());
    std::vector<GyroscopeEvent> seen;
    rt.addEventListener([&](const Event& e) {
        if (auto* g = std::get_if<GyroscopeEvent>(&e)) seen.push_back(*g);
    });
    rt.inject(GyroscopeEvent{0, kNaN, 0, 0.01});
    rt.inject(GyroscopeEvent{0.2, 0, 0, 1});
    // Both readings are waiting when the frames run. The one with NaN is dropped and the other
    // arrives once, its deltaTime of 1 cut to the maximum.
    rt.runFrames(2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].xRotation, 0.2);
    EXPECT_EQ(seen[0].deltaTime, maxSensorDeltaTime);
}

namespace {

// A window's events fed straight to the desktop input, and the engine events they became.
class DesktopInputTest : public ::testing::Test {
protected:
    // The mapping given to the desktop input halves window positions, so a click at (100, 200) has
    // to arrive as (50, 100). A position passed on without mapping would show up as twice the
    // expected number.
    DesktopInputTest()
        : rt_(logicOnly()),
          audio_(rt_, std::make_unique<RecordingDevice>()),
          device_(headless(), rt_, audio_),
          input_(rt_, device_, [](double x, double y) {
              return Point{x / 2, y / 2};
          }) {
        rt_.addEventListener([this](const Event& e) { events_.push_back(e); });
    }

    // Static because it is called while the members are still being initialised.
    static DeviceOptions headless() {
        DeviceOptions o;
        o.headless = true;
        o.dataDir = inputFolder() / "data";
        return o;
    }

    // Runs one frame so that waiting events reach the listener, then hands them over and leaves
    // the list empty. Each call therefore returns just what came since the one before.
    std::vector<Event> deliver() {
        rt_.runFrames(1);
        return std::exchange(events_, {});
    }
    // SDL_Event is a union, so the fields filled in must belong to the type set. Zeroing it first
    // leaves `which` at 0, an ordinary mouse and not the one SDL makes up from touches.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        input_.handle(e);
    }
    void key(SDL_Keycode sym, bool down, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        input_.handle(e);
    }
    // A wheel event carries no modifier keys, so a test that wants Ctrl held has to send it
    // through key() beforehand.
    void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        input_.handle(e);
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        input_.handle(e);
    }
    // SDL gives finger positions and pressure as fractions from 0 to 1, unlike the mouse's pixels.
    // The touch device is the same for every finger here, so fingers differ by their id alone.
    void finger(Uint32 type, SDL_FingerID id, float x, float y, float pressure) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y, e.tfinger.pressure = pressure;
        input_.handle(e);
    }

    // The order matters: the audio takes the runtime, the device takes both and the input takes
    // the runtime and the device, so each is built after what it refers to and destroyed before
    // it.
    Runtime rt_;
    Audio audio_;
    DeviceServices device_;
    DesktopInput input_;
    std::vector<Event> events_;
};

}  // namespace

TEST_F(DesktopInputTest, MouseIsTouchOneWithoutForceUntilTheWheelPresses) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    mouse(SDL_MOUSEMOTION, 120, 200);
    auto touches = only<TouchEvent>(deliver());
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].id, 1);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].x, 50);
    // The start point stays at 100 / 2 = 50 while the position moves on to 120 / 2 = 60.
    EXPECT_EQ(touches[1].xStart, 50);
    EXPECT_EQ(touches[1].x, 60);
    EXPECT_FALSE(touches[1].pressure);

    key(SDLK_LCTRL, true, KMOD_LCTRL);
    wheel(3);
    wheel(-3);
    touches = only<TouchEvent>(deliver());
    // Each turn of the wheel sends one report of the touch already down, three steps of force
    // after the first and back to none after the second.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].pressure, std::optional(3 * DesktopInput::forceStep));
    EXPECT_EQ(touches[1].pressure, std::optional(0.0));  // pressing lightly, not "no force"

    key(SDLK_LCTRL, false);
    mouse(SDL_MOUSEBUTTONUP, 120, 200);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    touches = only<TouchEvent>(deliver());
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[1].pressure, std::optional(0.0));  // once the wheel pressed, every touch has a force
}

TEST_F(DesktopInputTest, WheelWithoutModifierIsNoForce) {
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    wheel(2);
    auto touches = only<TouchEvent>(deliver());
    // The single event is the press itself; the plain wheel neither sends a report nor gives the
    // touch a force.
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_FALSE(touches[0].pressure);
}

TEST_F(DesktopInputTest, FocusLossCancelsTouchesAndItsReturnResumes) {
    focus(true);  // the window's first focus is the start, not a return
    mouse(SDL_MOUSEBUTTONDOWN, 40, 40);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 1);
    focus(false);
    focus(true);
    const auto events = deliver();
    const auto touches = only<TouchEvent>(events);
    // Two touches began and two were cancelled, the mouse first and then the finger. There is one
    // resume although focus was gained twice, since the first gain came before any loss.
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(touches[2].id, 1);
    EXPECT_EQ(touches[3].phase, TouchPhase::Cancelled);
    EXPECT_EQ(touches[3].id, 2);
    EXPECT_EQ(only<ResumeEvent>(events).size(), 1u);
    // The cancelled mouse touch is over: moving the mouse now is no touch.
    mouse(SDL_MOUSEMOTION, 50, 50);
    EXPECT_TRUE(only<TouchEvent>(deliver()).empty());
}

TEST_F(DesktopInputTest, FingersGetTheirOwnIdsAndForceWhereTheScreenSensesIt) {
    finger(SDL_FINGERDOWN, 10, 0.2f, 0.2f, 1);     // 0 or 1 alone: a screen without force sensing
    finger(SDL_FINGERDOWN, 11, 0.4f, 0.4f, 0.5f);  // a value in between: it senses force
    finger(SDL_FINGERUP, 10, 0.2f, 0.2f, 1);
    finger(SDL_FINGERDOWN, 12, 0.6f, 0.6f, 0.25f);
    const auto touches = only<TouchEvent>(deliver());
    ASSERT_EQ(touches.size(), 4u);
    // Id 1 belongs to the mouse, so fingers count from 2.
    EXPECT_EQ(touches[0].id, 2);
    EXPECT_FALSE(touches[0].pressure);
    EXPECT_EQ(touches[1].id, 3);
    // A fraction of the screen's pressure is scaled to the engine's range, so half pressure is
    // half of maxTouchForce.
    EXPECT_NEAR(*touches[1].pressure, 0.5 * maxTouchForce, 1e-6);
    EXPECT_EQ(touches[3].id, 2);  // the lifted finger's id is free again
    EXPECT_NEAR(*touches[3].pressure, 0.25 * maxTouchForce, 1e-6);
}

TEST_F(DesktopInputTest, MouseEventsMadeFromTouchesAreNoSecondTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL marks mouse events it makes from a touch with this id. The finger reports that touch
    // itself, so letting these through would count it twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    input_.handle(e);
    EXPECT_TRUE(only<TouchEvent>(deliver()).empty());
}

TEST_F(DesktopInputTest, KeysAreTheBackKeyVolumeButtonsAndMotion) {
    device_.volume.set(0.5);
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    key(SDLK_RIGHT, true);
    key(SDLK_VOLUMEUP, true);
    key(SDLK_MINUS, true);
    key(SDLK_MINUS, true);
    // This key's press goes to the simulated device, which is why the expected names have nothing
    // between the second "volumeDown" and "1".
    key(SDLK_l, true);  // tilts the device: no key event
    key(SDLK_1, true);
    const auto keys = only<KeyEvent>(deliver());
    std::vector<std::string> names;
    for (const auto& k : keys) {
        names.push_back(k.keyName);
        EXPECT_TRUE(isKeyName(k.keyName)) << k.keyName << " could not be replayed in a script";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"back", "back", "right", "volumeUp", "volumeDown",
                                               "volumeDown", "1"}));
    EXPECT_EQ(keys[1].phase, KeyPhase::Up);
    // One step up and two steps down leave the volume one step below its start of 0.5. The volume
    // keys thus act on the device as well as reaching the listener.
    EXPECT_DOUBLE_EQ(device_.volume.level(), 0.5 - 1.0 / HardwareVolume::steps);
}

TEST(DeviceMotion, RestsUprightLeaningBack) {
    DeviceMotion m;
    const Vec3 g = m.gravity();
    EXPECT_NEAR(g.x, 0, 1e-12);
    // Gravity has length 1 and is shared equally by down and back, as for a device leaning back by
    // 45 degrees: 0.5 + 0.5 = 1 when the parts are squared and added.
    EXPECT_NEAR(g.y, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(g.z, -std::sqrt(0.5), 1e-12);
}

TEST(DeviceMotion, HeldKeysTurnTheDeviceAndTheSensorsAgree) {
    struct Case {
        MotionKey key;
        Vec3 rate;
        // A pointer to member lets the table name an axis; with nullptr the check on gravity is
        // skipped and just the rates are compared.
        double Vec3::*grows;  // the gravity component that rises while the key is held (0: none)
    };
    const double r = DeviceMotion::turnRate;
    const Case cases[] = {
        {MotionKey::TiltRight, {0, r, 0}, &Vec3::x}, {MotionKey::TiltLeft, {0, -r, 0}, nullptr},
        {MotionKey::TiltAway, {-r, 0, 0}, &Vec3::y}, {MotionKey::TiltToward, {r, 0, 0}, nullptr},
        {MotionKey::TurnLeft, {0, 0, r}, nullptr},   {MotionKey::TurnRight, {0, 0, -r}, nullptr},
    };
    MotionSensors sensors;
    for (const auto& c : cases) {
        // A new device for every case starts from the resting pose, so one key's tilt does not
        // carry into the next case.
        DeviceMotion m;
        const Vec3 before = m.gravity();
        m.hold(c.key, true);
        std::vector<Event> events;
        // Thirty steps of a sixtieth make half a second, enough for the chosen gravity component
        // to rise by more than 0.3.
        for (int i = 0; i < 30; ++i)
            for (auto& e : m.advance(1.0 / 60, sensors)) events.push_back(e);
        const auto gyro = only<GyroscopeEvent>(events);
        ASSERT_FALSE(gyro.empty());
        EXPECT_DOUBLE_EQ(gyro.back().xRotation, c.rate.x);
        EXPECT_DOUBLE_EQ(gyro.back().yRotation, c.rate.y);
        EXPECT_DOUBLE_EQ(gyro.back().zRotation, c.rate.z);
        if (c.grows) {
            EXPECT_GT(m.gravity().*c.grows, before.*c.grows + 0.3);
        }
        m.hold(c.key, false);
        // Letting go has to be reported: the rate drops to 0 in the reports that follow, instead
        // of the last rate standing.
        const auto still = only<GyroscopeEvent>(m.advance(0.1, sensors));
        ASSERT_FALSE(still.empty());
        EXPECT_EQ(still.back().zRotation, 0);
    }
}

TEST(DeviceMotion, GyroscopeReportsAtItsRate) {
    for (const auto& [asked, expected] :
         {std::pair{100.0, 100.0}, {1000.0, 100.0}, {1.0, 10.0}, {30.0, 30.0}}) {
        MotionSensors sensors;
        sensors.setGyroscopeRate(asked);
        DeviceMotion m;
        size_t count = 0;
        for (int i = 0; i < 60; ++i) count += only<GyroscopeEvent>(m.advance(1.0 / 60, sensors)).size();
        // The tolerance of one allows for a report that falls just before or after the end of the
        // second.
        EXPECT_NEAR(static_cast<double>(count), expected, 1) << "asked " << asked;
    }
}

TEST(DeviceMotion, ShakeArrivesWithItsFlagOnce) {
    Runtime rt(logicOnly());
    std::vector<AccelerometerEvent> seen;
    rt.addEventListener([&](const Event& e) {
        if (auto* a = std::get_if<AccelerometerEvent>(&e)) seen.push_back(*a);
    });
    MotionSensors sensors;
    DeviceMotion m;
    m.shake();
    for (int i = 0; i < 60; ++i)
        for (auto& e : m.advance(1.0 / 60, sensors)) rt.inject(e);
    rt.runFrames(1);
    ASSERT_GE(seen.size(), 20u);
    int flagged = 0;
    double biggestJolt = 0;
    for (const auto& a : seen) {
        flagged += a.isShake;
        biggestJolt = std::max(biggestJolt, std::abs(a.xInstant));
    }
    // The jolt lasts over several reports, but the flag may be set on the first alone; otherwise a
    // listener would count one shake many times.
    EXPECT_EQ(flagged, 1);
    EXPECT_TRUE(seen.front().isShake);
    EXPECT_GT(biggestJolt, 1);
}

TEST(DeviceMotion, MeasuredReadingsReplaceTheSimulationAndShakeIsDetected) {
    MotionSensors sensors;
    DeviceMotion m;
    m.measureRotation(Vec3{0.1, 0.2, 0.3});
    m.measureGravity(Vec3{0, -1, 0});
    auto events = m.advance(0.1, sensors);
    EXPECT_EQ(only<GyroscopeEvent>(events).back().zRotation, 0.3);
    EXPECT_EQ(only<AccelerometerEvent>(events).back().yGravity, -1);
    // Sideways gravity jumps from 0 to 2.5 between two reports. No call to shake() is made, so the
    // flag has to come from the measured values themselves.
    m.measureGravity(Vec3{2.5, -1, 0});
    const auto accel = only<AccelerometerEvent>(m.advance(1.0 / 30, sensors));
    ASSERT_EQ(accel.size(), 1u);
    EXPECT_TRUE(accel[0].isShake);
}

TEST(DeviceMotion, ADeviceWithoutSensorsReportsNothing) {
    DeviceMotion m;
    m.hold(MotionKey::TurnLeft, true);
    m.shake();
    // A full second passes with a key held and a shake pending, so reports would be due if either
    // sensor were there.
    EXPECT_TRUE(m.advance(1, MotionSensors(false, false)).empty());
}

TEST_F(DesktopInputTest, PumpDeliversTheWindowsQueueAndStopsOnQuit) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    // Unlike the helpers above, this goes through SDL's own queue, which pump() empties.
    // SDL_PushEvent returns 1 when the event was queued and 0 when a filter kept it out.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_TRUE(input_.pump());
    const auto keys = only<KeyEvent>(deliver());
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].keyName, "back");
    // The event is cleared before it is used again, so no key fields remain in the union.
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(input_.pump());
    EXPECT_TRUE(device_.quitRequested());
}

TEST_F(DesktopInputTest, CtrlQQuitsAsTheWindowsCloseButtonDoes) {
    key(SDLK_q, true);  // a plain Q is only a key
    EXPECT_FALSE(device_.quitRequested());
    EXPECT_TRUE(input_.pump());
    key(SDLK_q, true, KMOD_LCTRL);
    key(SDLK_q, false, KMOD_LCTRL);
    EXPECT_TRUE(device_.quitRequested());
    // The queue holds no quit event here: pump() returns false because the earlier shortcut has
    // already asked to quit.
    EXPECT_FALSE(input_.pump());
    const auto keys = only<KeyEvent>(deliver());
    // One event is left, from the plain Q. The shortcut's press and release are both kept from the
    // listener.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].keyName, "q");
}

// A chapter turns by rate x deltaTime per report: at any rate the reports of a second add up to the turn the
// device made in it, and a rate once set stays.
TEST_F(DesktopInputTest, GyroscopeReportsAddUpToTheTurnAtTheRateSet) {
    for (double rate : {100.0, 30.0}) {
        device_.motion.setGyroscopeRate(rate);
        key(SDLK_u, true);
        input_.pump();
        // The first pump after the key goes down may bring reports of its own. They are thrown
        // away here, so the count below covers just the 60 frames that follow.
        deliver();
        for (int i = 0; i < 60; ++i) {
            input_.pump();
            rt_.runFrames(1);
        }
        key(SDLK_u, false);
        // Emptying the list matters for the second rate, whose count would otherwise include the
        // first rate's reports.
        const auto gyro = only<GyroscopeEvent>(std::exchange(events_, {}));
        EXPECT_NEAR(static_cast<double>(gyro.size()), rate, 1) << rate;
        double turned = 0;
        for (const auto& g : gyro) {
            EXPECT_DOUBLE_EQ(g.deltaTime, 1 / rate) << rate;
            turned += g.zRotation * g.deltaTime;
        }
        // At 30 reports a second the sum is 30 * turnRate / 30, one second's turn. One report more
        // or less is allowed, which is turnRate / rate.
        EXPECT_NEAR(turned, DeviceMotion::turnRate, DeviceMotion::turnRate / rate + 1e-9) << rate;
        EXPECT_EQ(device_.motion.gyroscopeRate(), rate);
    }
}

TEST_F(DesktopInputTest, PumpMovesTheSimulatedDeviceWithTheClock) {
    key(SDLK_u, true);
    input_.pump();
    // No pump happens during these 30 frames, so the next one has to cover the whole gap by the
    // runtime's clock. The pump before them sets the starting point.
    rt_.runFrames(30);
    input_.pump();
    const auto gyro = only<GyroscopeEvent>(deliver());
    ASSERT_FALSE(gyro.empty());
    EXPECT_EQ(gyro.back().zRotation, DeviceMotion::turnRate);
}

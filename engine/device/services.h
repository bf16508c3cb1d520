// engine/device/services.h: everything the game asks of the phone besides drawing, sound and touch: device
// information, the local clock, motion sensors, haptics, hardware volume, charger, front camera, cloud store,
// alerts, links, and quitting. Built once from the command line's device options.
#pragma once

#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/audio/audio.h"
#include "engine/device/alerts.h"
#include "engine/device/camera.h"
#include "engine/device/charger.h"
#include "engine/device/clock.h"
#include "engine/device/cloud_store.h"
#include "engine/device/device_info.h"
#include "engine/device/haptics.h"
#include "engine/device/hardware_volume.h"
#include "engine/device/links.h"
#include "engine/device/options.h"
#include "engine/input/motion.h"

namespace engine {

class DeviceServices {
public:
    // The hardware volume drives `audio`'s output level. Headless: the generated camera, the charger only as
    // the script sets it, alerts and links recorded for the script harness. Window: the machine's camera,
    // power supply, message boxes and browser. The runtime and the audio outlive it.
    DeviceServices(const DeviceOptions& options, Runtime& runtime, Audio& audio);
    ~DeviceServices();
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    const DeviceInfo info;
    const Clock clock;
    MotionSensors motion;
    Haptics haptics;
    HardwareVolume volume;
    Charger charger;
    Camera camera;
    CloudStore cloud;
    Alerts alerts;
    Links links;

    // Ends the run (the window closes; a headless run only records it).
    void quit();
    bool quitRequested() const { return quitRequested_; }

private:
    Runtime& runtime_;
    bool headless_;
    bool quitRequested_ = false;
    Runtime::ListenerId listener_;
};

// The script harness's hands on the device: `charger`, `volume` and `alert` lines.
ScriptHooks scriptHooks(DeviceServices& device);

// Adds "clock", "channels", "haptics", "charger", "alerts", "links" and "volume" to the state report.
void addDeviceState(StateReport& report, DeviceServices& device, const Audio& audio);

}  // namespace engine

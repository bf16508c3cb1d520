// engine/device/services.cpp: building the device's services, and what the script harness sees of them.
#include "engine/device/services.h"

namespace engine {

namespace {

// The result is null in a windowed run when no capture device is found.
std::unique_ptr<CameraSource> cameraFor(bool headless) {
    return headless ? generatedCamera() : findV4l2Camera();
}

}  // namespace

// Members are built in the order the class declares them, and runtime_ comes after the services.
// The callbacks therefore capture the runtime parameter, not the member. The volume is not listed
// and starts at its default level.
DeviceServices::DeviceServices(const DeviceOptions& options, Runtime& runtime, Audio& audio)
    : info(makeDeviceInfo(options)),
      clock(options.clock, [&runtime] { return runtime.msec(); }),
      motion(options.gyroscope, options.accelerometer),
      haptics([&runtime] { return runtime.frame(); }),
      charger(!options.headless),
      camera(cameraFor(options.headless)),
      cloud((options.dataDir.empty() ? runtime.paths().documents : options.dataDir) / "cloud-store.json"),
      alerts(!options.headless, [&runtime] { return runtime.frame(); }),
      links(!options.headless, [&runtime] { return runtime.frame(); }),
      runtime_(runtime),
      headless_(options.headless) {
    // setOutput calls the function at once, so the audio takes on the current level here and not
    // only at the first change.
    volume.setOutput([&audio](double level) { audio.setOutputLevel(level); });
    // The listener holds this object's address, so the object must stay in place and unregister
    // itself before it goes.
    listener_ = runtime_.addFrameListener([this] {
        camera.update(runtime_.msec());
        alerts.deliver();
    });
}

DeviceServices::~DeviceServices() {
    // Done before the members are destroyed, so no frame can reach a camera or alerts that are
    // gone.
    runtime_.removeListener(listener_);
    volume.setOutput(nullptr);
}

// The request is noted in both modes, but a headless run carries on, so its script can still look
// at quitRequested.
void DeviceServices::quit() {
    quitRequested_ = true;
    if (!headless_) runtime_.quit();
}

// The hooks keep a reference to the device and must not be called after it is destroyed.
ScriptHooks scriptHooks(DeviceServices& device) {
    ScriptHooks hooks;
    hooks.charger = [&device](const std::string& state) { device.charger.set(state); };
    hooks.volume = [&device](double level) { device.volume.set(level); };
    hooks.alert = [&device](int button) { return device.alerts.answer(button); };
    return hooks;
}

// Each entry is a function that reads its value when called, so the report shows the state of that
// moment. The device and the audio must outlive the report's use of them. The device is not const
// because Charger::state is not.
void addDeviceState(StateReport& report, DeviceServices& device, const Audio& audio) {
    report.add("clock", [&device] { return nlohmann::json(formatDateTime(device.clock.now())); });
    report.add("channels", [&audio] {
        auto j = nlohmann::json::object();
        // Both ends of the channel range are included, and the channel number as text is the key.
        // A channel without a file shows null rather than an empty string.
        for (int ch = Audio::firstChannel; ch <= Audio::lastChannel; ++ch) {
            const ChannelState c = audio.channel(ch);
            j[std::to_string(ch)] = {{"file", c.file.empty() ? nlohmann::json() : nlohmann::json(c.file)},
                                     {"looped", c.looped},
                                     {"volume", c.volume},
                                     {"playing", c.playing}};
        }
        return j;
    });
    report.add("haptics", [&device] {
        auto j = nlohmann::json::array();
        // The whole history is listed from the first pulse on, in order; nothing here clears it.
        for (const auto& h : device.haptics.record())
            j.push_back({{"kind", h.kind}, {"ms", h.ms}, {"frame", h.frame}});
        return j;
    });
    report.add("charger", [&device] { return nlohmann::json(device.charger.state()); });
    report.add("alerts", [&device] {
        auto j = nlohmann::json::array();
        // An answer of 0 is written as null, so a number in the report is an actual answer.
        for (const auto& a : device.alerts.record())
            j.push_back({{"title", a.title},
                         {"message", a.message},
                         {"buttons", a.buttons},
                         {"answer", a.answer == 0 ? nlohmann::json() : nlohmann::json(a.answer)},
                         {"frame", a.frame}});
        return j;
    });
    report.add("links", [&device] {
        auto j = nlohmann::json::array();
        // Lists the links that passed the scheme check; refused ones never enter the record.
        for (const auto& l : device.links.record()) j.push_back({{"url", l.url}, {"frame", l.frame}});
        return j;
    });
    report.add("volume", [&device] {
        // The level is the stored one, already clamped to 0..1, so it can differ from the number a
        // script line gave.
        return nlohmann::json{{"level", device.volume.level()},
                              {"overlayHidden", device.volume.overlayHidden()}};
    });
}

}  // namespace engine

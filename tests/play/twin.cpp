// tests/play/twin.cpp: the twin's game, built in the executable's order.
#include "tests/play/twin.h"

#include "engine/audio/recording_device.h"
#include "engine/io/files.h"
#include "game/config/config.h"

namespace vgtest {

namespace {

// Called while Twin's first member is being initialized, so stale temporaries are gone from the
// documents folder before the runtime exists.
engine::RuntimeOptions headlessRuntime(const engine::DeviceOptions& device, const std::filesystem::path& data,
                                       const std::filesystem::path& temp) {
    engine::RuntimeOptions o;
    o.paths = engine::Paths::inFolder(VG_SOURCE_ASSETS, data, temp);
    engine::removeStaleTemporaries(o.paths.documents);
    o.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    o.window = false;
    return o;
}

// Takes its own copy, so the caller's options stay intact for a second call.
engine::DeviceOptions withData(engine::DeviceOptions device, const std::filesystem::path& data) {
    device.headless = true;
    device.dataDir = data;
    return device;
}

}  // namespace

// Members initialize in the header's declaration order, and each uses only those above it;
// reordering the declarations would hand out unbuilt objects. The runtime and the device services
// get equal options.
Twin::Twin(const std::filesystem::path& data, const std::filesystem::path& temp,
           engine::DeviceOptions options)
    : runtime(headlessRuntime(withData(options, data), data, temp)),
      audio(runtime, std::make_unique<engine::RecordingDevice>()),
      device(withData(options, data), runtime, audio),
      game(runtime, audio, device),
      runner_(runtime, engine::scriptHooks(device), report) {
    game.start();
    game.addState(report);
    engine::addDeviceState(report, device, audio);
    // The lambda holds this, so the report must not be used after the Twin is gone.
    report.add("bodies", [this] { return game.physics.bodyCount(); });
    report.add("joints", [this] { return game.physics.jointCount(); });
}

void Twin::play(const std::string& lines) {
    auto parsed = engine::parseScript(lines, "twin");
    // The message is evaluated only on failure, when the variant does hold a ScriptError. A failed
    // ASSERT leaves play() alone; the calling test carries on.
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::ScriptCommand>>(parsed))
        << std::get<engine::ScriptError>(parsed).message();
    const auto error = runner_.run(std::get<std::vector<engine::ScriptCommand>>(parsed), "twin");
    ASSERT_FALSE(error) << error->message();
    // Reached only when the whole batch ran, so a failed batch is not kept. Nothing is put between
    // batches: lines must end in a newline, or the next call's first command joins the last one.
    script_ += lines;
}

}  // namespace vgtest

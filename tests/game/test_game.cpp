// tests/game/test_game.cpp: the test game's folders and devices.
#include "tests/game/test_game.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/recording_device.h"

namespace vgtest {

// Walks subfolders too and returns paths relative to `folder`, so a nested file keeps its folder
// in the name. Directories are left out, and a missing folder throws. Sorting is needed because
// the iteration order is unspecified.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each run of other characters is dropped and raises the next letter. "the error chapter's popup
// closes" becomes "theErrorChapterSPopupCloses", the apostrophe counting as a break.
std::string caseName(const char* what) {
    std::string name;
    bool upper = false;
    for (const char* c = what; *c; ++c) {
        // The cast matters: passing a negative char to isalnum or toupper is undefined.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

std::vector<std::string> felt(const engine::Haptics& haptics) {
    std::vector<std::string> kinds;
    for (const auto& r : haptics.record())
        kinds.push_back(r.kind == "vibrate" ? "vibrate " + std::to_string(static_cast<int>(r.ms)) : r.kind);
    return kinds;
}

engine::DeviceOptions iPhone() {
    engine::DeviceOptions d;
    d.model = "iPhone";
    d.hardwareId = "iPhone14,2";
    d.deviceName = "Mira's iPhone";
    d.locale = "en_GB";
    d.headless = true;
    return d;
}

// Starts from the iPhone's options, so shared settings such as `headless` carry over and just the
// differences are listed.
engine::DeviceOptions androidPhone() {
    engine::DeviceOptions d = iPhone();
    d.platform = "android";
    d.model = "Moto G";
    d.hardwareId = "";
    d.deviceName = "Mira's phone";
    d.locale = "en_US";
    return d;
}

namespace {

// Works out the view from the device options alone, since the runtime is built before the device
// services. The temporary folder lies beside the documents.
engine::RuntimeOptions runtimeOptions(const engine::DeviceOptions& device, const fs::path& documents,
                                      const fs::path& resources, bool render) {
    engine::RuntimeOptions o;
    o.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    o.paths = engine::Paths::inFolder(resources.empty() ? fs::path(VG_SOURCE_ASSETS) : resources, documents,
                                      documents.parent_path() / "tmp");
    o.render = render;
    return o;
}

// Changes its own copy, so the caller's options keep their data folder.
engine::DeviceOptions withCloudBeside(engine::DeviceOptions device, const fs::path& folder) {
    device.dataDir = folder;
    return device;
}

}  // namespace

// Members are built in the order the struct declares them, and each uses earlier ones: documents
// needs dir, audio needs runtime, game needs all three services. Reordering the declarations would
// hand out unbuilt objects.
TestGame::TestGame(const engine::DeviceOptions& options, const fs::path& resources, bool render)
    : documents(dir / "documents"),
      runtime(runtimeOptions(options, documents, resources, render)),
      audio(runtime, std::make_unique<engine::RecordingDevice>()),
      device(withCloudBeside(options, dir.path()), runtime, audio),
      game(runtime, audio, device) {}

}  // namespace vgtest

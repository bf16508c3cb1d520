// tests/game/test_game.cpp: the test game's folders and devices.
#include "tests/game/test_game.h"

#include <algorithm>
#include <cctype>

namespace vgtest {

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string caseName(const char* what) {
    std::string name;
    bool upper = false;
    for (const char* c = what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

vg::DeviceInfo iPhone() {
    vg::DeviceInfo d;
    d.model = "iPhone";
    d.hardwareId = "iPhone14,2";
    d.deviceName = "Mira's iPhone";
    d.platformVersion = "17.2";
    d.locale = "en_GB";
    return d;
}

vg::DeviceInfo androidPhone() {
    vg::DeviceInfo d;
    d.android = true;
    d.model = "Moto G";
    d.deviceName = "Mira's phone";
    d.platformVersion = "13";
    d.locale = "en_US";
    d.androidDisplayInches = 2.7;
    return d;
}

static engine::RuntimeOptions runtimeOptions(const vg::DeviceInfo& device, int w, int h,
                                             const fs::path& docs) {
    vg::config::Screen screen{w, h, device.model, device.android, device.androidDisplayInches};
    engine::RuntimeOptions o;
    o.view = vg::config::viewConfig(screen);
    o.paths = engine::Paths::inFolder(VG_SOURCE_ASSETS, docs,
                                      docs.parent_path() / (docs.filename().string() + "-tmp"));
    o.render = false;
    return o;
}

TestGame::TestGame(vg::DeviceInfo device, int pixelWidth, int pixelHeight, const fs::path& data)
    : documents(data.empty() ? dir / "documents" : data),
      runtime(runtimeOptions(device, pixelWidth, pixelHeight, documents)),
      game(runtime, vg::GameOptions{std::move(device), &haptics, &volume}) {}

}  // namespace vgtest

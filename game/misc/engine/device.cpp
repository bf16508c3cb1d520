// game/misc/engine/device.cpp: device flags and screen metrics, in the order the layouts depend on them.
#include "game/misc/engine/device.h"

#include <cctype>

namespace vg {

bool modelHasPixelBug(std::string_view model) {
    return model.find("Pixel") != std::string_view::npos || model.find("SM-") != std::string_view::npos ||
           model.find("FP3") != std::string_view::npos;
}

static std::string languageOf(std::string_view locale) {
    std::string code(locale.substr(0, 2));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

Metrics measureDevice(const DeviceInfo& device, const engine::ViewConfig& view,
                      std::optional<bool> hasPixelBug) {
    Metrics m;
    const bool wideAndroid = device.android && device.androidDisplayInches > 3.5;
    const bool iPad = device.model == "iPad" || device.model == "ipad";
    m.iPadOne = (wideAndroid || iPad || view.contentWidth / view.contentHeight > 0.6) ? 1 : 0;
    m.android = device.android;
    m.systemLanguage = languageOf(device.locale);
    m.environment = device.environment;
    m.deviceName = device.android ? "" : device.deviceName;
    m.platformVersion = device.platformVersion;

    m._W = view.contentWidth;
    m._H = view.contentHeight;
    m._w = m._W / 2;
    m._h = m._H / 2;
    m._H0 = device.safeTop;
    m._H1 = m._H - device.safeTop - device.safeBottom;
    m.pixelOne = 0;
    if (device.android && hasPixelBug.value_or(modelHasPixelBug(device.model))) {
        m._H1 = m._H - 40;
        m.pixelOne = 1;
    }
    return m;
}

}  // namespace vg

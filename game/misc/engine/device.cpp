// game/misc/engine/device.cpp: device flags and screen metrics, in the order the layouts depend on them.
#include "game/misc/engine/device.h"

#include <algorithm>

namespace vg {

// Raw device and view reports become layout flags and lengths in content units. The scale has to
// be known before the safe area can be converted from pixels, and the Android height correction
// comes last because it replaces the height worked out from that area.
bool modelHasPixelBug(std::string_view model) {
    return model.find("Pixel") != std::string_view::npos || model.find("SM-") != std::string_view::npos ||
           model.find("FP3") != std::string_view::npos;
}

Metrics measureDevice(const engine::DeviceInfo& device, const engine::ViewConfig& view,
                      std::optional<bool> hasPixelBug) {
    Metrics m;
    const bool android = device.android();
    const bool wideAndroid = android && device.widthInches > 3.5;
    const bool iPad = device.model == "iPad" || device.model == "ipad";
    m.iPadOne = (wideAndroid || iPad || view.contentWidth / view.contentHeight > 0.6) ? 1 : 0;
    m.android = android;
    m.systemLanguage = device.locale.language.substr(0, 2);
    m.environment = device.environment;
    m.deviceName = android ? "" : device.deviceName;
    m.platformVersion = device.platformVersion;

    m._W = view.contentWidth;
    m._H = view.contentHeight;
    m._w = m._W / 2;
    m._h = m._H / 2;
    // The screen's pixels per content unit: letterbox fits the area inside, zoom-even fills the screen.
    const double sx = view.pixelWidth / view.contentWidth, sy = view.pixelHeight / view.contentHeight;
    // Content of 320 by 480 on 640 by 1136 pixels has ratios 2 and about 2.37; letterbox takes 2.
    // The screen is then 568 units high and screenTop is -44, above the content's own top.
    const double scale = view.mode == engine::ScaleMode::Letterbox ? std::min(sx, sy) : std::max(sx, sy);
    const double screenTop = (m._H - view.pixelHeight / scale) / 2;
    m._H0 = screenTop + device.safeArea.top / scale;
    m._H1 = (view.pixelHeight - device.safeArea.top - device.safeArea.bottom) / scale;
    m.pixelOne = 0;
    // A saved flag, even false, overrides the model check.
    if (android && hasPixelBug.value_or(modelHasPixelBug(device.model))) {
        m._H1 = m._H - 40;
        m.pixelOne = 1;
    }
    return m;
}

}  // namespace vg

// game/misc/engine/device.h: what the platform reports about the device, and the flags and screen metrics the
// game derives from it once at load; nothing here changes later, so a rotation does not move the layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace vg {

// The platform's report, as the executable or a test describes the device.
struct DeviceInfo {
    bool android = false;
    std::string model = "iPhone";
    std::string hardwareId;              // "iPhone11,2"
    std::string environment = "device";  // "simulator" in the desktop preview
    std::string deviceName;              // the name the owner gave the device
    std::string platformVersion = "17.0";
    std::string locale = "en_US";
    double androidDisplayInches = 0;
    // The safe area's insets from the top and the bottom of the content area, in content units.
    double safeTop = 0;
    double safeBottom = 0;
    double volumeLevel = 1;  // the hardware output level at load, 0..1
};

// Device flags and screen metrics under the names the layout formulas use.
struct Metrics {
    int iPadOne = 0;  // 1 on large screens, used as a factor in layouts
    bool android = false;
    std::string systemLanguage;
    std::string environment;
    std::string deviceName;
    std::string platformVersion;
    double _W = 0, _H = 0;  // content size
    double _w = 0, _h = 0;  // its halves: the screen centre
    double _H0 = 0;         // top of the safe area
    double _H1 = 0;         // height of the safe area
    int pixelOne = 0;       // 1 while the Android content-height correction is on

    bool simulator() const { return environment == "simulator"; }
};

// `hasPixelBug` is the saved Android height-correction setting, when the file holds a flag.
Metrics measureDevice(const DeviceInfo& device, const engine::ViewConfig& view,
                      std::optional<bool> hasPixelBug);

// Models whose display needs the Android content-height correction unless the player switched it off.
bool modelHasPixelBug(std::string_view model);

}  // namespace vg

// game/misc/engine/device.h: the device flags and screen metrics the game derives once at load from what the
// device reports; nothing here changes later, so a rotation does not move the layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/device_info.h"
#include "engine/render/renderer.h"

namespace vg {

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
Metrics measureDevice(const engine::DeviceInfo& device, const engine::ViewConfig& view,
                      std::optional<bool> hasPixelBug);

// Models whose display needs the Android content-height correction unless the player switched it off.
bool modelHasPixelBug(std::string_view model);

}  // namespace vg

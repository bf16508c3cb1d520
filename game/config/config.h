// game/config/config.h: the content area chosen from the screen before anything else runs, and the app's
// metadata. The executable calls viewConfig() before it creates the runtime.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/device/device_info.h"
#include "engine/render/renderer.h"

namespace vg::config {

// What the content area depends on: the screen in its current orientation and the kind of device.
struct Screen {
    int pixelWidth = 1080;
    int pixelHeight = 1920;
    std::string model = "iPhone";
    bool android = false;
    double androidDisplayInches = 0;  // the display's width as an Android device reports it
};

// The content area as the rules choose it, before the engine reduces it to whole units.
struct ContentArea {
    double width = 384;
    double height = 0;
    engine::ScaleMode mode = engine::ScaleMode::Letterbox;
};

// The screen as the device describes itself.
Screen screenOf(const engine::DeviceInfo& device);

ContentArea chooseContentArea(const Screen& screen);

// The view the runtime is made with. Like the usual engines it reports its content size in whole units, cut
// toward zero (652.8 wide becomes 652), and the layout formulas of the whole game are tuned to those numbers.
engine::ViewConfig viewConfig(const Screen& screen);

// "1080x1920" -> {1080, 1920}; anything else, or a side below 1, gives nothing.
std::optional<std::pair<int, int>> parseScreenSize(std::string_view text);

inline constexpr int fps = 60;

// High-resolution variants: a picture "tex/a.png" is taken as "tex/a@2x.png" from 1.5 pixels per content unit
// on.
struct ImageVariant {
    std::string_view suffix;
    double minScale;
};
inline constexpr std::array<ImageVariant, 2> imageSuffix{{{"@2x", 1.5}, {"@4x", 3}}};

inline constexpr std::string_view appName = "Verdigale";
inline constexpr std::string_view appVersion = "1.01";
inline constexpr std::string_view appMode = "release";

}  // namespace vg::config

// engine/device/options.h: what the command line says about the device the game believes it runs on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/device/clock.h"

namespace engine {

struct DeviceOptions {
    std::string platform = "ios";        // ios | android
    std::string environment = "device";  // device | simulator
    std::string model;                   // "": the platform's usual phone ("iPad" selects a tablet)
    std::string hardwareId;              // "": one that goes with the model
    std::string deviceName;              // "": from the account's name, as a phone names itself
    std::string locale;                  // "de_DE", "zh-Hant_HK", "en-US"...; "": the process's locale
    int screenWidth = 1080, screenHeight = 1920;  // pixels, portrait
    bool headless = false;          // no window: alerts and links are answered by the script harness
    std::filesystem::path dataDir;  // holds the desktop's stand-in for the cloud store
    bool gyroscope = true, accelerometer = true;
    std::optional<LocalDateTime> clock;  // fixes the local date and time at the start of the run
};

}  // namespace engine

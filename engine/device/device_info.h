// engine/device/device_info.h: what the device tells about itself: platform, model, names, locale, screen.
#pragma once

#include <string>

#include "engine/device/options.h"

namespace engine {

struct Insets {
    double top = 0, bottom = 0, left = 0, right = 0;
};

struct Locale {
    std::string language;    // "zh": two lower-case letters
    std::string uiLanguage;  // "zh-Hant-TW": the interface language as the phone's settings list it
    std::string identifier;  // "zh_TW"
};

struct DeviceInfo {
    std::string platform;         // "ios" or "android"
    std::string platformName;     // "iPhone OS" or "Android"
    std::string model;            // "iPhone", "iPad", ...
    std::string hardwareId;       // "iPhone14,5"
    std::string deviceName;       // "Anna’s iPhone"
    std::string platformVersion;  // "17.5"
    std::string environment;      // "device" or "simulator"
    Locale locale;
    int pixelWidth = 0, pixelHeight = 0;
    double widthInches = 0, heightInches = 0;
    Insets safeArea;  // pixels

    bool android() const { return platform == "android"; }
    bool simulator() const { return environment == "simulator"; }
};

DeviceInfo makeDeviceInfo(const DeviceOptions& options);

// "de_DE.UTF-8", "zh-Hant_HK", "pt-BR", "C": a locale in any of the forms systems write it.
Locale parseLocale(const std::string& text);
// The locale the process runs in (LC_ALL, LC_MESSAGES, LANG), "en_US" when none is set.
std::string processLocale();
// The account's first name as a phone names itself after its owner: "Anna’s iPhone"; the bare model without
// a name.
std::string ownerDeviceName(const std::string& fullName, const std::string& model);

}  // namespace engine

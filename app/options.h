// app/options.h: the command line of the verdigale executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vgapp {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: not given
    std::string script, state, capture;
    std::string dataDir, tempDir, assets;
    int screenWidth = 1080, screenHeight = 1920;
    std::string platform = "ios";
    std::string environment = "device";
    std::string model, hardwareId, deviceName, locale;
    std::string clock;  // "YYYY-MM-DDTHH:MM", already checked; "": the machine's clock
    std::uint64_t seed = 1;
    double watchdogMs = -1;  // -1: no watchdog
    bool help = false;
};

// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usage();

}  // namespace vgapp

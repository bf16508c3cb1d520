// engine/device/charger.h: the charger state as a short text, from the operating system or the script
// harness.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

class Charger {
public:
    // readSystem false: "unknown" until set() (headless runs stay repeatable).
    explicit Charger(bool readSystem) : readSystem_(readSystem) {}

    // "charging", "unplugged", "full" or "unknown".
    std::string state();
    // From the script harness; from then on the operating system is no longer asked. Any other text is
    // refused and reported false.
    bool set(const std::string& state);

    static bool valid(const std::string& state);

private:
    bool readSystem_;
    std::optional<std::string> setByScript_;
    std::string lastRead_ = "unknown";
    std::optional<std::chrono::steady_clock::time_point> readAt_;
};

}  // namespace engine

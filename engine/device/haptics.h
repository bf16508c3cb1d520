// engine/device/haptics.h: haptic pulses and timed vibration, recorded, and felt on a game controller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Pulse { Light, Medium, Heavy };

struct HapticRecord {
    std::string kind;  // "light", "medium", "heavy" or "vibrate"
    double ms = 0;     // how long the motor runs
    std::uint64_t frame = 0;
};

class Haptics {
public:
    // strength 0..1 for `ms` milliseconds
    using Rumble = std::function<void(double strength, int ms)>;

    explicit Haptics(std::function<std::uint64_t()> frame) : frame_(std::move(frame)) {}

    void pulse(Pulse kind);
    void vibrate(double ms);

    const std::vector<HapticRecord>& record() const { return record_; }
    // Where pulses are felt besides the record (a connected game controller); nothing: nowhere.
    void setRumble(Rumble rumble) { rumble_ = std::move(rumble); }

private:
    void fire(std::string kind, double ms, double strength);

    std::function<std::uint64_t()> frame_;
    Rumble rumble_;
    std::vector<HapticRecord> record_;
};

}  // namespace engine

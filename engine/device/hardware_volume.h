// engine/device/hardware_volume.h: the device's output level, moved by the volume buttons or by the game.
#pragma once

#include <functional>

namespace engine {

class HardwareVolume {
public:
    static constexpr int steps = 16;  // presses from silent to full

    explicit HardwareVolume(double level = 0.75) { set(level); }

    double level() const { return level_; }
    // Clamped to 0..1; a non-number leaves the level as it is.
    void set(double level);
    // Volume-button presses: +1 up, -1 down, each a sixteenth of the range.
    void press(int presses);

    // The system's own volume overlay; the desktop has none to hide, so this is only remembered.
    void setOverlayHidden(bool hidden) { overlayHidden_ = hidden; }
    bool overlayHidden() const { return overlayHidden_; }

    // What the level drives (the game's audio output).
    void setOutput(std::function<void(double)> output);

private:
    double level_ = 0.75;
    bool overlayHidden_ = false;
    std::function<void(double)> output_;
};

}  // namespace engine

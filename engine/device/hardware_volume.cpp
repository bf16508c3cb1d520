// engine/device/hardware_volume.cpp: level changes and button presses.
#include "engine/device/hardware_volume.h"

#include <algorithm>
#include <cmath>

namespace engine {

void HardwareVolume::set(double level) {
    if (std::isnan(level)) return;
    level_ = std::clamp(level, 0.0, 1.0);
    if (output_) output_(level_);
}

void HardwareVolume::press(int presses) {
    // A phone's buttons move between its fixed steps, also from a level the game set in between.
    const double step = std::round(level_ * steps) + presses;
    set(step / steps);
}

void HardwareVolume::setOutput(std::function<void(double)> output) {
    output_ = std::move(output);
    if (output_) output_(level_);
}

}  // namespace engine

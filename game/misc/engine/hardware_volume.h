// game/misc/engine/hardware_volume.h: the device's output level, which the game shows in its own display.
#pragma once

namespace vg {

class HardwareVolume {
public:
    virtual ~HardwareVolume() = default;
    virtual double level() const = 0;  // 0..1
    // The game draws its own volume display instead.
    virtual void hideSystemOverlay() = 0;
};

}  // namespace vg

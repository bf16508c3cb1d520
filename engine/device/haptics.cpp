// engine/device/haptics.cpp: the pulses' lengths and strengths, as a phone's vibrator gives them.
#include "engine/device/haptics.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Haptics::pulse(Pulse kind) {
    switch (kind) {
        case Pulse::Light:
            return fire("light", 2, 0.3);
        case Pulse::Medium:
            return fire("medium", 10, 0.6);
        case Pulse::Heavy:
            return fire("heavy", 50, 1.0);
    }
}

void Haptics::vibrate(double ms) {
    if (!std::isfinite(ms) || ms <= 0) return;
    fire("vibrate", std::min(ms, 10'000.0), 0.8);
}

void Haptics::fire(std::string kind, double ms, double strength) {
    record_.push_back({std::move(kind), ms, frame_()});
    // A controller's motor needs longer than a phone's to be felt at all.
    if (rumble_) rumble_(strength, static_cast<int>(std::max(ms, 40.0)));
}

}  // namespace engine

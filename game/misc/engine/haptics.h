// game/misc/engine/haptics.h: the haptic pulse and its limiter of one pulse per frame.
#pragma once

#include "engine/device/haptics.h"

namespace vg {

using engine::Pulse;

// Android vibrator lengths of the three pulses; the phone's taptic engine takes the kind itself.
constexpr int vibratorMs(Pulse kind) {
    switch (kind) {
        case Pulse::Light:
            return 2;
        case Pulse::Medium:
            return 10;
        case Pulse::Heavy:
            return 50;
    }
    return 10;
}

// One limiter serves every kind, so a light and a heavy pulse asked for in one frame give one pulse, the
// first. The Android medium pulse is the one kind that is never limited.
class Vibrator {
public:
    Vibrator(engine::Haptics* device, bool android, bool simulator)
        : device_(device), android_(android), simulator_(simulator) {}

    // `time` is the game's frame counter.
    void vibrate(Pulse kind, double time);
    double lastPulseFrame() const { return lastPulseFrame_; }

private:
    engine::Haptics* device_;
    bool android_;
    bool simulator_;
    double lastPulseFrame_ = 0;
};

}  // namespace vg

// game/misc/engine/haptics.h: the haptic pulse and its limiter of one pulse per frame.
#pragma once

namespace vg {

enum class Pulse { Light, Medium, Heavy };

// The device's haptics: the taptic engine, or the vibrator for the pulse's length in milliseconds.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void pulse(Pulse kind) = 0;
};

// Android vibrator lengths of the three pulses.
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
    Vibrator(Haptics* device, bool android, bool simulator)
        : device_(device), android_(android), simulator_(simulator) {}

    // `time` is the game's frame counter.
    void vibrate(Pulse kind, double time);
    double lastPulseFrame() const { return lastPulseFrame_; }

private:
    Haptics* device_;
    bool android_;
    bool simulator_;
    double lastPulseFrame_ = 0;
};

}  // namespace vg

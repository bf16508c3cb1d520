// game/misc/engine/haptics.cpp: the pulse limiter.
#include "game/misc/engine/haptics.h"

namespace vg {

void Vibrator::vibrate(Pulse kind, double time) {
    const bool limited = !(android_ && kind == Pulse::Medium);
    if (limited) {
        if (time == lastPulseFrame_) return;
        lastPulseFrame_ = time;
    }
    // The desktop preview has no haptics to drive.
    if (simulator_ || !device_) return;
    if (android_) {
        device_->vibrate(vibratorMs(kind));
    } else {
        device_->pulse(kind);
    }
}

}  // namespace vg

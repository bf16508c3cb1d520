// game/main/shell/shake_track.h: a recorded hand-held camera wobble of 188 frames, a position offset and a
// small turn, that makes still pictures look held by a hand. Built once from the raw recording, never
// changed.
#pragma once

#include <array>
#include <cstdint>

namespace vg {

inline constexpr int shakeSteps = 188;

// Step s holds x at entry 2s and y at entry 2s + 1, in units.
extern const std::array<int, 2 * shakeSteps> skinShakePosDouble;
// Step s holds a turn of roughly -0.2 to 0.2, which each user scales into degrees.
extern const std::array<double, shakeSteps> skinShakeRotDouble;

struct ShakeSample {
    double x = 0, y = 0, rotation = 0;
};

// The step a frame counter stands on: one step per frame, repeating every 188 frames, negative counters too.
int shakeStepIndex(std::int64_t counter);
// The track's raw values at that step.
ShakeSample shakeStep(std::int64_t counter);
// The wobble breathes between 0.02 and 0.05 with a period of about 209.4 frames.
double shakeAmplitude(std::int64_t counter);
// The step scaled by the breathing amplitude and the user's own factor; users scale further (rotation into
// degrees, an offset into an anchor) as their look needs.
ShakeSample handShake(std::int64_t counter, double factor = 1);

}  // namespace vg

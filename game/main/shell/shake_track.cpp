// game/main/shell/shake_track.cpp: the raw hand-held recording and the track built from it.
#include "game/main/shell/shake_track.h"

#include <cmath>

namespace vg {

namespace {

// Turns a hand-held recording into a looping wobble at compile time, then serves it by frame
// counter. The builders recentre the samples, remove the drift in y and put a midpoint between
// neighbours, so 95 samples give 94 pairs and 188 steps. At run time a counter is wrapped to a
// step, and the step's values are scaled by a slow sine that runs on the unwrapped counter. The
// sample count and shakeSteps must change together.
constexpr int recordedSamples = 95;

struct RawSample {
    double x, y;
};

// The recording at half the frame rate. Its y drifts downward as the hand sank.
constexpr std::array<RawSample, recordedSamples> rawPositions{
    {{113.999, 150.355}, {110.99, 154.91},   {107.999, 159.367}, {104, 162.7},       {100.4, 164.993},
     {97.4, 165.996},    {95.65, 165.64},    {95.203, 163.363},  {95.8, 159.686},    {97.52, 155.41},
     {99.8, 151.033},    {102.003, 147.356}, {104.003, 144.879}, {105.8, 144.213},   {107.388, 145.026},
     {108.739, 146.968}, {109.82, 149.172},  {110.6, 150.822},   {111.074, 151.913}, {111.354, 152.642},
     {111.582, 153.198}, {111.9, 153.715},   {112.423, 154.32},  {113.159, 155.135}, {114.091, 156.229},
     {115.2, 157.439},   {116.465, 158.545}, {117.848, 159.329}, {119.307, 159.623}, {120.8, 159.472},
     {122.29, 158.973},  {123.761, 158.222}, {125.201, 157.309}, {126.6, 156.299},   {127.934, 155.249},
     {129.129, 154.215}, {130.1, 153.244},   {130.756, 152.341}, {130.985, 151.497}, {130.695, 150.708},
     {129.9, 149.976},   {128.654, 149.347}, {127.071, 148.878}, {125.277, 148.639}, {123.4, 148.764},
     {121.552, 149.359}, {119.78, 150.371},  {118.119, 151.709}, {116.6, 153.3},     {115.25, 155.074},
     {114.071, 156.964}, {113.056, 158.904}, {112.2, 160.845},   {111.506, 162.744}, {111.011, 164.557},
     {110.76, 166.246},  {110.8, 167.796},   {111.157, 169.201}, {111.785, 170.45},  {112.621, 171.536},
     {113.6, 172.441},   {114.665, 173.15},  {115.786, 173.643}, {116.939, 173.911}, {118.1, 173.969},
     {119.234, 173.837}, {120.258, 173.537}, {121.079, 173.1},   {121.6, 172.598},   {121.753, 172.114},
     {121.568, 171.73},  {121.099, 171.516}, {120.4, 171.5},     {119.534, 171.697}, {118.595, 172.123},
     {117.683, 172.785}, {116.9, 173.659},   {116.341, 174.713}, {116.084, 175.916}, {116.2, 177.234},
     {116.735, 178.63},  {117.63, 180.068},  {118.8, 181.509},   {120.152, 182.92},  {121.563, 184.282},
     {122.9, 185.581},   {124.033, 186.802}, {124.84, 187.928},  {125.2, 188.928},   {125.056, 189.772},
     {124.6, 190.421},   {123.991, 190.819}, {122.999, 190.976}, {120.999, 191.199}, {116.999, 191.73}}};

// The camera's roll over the same samples; 29 is level.
constexpr std::array<double, recordedSamples> rawRotations{
    28.95,   28.8328, 28.8264, 28.8095, 28.804,  28.8102, 28.826,  28.848,  28.8715, 28.8949, 28.917,
    28.9371, 28.9554, 28.9722, 28.988,  29.0031, 29.0172, 29.03,   29.041,  29.05,   29.0565, 29.0603,
    29.061,  29.0586, 29.0546, 29.0508, 29.049,  29.0506, 29.0553, 29.0626, 29.072,  29.0828, 29.0944,
    29.1063, 29.118,  29.1289, 29.1392, 29.1488, 29.158,  29.1666, 29.1735, 29.1773, 29.1769, 29.1729,
    29.166,  29.1571, 29.1464, 29.1343, 29.121,  29.1068, 29.0923, 29.0778, 29.064,  29.0512, 29.0397,
    29.0296, 29.021,  29.0141, 29.009,  29.0063, 29.006,  29.0084, 29.0131, 29.0195, 29.027,  29.0351,
    29.0433, 29.0511, 29.058,  29.0636, 29.0674, 29.0693, 29.069,  29.0663, 29.0618, 29.0565, 29.051,
    29.0462, 29.0423, 29.0395, 29.038,  29.038,  29.0394, 29.0421, 29.046,  29.0508, 29.0556, 29.0593,
    29.061,  29.0602, 29.0595, 29.062,  29.0659, 29.05,   29,
};

// No value of the track lies halfway between two whole numbers: the rounding rule for halves never matters.
constexpr int rounded(double v) {
    // The cast cuts toward zero, so a negative value is rounded as its positive mirror: -2.7
    // becomes 3.2, then 3, then -3. Adding 0.5 to it directly would give -2.
    return v < 0 ? -static_cast<int>(-v + 0.5) : static_cast<int>(v + 0.5);
}

// Offsets are measured from 101, so the first sample, 113.999, becomes 12.999.
constexpr double sampleX(int k) {
    return rawPositions[k].x - 101;
}
// The hand's downward drift, 0 at the first sample and 39.79 at the last, is taken out.
constexpr double sampleY(int k) {
    // 2 * k is the sample's step in the doubled track. At k = 1 the drift is 80 / 189 = 0.42, so
    // 154.91 becomes 4.49.
    return rawPositions[k].y - 150 - 40.0 * (2 * k) / 189;
}
constexpr double sampleRotation(int k) {
    return rawRotations[k] - 29;
}

// Each sample is followed by the midpoint toward the next, doubling the recording's rate; the last sample is
// only the partner of the last midpoint.
constexpr std::array<int, 2 * shakeSteps> buildPositions() {
    std::array<int, 2 * shakeSteps> track{};
    // Stops one short of the last sample because each pass reads k + 1. The last pass, k = 93,
    // writes entries 372 to 375 and so fills the array exactly.
    for (int k = 0; k < recordedSamples - 1; ++k) {
        track[4 * k] = rounded(sampleX(k));
        track[4 * k + 1] = rounded(sampleY(k));
        // The midpoint is taken from the unrounded samples: 12.999 and 9.99 give 11.49 and so 11,
        // while their rounded values 13 and 10 would give 11.5 and so 12.
        track[4 * k + 2] = rounded((sampleX(k) + sampleX(k + 1)) / 2);
        track[4 * k + 3] = rounded((sampleY(k) + sampleY(k + 1)) / 2);
    }
    return track;
}

// Same pairing as buildPositions with one value per step, so both tracks share a step index. The
// turns stay fractions, since rounding values this small would make them all 0.
constexpr std::array<double, shakeSteps> buildRotations() {
    std::array<double, shakeSteps> track{};
    for (int k = 0; k < recordedSamples - 1; ++k) {
        track[2 * k] = sampleRotation(k);
        track[2 * k + 1] = (sampleRotation(k) + sampleRotation(k + 1)) / 2;
    }
    return track;
}

}  // namespace

// Evaluated by the compiler, so code that runs during static initialisation already finds the
// track filled. The header's extern declaration gives both arrays external linkage despite
// constexpr.
constexpr std::array<int, 2 * shakeSteps> skinShakePosDouble = buildPositions();
constexpr std::array<double, shakeSteps> skinShakeRotDouble = buildRotations();

int shakeStepIndex(std::int64_t counter) {
    // The remainder takes the counter's sign, so -1 gives -1 and is moved up to 187, while -188
    // gives 0. The result fits an int however large the counter is.
    const auto s = counter % shakeSteps;
    return static_cast<int>(s < 0 ? s + shakeSteps : s);
}

ShakeSample shakeStep(std::int64_t counter) {
    const int s = shakeStepIndex(counter);
    return {static_cast<double>(skinShakePosDouble[2 * s]),
            static_cast<double>(skinShakePosDouble[2 * s + 1]), skinShakeRotDouble[s]};
}

// Maps the sine from -1..1 to 0..1 before scaling, so counter 0 gives 0.035. Pass the running
// counter, not a wrapped step: falling back from 187 to 0 would make the strength jump from about
// 0.026 to 0.035.
double shakeAmplitude(std::int64_t counter) {
    return 0.02 + (std::sin(static_cast<double>(counter) * 0.03) + 1) / 2 * 0.03;
}

// Position and turn share one strength, so the wobble keeps its shape as it grows and shrinks.
// Counter 0 with factor 1 gives x = 13 * 0.035 = 0.455; factor 0 holds the picture still.
ShakeSample handShake(std::int64_t counter, double factor) {
    const ShakeSample step = shakeStep(counter);
    const double k = shakeAmplitude(counter) * factor;
    return {step.x * k, step.y * k, step.rotation * k};
}

}  // namespace vg

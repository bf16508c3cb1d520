// game/scenes/error/error_data.cpp: the cover points, worked out once from the arm's three turning segments,
// and the puzzle's small rules.
#include "game/scenes/error/error_data.h"

#include <cmath>

#include "game/misc/engine/math.h"

namespace vg::scenes::error_data {

namespace {

double oneDecimal(double v) {
    const double r = std::round(v * 10) / 10;
    return r == 0 ? 0 : r;  // no -0 in the table
}

std::array<double, 2 * coverCount> makeCoverCircle() {
    std::array<double, 2 * coverCount> data{};
    for (int k = 1; k <= coverCount; ++k) {
        const double t = rad(k - 1);
        data[2 * (k - 1)] = oneDecimal(100 * std::sin(t) + 23 * std::sin(5 * t) - 32 * std::sin(7 * t));
        data[2 * (k - 1) + 1] = oneDecimal(-100 * std::cos(t) + 23 * std::cos(5 * t) + 32 * std::cos(7 * t));
    }
    // Four points lie within a hair of x = 0.15, where rounding would put them on the wrong side of the
    // inner loops; they keep the side their neighbours give them.
    for (auto [k, x] : {std::pair{2, -0.2}, std::pair{180, -0.2}, std::pair{182, 0.2}, std::pair{360, 0.2}})
        data[2 * (k - 1)] = x;
    return data;
}

}  // namespace

const std::array<double, 2 * coverCount>& coverCircleData() {
    static const std::array<double, 2 * coverCount> data = makeCoverCircle();
    return data;
}

std::array<double, 3> armRotations(double r) {
    return {-r, 5 * r - 180, -7 * r - 180};
}

int figureFrame(double r) {
    return 1 + static_cast<int>(std::floor(floorMod(r, 360) / figureStepDegrees)) % figureFrames;
}

std::vector<int> skippedDots(int now, int last) {
    std::vector<int> dots;
    if (std::abs(now - last) < coverCount / 2) {
        for (int k = std::min(now, last) + 1; k < std::max(now, last); ++k) dots.push_back(k);
        return dots;
    }
    // Across dot 1: from the higher number up to 360 and on from 1 to the lower.
    if (now == coverCount / 2) return dots;
    const int high = now > coverCount / 2 ? now : last, low = now > coverCount / 2 ? last : now;
    for (int k = high + 1; k <= coverCount; ++k) dots.push_back(k);
    for (int k = 1; k < low; ++k) dots.push_back(k);
    return dots;
}

double blossomTurn(double r) {
    const double a = floorMod(-r, 60);
    return a > 30 ? a - 60 : a;
}

}  // namespace vg::scenes::error_data

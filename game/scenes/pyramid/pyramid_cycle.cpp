// game/scenes/pyramid/pyramid_cycle.cpp: the pyramid world's day and season cycle.
#include "game/scenes/pyramid/pyramid_cycle.h"

#include <cmath>

#include "game/misc/engine/math.h"

namespace vg::scenes::pyramid_cycle {

namespace pd = pyramid_data;

Rgb lerp(const Rgb& a, const Rgb& b, double t) {
    return {vg::lerp(a.r, b.r, t), vg::lerp(a.g, b.g, t), vg::lerp(a.b, b.b, t)};
}

// The weight t swings between 1 at yaw 4 and 8 and 0 at yaw 2, 6 and 10. A scheme is exchanged
// only where its own weight is 0: at 4 the world shows row 11 alone, so row 5 can give way to row
// 2 unseen. At 10 both sides show row 12, though it changes from first to second. New limits must
// keep to this or the colours jump.
Blend blendAt(double yaw) {
    const double day = 0.5 + 0.5 * std::cos(yaw * _pi / 2);
    if (yaw < 4) return {5, 11, day};
    if (yaw < 6) return {2, 11, day};
    if (yaw < 8) return {2, 1, day};
    if (yaw < 10) return {12, 1, day};
    // The last stretch takes twice as long, and night holds from 14 on.
    return {13, 12, yaw > 14 ? 0 : 0.5 + 0.5 * std::cos(yaw * _pi / 4 - _pi / 2)};
}

Colors blended(const Blend& blend) {
    const pd::Scheme& a = pd::scheme(blend.a);
    const pd::Scheme& b = pd::scheme(blend.b);
    return {lerp(a.sun, b.sun, blend.t), lerp(a.pyramid, b.pyramid, blend.t), lerp(a.sky, b.sky, blend.t),
            lerp(a.sand, b.sand, blend.t)};
}

Colors reddened(Colors colors, double yaw) {
    if (yaw <= 10) return colors;
    // The red is at full strength just past yaw 10 and gone at 11.
    const double r = smoothenMore(cut(11 - yaw));
    colors.sun = lerp(colors.sun, {0.85, 0.1, 0.1}, r);
    colors.sky = lerp(colors.sky, {0.3, 0.2, 0.2}, r);
    return colors;
}

Colors fadedIn(Colors colors, double fade) {
    const pd::Scheme& dark = pd::scheme(pd::fadeInScheme);
    // At fade 0 the dark scheme stands alone; at 1 the colours pass unchanged.
    const double w = 1 - fade;
    return {lerp(colors.sun, dark.sun, w), lerp(colors.pyramid, dark.pyramid, w),
            lerp(colors.sky, dark.sky, w), lerp(colors.sand, dark.sand, w)};
}

double paperAlpha(const Blend& blend) {
    return vg::lerp(pd::scheme(blend.a).paperAlpha, pd::scheme(blend.b).paperAlpha, blend.t);
}

// Higher signs come and go first: sign 4 grows from yaw 2.5 to 3.5, sign 1 from 8.5 to 9.5. Later
// sign 4 shrinks from 12 to 15, sign 1 from 13.5 to 16.5.
double signSize(int sign, double yaw) {
    if (yaw < 10) return cut(yaw - (10.5 - 2 * sign));
    return cut(map(yaw, 14 - 0.5 * sign, 17 - 0.5 * sign, 1, 0));
}

// Up to yaw 9.5 the target is frame 16, falling to 11 towards 10. From 10 on it starts again at 1
// and climbs to 16 over three quarter turns, from yaw 11 for sign 1 and from 10.25 for sign 4.
int signTargetFrame(int sign, double yaw) {
    if (yaw < 10) return static_cast<int>(vg::round(cut(map(yaw, 9.5, 10, 16, 11), 11, 16)));
    const double from = 11 - 0.25 * (sign - 1);
    return static_cast<int>(vg::round(cut(map(yaw, from, from + 3, 1, 16), 1, 16)));
}

// The hints peak at 0.25 one after another, at yaw 4, 5, 6 and 7.
double flipbookHintAlpha(size_t hint, double yaw, double pitch) {
    const double a = yaw * _pi / 2;
    switch (hint) {
        case 0:
            return 0.25 * std::cos(a);
        case 1:
            return 0.25 * std::sin(a);
        // The bottom face turns by half the speed of the others, so its hint lingers at the ends of its
        // range.
        case 2: {
            const double c = std::cos(pitch * _pi / 2);
            return 0.25 * std::cos((yaw + 2) * _pi / 4) * c * c;
        }
        default:
            return -0.25 * std::sin(a);
    }
}

// The gain falls evenly to 0 at yaw 0.5 and 17.5, with half left at 1.25 and 16.75, so a drag
// meets growing resistance outside the cycle.
double dragGain(double yaw) {
    if (yaw < pd::startYaw) return pd::dragGain * cut(map(yaw, 0.5, pd::startYaw, 0, 1));
    if (yaw > pd::endYaw) return pd::dragGain * cut(map(yaw, pd::endYaw, 17.5, 1, 0));
    return pd::dragGain;
}

// Sinking starts slowly at yaw 6 and ends near 9.33 at 156; at yaw 8 the drop is about 56.
double pyramidTopDrop(double yaw) {
    const double s = cut((yaw - 6) * 0.3);
    return 156 * s * s;
}

// The roof rests at -61 until yaw 10.5, stands at 83 at 12.5 and stops rising at 15 with 668.
double houseRoofHeight(double yaw) {
    const double h = 0.6 * cut(yaw - 10.5, 0, 4.5);
    return 100 * h * h - 61;
}

std::optional<double> facadeRow(double yaw) {
    if (yaw < 10) return std::nullopt;
    return yaw < 15 ? 1 : 0;
}

}  // namespace vg::scenes::pyramid_cycle

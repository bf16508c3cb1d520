// game/scenes/pyramid/pyramid_cycle.h: the pyramid world's day and season cycle as plain functions of the
// camera's yaw: the colour schemes it blends, the signs in its sky, and how the pyramid and the house change.
#pragma once

#include <cstddef>
#include <optional>

#include "game/scenes/pyramid/pyramid_data.h"

namespace vg::scenes::pyramid_cycle {

using pyramid_data::Rgb;

Rgb lerp(const Rgb& a, const Rgb& b, double t);

// Two schemes (rows of the colour table) and how far the world has gone from the first to the second.
struct Blend {
    int a = pyramid_data::baseScheme, b = pyramid_data::baseScheme;
    double t = 0;
};
Blend blendAt(double yaw);

struct Colors {
    Rgb sun, pyramid, sky, sand;
};
Colors blended(const Blend& blend);
// After the special star appears the sun and the sky glow red, fading back within one quarter turn.
Colors reddened(Colors colors, double yaw);
// The first second brings the world up from the dark; fade runs from 0 to 1 along a sine.
Colors fadedIn(Colors colors, double fade);
double paperAlpha(const Blend& blend);

// Sign i (1 to 4): its size 0 to 1, before the smoothing, and the frame its drawing heads for.
double signSize(int sign, double yaw);
int signTargetFrame(int sign, double yaw);

// Opacity of flipbook hint i (in the order of pyramid_data::flipbookHints) as its face turns into view.
double flipbookHintAlpha(size_t hint, double yaw, double pitch);

// How far a sideways drag turns the world: less and less beyond the ends of the cycle.
double dragGain(double yaw);
// How far the pyramid's top has sunk, and the height of the house's roof.
double pyramidTopDrop(double yaw);
double houseRoofHeight(double yaw);
// The facade's vertical picture offset from yaw 10 on; below that it keeps what it had.
std::optional<double> facadeRow(double yaw);

}  // namespace vg::scenes::pyramid_cycle

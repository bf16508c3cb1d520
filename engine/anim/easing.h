// engine/anim/easing.h: the easing curves tweens use, as functions of progress 0..1.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Easing {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in [0, 1]; back and elastic curves overshoot.
double ease(Easing e, double t);

// "outQuad", "inOutSine", "linear"...: the names the game's tables use.
std::optional<Easing> easingByName(std::string_view name);

}  // namespace engine

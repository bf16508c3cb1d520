// engine/input/motion.cpp: the sensor rates a game may ask for.
#include "engine/input/motion.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MotionSensors::setGyroscopeRate(double perSecond) {
    if (std::isnan(perSecond)) return;
    gyroscopeRate_ = std::clamp(perSecond, minRate, maxRate);
}

}  // namespace engine

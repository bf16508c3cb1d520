// game/main/touch_router.cpp: a stand-in until the TouchRouter component is built: just enough for the game
// to run.
#include "game/main/touch_router.h"

namespace vg {

void TouchRouter::listen() {}

}  // namespace vg

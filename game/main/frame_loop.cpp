// game/main/frame_loop.cpp: a stand-in until the FrameLoop component is built: just enough for the game to
// run.
#include "game/main/frame_loop.h"

namespace vg {

void FrameLoop::mainFrame() {}

}  // namespace vg

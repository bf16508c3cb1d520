// game/main/title_screen.cpp: a stand-in until the TitleScreen component is built: just enough for the game
// to run.
#include "game/main/title_screen.h"

namespace vg {

void TitleScreen::build(bool) {}

}  // namespace vg

// game/main/end_screen.cpp: a stand-in until the EndScreen component is built: just enough for the game to
// run.
#include "game/main/end_screen.h"

#include "game/main/game.h"

namespace vg {

bool EndScreen::endScreen(const std::string& name, std::optional<double>, std::optional<double>) {
    if (game_.gamePhase == "endScreen") return false;
    game_.unlockEnd(name);
    game_.gamePhase = "endScreen";
    return true;
}

void EndScreen::touch(const engine::TouchEvent&) {}
void EndScreen::revealLetters() {}
void EndScreen::holdCaptureSize() {}

}  // namespace vg

// game/main/scene_switch.cpp: a stand-in until the Shell component is built: just enough for the game to run.
#include "game/main/scene_switch.h"

#include "game/main/game.h"

namespace vg {

void Shell::switchScene(const std::string& name, bool resetClocks, std::function<void()> before) {
    if (before) before();
    game_.twig = game_.gamePhase = name;
    if (resetClocks) game_.twigTime = game_.phaseTime = 0;
    if (SceneModule* m = game_.moduleOrTree(name)) {
        m->start();
        m->eachFrame();
    }
}

void Shell::closeEyes(double, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void Shell::mainBlink() {
    if (SceneModule* m = game_.moduleOrTree(game_.twig)) m->blink();
}

void Shell::changeMenuBtn(bool) {}

void Shell::apertureTransition(std::optional<double>, std::optional<double>, double) {}

}  // namespace vg

// game/main/intro.cpp: a stand-in until the Intro component is built: just enough for the game to run.
#include "game/main/intro.h"

namespace vg {

void Intro::startStuff(bool) {}
void Intro::requestNextSet() {}
bool Intro::writeText() {
    return false;
}
void Intro::makeStroke(double, double, std::optional<bool>) {}
void Intro::removeStrokes() {}
void Intro::teardown() {}
void Intro::touch(const engine::TouchEvent&) {}
void Intro::inkBleed() {}
void Intro::shakeLastPicture() {}
void Intro::overlaysToFront() {}

}  // namespace vg

// game/main/music.cpp: a stand-in until the Music component is built: just enough for the game to run.
#include "game/main/music.h"

namespace vg {

void Music::load() {}
void Music::switchMusic(const std::string&, std::optional<double>) {}
void Music::playSoundEffect(const std::string&, bool, int) {}
void Music::showVolumeDisplay() {}

}  // namespace vg

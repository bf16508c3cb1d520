// game/main/music.cpp: a stand-in until the Music component is built: just enough for the game to run.
#include "game/main/music.h"

#include "game/main/game.h"

namespace vg {

void Music::load() {}
void Music::switchMusic(const std::string&, std::optional<double>) {}
void Music::playSoundEffect(const std::string&, bool, int) {}
void Music::showVolumeDisplay() {}
const engine::SoundHandle& Music::ambientStream() {
    if (!ambientStream_) ambientStream_ = game_.audio().loadStream("audio/ambient" + game_.m4a);
    return ambientStream_;
}
bool Music::fadingOutAmbient() const {
    return false;
}
void Music::releaseHandles() {}

}  // namespace vg

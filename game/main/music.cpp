// game/main/music.cpp: a stand-in until the Music component is built: just enough for the game to run.
#include "game/main/music.h"

#include "engine/audio/audio.h"
#include "game/data/music_data.h"
#include "game/main/game.h"

namespace vg {

// Restarts the looping stems silently, plays the opening sound and opens the ambient stream when
// it is first asked for. The remaining calls have no effect, and fadingOutAmbient answers false.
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

void Music::restartStemsInStep() {
    engine::Audio& audio = game_.audio();
    for (int channel = 1; channel <= 20; ++channel) audio.stop(channel);
    for (size_t i = 0; i < game_.musicListData.size(); ++i) {
        const data::MusicRow* row = data::musicRow(game_.musicListData[i]);
        // A skipped row leaves its channel unused instead of moving the later ones up: entry 0
        // plays on channel 1 and entry 4 on channel 5, whatever lies between.
        if (!row || !row->startTwig.empty()) continue;
        const std::string ext = row->wav && !game_.android ? ".wav" : game_.m4a;
        const int channel = static_cast<int>(i) + 1;
        audio.play(audio.loadSound("audio/vol1/" + std::string(row->stem) + ext), channel, true);
        // Silent but running, so a stem can be brought in later by volume without losing step.
        audio.setVolume(channel, 0);
    }
}

void Music::playBeginningSound() {
    engine::Audio& audio = game_.audio();
    audio.setVolume(sfxChannel, 1);
    audio.play(audio.loadSound("audio/vol1/L3_beginning" + game_.m4a), sfxChannel);
}

}  // namespace vg

// game/main/shell/music.h: music stems and their volumes, sound effects, the handle lists and the volume
// display.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "game/data/music_data.h"

#include "engine/audio/audio.h"

namespace vg {

class Game;

class Music {
public:
    explicit Music(Game& game) : game_(game) {}

    static constexpr int voiceChannel = data::voiceChannel, sfxChannel = data::sfxChannel,
                         ambientChannel = data::ambientChannel;
    static constexpr int firstMusicChannel = 1, lastMusicChannel = 20;

    // Preloads the stems, the ambient stream and the intro's opening sound (start-up).
    void load();
    // Fades the named stem in, and the other audible stems to its level, as its row says.
    void switchMusic(const std::string& name, std::optional<double> level = {});
    // Plays "audio/" + name on a channel, loading it anew each time.
    void playSoundEffect(const std::string& name, bool loop = false, int channel = sfxChannel);
    void showVolumeDisplay();
    // The frame loop's batch release of spent effects; effects still sounding somewhere wait for the next.
    void releaseSpentEffects();
    // The tree's clean-up: every started stem, narrator line and effect is let go.
    void releaseHandles();

    // The file of a stem: iOS plays the wav rows as ".wav".
    std::string stemFile(const data::MusicRow& row) const;

    std::map<std::string, engine::SoundHandle, std::less<>> musicStems;
    engine::SoundHandle ambientStream;
    engine::SoundHandle beginningSound;
    bool fadingOutAmbient = false;
    std::vector<engine::SoundHandle> sfxHandles;
    std::vector<engine::SoundHandle> soundHandles;

private:
    engine::Audio& audio();

    Game& game_;
};

}  // namespace vg

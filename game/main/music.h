// game/main/music.h: music stems and their volumes, sound effects, the handle lists and the volume display.
#pragma once

#include <optional>
#include <string>

#include "engine/audio/audio.h"

namespace vg {

class Game;

class Music {
public:
    explicit Music(Game& game) : game_(game) {}

    static constexpr int voiceChannel = 30, sfxChannel = 31, ambientChannel = 32;
    // Preloads the stems, the ambient stream and the intro's opening sound (start-up).
    void load();
    void switchMusic(const std::string& name, std::optional<double> level = {});
    void playSoundEffect(const std::string& name, bool loop = false, int channel = sfxChannel);
    void showVolumeDisplay();
    // The tree's and the end screen's ambient stream, and whether the intro start is fading it out.
    const engine::SoundHandle& ambientStream();
    bool fadingOutAmbient() const;
    // Disposes of every handle of `soundHandles` and `sfxHandles`, last to first.
    void releaseHandles();
    // The intro's start: channels 1 to 20 stop and every preloaded stem restarts looped at volume 0, all in
    // step, so that later music changes are changes of volume.
    void restartStemsInStep();
    // The intro's opening sound, once on the effects channel at volume 1.
    void playBeginningSound();

private:
    Game& game_;
    engine::SoundHandle ambientStream_;
};

}  // namespace vg

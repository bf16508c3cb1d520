// engine/audio/audio.h: the channel model the game plays its music and sounds on: channels 1 to 32, each with
// its volume, timed fades on the game's clock, sounds and streams loaded by name, looping and seeking.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/audio/audio_device.h"

namespace engine {

struct SoundSlot;

// A loaded sound or stream. A missing file gives a null handle, and every operation on it does nothing.
class SoundHandle {
public:
    SoundHandle() = default;
    // False for a missing file and after dispose().
    explicit operator bool() const;
    const std::string& name() const;  // "" for a null handle

private:
    friend class Audio;
    explicit SoundHandle(std::shared_ptr<SoundSlot> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<SoundSlot> slot_;
};

// What a channel holds now, for reports and tests.
struct ChannelState {
    std::string file;  // "" when idle
    bool looped = false;
    double volume = 1;
    bool playing = false;  // sounding: not idle and not paused
    bool paused = false;
};

class Audio {
public:
    static constexpr int firstChannel = 1, lastChannel = 32;

    // Names resolve under the runtime's resource directory; fades run on its clock, advanced every frame.
    // The runtime outlives it.
    Audio(Runtime& runtime, std::unique_ptr<AudioDevice> device);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // A whole sound, or a stream (a long piece such as the ambient loop).
    SoundHandle loadSound(const std::string& name) { return load(name, false); }
    SoundHandle loadStream(const std::string& name) { return load(name, true); }
    bool resourceExists(const std::string& name) const;

    // Playing on a busy channel replaces what plays there. Playing, stopping and setting the volume cancel a
    // fade running on that channel.
    void play(const SoundHandle& sound, int channel, bool loop = false);
    void stop(int channel);
    void pause(int channel);
    void resume(int channel);
    // Moves the channel's sound to `ms` from its start: a looped one wraps, one played once ends past its
    // end.
    void seek(int channel, double ms);
    void rewind(int channel) { seek(channel, 0); }

    // Volumes are clamped to 0..1.
    void setVolume(int channel, double volume);
    double volume(int channel) const;
    // Moves the channel's volume to `volume` over `ms` (a new fade or a set cancels it). A fade to 0 leaves
    // the sound running, silent.
    void fade(int channel, double volume, double ms);

    bool isPlaying(int channel) const;
    bool isPlaying(const SoundHandle& sound) const;
    // Whether the channel holds this very sound, playing or paused; another handle loaded from the same file
    // is another sound.
    bool holds(int channel, const SoundHandle& sound) const;
    // Stops every channel playing the sound and releases it; every copy of the handle becomes null.
    void dispose(SoundHandle& sound);

    // The device's output level (hardware volume), applied over every channel.
    void setOutputLevel(double level);
    double outputLevel() const { return outputLevel_; }

    ChannelState channel(int channel) const;
    AudioDevice& device() { return *device_; }
    // Every sound file asked for but not found. The log gets one line for the files that went missing
    // since the last such line (the whole start-up's in one), not one line a file: at every frame, or
    // earlier by reportMissing().
    const std::set<std::string>& missing() const { return missing_; }
    void reportMissing();

private:
    struct Fade {
        double from, to, startMs, ms;
    };
    struct Channel {
        std::shared_ptr<SoundSlot> slot;
        bool looped = false;
        bool paused = false;
        double volume = 1;
        std::optional<Fade> fade;
    };

    SoundHandle load(const std::string& name, bool stream);
    Channel* at(int channel);
    const Channel* at(int channel) const;
    void applyVolume(int channel, Channel& c, double volume);
    void update();
    double now() const { return runtime_.msec(); }

    Runtime& runtime_;
    std::unique_ptr<AudioDevice> device_;
    std::array<Channel, lastChannel + 1> channels_;  // index 0 unused
    double outputLevel_ = 1;
    std::set<std::string> missing_;
    std::vector<std::string> unreported_;  // missing since the last frame's log line
    Runtime::ListenerId listener_;
};

// The recording device for headless runs, the mixer on the sound card otherwise (a recording when there is no
// sound card, so the game runs on).
std::unique_ptr<AudioDevice> openAudioDevice(bool headless);

}  // namespace engine

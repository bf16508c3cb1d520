// engine/audio/mixer_device.h: the sound card through SDL_mixer, with seeking built on it: a sound is decoded
// whole, so playing from a position plays the rest of its samples (for a loop, the rest and then the start).
#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_device.h"

struct Mix_Chunk;

namespace engine {

class MixerDevice final : public AudioDevice {
public:
    static constexpr int rate = 44100, channelsOut = 2;

    // Nothing when no audio device opens (SDL_AUDIODRIVER=dummy opens one that plays into nothing).
    static std::unique_ptr<MixerDevice> open();
    ~MixerDevice() override;

    std::shared_ptr<const ClipData> load(const std::string& name, const std::filesystem::path& file,
                                         bool stream) override;
    void play(int channel, std::shared_ptr<const ClipData> clip, bool loop, double fromMs,
              double nowMs) override;
    void seek(int channel, double toMs, double nowMs) override;
    void halt(int channel, double nowMs) override;
    void pause(int channel, double nowMs) override;
    void resume(int channel, double nowMs) override;
    void setGain(int channel, double gain, double nowMs) override;
    void setMasterGain(double gain, double nowMs) override;
    bool busy(int channel, double nowMs) const override;

    struct Session;

private:
    explicit MixerDevice(std::shared_ptr<Session> session) : session_(std::move(session)) {}
    struct Playing {
        std::shared_ptr<const ClipData> clip;
        bool loop = false;
        Mix_Chunk* part = nullptr;         // the samples from a position on, when not played from the start
        std::vector<std::uint8_t> turned;  // a loop's samples turned to start at the position
    };
    void release(Playing& p);

    std::shared_ptr<Session> session_;
    std::array<Playing, 33> channels_;
};

}  // namespace engine

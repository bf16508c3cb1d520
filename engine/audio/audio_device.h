// engine/audio/audio_device.h: what plays the channels: the sound card through the mixer, or a recording.
#pragma once

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace engine {

// A loaded sound as a device keeps it; devices derive their own.
struct ClipData {
    virtual ~ClipData() = default;
    std::string name;  // as the game asked for it: "audio/vol1/L3_goodloop.wav"
    bool stream = false;
    double durationMs = std::numeric_limits<double>::infinity();  // infinite: not known
};

// Channels are 1..32. `nowMs` is the game's clock at the call, so a recording can tell what is heard when.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The sound in `file`, or nothing when it cannot be decoded.
    virtual std::shared_ptr<const ClipData> load(const std::string& name, const std::filesystem::path& file,
                                                 bool stream) = 0;
    // Starts `clip` from `fromMs` (within its length), replacing whatever the channel plays.
    virtual void play(int channel, std::shared_ptr<const ClipData> clip, bool loop, double fromMs,
                      double nowMs) = 0;
    virtual void seek(int channel, double toMs, double nowMs) = 0;
    virtual void halt(int channel, double nowMs) = 0;
    virtual void pause(int channel, double nowMs) = 0;
    virtual void resume(int channel, double nowMs) = 0;
    virtual void setGain(int channel, double gain, double nowMs) = 0;
    virtual void setMasterGain(double gain, double nowMs) = 0;
    // Whether the channel still has its sound (playing or paused); false once a sound played once has ended.
    virtual bool busy(int channel, double nowMs) const = 0;
};

}  // namespace engine

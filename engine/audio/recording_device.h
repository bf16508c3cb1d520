// engine/audio/recording_device.h: an audio device that plays nothing and writes down what would be heard:
// per channel what plays, from which file, looped or not, and its volume over time.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

struct AudioRecord {
    enum class Action { Play, Seek, Stop, Pause, Resume, Volume };
    double ms = 0;  // the game's clock
    Action action = Action::Play;
    std::string file;  // the sound the action concerns
    bool looped = false;
    double value = 0;  // Play and Seek: position in ms; Volume: the new volume
};

class RecordingDevice final : public AudioDevice {
public:
    std::shared_ptr<const ClipData> load(const std::string& name, const std::filesystem::path& file,
                                         bool stream) override;
    void play(int channel, std::shared_ptr<const ClipData> clip, bool loop, double fromMs,
              double nowMs) override;
    void seek(int channel, double toMs, double nowMs) override;
    void halt(int channel, double nowMs) override;
    void pause(int channel, double nowMs) override;
    void resume(int channel, double nowMs) override;
    void setGain(int channel, double gain, double nowMs) override;
    void setMasterGain(double gain, double) override { masterGain_ = gain; }
    bool busy(int channel, double nowMs) const override;

    const std::vector<AudioRecord>& history(int channel) const { return channels_.at(channel).history; }
    // Where the channel's sound is, in ms from its start (wrapped for a loop); nothing when idle.
    std::optional<double> position(int channel, double nowMs) const;
    double masterGain() const { return masterGain_; }

private:
    struct Channel {
        std::shared_ptr<const ClipData> clip;
        bool loop = false;
        double baseMs = 0;                   // position when last started, seeked or paused
        std::optional<double> runningSince;  // clock time it has been running from; none while paused
        std::vector<AudioRecord> history;
    };
    double rawPosition(const Channel& c, double nowMs) const;
    void note(Channel& c, double nowMs, AudioRecord::Action action, double value = 0);

    std::array<Channel, 33> channels_;
    double masterGain_ = 1;
};

}  // namespace engine

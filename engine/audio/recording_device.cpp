// engine/audio/recording_device.cpp: a sound's progress on the game's clock, so a sound played once ends when
// its length has passed, as on a sound card.
#include "engine/audio/recording_device.h"

#include <cmath>

#include "engine/audio/decode.h"

namespace engine {

namespace {

// In milliseconds. It absorbs rounding in clock differences: 0.3 - 0.1 gives slightly less than
// 0.2, and without the slack a sound of 0.2 ms would still count as playing at its end.
constexpr double clockSlack = 1e-6;

}  // namespace

std::shared_ptr<const ClipData> RecordingDevice::load(const std::string& name,
                                                      const std::filesystem::path& file, bool stream) {
    const auto length = probeDurationMs(file);
    if (!length) return nullptr;
    auto clip = std::make_shared<ClipData>();
    clip->name = name;
    clip->stream = stream;
    clip->durationMs = *length;
    return clip;
}

// With baseMs 500, running since 2000 and the clock at 2300 this gives 800; while paused it stays
// 500. The result is neither wrapped for loops nor limited to the sound's length.
double RecordingDevice::rawPosition(const Channel& c, double nowMs) const {
    return c.baseMs + (c.runningSince ? nowMs - *c.runningSince : 0);
}

// The name and loop flag are taken from the channel at this moment, so play() notes after storing
// the clip and halt() before dropping it.
void RecordingDevice::note(Channel& c, double nowMs, AudioRecord::Action action, double value) {
    c.history.push_back({nowMs, action, c.clip ? c.clip->name : "", c.loop, value});
}

void RecordingDevice::play(int channel, std::shared_ptr<const ClipData> clip, bool loop, double fromMs,
                           double nowMs) {
    Channel& c = channels_.at(channel);
    c.clip = std::move(clip);
    c.loop = loop;
    c.baseMs = fromMs;
    c.runningSince = nowMs;
    note(c, nowMs, AudioRecord::Action::Play, fromMs);
}

void RecordingDevice::seek(int channel, double toMs, double nowMs) {
    Channel& c = channels_.at(channel);
    if (!c.clip) return;
    c.baseMs = toMs;
    // A paused sound stays paused and only its base moves; a running one counts afresh from now.
    if (c.runningSince) c.runningSince = nowMs;
    note(c, nowMs, AudioRecord::Action::Seek, toMs);
}

void RecordingDevice::halt(int channel, double nowMs) {
    Channel& c = channels_.at(channel);
    // A sound that ended by itself was not stopped by anyone.
    if (busy(channel, nowMs)) note(c, nowMs, AudioRecord::Action::Stop);
    c.clip.reset();
    c.runningSince.reset();
}

void RecordingDevice::pause(int channel, double nowMs) {
    Channel& c = channels_.at(channel);
    if (!c.clip || !c.runningSince) return;
    // The position must be taken while runningSince is still set, or the time since the last start
    // would be lost.
    c.baseMs = rawPosition(c, nowMs);
    c.runningSince.reset();
    note(c, nowMs, AudioRecord::Action::Pause);
}

void RecordingDevice::resume(int channel, double nowMs) {
    Channel& c = channels_.at(channel);
    if (!c.clip || c.runningSince) return;
    c.runningSince = nowMs;
    note(c, nowMs, AudioRecord::Action::Resume);
}

// Noted even when the channel has no clip; the file name is then empty.
void RecordingDevice::setGain(int channel, double gain, double nowMs) {
    note(channels_.at(channel), nowMs, AudioRecord::Action::Volume, gain);
}

bool RecordingDevice::busy(int channel, double nowMs) const {
    const Channel& c = channels_.at(channel);
    if (!c.clip) return false;
    // A loop is busy until halted, and a sound paused before its end stays busy because its
    // position stands still.
    return c.loop || rawPosition(c, nowMs) < c.clip->durationMs - clockSlack;
}

std::optional<double> RecordingDevice::position(int channel, double nowMs) const {
    const Channel& c = channels_.at(channel);
    if (!busy(channel, nowMs)) return std::nullopt;
    const double p = rawPosition(c, nowMs);
    // A loop of 1000 ms at raw position 2300 is at 300. The length must be finite and above 0,
    // since fmod by 0 gives no number.
    return c.loop && std::isfinite(c.clip->durationMs) && c.clip->durationMs > 0
               ? std::fmod(p, c.clip->durationMs)
               : p;
}

}  // namespace engine

// engine/audio/audio.cpp: channel bookkeeping and fades; the device only hears the results.
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/audio/mixer_device.h"
#include "engine/audio/recording_device.h"

namespace engine {

// Keeps what each channel holds and turns calls into device operations stamped with the game's
// clock. Handles and channels share a SoundSlot, so clearing its data on disposal reaches each
// copy of a handle. The constructor registers update() as a frame listener; there fades move on,
// channels whose sound has ended are freed and missing files are logged. Channel numbers out of
// range, null handles and NaN levels are ignored without an error.
struct SoundSlot {
    std::string name;
    std::shared_ptr<const ClipData> data;  // null once disposed
};

namespace {

// Frame times are sums of 1000/60; a fade of whole milliseconds must still end on its frame.
constexpr double clockSlack = 1e-6;

}  // namespace

SoundHandle::operator bool() const {
    return slot_ && slot_->data;
}

const std::string& SoundHandle::name() const {
    // Static because a reference to it is returned and must outlast the call.
    static const std::string none;
    return slot_ ? slot_->name : none;
}

Audio::Audio(Runtime& runtime, std::unique_ptr<AudioDevice> device)
    : runtime_(runtime), device_(std::move(device)) {
    listener_ = runtime_.addFrameListener([this] { update(); });
}

Audio::~Audio() {
    // Comes first, so that no frame can call update() on an object being destroyed.
    runtime_.removeListener(listener_);
    for (int ch = firstChannel; ch <= lastChannel; ++ch)
        if (channels_[ch].slot) device_->halt(ch, now());
}

SoundHandle Audio::load(const std::string& name, bool stream) {
    const auto file = runtime_.paths().resolve(BaseDir::Resource, name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        // insert() reports true only for a new name, so a file asked for many times is queued for
        // the log once.
        if (missing_.insert(name).second) unreported_.push_back(name);
        return {};
    }
    auto data = device_->load(name, file, stream);
    if (!data) {
        logError("audio", "cannot decode " + file.string());
        return {};
    }
    // Each load makes its own slot, so disposing of one handle leaves another load of the same
    // file playing.
    return SoundHandle(std::make_shared<SoundSlot>(SoundSlot{name, std::move(data)}));
}

bool Audio::resourceExists(const std::string& name) const {
    return runtime_.paths().exists(BaseDir::Resource, name);
}

Audio::Channel* Audio::at(int channel) {
    return channel >= firstChannel && channel <= lastChannel ? &channels_[channel] : nullptr;
}

const Audio::Channel* Audio::at(int channel) const {
    return channel >= firstChannel && channel <= lastChannel ? &channels_[channel] : nullptr;
}

void Audio::play(const SoundHandle& sound, int channel, bool loop) {
    Channel* c = at(channel);
    if (!c || !sound) return;
    // Cancelling a fade leaves the volume where it had got to, and play() does not reset it: a
    // fade from 1 to 0 cut halfway starts the new sound at 0.5.
    c->fade.reset();
    device_->play(channel, sound.slot_->data, loop, 0, now());
    c->slot = sound.slot_;
    c->looped = loop;
    c->paused = false;
}

void Audio::stop(int channel) {
    Channel* c = at(channel);
    if (!c) return;
    c->fade.reset();
    if (c->slot) device_->halt(channel, now());
    c->slot.reset();
    c->paused = false;
}

// Holds the sound but not a fade: update() goes on moving a paused channel's volume.
void Audio::pause(int channel) {
    Channel* c = at(channel);
    if (!c || !c->slot || c->paused) return;
    device_->pause(channel, now());
    c->paused = true;
}

void Audio::resume(int channel) {
    Channel* c = at(channel);
    if (!c || !c->slot || !c->paused) return;
    device_->resume(channel, now());
    c->paused = false;
}

void Audio::seek(int channel, double ms) {
    Channel* c = at(channel);
    if (!c || !c->slot || std::isnan(ms)) return;
    ms = std::max(ms, 0.0);
    // The data is there whenever a channel has a slot, because dispose() stops those channels
    // before clearing it.
    const double length = c->slot->data->durationMs;
    if (std::isfinite(length)) {
        if (c->looped) {
            // In a loop of 1000 ms, 2500 becomes 500. A length of zero is kept from fmod, which
            // would give NaN.
            ms = length > 0 ? std::fmod(ms, length) : 0;
        } else if (ms >= length) {
            // Seeking exactly to the end counts as past it. The channel is freed as when a sound
            // runs out, keeping its volume and any fade.
            device_->halt(channel, now());
            c->slot.reset();
            c->paused = false;
            return;
        }
    }
    device_->seek(channel, ms, now());
}

void Audio::applyVolume(int channel, Channel& c, double volume) {
    // Spares the device a call for an unchanged gain; nothing is sent while a channel stays at its
    // initial 1.
    if (c.volume == volume) return;
    c.volume = volume;
    device_->setGain(channel, volume, now());
}

void Audio::setVolume(int channel, double volume) {
    Channel* c = at(channel);
    if (!c || std::isnan(volume)) return;
    c->fade.reset();
    applyVolume(channel, *c, std::clamp(volume, 0.0, 1.0));
}

double Audio::volume(int channel) const {
    const Channel* c = at(channel);
    return c ? c->volume : 0;
}

void Audio::fade(int channel, double volume, double ms) {
    Channel* c = at(channel);
    if (!c || std::isnan(volume)) return;
    volume = std::clamp(volume, 0.0, 1.0);
    // Written as a negation so that a NaN duration also sets the volume at once.
    if (!(ms > 0)) return setVolume(channel, volume);
    // Starts from the present volume, so a fade replacing another goes on without a jump.
    c->fade = Fade{c->volume, volume, now(), ms};
}

bool Audio::isPlaying(int channel) const {
    const Channel* c = at(channel);
    // The device is asked because the slot of a finished sound is cleared only at the next
    // update().
    return c && c->slot && !c->paused && device_->busy(channel, now());
}

bool Audio::isPlaying(const SoundHandle& sound) const {
    if (!sound) return false;
    for (int ch = firstChannel; ch <= lastChannel; ++ch)
        if (channels_[ch].slot == sound.slot_ && isPlaying(ch)) return true;
    return false;
}

bool Audio::holds(int channel, const SoundHandle& sound) const {
    const Channel* c = at(channel);
    return c && sound && c->slot == sound.slot_;
}

void Audio::dispose(SoundHandle& sound) {
    if (!sound.slot_) return;
    for (int ch = firstChannel; ch <= lastChannel; ++ch)
        if (channels_[ch].slot == sound.slot_) stop(ch);
    // The slot itself stays, so name() still answers on a disposed handle.
    sound.slot_->data.reset();
}

void Audio::setOutputLevel(double level) {
    if (std::isnan(level)) return;
    outputLevel_ = std::clamp(level, 0.0, 1.0);
    device_->setMasterGain(outputLevel_, now());
}

ChannelState Audio::channel(int channel) const {
    const Channel* c = at(channel);
    if (!c) return {};
    return {c->slot ? c->slot->name : "", c->looped, c->volume, isPlaying(channel), c->paused};
}

void Audio::reportMissing() {
    if (unreported_.empty()) return;
    // For three files the line reads "3 sound files are missing and play as silence: ", then the
    // first name "and 2 more".
    std::string line =
        std::to_string(unreported_.size()) +
        (unreported_.size() == 1 ? " sound file is missing and plays" : " sound files are missing and play") +
        " as silence: " + unreported_.front();
    if (unreported_.size() > 1) line += " and " + std::to_string(unreported_.size() - 1) + " more";
    log("_audio", line);
    unreported_.clear();
}

void Audio::update() {
    reportMissing();
    const double t = now();
    for (int ch = firstChannel; ch <= lastChannel; ++ch) {
        Channel& c = channels_[ch];
        if (c.fade) {
            // A copy, since the optional is reset below before the target is read.
            const Fade f = *c.fade;
            // A 500 ms fade spans 30 frames; should their sum come to 499.9999999, it still ends
            // here, on the exact target.
            if (t - f.startMs >= f.ms - clockSlack) {
                c.fade.reset();
                applyVolume(ch, c, f.to);
            } else {
                // From 1 to 0 over 1000 ms, the volume 250 ms in is 0.75.
                applyVolume(ch, c, f.from + (f.to - f.from) * (t - f.startMs) / f.ms);
            }
        }
        // A paused sound counts as busy, so pausing does not free the channel.
        if (c.slot && !device_->busy(ch, t)) {
            // A sound played once has ended: the channel is free again.
            device_->halt(ch, t);
            c.slot.reset();
            c.paused = false;
        }
    }
}

std::unique_ptr<AudioDevice> openAudioDevice(bool headless) {
    if (!headless) {
        // A null mixer falls through to the recorder, so the result is never null and Audio can
        // use its device untested.
        if (auto mixer = MixerDevice::open()) return mixer;
        logError("audio", "no sound card; the game runs silent");
    }
    return std::make_unique<RecordingDevice>();
}

}  // namespace engine

// engine/audio/mixer_device.cpp: SDL_mixer channels 1..32 and the sample arithmetic of seeking.
#include "engine/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/app/shared_library.h"
#include "engine/audio/decode.h"

namespace engine {

namespace {

// SDL_mixer and its decoders are opened with the first device, which a headless run never opens: a start-up
// does not load them.
struct SdlMixer {
    // Each member takes its type from the SDL_mixer header, so calls through mix() are checked
    // against the real signature although the library is loaded at run time.
    decltype(&::Mix_Init) Mix_Init = nullptr;
    decltype(&::Mix_Quit) Mix_Quit = nullptr;
    decltype(&::Mix_OpenAudioDevice) Mix_OpenAudioDevice = nullptr;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV) Mix_LoadWAV = nullptr;
    decltype(&::Mix_QuickLoad_RAW) Mix_QuickLoad_RAW = nullptr;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) Mix_PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
    decltype(&::Mix_Pause) Mix_Pause = nullptr;
    decltype(&::Mix_Resume) Mix_Resume = nullptr;
    decltype(&::Mix_Paused) Mix_Paused = nullptr;
    decltype(&::Mix_Playing) Mix_Playing = nullptr;
    decltype(&::Mix_Volume) Mix_Volume = nullptr;
    decltype(&::Mix_MasterVolume) Mix_MasterVolume = nullptr;
};

// Loads and binds once, on the first call. One missing symbol makes the whole result null, and
// that result is kept as well, so a failed load is not tried again.
const SdlMixer* sdlMixer() {
    static const SdlMixer* const loaded = [] {
        static SdlMixer mixer;
        void* library = openSharedLibrary("libSDL2_mixer-2.0.so.0");
        const bool bound =
            VG_BIND_SYMBOL(library, mixer, Mix_Init) && VG_BIND_SYMBOL(library, mixer, Mix_Quit) &&
            VG_BIND_SYMBOL(library, mixer, Mix_OpenAudioDevice) &&
            VG_BIND_SYMBOL(library, mixer, Mix_CloseAudio) &&
            VG_BIND_SYMBOL(library, mixer, Mix_AllocateChannels) &&
            VG_BIND_SYMBOL(library, mixer, Mix_LoadWAV) &&
            VG_BIND_SYMBOL(library, mixer, Mix_QuickLoad_RAW) &&
            VG_BIND_SYMBOL(library, mixer, Mix_FreeChunk) &&
            VG_BIND_SYMBOL(library, mixer, Mix_PlayChannel) &&
            VG_BIND_SYMBOL(library, mixer, Mix_HaltChannel) && VG_BIND_SYMBOL(library, mixer, Mix_Pause) &&
            VG_BIND_SYMBOL(library, mixer, Mix_Resume) && VG_BIND_SYMBOL(library, mixer, Mix_Paused) &&
            VG_BIND_SYMBOL(library, mixer, Mix_Playing) && VG_BIND_SYMBOL(library, mixer, Mix_Volume) &&
            VG_BIND_SYMBOL(library, mixer, Mix_MasterVolume);
        return bound ? &mixer : nullptr;
    }();
    return loaded;
}

// Only once a device is open, which needed the library.
const SdlMixer& mix() {
    // There is no null check here: MixerDevice::open() has tested sdlMixer() before any session,
    // clip or device can exist.
    return *sdlMixer();
}

}  // namespace

// Open while any device or decoded sound needs the mixer; sounds outlive a device that let go first.
struct MixerDevice::Session {
    // Undoes the steps of open() in reverse order: the device first, then the decoders, then SDL's
    // audio subsystem.
    ~Session() {
        mix().Mix_CloseAudio();
        mix().Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {

constexpr int bytesPerFrame = MixerDevice::channelsOut * 2;  // signed 16-bit stereo

struct MixerClip final : ClipData {
    // Keeps the mixer open for as long as the clip lives. The destructor body runs before the
    // members go, so the chunk is freed while the session and `pcm` still exist.
    std::shared_ptr<MixerDevice::Session> session;
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> pcm;  // the samples when we decoded them ourselves
    ~MixerClip() override { mix().Mix_FreeChunk(chunk); }

    // Turns a position into a byte offset on a frame boundary, since a cut inside a frame would
    // swap left and right. 1000 ms is 44100 frames, so 176400 bytes. Negative positions become 0
    // and positions past the end become the length in whole frames.
    Uint32 offsetOf(double ms) const {
        const auto frame = static_cast<Uint32>(std::max(0.0, ms) * MixerDevice::rate / 1000);
        return std::min(frame * bytesPerFrame, chunk->alen / bytesPerFrame * bytesPerFrame);
    }
};

// The cast is unchecked, so the clip must come from MixerDevice::load; the plain ClipData that
// RecordingDevice makes would not do.
const MixerClip& mixerClip(const ClipData& c) {
    return static_cast<const MixerClip&>(c);
}

// Maps a gain of 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 gives 64; values outside the range are
// clamped.
int mixVolume(double gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open() {
    if (!sdlMixer()) {
        logError("audio", "SDL_mixer is missing");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("audio", SDL_GetError());
        return nullptr;
    }
    // The result is not tested: a file that Mix_LoadWAV cannot read is still tried with
    // decodeToPcm in load().
    mix().Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    // No allowed changes: SDL converts to the card, and every decoded sound has this one layout.
    if (mix().Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channelsOut, 1024, nullptr, 0) != 0) {
        logError("audio", Mix_GetError());
        mix().Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix().Mix_AllocateChannels(33);  // 0 stays unused, so channel numbers are the game's own
    // The session is created only after every step has succeeded, so its destructor never closes
    // something that was not opened. Until then the failure paths above clean up by hand.
    return std::unique_ptr<MixerDevice>(new MixerDevice(std::make_shared<Session>()));
}

// Every channel is stopped before the members are destroyed, as a playing channel reads samples
// that `channels_` owns or keeps alive.
MixerDevice::~MixerDevice() {
    for (int ch = 1; ch <= 32; ++ch) halt(ch, 0);
}

// SDL_mixer gets the first try, FFmpeg the second; null means neither could read the file. The
// sound is decoded whole even when `stream` is set, as the flag is only noted in the clip.
std::shared_ptr<const ClipData> MixerDevice::load(const std::string& name, const std::filesystem::path& file,
                                                  bool stream) {
    auto clip = std::make_shared<MixerClip>();
    clip->name = name;
    clip->stream = stream;
    clip->session = session_;
    clip->chunk = mix().Mix_LoadWAV(file.c_str());
    if (!clip->chunk) {
        auto pcm = decodeToPcm(file, rate, channelsOut);
        if (!pcm || pcm->empty()) return nullptr;
        // Mix_QuickLoad_RAW does not copy, so the samples must move into the clip first. The chunk
        // then points into `clip->pcm`, which must not be resized afterwards.
        clip->pcm = std::move(*pcm);
        clip->chunk = mix().Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->pcm.data()),
                                              static_cast<Uint32>(clip->pcm.size() * sizeof(std::int16_t)));
        if (!clip->chunk) return nullptr;
    }
    // alen is in bytes: 441000 bytes are 110250 frames, so 2500 ms.
    clip->durationMs = clip->chunk->alen / bytesPerFrame * 1000.0 / rate;
    return clip;
}

void MixerDevice::release(Playing& p) {
    mix().Mix_FreeChunk(p.part);  // made by Mix_QuickLoad_RAW: frees the chunk, never the samples
    p.part = nullptr;
    p.turned.clear();
}

// The old sound is halted and its part released before the new clip is stored, because the part
// may point into the old clip's samples. A channel above 32 makes at() throw.
void MixerDevice::play(int channel, std::shared_ptr<const ClipData> clip, bool loop, double fromMs, double) {
    Playing& p = channels_.at(channel);
    mix().Mix_HaltChannel(channel);
    release(p);
    p.clip = std::move(clip);
    p.loop = loop;
    const MixerClip& c = mixerClip(*p.clip);
    const Uint32 offset = c.offsetOf(fromMs);
    Mix_Chunk* chunk = c.chunk;
    if (offset > 0 && offset < c.chunk->alen) {
        const Uint8* samples = c.chunk->abuf;
        if (loop) {
            // A loop repeats its whole chunk, so the samples are rotated instead of cut. With 40
            // bytes and an offset of 12, bytes 12 to 39 come first and then 0 to 11, and each
            // repeat joins on without a gap.
            p.turned.assign(samples + offset, samples + c.chunk->alen);
            p.turned.insert(p.turned.end(), samples, samples + offset);
            p.part = mix().Mix_QuickLoad_RAW(p.turned.data(), static_cast<Uint32>(p.turned.size()));
        } else {
            // A sound played once needs no copy: the part points into the clip's own samples,
            // which `p.clip` keeps alive.
            p.part = mix().Mix_QuickLoad_RAW(c.chunk->abuf + offset, c.chunk->alen - offset);
        }
        if (p.part) chunk = p.part;
    }
    if (mix().Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) logError("audio", Mix_GetError());
}

// Seeking is playing again from the new position. That clears the channel's pause, so the state is
// read first and put back afterwards.
void MixerDevice::seek(int channel, double toMs, double nowMs) {
    Playing& p = channels_.at(channel);
    if (!p.clip) return;
    const bool paused = mix().Mix_Paused(channel) != 0;
    play(channel, p.clip, p.loop, toMs, nowMs);
    if (paused) mix().Mix_Pause(channel);
}

// The order matters: the channel must stop reading before its part is released, and the clip goes
// last because the part may point into it.
void MixerDevice::halt(int channel, double) {
    Playing& p = channels_.at(channel);
    mix().Mix_HaltChannel(channel);
    release(p);
    p.clip.reset();
}

void MixerDevice::pause(int channel, double) {
    mix().Mix_Pause(channel);
}

void MixerDevice::resume(int channel, double) {
    mix().Mix_Resume(channel);
}

void MixerDevice::setGain(int channel, double gain, double) {
    mix().Mix_Volume(channel, mixVolume(gain));
}

void MixerDevice::setMasterGain(double gain, double) {
    mix().Mix_MasterVolume(mixVolume(gain));
}

// Mix_Playing also counts a paused channel, so a paused sound is still busy.
bool MixerDevice::busy(int channel, double) const {
    return channels_.at(channel).clip && mix().Mix_Playing(channel);
}

}  // namespace engine

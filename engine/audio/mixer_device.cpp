// engine/audio/mixer_device.cpp: SDL_mixer channels 1..32 and the sample arithmetic of seeking.
#include "engine/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/audio/decode.h"

namespace engine {

// Open while any device or decoded sound needs the mixer; sounds outlive a device that let go first.
struct MixerDevice::Session {
    ~Session() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {

constexpr int bytesPerFrame = MixerDevice::channelsOut * 2;  // signed 16-bit stereo

struct MixerClip final : ClipData {
    std::shared_ptr<MixerDevice::Session> session;
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> pcm;  // the samples when we decoded them ourselves
    ~MixerClip() override { Mix_FreeChunk(chunk); }

    Uint32 offsetOf(double ms) const {
        const auto frame = static_cast<Uint32>(std::max(0.0, ms) * MixerDevice::rate / 1000);
        return std::min(frame * bytesPerFrame, chunk->alen / bytesPerFrame * bytesPerFrame);
    }
};

const MixerClip& mixerClip(const ClipData& c) {
    return static_cast<const MixerClip&>(c);
}

int mixVolume(double gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("audio", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    // No allowed changes: SDL converts to the card, and every decoded sound has this one layout.
    if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channelsOut, 1024, nullptr, 0) != 0) {
        logError("audio", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(33);  // 0 stays unused, so channel numbers are the game's own
    return std::unique_ptr<MixerDevice>(new MixerDevice(std::make_shared<Session>()));
}

MixerDevice::~MixerDevice() {
    for (int ch = 1; ch <= 32; ++ch) halt(ch, 0);
}

std::shared_ptr<const ClipData> MixerDevice::load(const std::string& name, const std::filesystem::path& file,
                                                  bool stream) {
    auto clip = std::make_shared<MixerClip>();
    clip->name = name;
    clip->stream = stream;
    clip->session = session_;
    clip->chunk = Mix_LoadWAV(file.c_str());
    if (!clip->chunk) {
        auto pcm = decodeToPcm(file, rate, channelsOut);
        if (!pcm || pcm->empty()) return nullptr;
        clip->pcm = std::move(*pcm);
        clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->pcm.data()),
                                        static_cast<Uint32>(clip->pcm.size() * sizeof(std::int16_t)));
        if (!clip->chunk) return nullptr;
    }
    clip->durationMs = clip->chunk->alen / bytesPerFrame * 1000.0 / rate;
    return clip;
}

void MixerDevice::release(Playing& p) {
    Mix_FreeChunk(p.part);  // made by Mix_QuickLoad_RAW: frees the chunk, never the samples
    p.part = nullptr;
    p.turned.clear();
}

void MixerDevice::play(int channel, std::shared_ptr<const ClipData> clip, bool loop, double fromMs, double) {
    Playing& p = channels_.at(channel);
    Mix_HaltChannel(channel);
    release(p);
    p.clip = std::move(clip);
    p.loop = loop;
    const MixerClip& c = mixerClip(*p.clip);
    const Uint32 offset = c.offsetOf(fromMs);
    Mix_Chunk* chunk = c.chunk;
    if (offset > 0 && offset < c.chunk->alen) {
        const Uint8* samples = c.chunk->abuf;
        if (loop) {
            p.turned.assign(samples + offset, samples + c.chunk->alen);
            p.turned.insert(p.turned.end(), samples, samples + offset);
            p.part = Mix_QuickLoad_RAW(p.turned.data(), static_cast<Uint32>(p.turned.size()));
        } else {
            p.part = Mix_QuickLoad_RAW(c.chunk->abuf + offset, c.chunk->alen - offset);
        }
        if (p.part) chunk = p.part;
    }
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) logError("audio", Mix_GetError());
}

void MixerDevice::seek(int channel, double toMs, double nowMs) {
    Playing& p = channels_.at(channel);
    if (!p.clip) return;
    const bool paused = Mix_Paused(channel) != 0;
    play(channel, p.clip, p.loop, toMs, nowMs);
    if (paused) Mix_Pause(channel);
}

void MixerDevice::halt(int channel, double) {
    Playing& p = channels_.at(channel);
    Mix_HaltChannel(channel);
    release(p);
    p.clip.reset();
}

void MixerDevice::pause(int channel, double) {
    Mix_Pause(channel);
}

void MixerDevice::resume(int channel, double) {
    Mix_Resume(channel);
}

void MixerDevice::setGain(int channel, double gain, double) {
    Mix_Volume(channel, mixVolume(gain));
}

void MixerDevice::setMasterGain(double gain, double) {
    Mix_MasterVolume(mixVolume(gain));
}

bool MixerDevice::busy(int channel, double) const {
    return channels_.at(channel).clip && Mix_Playing(channel);
}

}  // namespace engine

// engine/audio/decode.cpp: reading sound files with FFmpeg (opened on the first one) and converting them with
// SDL's audio stream.
#include "engine/audio/decode.h"

#include <SDL_audio.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/media/libav.h"

namespace engine {

namespace {

struct Input {
    explicit Input(const Libav& av) : av(av) {}
    const Libav& av;
    AVFormatContext* format = nullptr;
    int stream = -1;
    ~Input() { av.avformat_close_input(&format); }
};

// Stream info is read before the stream is chosen, since some containers only reveal their streams
// once packets are probed. A failure at any step leaves `in` partly filled. Its destructor does
// the closing, so callers can simply return.
bool open(Input& in, const std::filesystem::path& file) {
    const Libav& av = in.av;
    if (av.avformat_open_input(&in.format, file.c_str(), nullptr, nullptr) < 0) return false;
    if (av.avformat_find_stream_info(in.format, nullptr) < 0) return false;
    in.stream = av.av_find_best_stream(in.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    return in.stream >= 0;
}

template <typename T>
T read(const std::uint8_t* base, int index) {
    // Copying the bytes keeps the read valid for any alignment of the frame data and breaks no
    // aliasing rule, which a pointer cast to T would.
    T v;
    std::memcpy(&v, base + static_cast<size_t>(index) * sizeof(T), sizeof(T));
    return v;
}

// Returns one sample as a float, nominally -1 to 1. Planar formats keep one buffer per channel,
// packed ones interleave all channels in buffer 0. For channel 1 and i = 10 of a stereo frame,
// planar reads index 10 of buffer 1 and packed reads index 21 of buffer 0.
float sample(const Libav& av, const AVFrame& f, int channel, int i, int channels) {
    const auto format = static_cast<AVSampleFormat>(f.format);
    const bool planar = av.av_sample_fmt_is_planar(format);
    const std::uint8_t* base = f.extended_data[planar ? channel : 0];
    const int at = planar ? i : i * channels + channel;
    // Mapping to the packed twin lets one case serve both layouts, as `base` and `at` already hold
    // the difference.
    switch (av.av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_U8:
            // Unsigned 8-bit sound has its silence at 128: 0 becomes -1, 128 becomes 0 and 255
            // becomes about 0.992.
            return (base[at] - 128) / 128.0f;
        case AV_SAMPLE_FMT_S16:
            return read<std::int16_t>(base, at) / 32768.0f;
        case AV_SAMPLE_FMT_S32:
            return static_cast<float>(read<std::int32_t>(base, at) / 2147483648.0);
        case AV_SAMPLE_FMT_S64:
            return static_cast<float>(read<std::int64_t>(base, at) / 9223372036854775808.0);
        case AV_SAMPLE_FMT_FLT:
            return read<float>(base, at);
        case AV_SAMPLE_FMT_DBL:
            return static_cast<float>(read<double>(base, at));
        default:
            return 0;
    }
}

}  // namespace

// Reads the length without decoding. The audio stream's own duration comes first, because the
// container's may cover other streams as well.
std::optional<double> probeDurationMs(const std::filesystem::path& file) {
    const Libav* av = libav();
    if (!av) return std::nullopt;
    Input in(*av);
    if (!open(in, file)) return std::nullopt;
    const AVStream* s = in.format->streams[in.stream];
    // Stream durations count in time_base units: 441000 ticks of 1/44100 s give 10000 ms.
    if (s->duration != AV_NOPTS_VALUE) return s->duration * av_q2d(s->time_base) * 1000;
    if (in.format->duration != AV_NOPTS_VALUE) return in.format->duration * 1000.0 / AV_TIME_BASE;
    // A sound of unknown length is still a sound, so it gets infinity rather than nothing.
    // RecordingDevice::busy() then never sees it end.
    return std::numeric_limits<double>::infinity();
}

std::optional<std::vector<std::int16_t>> decodeToPcm(const std::filesystem::path& file, int rate,
                                                     int channels) {
    const Libav* lib = libav();
    if (!lib) return std::nullopt;
    const Libav& av = *lib;
    Input in(av);
    if (!open(in, file)) return std::nullopt;
    const AVCodecParameters* par = in.format->streams[in.stream]->codecpar;
    const AVCodec* codec = av.avcodec_find_decoder(par->codec_id);
    if (!codec) return std::nullopt;
    // The deleter type is a plain function pointer, so the lambda cannot capture `av` and asks
    // libav() again.
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> ctx(
        av.avcodec_alloc_context3(codec), [](AVCodecContext* c) { libav()->avcodec_free_context(&c); });
    if (!ctx || av.avcodec_parameters_to_context(ctx.get(), par) < 0 ||
        av.avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return std::nullopt;
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av.av_packet_alloc(),
                                                          [](AVPacket* p) { libav()->av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av.av_frame_alloc(),
                                                       [](AVFrame* f) { libav()->av_frame_free(&f); });

    // Decoded as float at the file's own rate; only the first two channels are kept (front left and right).
    std::vector<float> decoded;
    int srcRate = 0, srcChannels = 0;
    // One packet may yield several frames or none, so this empties the decoder until it has no
    // frame ready.
    auto drain = [&] {
        while (av.avcodec_receive_frame(ctx.get(), frame.get()) == 0) {
            const int n = frame->ch_layout.nb_channels;
            // The first frame fixes the rate and channel count for the whole sound: 6 channels are
            // kept as 2, mono stays 1.
            if (srcRate == 0) srcRate = frame->sample_rate, srcChannels = std::min(n, 2);
            // Should a later frame have fewer channels than the first, min(c, n - 1) repeats its
            // last channel, so `decoded` keeps its interleaving.
            for (int i = 0; i < frame->nb_samples; ++i)
                for (int c = 0; c < srcChannels; ++c)
                    decoded.push_back(sample(av, *frame, std::min(c, n - 1), i, n));
        }
    };
    while (av.av_read_frame(in.format, packet.get()) >= 0) {
        // Packets of other streams are skipped, and one the decoder refuses is dropped while
        // reading goes on.
        if (packet->stream_index == in.stream && av.avcodec_send_packet(ctx.get(), packet.get()) == 0)
            drain();
        // The same packet is reused for each read, so its reference must be given up every time,
        // also for skipped packets.
        av.av_packet_unref(packet.get());
    }
    // A null packet marks the end of input and makes the decoder hand out the frames it was still
    // holding.
    av.avcodec_send_packet(ctx.get(), nullptr);
    drain();
    if (srcRate <= 0 || srcChannels <= 0) return std::nullopt;

    SDL_AudioStream* convert = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(srcChannels), srcRate,
                                                  AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    if (!convert) return std::nullopt;
    // SDL's resampler holds back the last few hundred frames even when flushed: feed silence after the sound
    // and cut the result to the sound's own length.
    const size_t srcFrames = decoded.size() / static_cast<size_t>(srcChannels);
    // Must be computed before the silence is appended, or that would count as sound. For example,
    // 48000 frames at 48000 Hz become 44100 frames at 44100 Hz, which is 88200 samples in stereo.
    const auto wanted = static_cast<size_t>(std::llround(static_cast<double>(srcFrames) * rate / srcRate)) *
                        static_cast<size_t>(channels);
    decoded.resize(decoded.size() + static_cast<size_t>(4096 * srcChannels), 0.0f);
    std::vector<std::int16_t> out;
    if (SDL_AudioStreamPut(convert, decoded.data(), static_cast<int>(decoded.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(convert) == 0) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(convert)) / sizeof(std::int16_t));
        const int got =
            SDL_AudioStreamGet(convert, out.data(), static_cast<int>(out.size() * sizeof(std::int16_t)));
        // A failed get returns -1 and leaves the result empty. An empty vector is still returned
        // as a value, so callers test for it too, as MixerDevice::load does.
        out.resize(std::min(wanted, got > 0 ? static_cast<size_t>(got) / sizeof(std::int16_t) : 0));
    }
    SDL_FreeAudioStream(convert);
    return out;
}

}  // namespace engine

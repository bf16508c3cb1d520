// tests/engine/clip_maker.h: writes small test clips with FFmpeg's encoders, so no clip is ever shipped: each
// frame is one flat colour that tells its number, and a clip may carry a quiet tone as its sound.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

#include "engine/display/paint.h"

namespace vgtest {

// Frame k's colour: red climbs and green falls 12 steps a frame, blue stays.
inline engine::Color frameColour(int k) {
    return {k * 12 / 255.0, (240 - k * 12) / 255.0, 60 / 255.0, 1};
}

// The frame number a decoded colour shows, from its red.
inline int frameOf(const std::uint8_t* rgba) {
    return static_cast<int>(std::lround(rgba[0] / 12.0));
}

// The sound track of a clip being written: AAC, mono, as long as the pictures.
struct ClipSound {
    static constexpr int rate = 22050;
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    long written = 0;  // samples so far

    bool open(AVFormatContext* fmt) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        stream = aac ? avformat_new_stream(fmt, nullptr) : nullptr;
        codec = stream ? avcodec_alloc_context3(aac) : nullptr;
        frame = av_frame_alloc();
        if (!codec || !frame) return false;
        codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        codec->sample_rate = rate;
        codec->bit_rate = 32000;
        codec->time_base = {1, rate};
        av_channel_layout_default(&codec->ch_layout, 1);
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(codec, aac, nullptr) < 0 ||
            avcodec_parameters_from_context(stream->codecpar, codec) < 0)
            return false;
        stream->time_base = codec->time_base;
        frame->format = codec->sample_fmt;
        frame->sample_rate = rate;
        frame->nb_samples = codec->frame_size;
        return av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout) >= 0 &&
               av_frame_get_buffer(frame, 0) >= 0;
    }

    // Encodes the tone up to `seconds`, then drains the encoder; packets go through `write`.
    template <class Write>
    bool finish(double seconds, Write write) {
        AVPacket* pkt = av_packet_alloc();
        bool ok = pkt != nullptr;
        auto drain = [&] {
            while (avcodec_receive_packet(codec, pkt) == 0) {
                av_packet_rescale_ts(pkt, codec->time_base, stream->time_base);
                pkt->stream_index = stream->index;
                write(pkt);
            }
        };
        const long total = std::lround(seconds * rate);
        while (ok && written < total) {
            ok = av_frame_make_writable(frame) >= 0;
            const int n = static_cast<int>(std::min<long>(codec->frame_size, total - written));
            frame->nb_samples = n;
            auto* samples = reinterpret_cast<float*>(frame->data[0]);
            for (int i = 0; i < n; ++i)
                samples[i] =
                    0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * (written + i) / rate));
            frame->pts = written;
            written += n;
            ok = ok && avcodec_send_frame(codec, frame) >= 0;
            drain();
        }
        if (ok) {
            avcodec_send_frame(codec, nullptr);
            drain();
        }
        av_packet_free(&pkt);
        return ok;
    }

    ~ClipSound() {
        av_frame_free(&frame);
        // The encoder reports its quality as it closes; a test's output has no use for it.
        const int level = av_log_get_level();
        av_log_set_level(AV_LOG_WARNING);
        avcodec_free_context(&codec);
        av_log_set_level(level);
    }
};

// `frames` frames of w x h at `fps` as MPEG-4 in an .mp4 file, with a sound track as long when `withSound`;
// false when anything fails.
inline bool writeNumberedClip(const std::filesystem::path& file, int frames, int fps, int w = 64, int h = 64,
                              bool withSound = false) {
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "mp4", file.c_str()) < 0) return false;
    ClipSound sound;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* st = codec ? avformat_new_stream(fmt, nullptr) : nullptr;
    AVCodecContext* c = st ? avcodec_alloc_context3(codec) : nullptr;
    bool ok = c != nullptr;
    AVFrame* f = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    if (ok) {
        c->width = w;
        c->height = h;
        c->time_base = {1, fps};
        c->framerate = {fps, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->gop_size = 5;
        c->max_b_frames = 0;
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 2;
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(c, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
    }
    if (ok && withSound) ok = sound.open(fmt);
    if (ok) {
        st->time_base = c->time_base;
        ok = avio_open(&fmt->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 &&
             avformat_write_header(fmt, nullptr) >= 0;
    }
    auto drain = [&] {
        while (avcodec_receive_packet(c, pkt) == 0) {
            if (pkt->duration == 0) pkt->duration = 1;
            av_packet_rescale_ts(pkt, c->time_base, st->time_base);
            pkt->stream_index = st->index;
            av_interleaved_write_frame(fmt, pkt);
        }
    };
    if (ok) {
        f->format = c->pix_fmt;
        f->width = w;
        f->height = h;
        ok = av_frame_get_buffer(f, 0) >= 0;
    }
    for (int k = 0; ok && k < frames; ++k) {
        ok = av_frame_make_writable(f) >= 0;
        const engine::Color col = frameColour(k);
        const double r = col.r * 255, g = col.g * 255, b = col.b * 255;
        const auto y = static_cast<std::uint8_t>(std::lround(16 + 0.257 * r + 0.504 * g + 0.098 * b));
        const auto u = static_cast<std::uint8_t>(std::lround(128 - 0.148 * r - 0.291 * g + 0.439 * b));
        const auto v = static_cast<std::uint8_t>(std::lround(128 + 0.439 * r - 0.368 * g - 0.071 * b));
        for (int row = 0; row < h; ++row) std::fill_n(f->data[0] + row * f->linesize[0], w, y);
        for (int row = 0; row < h / 2; ++row) {
            std::fill_n(f->data[1] + row * f->linesize[1], w / 2, u);
            std::fill_n(f->data[2] + row * f->linesize[2], w / 2, v);
        }
        f->pts = k;
        ok = ok && avcodec_send_frame(c, f) >= 0;
        drain();
    }
    if (ok) {
        avcodec_send_frame(c, nullptr);
        drain();
        if (withSound)
            ok = sound.finish(static_cast<double>(frames) / fps,
                              [&](AVPacket* p) { av_interleaved_write_frame(fmt, p); });
        ok = ok && av_write_trailer(fmt) >= 0;
    }
    if (fmt && fmt->pb) avio_closep(&fmt->pb);
    av_packet_free(&pkt);
    av_frame_free(&f);
    avcodec_free_context(&c);
    avformat_free_context(fmt);
    return ok;
}

}  // namespace vgtest

// tests/engine/clip_maker.h: writes small test clips with FFmpeg's encoders, so no clip is ever shipped: each
// frame is one flat colour that tells its number.
#pragma once

#include <cmath>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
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

// `frames` frames of w x h at `fps` as MPEG-4 in an .mp4 file; false when anything fails.
inline bool writeNumberedClip(const std::filesystem::path& file, int frames, int fps, int w = 64,
                              int h = 64) {
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "mp4", file.c_str()) < 0) return false;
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
        ok = av_write_trailer(fmt) >= 0;
    }
    if (fmt && fmt->pb) avio_closep(&fmt->pb);
    av_packet_free(&pkt);
    av_frame_free(&f);
    avcodec_free_context(&c);
    avformat_free_context(fmt);
    return ok;
}

}  // namespace vgtest

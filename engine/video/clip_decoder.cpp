// engine/video/clip_decoder.cpp: demuxing, decoding and colour conversion with libavformat, libavcodec and
// libswscale (opened on the first clip); frames are decoded ahead only as far as the time asked for.
#include "engine/video/clip_decoder.h"

#include <cassert>
#include <cmath>

#include "engine/media/libav.h"

namespace engine {

// Owns the libav objects and holds the decoding position. shown and next form a window of two
// frames over the stream: next tells when shown has to give way.
struct ClipDecoder::Impl {
    explicit Impl(const Libav& av) : av(av) {}

    const Libav& av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* shown = nullptr;  // the frame on screen
    AVFrame* next = nullptr;   // the one after it, decoded ahead
    int stream = -1;
    double timeBase = 0;
    double length = 0;
    bool sound = false;
    bool haveShown = false, haveNext = false, ended = false;
    std::int64_t shownPts = AV_NOPTS_VALUE;
    // The timestamp of the frame last written to a picture, which lets showAt skip converting it
    // again.
    std::int64_t convertedPts = AV_NOPTS_VALUE;

    // Each of these calls accepts a null pointer, so open can give up at any step and leave the
    // cleanup to this.
    ~Impl() {
        av.sws_freeContext(scale);
        av.av_frame_free(&shown);
        av.av_frame_free(&next);
        av.av_packet_free(&packet);
        av.avcodec_free_context(&codec);
        av.avformat_close_input(&format);
    }

    double seconds(const AVFrame* f) const {
        const std::int64_t pts =
            f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        // Timestamps count in units of the stream's time base: 50 at 1/25 is 2 seconds. A frame
        // without one is taken to be at 0.
        return pts == AV_NOPTS_VALUE ? 0 : pts * timeBase;
    }

    // The next frame of the stream into `next`; false at the end or on an error.
    bool decodeNext() {
        while (true) {
            // The decoder is asked for a frame before it is fed, since one packet may yield
            // several frames or none. EAGAIN means that it needs more input; any other error,
            // including the end of the stream, stops here.
            const int got = av.avcodec_receive_frame(codec, next);
            if (got == 0) return true;
            if (got != AVERROR(EAGAIN) || ended) return false;
            const int read = av.av_read_frame(format, packet);
            if (read < 0) {
                // A read error is treated like the end of the file. The decoder may still hold
                // delayed frames, so the loop goes on until these are out.
                ended = true;
                av.avcodec_send_packet(codec, nullptr);  // drain what the decoder still holds
                continue;
            }
            if (packet->stream_index == stream) av.avcodec_send_packet(codec, packet);
            // Packets of other streams have to be released too, because the packet is reused for
            // the next read.
            av.av_packet_unref(packet);
        }
    }

    // Seeks to a key frame at or before the time, since later frames depend on it; advanceTo then
    // decodes forward from there. The flush drops frames from the old position and lets a drained
    // decoder take packets again.
    void restart(double at) {
        const auto ts = static_cast<std::int64_t>(at / timeBase);
        av.av_seek_frame(format, stream, ts, AVSEEK_FLAG_BACKWARD);
        av.avcodec_flush_buffers(codec);
        ended = false;
        haveShown = false;
        haveNext = decodeNext();
    }

    // Makes shown the last frame that is due. With frames at 0, 0.04 and 0.08, asking for 0.05
    // shows 0.04 and keeps 0.08 in next. Going back needs a restart, as decoding runs forward
    // only, and the small tolerance absorbs rounding in the times.
    void advanceTo(double at) {
        if (haveShown && at + 1e-6 < seconds(shown)) restart(at);
        if (!haveShown && !haveNext) restart(at);
        // Without a shown frame the first one is taken even if it is not due yet. Past the end
        // nothing is left in next, so the last frame stays on screen.
        while (haveNext && (seconds(next) <= at + 1e-6 || !haveShown)) {
            // Swapping the pointers avoids copying the frame; decodeNext then overwrites the older
            // one.
            std::swap(shown, next);
            haveShown = true;
            haveNext = decodeNext();
        }
    }

    bool convert(PictureData& out) {
        const int w = shown->width, h = shown->height;
        if (w <= 0 || h <= 0) return false;
        // Reuses the context while size and format stay the same and replaces it when they change
        // in mid-stream. Source and target sizes are equal, so this converts the colours without
        // scaling.
        scale = av.sws_getCachedContext(scale, w, h, static_cast<AVPixelFormat>(shown->format), w, h,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale) return false;
        out.width = w;
        out.height = h;
        out.pixels.resize(static_cast<size_t>(w) * h * 4);
        std::uint8_t* planes[4] = {out.pixels.data(), nullptr, nullptr, nullptr};
        int strides[4] = {w * 4, 0, 0, 0};
        av.sws_scale(scale, shown->data, shown->linesize, 0, h, planes, strides);
        out.touch();
        return true;
    }
};

ClipDecoder::ClipDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ClipDecoder::~ClipDecoder() = default;

std::unique_ptr<ClipDecoder> ClipDecoder::open(const std::filesystem::path& file) {
    const Libav* av = libav();
    if (!av) return nullptr;
    auto d = std::make_unique<Impl>(*av);
    if (av->avformat_open_input(&d->format, file.c_str(), nullptr, nullptr) < 0) return nullptr;
    if (av->avformat_find_stream_info(d->format, nullptr) < 0) return nullptr;
    const AVCodec* decoder = nullptr;
    d->stream = av->av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d->stream < 0 || !decoder) return nullptr;
    d->sound = av->av_find_best_stream(d->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    const AVStream* s = d->format->streams[d->stream];
    d->timeBase = av_q2d(s->time_base);
    // The stream's own duration comes first; the container's, counted in units of AV_TIME_BASE,
    // stands in when the stream has none.
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0) {
        d->length = s->duration * d->timeBase;
    } else if (d->format->duration != AV_NOPTS_VALUE && d->format->duration > 0) {
        d->length = static_cast<double>(d->format->duration) / AV_TIME_BASE;
    }
    // Written as negations so that NaN is rejected as well. restart divides by timeBase, so it
    // must not be 0.
    if (!(d->length > 0) || !(d->timeBase > 0)) return nullptr;
    d->codec = av->avcodec_alloc_context3(decoder);
    if (!d->codec || av->avcodec_parameters_to_context(d->codec, s->codecpar) < 0) return nullptr;
    if (av->avcodec_open2(d->codec, decoder, nullptr) < 0) return nullptr;
    d->packet = av->av_packet_alloc();
    d->shown = av->av_frame_alloc();
    d->next = av->av_frame_alloc();
    if (!d->packet || !d->shown || !d->next) return nullptr;
    // Decoding one frame here turns away files that open but cannot be decoded. The frame waits in
    // next until the first showAt.
    d->haveNext = d->decodeNext();
    if (!d->haveNext) return nullptr;
    return std::unique_ptr<ClipDecoder>(new ClipDecoder(std::move(d)));
}

double ClipDecoder::duration() const {
    return impl_->length;
}

bool ClipDecoder::hasSound() const {
    return impl_->sound;
}

// Times before 0 show the start. If no frame can be had, the picture is left as it is. Skipping a
// repeated frame relies on the caller passing the same picture each time.
void ClipDecoder::showAt(double at, PictureData& out) {
    assert(std::isfinite(at));
    Impl& d = *impl_;
    d.advanceTo(std::max(0.0, at));
    if (!d.haveShown) return;
    const std::int64_t pts = d.shown->best_effort_timestamp;
    if (pts == d.convertedPts && !out.pixels.empty()) return;
    // Remembered only on success, so a failed conversion is tried again on the next call.
    if (d.convert(out)) d.convertedPts = pts;
}

}  // namespace engine

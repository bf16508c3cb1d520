// engine/media/libav.cpp: opening FFmpeg's libraries by their sonames and binding the functions we call.
#include "engine/media/libav.h"

#include <dlfcn.h>

#include <string>

extern "C" {
#include <libavutil/macros.h>
}

namespace engine {

namespace {

// The major version in a soname is FFmpeg's ABI: a library of another major may lay out its structures
// differently from the headers we were compiled with, so only ours will do.
void* openLibrary(const char* soname) {
    return dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
}

template <typename Fn>
bool bind(void* library, const char* name, Fn& fn) {
    fn = library ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
    return fn != nullptr;
}

// One spelling of each name, so a function is never bound to another's symbol.
#define VG_BIND(library, fn) bind(library, #fn, av.fn)

bool load(Libav& av) {
    void* util = openLibrary("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
    void* codec = openLibrary("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR));
    void* format = openLibrary("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));
    void* scale = openLibrary("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR));
    return VG_BIND(format, avformat_open_input) && VG_BIND(format, avformat_find_stream_info) &&
           VG_BIND(format, avformat_close_input) && VG_BIND(format, av_find_best_stream) &&
           VG_BIND(format, av_read_frame) && VG_BIND(format, av_seek_frame) &&
           VG_BIND(codec, avcodec_find_decoder) && VG_BIND(codec, avcodec_alloc_context3) &&
           VG_BIND(codec, avcodec_free_context) && VG_BIND(codec, avcodec_parameters_to_context) &&
           VG_BIND(codec, avcodec_open2) && VG_BIND(codec, avcodec_send_packet) &&
           VG_BIND(codec, avcodec_receive_frame) && VG_BIND(codec, avcodec_flush_buffers) &&
           VG_BIND(codec, av_packet_alloc) && VG_BIND(codec, av_packet_free) &&
           VG_BIND(codec, av_packet_unref) && VG_BIND(util, av_frame_alloc) && VG_BIND(util, av_frame_free) &&
           VG_BIND(util, av_sample_fmt_is_planar) && VG_BIND(util, av_get_packed_sample_fmt) &&
           VG_BIND(scale, sws_getCachedContext) && VG_BIND(scale, sws_scale) &&
           VG_BIND(scale, sws_freeContext);
}

#undef VG_BIND

}  // namespace

const Libav* libav() {
    static const Libav* const loaded = [] {
        static Libav av;
        return load(av) ? &av : nullptr;
    }();
    return loaded;
}

}  // namespace engine

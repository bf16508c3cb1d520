// engine/render/picture_io.cpp: PNG and JPEG files in and out of RGBA pictures, through SDL_image (opened
// with the first picture file read or written).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/app/shared_library.h"
#include "engine/io/files.h"
#include "engine/render/renderer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A start-up that reads no picture file (every picture a placeholder) does not load SDL_image and its codecs.
struct SdlImage {
    decltype(&::IMG_Load) IMG_Load = nullptr;
    decltype(&::IMG_SavePNG_RW) IMG_SavePNG_RW = nullptr;
};

const SdlImage* sdlImage() {
    static const SdlImage* const loaded = [] {
        static SdlImage image;
        void* library = openSharedLibrary("libSDL2_image-2.0.so.0");
        const bool bound =
            VG_BIND_SYMBOL(library, image, IMG_Load) && VG_BIND_SYMBOL(library, image, IMG_SavePNG_RW);
        return bound ? &image : nullptr;
    }();
    return loaded;
}

// Where an encoder's bytes go: the whole file, and the position it writes at.
struct StringSink {
    std::string bytes;
    size_t at = 0;
};

StringSink& sinkOf(SDL_RWops* rw) {
    return *static_cast<StringSink*>(rw->hidden.unknown.data1);
}

// An SDL stream that fills a string, so a PNG is encoded whole before any of it reaches the disk.
SDL_RWops* openSink(StringSink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* s) { return static_cast<Sint64>(sinkOf(s).bytes.size()); };
    rw->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        StringSink& sink = sinkOf(s);
        const Sint64 from = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.at)
                                                    : static_cast<Sint64>(sink.bytes.size());
        if (from + offset < 0) return SDL_SetError("seek before the start of a picture");
        sink.at = static_cast<size_t>(from + offset);
        return from + offset;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        StringSink& sink = sinkOf(s);
        const size_t n = size * count;
        if (sink.bytes.size() < sink.at + n) sink.bytes.resize(sink.at + n);
        sink.bytes.replace(sink.at, n, static_cast<const char*>(data), n);
        sink.at += n;
        return count;
    };
    rw->close = [](SDL_RWops* s) {
        SDL_FreeRW(s);
        return 0;
    };
    return rw;
}

}  // namespace

bool savePng(const PictureData& picture, const fs::path& file) {
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.pixels.size() < static_cast<size_t>(w) * h * 4) return false;
    const SdlImage* image = sdlImage();
    if (!image) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.pixels.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    StringSink png;
    SDL_RWops* out = openSink(png);
    const bool encoded = out && image->IMG_SavePNG_RW(surface, out, /*freedst=*/1) == 0;
    SDL_FreeSurface(surface);
    // The same way to disk as every save: a reader never sees half a file, and a power cut loses nothing.
    return encoded && writeFileAtomically(file, png.bytes);
}

Picture loadPictureFile(const fs::path& file) {
    const SdlImage* image = sdlImage();
    if (!image) return nullptr;
    SDL_Surface* loaded = image->IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto p = std::make_shared<PictureData>();
    p->width = rgba->w;
    p->height = rgba->h;
    p->label = file.stem().string();
    p->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(p->pixels.data() + y * row, src + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return p;
}

}  // namespace engine

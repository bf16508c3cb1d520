// engine/render/textures.h: GPU copies of pictures, kept in step with each picture's version.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/display/paint.h"
#include "engine/render/gl.h"

namespace engine {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's texture (premultiplied alpha), uploaded when new or when its version changed.
    GLuint get(const Picture& picture);
    // Whether every pixel of the picture's uploaded texture is fully opaque.
    bool isOpaque(const PictureData* picture) const;
    // Whether every pixel on the edge of the picture's uploaded texture is black (or fully transparent): as a
    // mask, whose edge extends beyond it, it then hides everything outside the picture.
    bool hasBlackBorder(const PictureData* picture) const;
    // A texture the renderer drew itself (a snapshot's, a capture's) stands for the picture at its current
    // version; `opaque` when the renderer knows every texel of it is.
    void adopt(const Picture& picture, GLuint texture, bool opaque = false);
    void forget(const PictureData* picture);
    // Frees the textures of pictures nobody holds any more.
    void sweep();
    // The memory the textures it made take on the GPU, in bytes.
    size_t bytes() const;

private:
    struct Entry {
        std::weak_ptr<PictureData> owner;
        std::uint64_t version = 0;
        GLuint texture = 0;
        bool owned = true;  // false for adopted textures, which their render target frees
        bool opaque = false;
        bool blackBorder = false;
        size_t bytes = 0;
    };
    void release(Entry& e);
    std::unordered_map<const PictureData*, Entry> entries_;
};

// Premultiplies straight-alpha RGBA pixels (what pictures hold) for blending and filtering on the GPU.
void premultiply(std::uint8_t* rgba, size_t pixels);
void unpremultiply(std::uint8_t* rgba, size_t pixels);

}  // namespace engine

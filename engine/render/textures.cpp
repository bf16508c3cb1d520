// engine/render/textures.cpp: uploads pictures as textures and frees them once their pictures are gone.
#include "engine/render/textures.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Upper limit for the temporary copy in get(), unless a single row is larger than this.
constexpr size_t uploadBandBytes = 256 << 10;

}  // namespace

// Works in place on RGBA bytes. Running it twice on the same pixels would darken them twice.
void premultiply(std::uint8_t* p, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        // Placeholders and sheets are mostly clear: their pixels need no arithmetic.
        if (a == 0) {
            p[0] = p[1] = p[2] = 0;
            continue;
        }
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100.
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((p[k] * a + 127) / 255);
    }
}

// Reverses premultiply() up to rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199, where
// 200 went in. Alpha 0 has no colour to recover and yields black, which also avoids dividing by
// zero. The cap at 255 covers a colour larger than its alpha.
void unpremultiply(std::uint8_t* p, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        for (int k = 0; k < 3; ++k)
            p[k] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (p[k] * 255 + a / 2) / a));
    }
}

bool allOpaque(const std::uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

// Clear pixels count as black because premultiplying turns them black. Width and height must be at
// least 1; get() sees to that by testing for a blank picture first.
bool blackBorder(const std::uint8_t* rgba, int w, int h) {
    auto black = [&](int x, int y) {
        const std::uint8_t* p = rgba + (static_cast<size_t>(y) * w + x) * 4;
        return p[3] == 0 || (p[0] == 0 && p[1] == 0 && p[2] == 0);
    };
    for (int x = 0; x < w; ++x)
        if (!black(x, 0) || !black(x, h - 1)) return false;
    for (int y = 0; y < h; ++y)
        if (!black(0, y) || !black(w - 1, y)) return false;
    return true;
}

// False also for a picture with no entry yet, so the answer means something only after get() or
// adopt().
bool TextureCache::isOpaque(const PictureData* picture) const {
    const auto it = entries_.find(picture);
    return it != entries_.end() && it->second.opaque;
}

// An adopted texture answers false whatever it shows, since its pixels were not examined.
bool TextureCache::hasBlackBorder(const PictureData* picture) const {
    const auto it = entries_.find(picture);
    return it != entries_.end() && it->second.owned && it->second.blackBorder;
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) release(e);
}

// Deletes the texture only if this cache made it; an adopted one is merely let go of, as its
// render target will delete it.
void TextureCache::release(Entry& e) {
    if (e.owned && e.texture) glDeleteTextures(1, &e.texture);
    e.texture = 0;
}

// Returns the texture for a picture, uploading when there is none or it is out of date. The
// picture must not be null. An adopted texture is returned as it is while its version matches.
GLuint TextureCache::get(const Picture& picture) {
    Entry& e = entries_[picture.get()];
    // The address alone is not enough as a key: a new picture can be allocated where a dead one
    // was, and the owner check catches that. The version check catches changed contents.
    if (e.texture && e.version == picture->version && e.owner.lock() == picture) return e.texture;
    if (!e.owned) e.texture = 0;  // the adopted texture belongs to a render target; make our own
    if (!e.texture) glGenTextures(1, &e.texture);
    e.owner = picture;
    e.version = picture->version;
    e.owned = true;

    // Too few pixels for the stated size counts as blank and becomes one clear texel, so the
    // upload cannot read past the end.
    const bool blank = picture->width <= 0 || picture->height <= 0 ||
                       picture->pixels.size() < static_cast<size_t>(picture->width) * picture->height * 4;
    const int w = blank ? 1 : picture->width, h = blank ? 1 : picture->height;
    // Both flags are worked out before the upload, because the dropping branch below changes the
    // pixels and then frees them.
    e.opaque = !blank && allOpaque(picture->pixels.data(), static_cast<size_t>(w) * h);
    e.blackBorder = blank || blackBorder(picture->pixels.data(), w, h);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (blank) {
        const std::uint8_t clear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    } else if (picture->dropPixelsOnUpload) {
        // Its pixels go once the texture has them, so they may be premultiplied where they are.
        premultiply(picture->pixels.data(), static_cast<size_t>(w) * h);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels.data());
        // Swapping with an empty vector gives the memory back, which clear() would not.
        std::vector<std::uint8_t>().swap(picture->pixels);
    } else {
        // Its pixels stay as they are, so they go up premultiplied a band at a time: a whole copy would hold
        // a full-screen capture twice while it uploads.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // A row 1080 pixels wide takes 4320 bytes, so a band is 60 rows and a height of 1920 goes
        // up in 32 bands. The minimum of 1 keeps the loop advancing when one row exceeds the band
        // size.
        const int bandRows = std::max(1, static_cast<int>(uploadBandBytes / (static_cast<size_t>(w) * 4)));
        std::vector<std::uint8_t> band(static_cast<size_t>(w) * std::min(h, bandRows) * 4);
        for (int y = 0; y < h; y += bandRows) {
            const int rows = std::min(bandRows, h - y);
            const size_t n = static_cast<size_t>(w) * rows;
            std::copy_n(picture->pixels.data() + static_cast<size_t>(y) * w * 4, n * 4, band.data());
            premultiply(band.data(), n);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        }
    }
    e.bytes = static_cast<size_t>(w) * h * 4;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return e.texture;
}

// Points the entry at a texture owned elsewhere, freeing one the cache had made unless it is the
// same texture. The owner has to keep the texture alive as long as the entry may be used, and call
// forget() before it goes.
void TextureCache::adopt(const Picture& picture, GLuint texture, bool opaque) {
    Entry& e = entries_[picture.get()];
    if (e.texture != texture) release(e);
    e = {picture, picture->version, texture, false, opaque, false, 0};
}

void TextureCache::forget(const PictureData* picture) {
    if (auto it = entries_.find(picture); it != entries_.end()) {
        release(it->second);
        entries_.erase(it);
    }
}

// Adopted textures are left out, as their memory belongs to their render targets.
size_t TextureCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, e] : entries_)
        if (e.owned) total += e.bytes;
    return total;
}

// Entries hold their pictures weakly, so the cache does not keep a picture alive; its texture
// stays until this runs or forget() is called.
void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

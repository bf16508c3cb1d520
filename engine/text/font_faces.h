// engine/text/font_faces.h: open SDL_ttf fonts, one per file and pixel size, the least used closed first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/text/font_match.h"

struct _TTF_Font;

namespace engine {

using Face = std::shared_ptr<_TTF_Font>;

class FaceCache {
public:
    FaceCache();
    ~FaceCache();
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;

    // Null when the file cannot be opened as a font (asked again later costs nothing).
    Face get(const FontFile& file, int pixels);

private:
    struct Entry {
        FontFile file;
        int pixels;
        Face face;
        std::uint64_t used;
    };
    bool ready_;
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};

}  // namespace engine

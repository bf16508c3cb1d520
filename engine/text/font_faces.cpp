// engine/text/font_faces.cpp: SDL_ttf set up for this cache's lifetime, and fonts opened on demand.
#include "engine/text/font_faces.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/app/log.h"

namespace engine {

namespace {
// Text sizes tweened frame by frame would otherwise keep every size they passed through open.
constexpr std::size_t kCapacity = 48;
}  // namespace

FaceCache::FaceCache() : ready_(TTF_Init() == 0) {
    if (!ready_) logError("fonts", std::string("SDL_ttf: ") + TTF_GetError());
}

FaceCache::~FaceCache() {
    entries_.clear();
    if (ready_) TTF_Quit();
}

Face FaceCache::get(const FontFile& file, int pixels) {
    ++clock_;
    for (Entry& e : entries_) {
        if (e.pixels == pixels && e.file == file) {
            e.used = clock_;
            return e.face;
        }
    }
    Face face;
    if (ready_) {
        face.reset(TTF_OpenFontIndex(file.path.c_str(), pixels, file.index), TTF_CloseFont);
        if (face) {
            // Subpixel positions keep widths proportional to the size, so a text measured at one scale
            // fits its picture at another.
            TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT_SUBPIXEL);
        } else {
            logError("fonts", file.path + ": " + TTF_GetError());
        }
    }
    if (entries_.size() >= kCapacity) {
        entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                        [](const Entry& a, const Entry& b) { return a.used < b.used; }));
    }
    entries_.push_back({file, pixels, face, clock_});
    return face;
}

}  // namespace engine

// engine/render/picture_cache.cpp: picture files by name: variants for the screen's density, reloads,
// placeholders.
#include "engine/render/picture_cache.h"

#include <sys/stat.h>

#include <cmath>
#include <vector>

#include "engine/app/log.h"
#include "engine/render/renderer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr double unknownSize = 100;  // content units, when the caller gave no size
constexpr double maskSize = 512;

// "tex/a.png" with factor 2 is "tex/a@2x.png"; the suffix goes before the last extension only.
std::string withFactor(const std::string& name, int factor) {
    if (factor == 1) return name;
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    std::string suffix = "@";
    suffix += std::to_string(factor);
    suffix += 'x';
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

std::vector<int> factorsFor(double imageScale) {
    if (imageScale >= 3) return {4, 2, 1};
    if (imageScale >= 1.5) return {2, 1};
    return {1};
}

std::string keyOf(BaseDir base, const std::string& name) {
    return std::to_string(static_cast<int>(base)) + ":" + name;
}

}  // namespace

PictureCache::PictureCache(Paths paths, double imageScale)
    : paths_(std::move(paths)), imageScale_(imageScale) {}

PictureCache::Stamp PictureCache::stampOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            static_cast<std::uintmax_t>(st.st_size), static_cast<std::uintmax_t>(st.st_ino)};
}

std::string PictureCache::stem(const std::string& name) const {
    return fs::path(name).stem().string();
}

void PictureCache::noteMissing(const std::string& name) {
    if (missing_.insert(name).second) log("missing picture", name);
}

Picture PictureCache::load(BaseDir base, const std::string& name) {
    const std::string key = keyOf(base, name);
    if (auto it = entries_.find(key); it != entries_.end()) {
        Entry& e = it->second;
        const Stamp now = stampOf(e.file);
        if (now == e.stamp) return e.picture;
        if (now.exists) {
            // Rewritten under the same name: refresh the picture in place, so whoever holds it shows the new
            // one.
            if (Picture fresh = loadPictureFile(e.file)) {
                const std::uint64_t version = e.picture->version + 1;
                const double density = e.picture->density;
                *e.picture = std::move(*fresh);
                e.picture->version = version;
                e.picture->density = density;
                e.stamp = now;
                return e.picture;
            }
            return e.picture;  // half-written; try again next time
        }
        entries_.erase(it);
    }
    for (int factor : factorsFor(imageScale_)) {
        const fs::path file = paths_.resolve(base, withFactor(name, factor));
        const Stamp stamp = stampOf(file);
        if (!stamp.exists) continue;
        Picture p = loadPictureFile(file);
        if (!p) continue;
        p->density = factor;
        p->label = stem(name);
        entries_[key] = {p, stamp, file};
        missing_.erase(name);
        return p;
    }
    return nullptr;
}

Picture PictureCache::get(const PictureSource& source, double wantW, double wantH, bool repeated) {
    if (source.picture) return source.picture;
    if (source.file.empty()) return nullptr;
    if (Picture p = load(source.base, source.file)) return p;
    noteMissing(source.file);
    const double w = wantW > 0 ? wantW : unknownSize, h = wantH > 0 ? wantH : unknownSize;
    const std::string key = keyOf(source.base, source.file) + "#" + std::to_string(std::lround(w)) + "x" +
                            std::to_string(std::lround(h)) + (repeated ? "r" : "");
    Picture& p = placeholders_[key];
    if (!p) p = painter_.picture(source.file, w, h, placeholderDensity(w, h, imageScale_), repeated);
    return p;
}

Picture PictureCache::getSheet(const ImageSheet& sheet) {
    const PictureSource& source = sheet.source;
    if (source.picture) return source.picture;
    if (source.file.empty()) return nullptr;
    if (Picture p = load(source.base, source.file)) return p;
    noteMissing(source.file);
    const std::string key = keyOf(source.base, source.file) + "#sheet" + std::to_string(sheet.frameWidth) +
                            "x" + std::to_string(sheet.frameHeight) + "/" + std::to_string(sheet.numFrames);
    Picture& p = placeholders_[key];
    if (!p) {
        const double density = placeholderDensity(sheet.sheetWidth, sheet.sheetHeight, imageScale_);
        p = painter_.sheet(source.file, sheet, density);
    }
    return p;
}

Picture PictureCache::getMask(const PictureSource& source) {
    if (source.picture) return source.picture;
    if (source.file.empty()) return nullptr;  // a mask property tweened on a node that has no mask picture
    if (Picture p = load(source.base, source.file)) return p;
    noteMissing(source.file);
    Picture& p = placeholders_["#mask"];
    if (!p) p = PlaceholderPainter::mask(maskSize, 128 / maskSize);
    return p;
}

bool PictureCache::exists(BaseDir base, const std::string& name) const {
    for (int factor : factorsFor(imageScale_))
        if (paths_.exists(base, withFactor(name, factor))) return true;
    return false;
}

void PictureCache::purge() {
    entries_.clear();
    placeholders_.clear();
}

}  // namespace engine

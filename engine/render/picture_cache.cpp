// engine/render/picture_cache.cpp: picture files by name: variants for the screen's density, reloads,
// placeholders.
#include "engine/render/picture_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/log.h"
#include "engine/display/node.h"
#include "engine/render/renderer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr double unknownSize = 100;  // content units, when the caller gave no size
constexpr double maskSize = 512;
// A placeholder of flat tones, outlines and a pixel font (all but a lettering sheet's) shows no more at a
// phone's density than at one pixel a unit, and costs four to nine times the memory there (an intro set's
// loop of frames alone took 24 MB at two pixels a unit).
constexpr double flatInkDensity = 1;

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

// Pictures the cache serves are only ever drawn: once the renderer has their texture, their pixels need not
// stay in memory too.
Picture servedOnlyToDraw(Picture p) {
    if (p) p->dropPixelsOnUpload = true;
    return p;
}

size_t spanOf(const Picture& p) {
    return p ? static_cast<size_t>(std::max(p->width, 0)) * static_cast<size_t>(std::max(p->height, 0)) * 4
             : 0;
}

void addNames(const Node& node, std::set<std::string>& names) {
    auto add = [&](const PictureSource& s) {
        if (!s.file.empty()) names.insert(keyOf(s.base, s.file));
    };
    auto addPaint = [&](const Paint& p) {
        add(p.image);
        if (p.sheet) add(p.sheet->source);
    };
    if (node.mask) add(node.mask->source);
    if (const auto* shape = dynamic_cast<const Shape*>(&node)) {
        addPaint(shape->fill);
        addPaint(shape->stroke);
    }
    if (const auto* group = dynamic_cast<const Group*>(&node)) {
        for (const auto& child : group->children()) addNames(*child, names);
    } else if (node.kind() == NodeKind::Snapshot) {
        addNames(const_cast<Snapshot&>(static_cast<const Snapshot&>(node)).group(), names);
    }
}

}  // namespace

PictureCache::PictureCache(Paths paths, double imageScale, size_t budgetBytes)
    : paths_(std::move(paths)), imageScale_(imageScale), budgetBytes_(budgetBytes) {}

void PictureCache::count(const Picture& p, bool add) {
    const size_t n = spanOf(p);
    bytes_ = add ? bytes_ + n : bytes_ - std::min(bytes_, n);
}

// Placeholders are made once per name and size: painting one on the CPU costs far more than a lookup.
Picture PictureCache::placeholder(const std::string& key, const std::function<Picture()>& make) {
    if (auto it = placeholders_.find(key); it != placeholders_.end()) {
        it->second.used = ++tick_;
        return it->second.picture;
    }
    Picture p = servedOnlyToDraw(make());
    makeRoom(spanOf(p), nullptr);
    count(p, true);
    placeholders_[key] = {p, ++tick_};
    return p;
}

void PictureCache::makeRoom(size_t incoming, const PictureData* keep) {
    while (bytes_ + incoming > budgetBytes_) {
        auto file = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.picture.get() != keep &&
                (file == entries_.end() || it->second.used < file->second.used))
                file = it;
        auto made = placeholders_.end();
        for (auto it = placeholders_.begin(); it != placeholders_.end(); ++it)
            if (made == placeholders_.end() || it->second.used < made->second.used) made = it;
        const bool takeFile =
            file != entries_.end() && (made == placeholders_.end() || file->second.used < made->second.used);
        if (takeFile) {
            count(file->second.picture, false);
            entries_.erase(file);
        } else if (made != placeholders_.end()) {
            count(made->second.picture, false);
            placeholders_.erase(made);
        } else {
            return;  // one picture larger than the whole budget: it is held alone
        }
        released_ = true;
    }
}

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
        e.used = ++tick_;
        const Stamp now = stampOf(e.file);
        if (now == e.stamp) return e.picture;
        if (now.exists) {
            // Rewritten under the same name: refresh the picture in place, so whoever holds it shows the new
            // one.
            if (Picture fresh = loadPictureFile(e.file)) {
                const Picture held = e.picture;  // `e` may not outlive making room
                const std::uint64_t version = held->version + 1;
                const double density = held->density;
                count(held, false);
                makeRoom(spanOf(fresh), held.get());
                *held = std::move(*fresh);
                held->version = version;
                held->density = density;
                held->dropPixelsOnUpload = true;
                count(held, true);
                entries_.at(key).stamp = now;
                return held;
            }
            return e.picture;  // half-written; try again next time
        }
        count(e.picture, false);
        entries_.erase(it);
        released_ = true;
    }
    for (int factor : factorsFor(imageScale_)) {
        const fs::path file = paths_.resolve(base, withFactor(name, factor));
        const Stamp stamp = stampOf(file);
        if (!stamp.exists) continue;
        Picture p = loadPictureFile(file);
        if (!p) continue;
        p->density = factor;
        p->label = stem(name);
        servedOnlyToDraw(p);
        makeRoom(spanOf(p), nullptr);
        count(p, true);
        entries_[key] = {p, stamp, file, ++tick_};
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
    return placeholder(key, [&] {
        return painter_.picture(source.file, w, h,
                                placeholderDensity(w, h, std::min(imageScale_, flatInkDensity)), repeated);
    });
}

Picture PictureCache::getSheet(const ImageSheet& sheet) {
    const PictureSource& source = sheet.source;
    if (source.picture) return source.picture;
    if (source.file.empty()) return nullptr;
    if (Picture p = load(source.base, source.file)) return p;
    noteMissing(source.file);
    const std::string key = keyOf(source.base, source.file) + "#sheet" + std::to_string(sheet.frameWidth) +
                            "x" + std::to_string(sheet.frameHeight) + "/" + std::to_string(sheet.numFrames);
    const double density =
        painter_.writesInAFont(source.file) ? imageScale_ : std::min(imageScale_, flatInkDensity);
    return placeholder(key, [&] {
        return painter_.sheet(source.file, sheet,
                              placeholderDensity(sheet.sheetWidth, sheet.sheetHeight, density));
    });
}

Picture PictureCache::getMask(const PictureSource& source) {
    if (source.picture) return source.picture;
    if (source.file.empty()) return nullptr;  // a mask property tweened on a node that has no mask picture
    if (Picture p = load(source.base, source.file)) return p;
    noteMissing(source.file);
    return placeholder("#mask", [] { return PlaceholderPainter::mask(maskSize, 128 / maskSize); });
}

bool PictureCache::exists(BaseDir base, const std::string& name) const {
    for (int factor : factorsFor(imageScale_))
        if (paths_.exists(base, withFactor(name, factor))) return true;
    return false;
}

void PictureCache::purge() {
    released_ = released_ || !entries_.empty() || !placeholders_.empty();
    entries_.clear();
    placeholders_.clear();
    bytes_ = 0;
}

void PictureCache::releaseUnused(const Node& root) {
    std::set<std::string> named;
    addNames(root, named);
    std::erase_if(entries_, [&](const auto& entry) {
        if (named.count(entry.first)) return false;
        count(entry.second.picture, false);
        released_ = true;
        return true;
    });
    // A node whose size changes (a growing twig) asks for its placeholder at a new size every frame: of the
    // sizes of one name, those not served since the last sweep go while another size was.
    std::set<std::string> servedSince;
    for (const auto& [key, made] : placeholders_)
        if (made.used > sweptAt_) servedSince.insert(key.substr(0, key.find('#')));
    std::erase_if(placeholders_, [&](const auto& entry) {
        const size_t hash = entry.first.find('#');
        if (hash == 0) return false;  // the mask's stays
        const std::string name = entry.first.substr(0, hash);
        if (named.count(name) && (entry.second.used > sweptAt_ || !servedSince.count(name))) return false;
        count(entry.second.picture, false);
        released_ = true;
        return true;
    });
    sweptAt_ = tick_;
}

}  // namespace engine

// engine/render/picture_cache.h: pictures loaded by name, with "@2x"/"@4x" variants and placeholders.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/display/paint.h"
#include "engine/io/paths.h"

namespace engine {

class PictureCache {
public:
    PictureCache(Paths paths, double imageScale);

    // The picture a source names. Files load once and reload when rewritten (same name, newer file). A
    // missing file gives a placeholder of about wantW x wantH content units (paper tone, ink outline, the
    // file's stem as its label), logged once per name.
    Picture get(const PictureSource& source, double wantW = 0, double wantH = 0);
    bool exists(BaseDir base, const std::string& name) const;
    // Forgets every cached file ("collect now").
    void purge();
    // The names that were asked for but missing, for logs and tests.
    const std::set<std::string>& missing() const { return missing_; }

private:
    struct Entry {
        Picture picture;
        std::filesystem::file_time_type stamp;
        std::filesystem::path file;
    };
    std::filesystem::path variant(BaseDir base, const std::string& name) const;
    Paths paths_;
    double imageScale_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> missing_;
};

}  // namespace engine

// game/main/saved_json.cpp: reading, keeping aside and atomically writing the documents directory's JSON
// files.
#include "game/main/saved_json.h"

#include <fstream>
#include <sstream>

#include "engine/app/log.h"

namespace vg {

namespace fs = std::filesystem;

// Keeps single JSON values on disk: readSaved passes text that doesn't parse to setSavedAside, and
// writeSaved fills a neighbouring file before renaming it over the target.
void setSavedAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        // The first free number is used: with ".damaged-1" present the file becomes ".damaged-2",
        // and earlier copies stay.
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) engine::logError("saved file", "could not keep " + file.string() + " aside: " + ec.message());
        return;
    }
}

std::optional<nlohmann::json> readSaved(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    // The false turns exceptions off, so bad text comes back as a discarded value.
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (value.is_discarded()) {
        setSavedAside(file);
        return std::nullopt;
    }
    return value;
}

bool writeSaved(const fs::path& file, const nlohmann::json& value) {
    fs::path temp = file;
    temp += ".writing";
    {
        // The stream lives in this block so that the file is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << value.dump();
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace vg

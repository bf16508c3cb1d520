// engine/io/paths.cpp: where the game's files live on a desktop.
#include "engine/io/paths.h"

#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

fs::path Paths::resolve(BaseDir base, const std::string& name) const {
    switch (base) {
        case BaseDir::Documents:
            return documents / name;
        case BaseDir::Temporary:
            return temporary / name;
        // Resource shares the return after the switch, so a value outside the three cases still
        // gets a path.
        case BaseDir::Resource:
            break;
    }
    return resources / name;
}

bool Paths::exists(BaseDir base, const std::string& name) const {
    std::error_code ec;
    // The error code keeps a missing file or an unreadable folder from throwing; both give false,
    // as does a directory of that name.
    return fs::is_regular_file(resolve(base, name), ec);
}

Paths Paths::defaults(const fs::path& resources, const fs::path& temporary) {
    fs::path data;
    // A variable that is set but empty counts as unset, so the data never lands in a path relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        data = fs::path(xdg) / "verdigale";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        data = fs::path(home) / ".local" / "share" / "verdigale";
    } else {
        data = fs::temp_directory_path() / "verdigale-data";
    }
    return inFolder(resources, data, temporary);
}

// With data `/tmp/run` and no temp, the temporary folder becomes `/tmp/run temporary`.
Paths Paths::inFolder(const fs::path& resources, const fs::path& data, const fs::path& temp) {
    Paths p;
    p.resources = resources;
    p.documents = data;
    // Beside the documents, not inside them: the documents hold only what the game saves.
    p.temporary = temp.empty() ? data.parent_path() / (data.filename().string() + " temporary") : temp;
    // The paths are returned even when a folder could not be made.
    std::error_code ec;
    fs::create_directories(p.documents, ec);
    fs::create_directories(p.temporary, ec);
    return p;
}

}  // namespace engine

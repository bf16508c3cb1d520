// engine/io/paths.h: the resource, documents and temporary directories, and names resolved in them.
#pragma once

#include <filesystem>
#include <string>

#include "engine/display/paint.h"

namespace engine {

struct Paths {
    std::filesystem::path resources;  // the shipped assets ("tex/...", "audio/...", "misc/...")
    std::filesystem::path documents;  // progress, settings, end pictures
    std::filesystem::path temporary;

    std::filesystem::path resolve(BaseDir base, const std::string& name) const;
    bool exists(BaseDir base, const std::string& name) const;

    // Documents under the XDG data directory ($XDG_DATA_HOME/verdigale, else ~/.local/share/verdigale),
    // temporary files in `temporary` (a RunFolder); resources from the source tree or beside the
    // executable. Creates the writable folders.
    static Paths defaults(const std::filesystem::path& resources, const std::filesystem::path& temporary);
    // One folder for both documents and temporary files (tests and --data-dir).
    static Paths inFolder(const std::filesystem::path& resources, const std::filesystem::path& data,
                          const std::filesystem::path& temp = {});
};

}  // namespace engine

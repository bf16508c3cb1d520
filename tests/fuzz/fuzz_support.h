// tests/fuzz/fuzz_support.h: what the fuzz targets share: a scratch folder for readers that take a path, and
// the check that stops a run on a broken promise.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/data/endings_data.h"

namespace vgfuzz {

// A folder of this process's own under the temporary directory, emptied for each input and removed when
// the run ends by its time or its runs (a crash or a Ctrl-C ends the process at once and leaves it).
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vg-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, empty.
    const std::filesystem::path& fresh() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
        return path_;
    }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An entry the progress record keeps in endsPossible: an ending's name, "final", or a teaser "name#".
inline bool possibleEntry(std::string_view entry) {
    if (entry.ends_with('#')) entry.remove_suffix(1);
    return vg::data::isEndingName(entry) || entry == vg::data::finalBudName;
}

// A reader broke what it promises its callers: say which promise and stop, so libFuzzer keeps the input.
// Standard output, because the runs close standard error (-close_fd_mask=2) against the readers' own
// error lines, millions of them.
inline void expect(bool holds, const char* promise) {
    if (holds) return;
    std::printf("broken promise: %s\n", promise);
    std::fflush(stdout);
    std::abort();
}

}  // namespace vgfuzz

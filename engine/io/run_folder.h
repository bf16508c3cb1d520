// engine/io/run_folder.h: the temporary folder of one run of the game, private to the user who runs it and
// gone when the run ends.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// A new folder under the system's temporary directory ($TMPDIR, else /tmp), named after `prefix`, the user's
// id and a random part, readable and writable by its owner only (mode 0700); never one that already
// existed, so two runs or two users never share or take over each other's folder. The destructor removes it
// with everything in it.
class RunFolder {
public:
    // Throws std::runtime_error when the folder cannot be made.
    explicit RunFolder(std::string_view prefix);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine

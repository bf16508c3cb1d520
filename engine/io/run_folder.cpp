// engine/io/run_folder.cpp: a private temporary folder made with mkdtemp and removed at the end of the run.
#include "engine/io/run_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

RunFolder::RunFolder(std::string_view prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no temporary directory: " + ec.message());
    const std::string pattern =
        (base / (std::string(prefix) + "-" + std::to_string(::getuid()) + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700 and fails rather than reuse a name that exists.
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder in " + base.string() + ": " +
                                 std::strerror(errno));
    path_ = name.data();
}

RunFolder::~RunFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace engine

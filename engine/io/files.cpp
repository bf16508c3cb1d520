// engine/io/files.cpp: POSIX calls where std::filesystem cannot promise durability or no-overwrite renames.
#include "engine/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/app/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A name in the target's folder that no other writer, in this process or another, is using.
int createTemporary(const fs::path& target, fs::path& made) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Appended piece by piece: GCC 12's optimiser warns falsely of overlapping copies (-Wrestrict) in
        // `"." + name`, which the Release build treats as an error.
        std::string name = ".";
        name += target.filename().string();
        name += '.';
        name += std::to_string(::getpid());
        name += '.';
        name += std::to_string(counter++);
        name += ".tmp";
        made = target;
        made.replace_filename(name);
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself survive a power cut; a failure here loses no data, so it is not reported.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process id in a temporary's name, or nothing when the name is not one of ours.
std::optional<pid_t> temporaryOwner(const std::string& name) {
    static const std::regex current(R"(\..+\.(\d+)\.\d+\.tmp)"), older(R"(.+\.tmp(\d+)-\d+)");
    std::smatch m;
    if (!std::regex_match(name, m, current) && !std::regex_match(name, m, older)) return std::nullopt;
    pid_t pid = 0;
    const std::string digits = m[1].str();
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

bool processRuns(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // The file system cannot refuse to replace; checking first is the best left, with one writer per folder.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool fileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> readTextFile(const fs::path& path) {
    if (!fileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

std::vector<std::string> readLines(const fs::path& path) {
    std::vector<std::string> lines;
    const auto text = readTextFile(path);
    if (!text) return lines;
    std::string_view rest(*text);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return lines;
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes) {
    fs::path temp;
    const int fd = createTemporary(path, temp);
    if (fd < 0) {
        logError("writeFile", path.string() + ": cannot create a file in its folder");
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        logError("writeFile", path.string() + ": not written");
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

std::vector<std::string> removeStaleTemporaries(const fs::path& folder) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const auto owner = temporaryOwner(name);
        if (!owner || processRuns(*owner) || !entry.is_regular_file(ec)) continue;
        if (fs::remove(entry.path(), ec)) removed.push_back(name);
    }
    if (!removed.empty())
        logError("removeStaleTemporaries",
                 std::to_string(removed.size()) + " left by a write cut short in " + folder.string());
    return removed;
}

std::optional<fs::path> setAside(const fs::path& path) {
    for (int n = 1; n < 100000; ++n) {
        fs::path aside = path;
        aside.replace_filename(path.filename().string() + ".damaged-" + std::to_string(n));
        if (renameNoReplace(path, aside)) {
            logError("setAside", path.string() + " could not be used; kept as " + aside.filename().string());
            return aside;
        }
        if (errno != EEXIST) break;
    }
    logError("setAside", path.string() + " could not be used nor moved aside");
    return std::nullopt;
}

std::optional<fs::path> keepCopyAside(const fs::path& path) {
    const auto bytes = readTextFile(path);
    if (!bytes) return std::nullopt;
    for (int n = 1; n < 100000; ++n) {
        fs::path aside = path;
        aside.replace_filename(path.filename().string() + ".damaged-" + std::to_string(n));
        // A hard link is a copy that costs nothing and cannot replace an existing name; the caller's atomic
        // save later gives the file a new inode and leaves the link holding these bytes.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            syncFolder(path.parent_path());
            logError("keepCopyAside",
                     path.string() + " was only partly usable; kept as " + aside.filename().string());
            return aside;
        }
        if (errno == EEXIST) {
            if (readTextFile(aside) == bytes) return aside;
            continue;
        }
        // A file system without hard links: a plain copy under a name no one else is using.
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) break;
        bool ok = writeAll(fd, *bytes) && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
        if (!ok) {
            ::unlink(aside.c_str());
            break;
        }
        syncFolder(path.parent_path());
        logError("keepCopyAside",
                 path.string() + " was only partly usable; copied to " + aside.filename().string());
        return aside;
    }
    logError("keepCopyAside", path.string() + " was only partly usable and could not be copied aside");
    return std::nullopt;
}

}  // namespace engine

// engine/io/files.h: whole-file reads, atomic writes, and damaged files moved aside instead of lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

bool fileExists(const std::filesystem::path& path);  // a regular file (or a link to one)
// The file's bytes; empty when it is missing or cannot be read.
std::optional<std::string> readTextFile(const std::filesystem::path& path);
// The lines of a text file without their line ends ("\n" or "\r\n"), a leading byte-order mark dropped;
// no lines for a missing file.
std::vector<std::string> readLines(const std::filesystem::path& path);

// Replaces the file whole or not at all: the bytes go to a new file in the same folder, are flushed to disk,
// and that file is renamed over the target. False when anything failed; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files that writes in this folder left when their process died mid-write (this
// build's ".<name>.<pid>.<n>.tmp" and older builds' "<name>.tmp<pid>-<n>"); a file of a process that still
// runs is its write in progress and stays. The names removed.
std::vector<std::string> removeStaleTemporaries(const std::filesystem::path& folder);

// Renames the file to "<name>.damaged-<n>" in its folder, n the first number not taken, so a file that could
// not be used is kept for a later look and never overwritten. The new path, or empty when it failed.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& path);

// Keeps the file as it is now under "<name>.damaged-<n>" as setAside does, and leaves the file itself in
// place for the caller to replace: for a file of which only a part could be used. A copy already kept of
// these very bytes serves again, so a file read at every start is kept once. The copy's path, or empty when
// it failed.
std::optional<std::filesystem::path> keepCopyAside(const std::filesystem::path& path);

}  // namespace engine

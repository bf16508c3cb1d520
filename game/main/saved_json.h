// game/main/saved_json.h: the one-value JSON files of the documents directory, read so that a damaged file is
// never lost: it is kept aside under a new name, and every write replaces a file whole or not at all.
#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace vg {

// Nothing for a missing file; nothing for a damaged one either, which is then kept aside.
std::optional<nlohmann::json> readSaved(const std::filesystem::path& file);
// Through a temporary file in the same folder, then a rename. False when it could not be written.
bool writeSaved(const std::filesystem::path& file, const nlohmann::json& value);
// Moves a file that reads but holds the wrong kind of value out of the way, to "<name>.damaged-<n>".
void setSavedAside(const std::filesystem::path& file);

}  // namespace vg

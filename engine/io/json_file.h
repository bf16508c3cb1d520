// engine/io/json_file.h: JSON values kept one per file, read as absent when missing or damaged.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "engine/io/files.h"

namespace engine {

// Deeper than anything the game writes, and shallow enough that copying, printing or comparing a value
// (each recursive) never runs out of stack.
inline constexpr int maxJsonDepth = 64;

// The value the text holds; nothing when it is not JSON or nests lists and objects deeper than maxJsonDepth.
// Every JSON text from outside (files, the cloud store's values) goes through here.
std::optional<nlohmann::json> parseJson(std::string_view text);

// The value in the file; empty when the file is missing. A file that is there but does not hold JSON (a save
// cut short, say, or a value nested too deep) also reads as empty, and is set aside first so the next write
// cannot destroy it unread. A caller that finds a value of the wrong type calls setAside itself.
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path);
// Writes the value atomically (see writeFileAtomically); false when the file could not be written.
bool writeJsonFile(const std::filesystem::path& path, const nlohmann::json& value);

}  // namespace engine

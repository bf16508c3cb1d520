// engine/io/json_file.cpp: JSON text through the atomic file functions.
#include "engine/io/json_file.h"

namespace engine {

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    if (const auto text = readTextFile(path)) {
        nlohmann::json value = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
        if (!value.is_discarded()) return value;
    }
    setAside(path);
    return std::nullopt;
}

bool writeJsonFile(const std::filesystem::path& path, const nlohmann::json& value) {
    // Broken UTF-8 in a string would make dump throw; a replacement character keeps the rest of the save.
    return writeFileAtomically(path, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine

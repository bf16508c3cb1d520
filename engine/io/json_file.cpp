// engine/io/json_file.cpp: JSON text through the atomic file functions, with a limit on nesting.
#include "engine/io/json_file.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Brackets outside strings are exactly a JSON text's nesting, so a scan finds it without building anything.
bool nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text) {
    if (!nestsWithin(text, maxJsonDepth)) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    if (const auto text = readTextFile(path))
        if (auto value = parseJson(*text)) return value;
    setAside(path);
    return std::nullopt;
}

bool writeJsonFile(const std::filesystem::path& path, const nlohmann::json& value) {
    // Broken UTF-8 in a string would make dump throw; a replacement character keeps the rest of the save.
    return writeFileAtomically(path, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine

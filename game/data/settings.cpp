// game/data/settings.cpp: checking the stored settings values.
#include "game/data/settings.h"

#include <nlohmann/json.hpp>

#include "game/data/language_data.h"

namespace vg::data {

// Reads stored JSON settings leniently: a value that is absent or of an unexpected type gives a
// defined result instead of an exception.
std::optional<std::string> savedLanguage(const std::optional<nlohmann::json>& stored) {
    if (!stored || !stored->is_string()) return std::nullopt;
    const auto& code = stored->get_ref<const std::string&>();
    if (!isLanguageCode(code)) return std::nullopt;
    return code;
}

bool narratorSetting(const std::optional<nlohmann::json>& stored) {
    if (!stored || stored->is_null()) return false;
    // Only a stored false turns this off; 0 or an empty string still counts as true, unlike in
    // storedFlag().
    return !(stored->is_boolean() && !stored->get<bool>());
}

std::optional<bool> storedFlag(const std::optional<nlohmann::json>& stored) {
    if (!stored || !stored->is_boolean()) return std::nullopt;
    return stored->get<bool>();
}

}  // namespace vg::data

// game/data/settings.h: the settings files of the documents directory and what each stored value means.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace vg::data {

inline constexpr std::string_view chosenSystemLanguageFile = "chosenSystemLanguage.json";
inline constexpr std::string_view useOriginalVoiceFile = "useOriginalVoice.json";
inline constexpr std::string_view hasPixelBugFile = "hasPixelBug.json";
inline constexpr std::string_view showBackButtonAnywayFile = "showBackButtonAnyway.json";

// A saved language counts only when it is one of the codes the player can choose; the reset stores null.
std::optional<std::string> savedLanguage(const std::optional<nlohmann::json>& stored);
// True unless nothing is stored or the stored value is exactly false: then a translated game speaks English.
bool narratorSetting(const std::optional<nlohmann::json>& stored);
// A stored flag, or nothing for any other value.
std::optional<bool> storedFlag(const std::optional<nlohmann::json>& stored);

}  // namespace vg::data

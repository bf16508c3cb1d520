// game/main/shell/progress.h: the progress record `js`, one JSON file per field in the documents directory.
// Loading keeps only what has the field's form, so a damaged or foreign file cannot break the tree or the
// final.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/display/node.h"

namespace vg {

// One saved set of intro strokes: [phaseName, rotoHidden, [[[x, y], ...], ...]] in its file.
struct StrokeProtocollEntry {
    std::string phaseName;
    bool rotoHidden = false;
    std::vector<std::vector<engine::Point>> strokes;
};

struct ProgressRecord {
    std::vector<StrokeProtocollEntry> strokeProtocoll;
    bool finalEndUnlocked = false;
    std::vector<std::string> chatProtocoll;
    std::vector<std::string> endsUnlocked;          // ending names in unlock order
    std::vector<std::string> endsPossible{"main"};  // names and teasers ("art#") in discovery order
};

// In the order the fields are read at start-up.
enum class ProgressField { StrokeProtocoll, FinalEndUnlocked, ChatProtocoll, EndsUnlocked, EndsPossible };
inline constexpr std::array<ProgressField, 5> progressFields{
    ProgressField::StrokeProtocoll, ProgressField::FinalEndUnlocked, ProgressField::ChatProtocoll,
    ProgressField::EndsUnlocked,    ProgressField::EndsPossible,
};

std::string_view progressFile(ProgressField field);

// A missing file gives the field's default; so does a damaged one, which is kept aside first. A file of which
// only some entries are usable (unknown names, wrong types) gives those, and a copy of it is kept aside
// before any save can replace it.
ProgressRecord loadProgress(const std::filesystem::path& documents);
// Writes the field's whole value to its file, atomically.
bool saveProgress(const ProgressRecord& js, ProgressField field, const std::filesystem::path& documents);

// The entries of a stored list of `endsUnlocked` or `endsPossible` that the record keeps, each once, as the
// files are read; nothing when the value is not a list at all.
std::optional<std::vector<std::string>> endsList(const nlohmann::json& value, ProgressField field);

nlohmann::json toJson(const ProgressRecord& js, ProgressField field);
nlohmann::json toJson(const ProgressRecord& js);

}  // namespace vg

// game/main/shell/progress.cpp: reading the progress files with a check of every entry, and writing them
// back.
#include "game/main/shell/progress.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/io/json_file.h"
#include "game/data/endings_data.h"

namespace vg {

using nlohmann::json;

// Keeps the player's progress in one JSON file per field. Loading starts from an empty record,
// checks each file entry by entry, and takes over what passes; how much was taken decides what
// happens to the file. Saving converts a single field and writes only its file. The reading checks
// and the writing conversion describe the same shapes, so a change to one needs the same change in
// the other.
std::string_view progressFile(ProgressField field) {
    switch (field) {
        case ProgressField::StrokeProtocoll:
            return "strokeProtocoll.json";
        case ProgressField::FinalEndUnlocked:
            return "finalEndUnlocked.json";
        case ProgressField::ChatProtocoll:
            return "chatProtocoll.json";
        case ProgressField::EndsUnlocked:
            return "endsUnlocked.json";
        case ProgressField::EndsPossible:
            return "endsPossible.json";
    }
    return "";
}

namespace {

bool isPossibleEntry(std::string_view entry) {
    // Only one trailing '#' is taken off for the check, and the caller stores the entry with it. A
    // name followed by "##" fails unless the name with one '#' is itself listed.
    if (entry.ends_with('#')) entry.remove_suffix(1);
    return data::isEndingName(entry) || entry == data::finalBudName;
}

// The strings of a list that pass `keep`, each once; nothing when the value is not a list at all. `dropped`
// tells whether an entry other than a repeat was left out.
template <class Keep>
std::optional<std::vector<std::string>> stringList(const json& value, Keep keep, bool unique, bool& dropped) {
    if (!value.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const json& entry : value) {
        if (!entry.is_string() || !keep(entry.get_ref<const std::string&>())) {
            dropped = true;
            continue;
        }
        const auto& text = entry.get_ref<const std::string&>();
        // A repeat is skipped without setting `dropped`, because the list loses nothing by it. The
        // first occurrence keeps its place.
        if (unique && std::find(out.begin(), out.end(), text) != out.end()) continue;
        out.push_back(text);
    }
    return out;
}

// Unlocked ends must be plain ending names, while possible ends may also be the final bud or carry
// the '#' mark.
std::optional<std::vector<std::string>> endsList(const json& value, ProgressField field, bool& dropped) {
    if (field == ProgressField::EndsUnlocked)
        return stringList(
            value, [](const std::string& s) { return data::isEndingName(s); }, true, dropped);
    return stringList(
        value, [](const std::string& s) { return isPossibleEntry(s); }, true, dropped);
}

std::optional<engine::Point> point(const json& p) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return std::nullopt;
    const double x = p[0].get<double>(), y = p[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return engine::Point{x, y};
}

// Expects a name, a flag and a list of strokes, as in ["tree", true, [[[1, 2], [3, 4]]]]. One bad
// point rejects the whole entry, so no stroke is kept with a gap in it. Empty strokes and an empty
// stroke list pass.
std::optional<StrokeProtocollEntry> strokeEntry(const json& e) {
    if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_boolean() || !e[2].is_array())
        return std::nullopt;
    StrokeProtocollEntry entry{e[0].get<std::string>(), e[1].get<bool>(), {}};
    for (const json& s : e[2]) {
        if (!s.is_array()) return std::nullopt;
        std::vector<engine::Point> stroke;
        for (const json& p : s) {
            const auto pt = point(p);
            if (!pt) return std::nullopt;
            stroke.push_back(*pt);
        }
        entry.strokes.push_back(std::move(stroke));
    }
    return entry;
}

}  // namespace

// For callers that need only the filtered list; an empty optional still means that the value was
// not a list.
std::optional<std::vector<std::string>> endsList(const json& value, ProgressField field) {
    bool dropped = false;
    return endsList(value, field, dropped);
}

namespace {

// How much of a file's value a field could take.
enum class Taken { All, Part, Nothing };

// Applies a file's value to its field; Nothing when the value is not of the field's kind at all.
Taken apply(ProgressRecord& js, ProgressField field, const json& value) {
    bool dropped = false;
    // `dropped` is captured by reference, so the answer reflects what the list readers noted
    // before this is called.
    auto taken = [&dropped](bool any) { return !any ? Taken::Nothing : dropped ? Taken::Part : Taken::All; };
    auto takeList = [&](std::vector<std::string>& into, std::optional<std::vector<std::string>> list) {
        if (list) into = std::move(*list);
        return taken(list.has_value());
    };
    switch (field) {
        case ProgressField::StrokeProtocoll: {
            if (!value.is_array()) return Taken::Nothing;
            for (const json& e : value) {
                // Entries are appended, so the record must start out empty, as it does in
                // loadProgress. A bad entry costs only itself; the ones after it are still read.
                if (auto entry = strokeEntry(e))
                    js.strokeProtocoll.push_back(std::move(*entry));
                else
                    dropped = true;
            }
            return taken(true);
        }
        case ProgressField::FinalEndUnlocked:
            if (!value.is_boolean()) return Taken::Nothing;
            js.finalEndUnlocked = value.get<bool>();
            return Taken::All;
        case ProgressField::ChatProtocoll:
            // Every string is accepted and repeats are kept, since the same line may occur more
            // than once in a protocol. Entries that are not strings are still left out and counted
            // as dropped.
            return takeList(js.chatProtocoll,
                            stringList(
                                value, [](const std::string&) { return true; }, false, dropped));
        case ProgressField::EndsUnlocked:
            return takeList(js.endsUnlocked, endsList(value, field, dropped));
        case ProgressField::EndsPossible:
            return takeList(js.endsPossible, endsList(value, field, dropped));
    }
    return Taken::Nothing;
}

}  // namespace

ProgressRecord loadProgress(const std::filesystem::path& documents) {
    ProgressRecord js;
    for (ProgressField field : progressFields) {
        const auto file = documents / progressFile(field);
        const auto value = engine::readJsonFile(file);
        // Without a readable value the field keeps its default and the remaining fields are still
        // loaded.
        if (!value) continue;
        // What the record leaves out may be another version's progress: the next save must not be its end.
        switch (apply(js, field, *value)) {
            case Taken::All:
                break;
            case Taken::Part:
                engine::keepCopyAside(file);
                break;
            case Taken::Nothing:
                engine::setAside(file);
                break;
        }
    }
    return js;
}

json toJson(const ProgressRecord& js, ProgressField field) {
    switch (field) {
        case ProgressField::StrokeProtocoll: {
            // Made as an explicit array so that an empty protocol is written as []. A default json
            // value would be null, which the reader does not accept as a list. The same holds for
            // the strokes and points below.
            json list = json::array();
            for (const auto& e : js.strokeProtocoll) {
                json strokes = json::array();
                for (const auto& s : e.strokes) {
                    json points = json::array();
                    for (const auto& p : s) points.push_back({p.x, p.y});
                    strokes.push_back(std::move(points));
                }
                // The order of name, flag and strokes is the one strokeEntry reads by index.
                list.push_back({e.phaseName, e.rotoHidden, std::move(strokes)});
            }
            return list;
        }
        case ProgressField::FinalEndUnlocked:
            return js.finalEndUnlocked;
        case ProgressField::ChatProtocoll:
            return js.chatProtocoll;
        case ProgressField::EndsUnlocked:
            return js.endsUnlocked;
        case ProgressField::EndsPossible:
            return js.endsPossible;
    }
    return nullptr;
}

// The keys are the file names without ".json", and the lists are written even when empty.
json toJson(const ProgressRecord& js) {
    return {
        {"strokeProtocoll", toJson(js, ProgressField::StrokeProtocoll)},
        {"finalEndUnlocked", js.finalEndUnlocked},
        {"chatProtocoll", js.chatProtocoll},
        {"endsUnlocked", js.endsUnlocked},
        {"endsPossible", js.endsPossible},
    };
}

// Only this field's file is written, so a caller that changed two fields must save both. The
// result of the write is handed back to the caller.
bool saveProgress(const ProgressRecord& js, ProgressField field, const std::filesystem::path& documents) {
    return engine::writeJsonFile(documents / progressFile(field), toJson(js, field));
}

}  // namespace vg

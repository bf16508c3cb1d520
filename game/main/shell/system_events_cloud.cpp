// game/main/shell/system_events_cloud.cpp: merging the endings of the cloud store and of the local progress.
#include "game/main/shell/system_events_cloud.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/app/log.h"
#include "engine/device/cloud_store.h"
#include "engine/io/json_file.h"

namespace vg {

using nlohmann::json;

namespace {

struct CloudKey {
    const char* name;
    ProgressField field;
};
inline constexpr std::array<CloudKey, 2> cloudKeys{{
    {"endsUnlocked", ProgressField::EndsUnlocked},
    {"endsPossible", ProgressField::EndsPossible},
}};

const std::vector<std::string>& localList(const ProgressRecord& js, ProgressField field) {
    return field == ProgressField::EndsUnlocked ? js.endsUnlocked : js.endsPossible;
}

bool contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// A key's value as the store holds it: nothing, a list, or a value that does not decode as one.
struct StoredValue {
    bool present = false;
    std::optional<json> list;
};

StoredValue stored(const engine::CloudStore& store, const CloudKey& key) {
    StoredValue value;
    const auto text = store.get(key.name);
    value.present = text || store.contains(key.name);
    if (!value.present) return value;
    if (auto decoded = text ? engine::parseJson(*text) : std::nullopt; decoded && decoded->is_array())
        value.list = std::move(decoded);
    else
        engine::logError("cloud", std::string(key.name) + " holds no list and is left as it is");
    return value;
}

}  // namespace

bool readFromCloud(const engine::CloudStore& store, CloudProgress& local) {
    // Both values are read before any merge, because every unlock pushes a save that rewrites the store.
    std::array<StoredValue, cloudKeys.size()> values;
    for (size_t i = 0; i < cloudKeys.size(); ++i) values[i] = stored(store, cloudKeys[i]);
    const ProgressRecord before = local.progress();

    for (size_t i = 0; i < cloudKeys.size(); ++i) {
        if (!values[i].list) continue;
        const ProgressField field = cloudKeys[i].field;
        for (const std::string& entry :
             endsList(*values[i].list, field).value_or(std::vector<std::string>{})) {
            if (contains(localList(local.progress(), field), entry)) continue;
            if (field == ProgressField::EndsUnlocked)
                local.unlockEnd(entry);
            else if (entry.ends_with('#'))
                local.makeEndPossible(entry.substr(0, entry.size() - 1), true);
            else
                local.makeEndPossible(entry, false);
        }
    }

    // A stored teaser of an ending that is open here is lacking too, yet changes nothing: no rebuild for it.
    const ProgressRecord& after = local.progress();
    const bool changed =
        after.endsUnlocked != before.endsUnlocked || after.endsPossible != before.endsPossible;
    if (changed) local.rebuild();
    return changed;
}

void saveToCloud(engine::CloudStore& store, const ProgressRecord& local) {
    std::array<std::optional<json>, cloudKeys.size()> merged;
    bool changed = false;
    for (size_t i = 0; i < cloudKeys.size(); ++i) {
        StoredValue value = stored(store, cloudKeys[i]);
        if (value.present && !value.list) continue;
        json list = value.list ? std::move(*value.list) : json::array();
        changed = changed || !value.present;
        for (const std::string& entry : localList(local, cloudKeys[i].field)) {
            // Compared as strings, not through json's operator==, which GCC 12 warns of falsely when
            // optimising.
            const auto same = [&](const json& item) {
                return item.is_string() && item.get_ref<const std::string&>() == entry;
            };
            if (std::ranges::any_of(list, same)) continue;
            list.push_back(entry);
            changed = true;
        }
        merged[i] = std::move(list);
    }
    if (!changed) return;
    for (size_t i = 0; i < cloudKeys.size(); ++i)
        if (merged[i]) store.set(cloudKeys[i].name, merged[i]->dump());
}

}  // namespace vg

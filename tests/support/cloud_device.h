// tests/support/cloud_device.h: a device's local progress under the endings record's rules, syncing with a
// cloud store, for the sync's tests and its fuzz target.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/cloud_store.h"
#include "game/main/shell/system_events_cloud.h"

namespace vgtest {

// Every change pushes a save, as the record does, so a read's nested saves run against the store.
class CloudDevice final : public vg::CloudProgress {
public:
    explicit CloudDevice(const std::filesystem::path& file) : store(file) {}

    const vg::ProgressRecord& progress() const override { return js; }
    void unlockEnd(const std::string& name) override {
        if (contains(js.endsUnlocked, name)) return;
        js.endsUnlocked.push_back(name);
        vg::saveToCloud(store, js);
    }
    void makeEndPossible(const std::string& name, bool teaser) override {
        auto& list = js.endsPossible;
        if (teaser) {
            if (contains(list, name) || contains(list, name + "#")) return;
            list.push_back(name + "#");
            vg::saveToCloud(store, js);
            return;
        }
        if (contains(list, name)) return;
        list.push_back(name);
        if (std::erase(list, name + "#") > 0) vg::saveToCloud(store, js);
    }
    void rebuild() override { ++rebuilds; }

    static bool contains(const std::vector<std::string>& list, const std::string& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    }

    engine::CloudStore store;
    vg::ProgressRecord js;
    int rebuilds = 0;
};

}  // namespace vgtest

// engine/device/cloud_store.cpp: the store's file, read afresh on every access and replaced atomically, so a
// second device's keys are never lost and a crash mid-write leaves the old file.
#include "engine/device/cloud_store.h"

#include <nlohmann/json.hpp>

#include "engine/app/log.h"
#include "engine/io/json_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The store's keys and values; a file that is not such an object is set aside, never overwritten unread.
nlohmann::json readStore(const fs::path& file) {
    auto store = readJsonFile(file);
    if (store && store->is_object()) return std::move(*store);
    if (store) setAside(file);
    return nlohmann::json::object();
}

}  // namespace

CloudStore::CloudStore(fs::path file, bool signedIn) : file_(std::move(file)), signedIn_(signedIn) {}

std::optional<std::string> CloudStore::get(const std::string& key) const {
    if (!signedIn_) return std::nullopt;
    const auto store = readStore(file_);
    const auto it = store.find(key);
    if (it == store.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool CloudStore::contains(const std::string& key) const {
    return signedIn_ && readStore(file_).contains(key);
}

void CloudStore::set(const std::string& key, const std::string& value) {
    if (!signedIn_) return;
    auto store = readStore(file_);
    store[key] = value;
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (!writeJsonFile(file_, store)) logError("cloud", "could not write " + file_.string());
}

}  // namespace engine

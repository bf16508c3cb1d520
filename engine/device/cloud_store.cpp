// engine/device/cloud_store.cpp: the store's file, read afresh on every access and replaced atomically, so a
// second device's keys are never lost and a crash mid-write leaves the old file.
#include "engine/device/cloud_store.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The store's keys and values; a file that is not such an object is moved aside, never overwritten unread.
nlohmann::json readStore(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_object()) return j;
    std::error_code ec;
    fs::rename(file, fs::path(file) += ".corrupt", ec);
    logError("cloud", "the store file " + file.string() + " was unreadable and is kept aside");
    return nlohmann::json::object();
}

bool writeStore(const fs::path& file, const nlohmann::json& store) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << store.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) return false;
    }
    fs::rename(temp, file, ec);
    return !ec;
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

void CloudStore::set(const std::string& key, const std::string& value) {
    if (!signedIn_) return;
    auto store = readStore(file_);
    store[key] = value;
    if (!writeStore(file_, store)) logError("cloud", "could not write " + file_.string());
}

}  // namespace engine

// tests/fuzz/fuzz_cloud_store.cpp: a cloud store file as another device or version may leave it, read into a
// device's progress and pushed back. The first line holds the device's own entries ("main skin# tear"), the
// rest is the store file's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/io/files.h"
#include "engine/io/json_file.h"
#include "game/data/endings_data.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/cloud_device.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using vgfuzz::expect;
using Names = std::vector<std::string>;

vgfuzz::ScratchFolder scratch;

constexpr const char* cloudKeys[] = {"endsUnlocked", "endsPossible"};

// The device's progress as its files would give it: known entries only, each once.
vg::ProgressRecord localProgress(std::string_view line) {
    vg::ProgressRecord js;
    js.endsPossible.clear();
    std::istringstream words{std::string(line)};
    for (std::string w; words >> w;) {
        if (vg::data::isEndingName(w) && !vgtest::CloudDevice::contains(js.endsUnlocked, w))
            js.endsUnlocked.push_back(w);
        if (vgfuzz::possibleEntry(w) && !vgtest::CloudDevice::contains(js.endsPossible, w))
            js.endsPossible.push_back(w);
    }
    return js;
}

// A key's list when its value is a string that decodes as one; nothing otherwise.
std::optional<json> storedList(const json& store, const char* key) {
    const auto it = store.find(key);
    if (it == store.end() || !it->is_string()) return std::nullopt;
    auto list = engine::parseJson(it->get_ref<const std::string&>());
    if (!list || !list->is_array()) return std::nullopt;
    return list;
}

bool holds(const json& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), json(entry)) != list.end();
}

// What a sync leaves under one key: a value it could not read as it was, or the union with the store's own
// entries first.
void expectKeySynced(const json& before, const json& after, const char* key, const Names& local) {
    const bool present = before.contains(key);
    const auto beforeList = storedList(before, key);
    if (present && !beforeList) {
        expect(after.contains(key) && after[key] == before[key],
               "a value that does not decode stays as it was");
        return;
    }
    const auto afterList = storedList(after, key);
    expect(afterList.has_value(), "a key the sync writes holds a list");
    if (beforeList)
        expect(afterList->size() >= beforeList->size() &&
                   std::equal(beforeList->begin(), beforeList->end(), afterList->begin()),
               "the store keeps its entries, in their order, ahead of the pushed ones");
    for (const std::string& entry : local)
        expect(holds(*afterList, entry), "the store holds every local entry");
}

// The device took every entry of the store that its record keeps.
void expectDeviceTookStore(const json& before, const vg::ProgressRecord& js) {
    if (const auto list = storedList(before, "endsUnlocked"))
        for (const json& e : *list)
            if (e.is_string() && vg::data::isEndingName(e.get_ref<const std::string&>()))
                expect(vgtest::CloudDevice::contains(js.endsUnlocked, e), "a stored ending is unlocked here");
    if (const auto list = storedList(before, "endsPossible"))
        for (const json& e : *list) {
            if (!e.is_string() || !vgfuzz::possibleEntry(e.get_ref<const std::string&>())) continue;
            std::string entry = e;
            const bool found =
                vgtest::CloudDevice::contains(js.endsPossible, entry) ||
                (entry.ends_with('#') &&
                 vgtest::CloudDevice::contains(js.endsPossible, entry.substr(0, entry.size() - 1)));
            expect(found, "a stored possible ending is possible here");
        }
    for (const auto& e : js.endsUnlocked) expect(vg::data::isEndingName(e), "only ending names are unlocked");
    for (const auto& e : js.endsPossible) expect(vgfuzz::possibleEntry(e), "only known entries are possible");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) return -1;
    const std::string_view bytes = input.substr(lineEnd + 1);

    const fs::path file = scratch.fresh() / "cloud-store.json";
    vgfuzz::writeBytes(file, bytes);
    const std::optional<json> read = engine::parseJson(bytes);
    const json before = read && read->is_object() ? *read : json::object();

    vgtest::CloudDevice device(file);
    device.js = localProgress(input.substr(0, lineEnd));
    vg::readFromCloud(device.store, device);
    vg::saveToCloud(device.store, device.js);

    if (!read || !read->is_object()) {
        fs::path aside = file;
        aside.replace_filename(file.filename().string() + ".damaged-1");
        expect(engine::readTextFile(aside) == bytes, "a store file that is no object is kept aside unread");
    }
    const std::optional<json> after = engine::parseJson(engine::readTextFile(file).value_or(""));
    expect(after && after->is_object(), "the store file holds an object after a sync");
    for (const auto& [key, value] : before.items())
        if (key != cloudKeys[0] && key != cloudKeys[1])
            expect(after->contains(key) && (*after)[key] == value, "the sync leaves other keys alone");
    expectKeySynced(before, *after, cloudKeys[0], device.js.endsUnlocked);
    expectKeySynced(before, *after, cloudKeys[1], device.js.endsPossible);
    expectDeviceTookStore(before, device.js);

    const int rebuilds = device.rebuilds;
    expect(!vg::readFromCloud(device.store, device) && device.rebuilds == rebuilds,
           "a second read right after a sync finds nothing new");
    return 0;
}

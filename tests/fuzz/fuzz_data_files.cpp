// tests/fuzz/fuzz_data_files.cpp: one file of the data directory (its name on the first line, its bytes after
// it) through the loader the game reads it with at start-up.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/io/files.h"
#include "engine/io/json_file.h"
#include "game/data/endings_data.h"
#include "game/data/language_data.h"
#include "game/data/settings.h"
#include "game/main/shell/progress.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using vgfuzz::expect;

// The folder lives for the whole run, and each input that reaches a loader calls fresh() first, so
// a file saved or put aside for one input cannot change what the next one reads.
vgfuzz::ScratchFolder scratch;

// The set drops repeats, so the sizes differ as soon as one name stands twice: {"a", "b", "a"}
// gives 2 against 3. An empty list counts as unique.
bool unique(const std::vector<std::string>& list) {
    return std::set<std::string>(list.begin(), list.end()).size() == list.size();
}

void expectKeptRecord(const vg::ProgressRecord& js) {
    expect(std::all_of(js.endsUnlocked.begin(), js.endsUnlocked.end(),
                       [](const std::string& e) { return vg::data::isEndingName(e); }) &&
               unique(js.endsUnlocked),
           "endsUnlocked holds ending names, each once");
    // A name and its teaser are two different strings, so "x" and "x#" may both stand in the list;
    // only an exact repeat breaks the rule.
    expect(std::all_of(js.endsPossible.begin(), js.endsPossible.end(),
                       [](const std::string& e) { return vgfuzz::possibleEntry(e); }) &&
               unique(js.endsPossible),
           "endsPossible holds names, teasers and final, each once");
    for (const auto& entry : js.strokeProtocoll)
        for (const auto& stroke : entry.strokes)
            for (const auto& p : stroke)
                expect(std::isfinite(p.x) && std::isfinite(p.y), "stroke points are finite");
}

// If the folder cannot be opened, the error code overload yields the end iterator and the count is
// 0 instead of an exception.
std::size_t filesIn(const fs::path& folder) {
    std::error_code ec;
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder, ec), fs::directory_iterator{}));
}

// The bytes the game was given are still there: in place, or kept aside before anything could replace them.
void expectBytesKept(const fs::path& file, std::string_view bytes) {
    // The suffix goes after the full name, extension included: "a.json" becomes
    // "a.json.damaged-1". Looking for number 1 alone is enough because the folder held nothing but
    // this file before the load.
    fs::path aside = file;
    aside.replace_filename(file.filename().string() + ".damaged-1");
    expect(engine::readTextFile(file) == bytes || engine::readTextFile(aside) == bytes,
           "a file the loader could not take whole is kept as it was");
}

void loadProgressFile(const fs::path& dir, const fs::path& file, std::string_view bytes) {
    const vg::ProgressRecord js = vg::loadProgress(dir);
    expectKeptRecord(js);
    // This has to come before the saves below, which write into the same folder and may replace
    // the input's bytes.
    expectBytesKept(file, bytes);

    // What the game saves from the record it read, it reads back whole at the next start.
    for (const vg::ProgressField field : vg::progressFields) vg::saveProgress(js, field, dir);
    // Counted after the saves, since these can add files of their own; from here on a higher count
    // can only come from the second load.
    const std::size_t files = filesIn(dir);
    const vg::ProgressRecord again = vg::loadProgress(dir);
    expect(vg::toJson(again) == vg::toJson(js), "a saved record reads back as it was");
    expect(filesIn(dir) == files, "a saved record reads back without a file kept aside");
}

void loadSettingFile(const fs::path& file, std::string_view name, std::string_view bytes) {
    const std::optional<nlohmann::json> stored = engine::readJsonFile(file);
    expectBytesKept(file, bytes);
    if (name == vg::data::chosenSystemLanguageFile) {
        // No language at all is an accepted outcome for unusable content; only a code that is
        // returned has to be a valid one.
        if (const auto code = vg::data::savedLanguage(stored))
            expect(vg::data::isLanguageCode(*code), "a saved language is one the player can choose");
    } else if (name == vg::data::useOriginalVoiceFile) {
        // The result is dropped on purpose: any stored value may come in, and the call only has to
        // return without a crash.
        vg::data::narratorSetting(stored);
    } else {
        // The two remaining names, hasPixelBugFile and showBackButtonAnywayFile, end here, because
        // the entry point lets no other name through.
        vg::data::storedFlag(stored);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) return 0;
    // Only the first newline separates: "n\na\nb" gives the name "n" and the bytes "a\nb". A
    // newline at the very end gives an empty file, which is a case worth loading too.
    const std::string_view name = input.substr(0, lineEnd), bytes = input.substr(lineEnd + 1);

    // The name must equal a known one exactly, so the input can never choose another path when it
    // is joined to the folder below.
    const bool progress = std::any_of(vg::progressFields.begin(), vg::progressFields.end(),
                                      [&](vg::ProgressField f) { return vg::progressFile(f) == name; });
    const bool setting = name == vg::data::chosenSystemLanguageFile ||
                         name == vg::data::useOriginalVoiceFile || name == vg::data::hasPixelBugFile ||
                         name == vg::data::showBackButtonAnywayFile;
    if (!progress && !setting) return -1;  // not a file the game reads: keep it out of the corpus

    const fs::path& dir = scratch.fresh();
    const fs::path file = dir / std::string(name);
    vgfuzz::writeBytes(file, bytes);
    if (progress)
        loadProgressFile(dir, file, bytes);
    else
        loadSettingFile(file, name, bytes);
    return 0;
}

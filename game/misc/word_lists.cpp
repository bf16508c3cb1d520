// game/misc/word_lists.cpp: reading the word and name lists: lines of words separated by spaces.
#include "game/misc/word_lists.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

namespace vg {

namespace {

// Every start reads the lists: the whole file at once, cut up in place, costs a fraction of a stream read
// line by line and word by word.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return std::move(all).str();
}

// Lines as std::getline gives them: cut at each '\n', a last line without one kept.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> out;
    out.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        out.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out;
}

// Words as a stream's >> gives them: runs of anything but white space.
std::vector<std::string> words(std::string_view line) {
    constexpr std::string_view space = " \t\n\v\f\r";
    std::vector<std::string> out;
    for (size_t at = line.find_first_not_of(space); at != std::string_view::npos;) {
        const size_t end = std::min(line.find_first_of(space, at), line.size());
        out.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(space, end);
    }
    return out;
}

std::vector<std::vector<std::string>> lines(const std::filesystem::path& file) {
    const std::string text = contents(file);
    std::vector<std::vector<std::string>> out;
    for (std::string_view line : linesOf(text)) out.push_back(words(line));
    return out;
}

std::vector<std::string> oneAWord(const std::filesystem::path& file) {
    const std::string text = contents(file);
    const std::vector<std::string_view> all = linesOf(text);
    std::vector<std::string> out;
    out.reserve(all.size());
    for (std::string_view line : all)
        if (!line.empty()) out.emplace_back(line);
    return out;
}

}  // namespace

ByLength loadWordListEn(const std::filesystem::path& resources) {
    ByLength byLength(1);
    for (auto& entry : lines(resources / word_lists::wordListFile)) byLength.push_back(std::move(entry));
    return byLength;
}

GenderNameLists loadGenderNameLists(const std::filesystem::path& resources) {
    return {oneAWord(resources / word_lists::femaleNamesFile),
            oneAWord(resources / word_lists::maleNamesFile)};
}

NameTable loadNameListEn(const std::filesystem::path& resources) {
    NameTable table;
    for (auto& row : lines(resources / word_lists::nameListEnFile))
        if (!row.empty()) table.push_back(std::move(row));
    return table;
}

}  // namespace vg

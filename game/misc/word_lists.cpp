// game/misc/word_lists.cpp: reading the word and name lists: lines of words separated by spaces.
#include "game/misc/word_lists.h"

#include <fstream>
#include <sstream>

namespace vg {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) out.push_back(std::move(word));
    return out;
}

std::vector<std::vector<std::string>> lines(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(words(line));
    return out;
}

std::vector<std::string> oneAWord(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(std::move(line));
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

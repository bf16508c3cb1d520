// tests/game/progress_test.cpp: loading the progress record: defaults, checked entries, damaged files kept
// aside.
#include <gtest/gtest.h>

#include "game/main/shell/progress.h"
#include "tests/game/test_game.h"

namespace {

using nlohmann::json;
using vgtest::TempFolder;

// Loads and saves the progress record against real files, each test working in temporary folders
// of its own. Most tests write raw text, let loadProgress turn it into a record, and then check
// both the record and the files left in the folder. Unfit entries are dropped singly, while a file
// that does not parse or holds the wrong kind of value gives the default and is moved aside. The
// saving tests compare the exact text written and read the record back.
TEST(Progress, MissingFilesGiveTheDefaults) {
    TempFolder dir;
    const auto js = vg::loadProgress(dir.path());
    EXPECT_TRUE(js.strokeProtocoll.empty());
    EXPECT_FALSE(js.finalEndUnlocked);
    EXPECT_TRUE(js.chatProtocoll.empty());
    EXPECT_TRUE(js.endsUnlocked.empty());
    EXPECT_EQ(js.endsPossible, std::vector<std::string>{"main"});
    EXPECT_TRUE(vgtest::filesIn(dir.path()).empty());
}

TEST(Progress, KeepsOnlyEntriesOfTheFieldsForm) {
    TempFolder dir;
    // Three entries survive: the second pyramid is a repeat, 7 and null are not strings, and final
    // is refused here although endsPossible accepts it.
    vgtest::writeRaw(dir / "endsUnlocked.json",
                     R"(["main", "pyramid", "final", "nonsense", 7, "pyramid", null, "skin"])");
    // A trailing # passes after art and final, but not after x or alone. The repeated skin is kept
    // once, at its first place.
    vgtest::writeRaw(dir / "endsPossible.json",
                     R"(["main", "skin", "art#", "final", "final#", "x#", "#", {"a": 1}, "skin"])");
    vgtest::writeRaw(dir / "finalEndUnlocked.json", "true");
    vgtest::writeRaw(dir / "chatProtocoll.json", R"(["hi", 3, "you there?", ""])");
    // An entry is a name, a flag and a list of strokes, each stroke being a list of x, y pairs.
    // One bad point drops the whole entry, as does a missing third element or a name that is not a
    // string; an empty stroke list is valid.
    vgtest::writeRaw(dir / "strokeProtocoll.json", R"([
        ["main_window", true, [[[10.5, 20], [11, 21]], [[1, 2]]]],
        ["main_a", false, []],
        ["short", true],
        ["bad point", false, [[[1, 2, 3]]]],
        ["text point", false, [[["1", 2]]]],
        [5, false, []]
    ])");
    const auto js = vg::loadProgress(dir.path());
    EXPECT_EQ(js.endsUnlocked, (std::vector<std::string>{"main", "pyramid", "skin"}));
    EXPECT_EQ(js.endsPossible, (std::vector<std::string>{"main", "skin", "art#", "final", "final#"}));
    EXPECT_TRUE(js.finalEndUnlocked);
    EXPECT_EQ(js.chatProtocoll, (std::vector<std::string>{"hi", "you there?", ""}));
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(js.strokeProtocoll.size(), 2u);
    EXPECT_EQ(js.strokeProtocoll[0].phaseName, "main_window");
    EXPECT_TRUE(js.strokeProtocoll[0].rotoHidden);
    ASSERT_EQ(js.strokeProtocoll[0].strokes.size(), 2u);
    EXPECT_EQ(js.strokeProtocoll[0].strokes[0][0].x, 10.5);
    EXPECT_EQ(js.strokeProtocoll[0].strokes[0][1].y, 21);
    EXPECT_EQ(js.strokeProtocoll[1].phaseName, "main_a");
    for (const char* name : {"endsUnlocked.json", "endsPossible.json", "finalEndUnlocked.json",
                             "chatProtocoll.json", "strokeProtocoll.json"})
        EXPECT_TRUE(std::filesystem::exists(dir / name))
            << name << ": files of the right kind stay where they are";
}

// One file with entries the loader drops, paired with what must remain of it.
struct PartlyUsable {
    const char* name;
    const char* file;
    const char* text;
    json kept;  // the field as the record holds it, and as the next save writes it
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of the struct's bytes.
void PrintTo(const PartlyUsable& c, std::ostream* os) {
    *os << c.name;
}

class ProgressPartlyUsable : public ::testing::TestWithParam<PartlyUsable> {};

// Entries the record leaves out may be another version's progress: the save that drops them keeps a copy.
TEST_P(ProgressPartlyUsable, FileIsKeptAsReadBeforeTheFirstSaveOverIt) {
    const PartlyUsable& c = GetParam();
    TempFolder dir;
    vgtest::writeRaw(dir / c.file, c.text);
    vg::ProgressRecord js = vg::loadProgress(dir.path());
    vg::loadProgress(dir.path());  // a second start before any save keeps no second copy
    for (vg::ProgressField field : vg::progressFields)
        if (vg::progressFile(field) == c.file) {
            // The record already lacks the dropped entries here, before the save writes it.
            EXPECT_EQ(vg::toJson(js, field), c.kept);
            ASSERT_TRUE(vg::saveProgress(js, field, dir.path()));
        }
    // dump() without arguments writes compact JSON, so the spaces of the original text are gone
    // from the saved file.
    EXPECT_EQ(vgtest::readRaw(dir / c.file), c.kept.dump());
    EXPECT_EQ(vgtest::readRaw(dir / (std::string(c.file) + ".damaged-1")), c.text);
    // The saved file and a single copy: two loads and one save together must not make a second
    // one.
    EXPECT_EQ(vgtest::filesIn(dir.path()).size(), 2u);
}

// In the first case nothing survives, so the save writes an empty list while the copy still holds
// both names.
INSTANTIATE_TEST_SUITE_P(
    Files, ProgressPartlyUsable,
    ::testing::Values(PartlyUsable{"unknown names only", "endsUnlocked.json", R"(["calendar2", "../tear"])",
                                   json::array()},
                      PartlyUsable{"some unknown names", "endsUnlocked.json",
                                   R"(["pyramid", "../tear", "zz"])", json::array({"pyramid"})},
                      PartlyUsable{"wrong types", "endsPossible.json",
                                   R"(["main", 3, null, ["skin"], "skin"])", json::array({"main", "skin"})},
                      PartlyUsable{"a chat line of the wrong type", "chatProtocoll.json",
                                   R"(["hi", {"x": 1}])", json::array({"hi"})},
                      PartlyUsable{"a stroke entry cut short", "strokeProtocoll.json",
                                   R"([["main_a", false, []], ["short", true]])",
                                   json::parse(R"([["main_a",false,[]]])")}));

// Dropping a repeat loses no information, so the folder holds just the original file afterwards.
TEST(Progress, RepeatedEntriesAloneKeepNoCopy) {
    TempFolder dir;
    vgtest::writeRaw(dir / "endsUnlocked.json", R"(["pyramid", "pyramid"])");
    EXPECT_EQ(vg::loadProgress(dir.path()).endsUnlocked, std::vector<std::string>{"pyramid"});
    EXPECT_EQ(vgtest::filesIn(dir.path()), std::vector<std::string>{"endsUnlocked.json"});
}

TEST(Progress, DamagedOrForeignFilesAreKeptAsideAndGiveTheDefault) {
    // The first and the empty text do not parse. The others are valid JSON of the wrong kind: an
    // object, a string or null in place of a list, and the number 1 in place of true or false.
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"endsUnlocked.json", R"(["main", "pyr)"},  // cut short by a kill
        {"endsUnlocked.json", R"({"main": true})"},
        {"endsPossible.json", "\"main\""},
        {"finalEndUnlocked.json", "1"},
        {"chatProtocoll.json", ""},
        {"strokeProtocoll.json", "null"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        vgtest::writeRaw(dir / c.file, c.text);
        const auto js = vg::loadProgress(dir.path());
        // Compares the whole record, so damage in one file must leave the other fields at their
        // defaults too.
        EXPECT_EQ(vg::toJson(js), vg::toJson(vg::ProgressRecord{})) << c.file << ": " << c.text;
        const auto files = vgtest::filesIn(dir.path());
        // One file, not two: the damaged text is renamed rather than copied.
        ASSERT_EQ(files.size(), 1u) << c.file << ": " << c.text;
        EXPECT_NE(files[0], c.file) << "moved out of the way";
        EXPECT_EQ(vgtest::readRaw(dir / files[0]), c.text) << "and kept as it was";
    }
}

TEST(Progress, EarlierDamagedCopiesAreNotOverwritten) {
    TempFolder dir;
    vgtest::writeRaw(dir / "endsUnlocked.json", "[broken");
    vg::loadProgress(dir.path());
    // The second text differs from the first, so an overwritten copy would show in the joined text
    // below, which expects the earlier copy first.
    vgtest::writeRaw(dir / "endsUnlocked.json", "[broken again");
    vg::loadProgress(dir.path());
    const auto files = vgtest::filesIn(dir.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(vgtest::readRaw(dir / files[0]) + "|" + vgtest::readRaw(dir / files[1]),
              "[broken|[broken again");
}

TEST(Progress, SavedFieldsReadBackTheSame) {
    TempFolder dir;
    vg::ProgressRecord js;
    js.endsUnlocked = {"main", "pyramid"};
    js.endsPossible = {"main", "pyramid", "skin", "art#"};
    js.finalEndUnlocked = true;
    js.chatProtocoll = {"hello", "\u00e7a va?"};
    // The second stroke has no points and must survive the round trip as an empty list.
    js.strokeProtocoll = {{"main_b", false, {{{1.5, 2}, {3, 4}}, {}}}};
    for (vg::ProgressField field : vg::progressFields) EXPECT_TRUE(vg::saveProgress(js, field, dir.path()));
    EXPECT_EQ(vgtest::readRaw(dir / "endsPossible.json"), R"(["main","pyramid","skin","art#"])");
    // Coordinates are stored as doubles, which is why 2 is written as 2.0.
    EXPECT_EQ(vgtest::readRaw(dir / "strokeProtocoll.json"),
              R"([["main_b",false,[[[1.5,2.0],[3.0,4.0]],[]]]])");
    EXPECT_EQ(vg::toJson(vg::loadProgress(dir.path())), vg::toJson(js));
    EXPECT_EQ(vgtest::filesIn(dir.path()).size(), 5u) << "no temporary file is left behind";
}

TEST(Progress, AFailedWriteLeavesTheOldFile) {
    TempFolder dir;
    vg::ProgressRecord js;
    js.endsUnlocked = {"main"};
    ASSERT_TRUE(vg::saveProgress(js, vg::ProgressField::EndsUnlocked, dir.path()));
    // This folder does not exist, and the save reports that by returning false instead of creating
    // it.
    EXPECT_FALSE(vg::saveProgress(js, vg::ProgressField::EndsUnlocked, dir.path() / "missing-folder"));
    EXPECT_EQ(vgtest::readRaw(dir / "endsUnlocked.json"), R"(["main"])");
}

}  // namespace

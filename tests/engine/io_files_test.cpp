// Saves that survive a kill mid-write, damaged files kept rather than overwritten, and resource text reading.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/io/json_file.h"
#include "engine/io/run_folder.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::readJsonFile;
using engine::writeJsonFile;
using nlohmann::json;
namespace fs = std::filesystem;

// Sorted because directory iteration has no fixed order, and the tests compare the result with
// literal lists. Listing the whole folder, not probing for one name, also catches a leftover
// temporary or a damaged copy under a name the test could not predict. It does not descend into
// subfolders, and it throws if the folder is missing.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Absence must stay distinct from damage: a file that never existed gives an empty result, and no
// ".damaged-1" copy appears for it.
TEST(JsonFile, MissingFileIsAbsentAndLeavesNothingBehind) {
    vgtest::TempFolder dir;
    EXPECT_FALSE(readJsonFile(dir / "endsUnlocked.json"));
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(JsonFile, ValuesRoundTrip) {
    vgtest::TempFolder dir;
    // Bare scalars count as whole documents, not just arrays. The null entry separates a stored
    // null from an absent file: the comparison below holds only if the read gave a value and that
    // value is null.
    const json values[] = {json::array({"pyramid", "skin"}), true, nullptr, "zh-hant",
                           json::array({json::array({"İpek ⚑", false, {{{1.5, -2}, {3, 4}}}})})};
    for (const json& value : values) {
        ASSERT_TRUE(writeJsonFile(dir / "value.json", value));
        EXPECT_EQ(readJsonFile(dir / "value.json"), value);
    }
    // All the values went to one name, so every write after the first replaced a file, and none
    // may leave a temporary beside it.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"value.json"});
}

TEST(JsonFile, BrokenUtf8InAStringStillSaves) {
    vgtest::TempFolder dir;
    // The byte 0xFF cannot occur in UTF-8, and nlohmann's dump throws on it by default, so the
    // writer has to handle such text itself or the save is lost.
    ASSERT_TRUE(writeJsonFile(dir / "chat.json", json::array({"ok", "bad \xff byte"})));
    const auto back = readJsonFile(dir / "chat.json");
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0], "ok");
    // The one bad byte comes back as the three bytes of U+FFFD, the replacement character, with
    // the text around it untouched.
    EXPECT_EQ((*back)[1], "bad \xEF\xBF\xBD byte");
}

TEST(JsonFile, DamagedFileReadsAsAbsentAndIsKeptAside) {
    // Damage is more than a cut-off end: "[1] [2]" holds two valid documents, yet as one file it
    // must fail, since something follows the first value.
    const std::string damaged[] = {"[\"pyramid\",\"sk", "", "{", "tru", "[1] [2]", "\xff\xfe\x00garbage"};
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        // A new folder for each text keeps the number at 1; in a shared folder the second damaged
        // copy would be called ".damaged-2".
        vgtest::TempFolder dir;
        vgtest::writeRaw(dir / "endsUnlocked.json", bytes);
        EXPECT_FALSE(readJsonFile(dir / "endsUnlocked.json"));
        EXPECT_FALSE(fs::exists(dir / "endsUnlocked.json"));
        EXPECT_EQ(vgtest::readRaw(dir / "endsUnlocked.json.damaged-1"), bytes);
    }
}

// Puts depth openers before a 1 and as many closers after it: nested(2) gives [[1]], and with the
// object pair it gives {"k":{"k":1}}.
std::string nested(int depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

struct NestingCase {
    const char* name;
    std::string text;
    // False covers both reasons for refusal, text that is too deep and text that is not JSON.
    bool decodes;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// NestingCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const NestingCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonNesting : public ::testing::TestWithParam<NestingCase> {};

// Copying, printing and freeing a value recurse per level: a value deeper than the limit never gets built.
TEST_P(JsonNesting, DeeperThanTheLimitDoesNotDecode) {
    const NestingCase& c = GetParam();
    const auto value = engine::parseJson(c.text);
    EXPECT_EQ(value.has_value(), c.decodes);
    if (value) {
        // Runs only when parseJson gave a value, so a text it refused is never built here for the
        // comparison.
        EXPECT_EQ(*value, json::parse(c.text));
    }
}

// The first two cases pin the limit from both sides: maxJsonDepth levels decode, one more does
// not. Brackets within a string are no levels. In the escaped-quote case the text starts with
// ["\"{{{, so a depth count that took the \" for the end of the string would see 1000 open objects
// and refuse a flat list.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonNesting,
    ::testing::Values(NestingCase{"lists at the limit", nested(engine::maxJsonDepth), true},
                      NestingCase{"lists one past the limit", nested(engine::maxJsonDepth + 1), false},
                      NestingCase{"lists 100000 deep", nested(100000), false},
                      NestingCase{"objects 100000 deep", nested(100000, "{\"k\":", "}"), false},
                      NestingCase{"deep under one key of a flat object",
                                  "{\"endsUnlocked\":\"[]\",\"other\":" + nested(100000) + "}", false},
                      NestingCase{"brackets inside a string", "[\"" + std::string(100000, '[') + "\"]", true},
                      NestingCase{"an escaped quote does not end the string",
                                  "[\"\\\"" + std::string(1000, '{') + "\"]", true},
                      NestingCase{"not JSON", "[1,", false}));

// The text is well formed, but a depth refusal takes the same path as damage: the read is empty
// and the bytes are moved aside in full.
TEST(JsonFile, FileNestedTooDeepIsKeptAside) {
    vgtest::TempFolder dir;
    const std::string deep = nested(100000);
    vgtest::writeRaw(dir / "chatProtocoll.json", deep);
    EXPECT_FALSE(readJsonFile(dir / "chatProtocoll.json"));
    EXPECT_EQ(vgtest::readRaw(dir / "chatProtocoll.json.damaged-1"), deep);
}

TEST(JsonFile, LaterDamageNeverOverwritesAnEarlierCopy) {
    vgtest::TempFolder dir;
    const fs::path file = dir / "endsPossible.json";
    vgtest::writeRaw(file, "[\"first");
    EXPECT_FALSE(readJsonFile(file));
    // The game saves over the now free name, and that save is cut short too.
    ASSERT_TRUE(writeJsonFile(file, json::array({"a"})));
    vgtest::writeRaw(file, "[\"second");
    // The name ending in 1 is taken by now, so this read has to move on to 2.
    EXPECT_FALSE(readJsonFile(file));
    EXPECT_EQ(vgtest::readRaw(dir / "endsPossible.json.damaged-1"), "[\"first");
    EXPECT_EQ(vgtest::readRaw(dir / "endsPossible.json.damaged-2"), "[\"second");
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"endsPossible.json.damaged-1", "endsPossible.json.damaged-2"}));
}

TEST(JsonFile, CallerSetsAsideAValueOfTheWrongType) {
    vgtest::TempFolder dir;
    const fs::path file = dir / "finalEndUnlocked.json";
    vgtest::writeRaw(file, "42");
    // 42 is valid JSON, so the read returns it and leaves the file in place. Only the caller knows
    // which type it expects, and it calls setAside when the value does not fit.
    ASSERT_EQ(readJsonFile(file), json(42));
    EXPECT_EQ(engine::setAside(file), dir / "finalEndUnlocked.json.damaged-1");
    EXPECT_FALSE(readJsonFile(file));
    EXPECT_EQ(vgtest::readRaw(dir / "finalEndUnlocked.json.damaged-1"), "42");
    EXPECT_FALSE(engine::setAside(file)) << "nothing left to move";
}

TEST(AtomicWrite, ReplacesAnExistingFileWhole) {
    vgtest::TempFolder dir;
    const fs::path file = dir / "strokeProtocoll.json";
    // The old content is much longer than the new: 5000 bytes against 2. Overwriting in place
    // without truncating would leave 4998 of them behind the "[]".
    vgtest::writeRaw(file, std::string(5000, 'x'));
    ASSERT_TRUE(engine::writeFileAtomically(file, "[]"));
    EXPECT_EQ(vgtest::readRaw(file), "[]");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"strokeProtocoll.json"}) << "no temporary left";
}

TEST(AtomicWrite, FailureReportsFalseAndKeepsTheOldState) {
    vgtest::TempFolder dir;
    // The writer does not create missing parent folders; it reports failure instead.
    EXPECT_FALSE(writeJsonFile(dir / "no-such-folder" / "a.json", true));
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));

    // A folder in the way: the rename fails after the temporary was written.
    fs::create_directory(dir / "taken.json");
    EXPECT_FALSE(writeJsonFile(dir / "taken.json", true));
    EXPECT_TRUE(fs::is_directory(dir / "taken.json"));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"taken.json"}) << "no temporary left";
}

// The folder refuses every byte, as a full disk or a quota would, even to a user whose rights ignore
// permissions: the file-size limit is set to nothing for the write, its signal ignored so that the write
// itself reports the failure.
TEST(AtomicWrite, UnwritableFolderKeepsTheOldFile) {
    vgtest::TempFolder dir;
    const fs::path file = dir / "useOriginalVoice.json";
    ASSERT_TRUE(writeJsonFile(file, false));
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops to zero. The hard limit keeps its value, because a process without
    // privileges could not raise it again afterwards.
    const rlimit none{0, limit.rlim_max};
    // SIGXFSZ ends the process by default; once ignored, the write returns an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    // Kept in a variable and checked only after the limit and the handler are restored: both apply
    // to the whole process, so a failure message written to a file in between would be lost too.
    const bool written = writeJsonFile(file, true);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readJsonFile(file), json(false));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"useOriginalVoice.json"}) << "no temporary left";
}

// Every run gets a folder no other run or user shares, private to its owner, gone with all it holds at the
// end.
TEST(RunFolder, IsPrivateUniqueAndRemovedWithItsFiles) {
    fs::path kept;
    {
        // Both are alive at once with the same prefix, so the prefix alone cannot make the name.
        const engine::RunFolder a("vg-run-test"), b("vg-run-test");
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(a.path().parent_path(), fs::temp_directory_path());
        // Appended, not `"-" + s`: GCC 12 warns falsely of an overlapping copy there when optimising.
        const std::string uid = std::string("-").append(std::to_string(::getuid())).append("-");
        EXPECT_NE(a.path().filename().string().find(uid), std::string::npos);
        const fs::perms perms = fs::status(a.path()).permissions();
        // The mask drops the set-id and sticky bits, leaving the nine access bits, which must
        // equal 0700.
        EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_all);
        // A file inside a subfolder means the clean-up has to be recursive; removing a single
        // empty folder would not do.
        fs::create_directories(a.path() / "chapter");
        std::ofstream(a.path() / "chapter" / "frame.png") << "x";
        kept = a.path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TextFiles, ReadBytesExactly) {
    vgtest::TempFolder dir;
    // The explicit length is needed: built from the bare literal, the string would stop at the
    // zero byte after "a".
    const std::string bytes("a\0b\r\n\xff", 6);
    vgtest::writeRaw(dir / "raw.bin", bytes);
    EXPECT_EQ(engine::readTextFile(dir / "raw.bin"), bytes);
    EXPECT_FALSE(engine::readTextFile(dir / "missing.txt"));
    EXPECT_FALSE(engine::readTextFile(dir.path())) << "a folder is no file";
}

TEST(TextFiles, ReadLinesToleratesCrlfAndAByteOrderMark) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A newline ends a line and does not start another, so "one\ntwo\n" is two lines while "\n" is
    // one empty line. A last line without a newline still counts. The carriage return before a
    // newline and the three-byte mark at the start are dropped.
    const Case cases[] = {
        {"v 1 2 3\r\nf 1 2 3\n\nvt 0 1", {"v 1 2 3", "f 1 2 3", "", "vt 0 1"}},
        {"one\ntwo\n", {"one", "two"}},
        {"\xEF\xBB\xBFhouse\r\n", {"house"}},
        {"\n", {""}},
        {"", {}},
    };
    vgtest::TempFolder dir;
    for (const Case& c : cases) {
        vgtest::writeRaw(dir / "model.obj.txt", c.bytes);
        EXPECT_EQ(engine::readLines(dir / "model.obj.txt"), c.lines) << c.bytes;
    }
    // A missing file gives an empty list and no error; a caller that must know the difference
    // needs fileExists or readTextFile.
    EXPECT_TRUE(engine::readLines(dir / "missing.txt").empty());
}

TEST(TextFiles, FileExistsOnlyForFiles) {
    vgtest::TempFolder dir;
    vgtest::writeRaw(dir / "userphoto.png", "x");
    EXPECT_TRUE(engine::fileExists(dir / "userphoto.png"));
    EXPECT_FALSE(engine::fileExists(dir / "other.png"));
    EXPECT_FALSE(engine::fileExists(dir.path()));
}

}  // namespace

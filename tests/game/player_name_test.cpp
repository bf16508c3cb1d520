// tests/game/player_name_test.cpp: the first name cut out of the device's name, its folding, spoken form and
// gender, and the shapes of the word and name lists the name and the poem rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "engine/text/utf8.h"
#include "game/scenes/poem/poem_name.h"
#include "tests/game/test_game.h"

namespace {

namespace pd = vg::scenes::poem_data;
using vg::GenderNameLists;
using vg::NameTable;

// Checks how a device's name becomes a player name, first against the shipped lists and then
// against small made-up ones. guessPlayerName takes the device's name, a table whose rows group
// the forms of one name, and the two gender lists; it returns the name, its folded and spoken
// forms, a gender that may be unset, and the table's forms filed by length. The English table and
// the gender lists are each loaded once, on first use, and shared read-only by the tests. Later
// tests check the list files' contents, their parsing, and the same guess made during the game's
// start-up.
const NameTable& nameListEN() {
    static const NameTable table = vg::loadNameListEn(VG_SOURCE_ASSETS);
    return table;
}
const GenderNameLists& genderLists() {
    static const GenderNameLists lists = vg::loadGenderNameLists(VG_SOURCE_ASSETS);
    return lists;
}

struct NameCase {
    const char* what;
    std::string deviceName;
    const char* language;
    const char* userName;
    const char* soundsLike;
    std::optional<bool> male;
};

// GoogleTest finds this overload through the type of its argument, so it has to stay in the same
// namespace as NameCase.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what << ": " << c.deviceName;
}

class DeviceName : public testing::TestWithParam<NameCase> {};

TEST_P(DeviceName, GivesTheFirstNameItsSpokenFormAndGender) {
    const NameCase& c = GetParam();
    const vg::PlayerName guess =
        pd::guessPlayerName(c.deviceName, pd::activeNameTable(c.language, nameListEN()), genderLists());
    EXPECT_EQ(guess.userName, c.userName);
    // The expected value comes from foldName itself, so this only ties the two fields together;
    // the spelling rules are pinned by the folding test below.
    EXPECT_EQ(guess.userNameClean, pd::foldName(c.userName));
    EXPECT_EQ(guess.userNameSoundsLike, c.soundsLike);
    EXPECT_EQ(guess.userNameIsMale, c.male);
}

// Long enough to pass the limit: "iPhone von " takes 11 characters, so 89 of these 150 fit before
// the cut at the 100th.
const std::string longTail(150, 'x');

// The spoken form is the first entry of the name's row, folded, and is empty for a name in no row:
// Katie gives "katherine", Brandon gives "". Gender is looked up separately, so Brandon is still
// male. Without an apostrophe a final s is taken as the possessive, which turns "Chris iPhone"
// into "Chri", found in no list. In the Cruz case " de la " could pass for a separator, but the
// text before the possessive wins.
INSTANTIATE_TEST_SUITE_P(
    PlayerName, DeviceName,
    testing::Values(
        NameCase{"a separator", "iPhone von Julia", "en", "Julia", "julia", false},
        NameCase{"separators are case-sensitive", "iPhone Von Julia", "en", "", "", {}},
        NameCase{"a name after a separator ends at the 100th character",
                 "iPhone von " + longTail,
                 "en",
                 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                 "",
                 {}},
        NameCase{"a right single quotation mark", "Anna\u2019s iPhone", "en", "Anna", "anna", false},
        NameCase{"a left single quotation mark", "Anna\u2018s iPad", "en", "Anna", "anna", false},
        NameCase{"an acute accent", "Anna\u00b4s iPod", "en", "Anna", "anna", false},
        NameCase{"a grave accent", "Anna`s iPhone", "en", "Anna", "anna", false},
        NameCase{"an apostrophe, case ignored", "ANNA'S IPHONE", "en", "ANNA", "anna", false},
        NameCase{"no apostrophe", "Annas iPad", "en", "Anna", "anna", false},
        NameCase{"a name ending in s before an apostrophe", "Thomas' iPhone", "en", "Thomas", "thomas", true},
        NameCase{"a name ending in s loses its s", "Chris iPhone", "en", "Chri", "", {}},
        NameCase{"a form in two rows speaks the first row's name", "Chris' iPod", "en", "Chris",
                 "christopher", true},
        NameCase{"the possessive overrides a separator",
                 "Maria de la Cruz's iPhone",
                 "en",
                 "Maria de la Cruz",
                 "",
                 {}},
        NameCase{"a dotted capital I keeps every position", "\u0130pek's iPhone", "en", "\u0130pek", "", {}},
        NameCase{"a variant's spoken form is its row's first", "Katie's iPhone", "en", "Katie", "katherine",
                 false},
        NameCase{"the German table", "Sofie's iPhone", "de", "Sofie", "sophie", false},
        NameCase{"a name in no table still has a gender", "Brandon's iPhone", "en", "Brandon", "", true},
        NameCase{"no name", "iPhone", "en", "", "", {}},
        NameCase{"Android's empty name", "", "en", "", "", {}}),
    vgtest::nameOf<NameCase>);

// The umlaut and sharp s become two letters (ue, ss), other accents are dropped, and the Polish l
// with stroke is only lower-cased. Digits, spaces and hyphens stay.
TEST(PlayerName, FoldingSpellsAccentsPlainlyAndKeepsOtherLetters) {
    const std::map<std::string, std::string> cases{
        {"M\u00fcller", "mueller"}, {"Zo\u00eb", "zoe"},           {"\u0141ukasz", "\u0142ukasz"},
        {"Strau\u00df", "strauss"}, {"Fran\u00e7ois", "francois"}, {"Ren\u00e9e-Marie 2", "renee-marie 2"},
        {"\u00c5sa", "asa"},        {"\u0130pek", "ipek"},         {"", ""},
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(pd::foldName(text), folded) << text;
}

TEST(PlayerName, BothGenderListsTheNearerTopWins) {
    // Counting from 0, alex is at 0 in the female list and 1 in the male, so female wins; sam is
    // the reverse. Kim is at 2 against 3, so female, and jo is in the male list alone.
    const GenderNameLists lists{{"alex", "sam", "kim"}, {"sam", "alex", "jo", "kim"}};
    const NameTable table{{"Alex"}};
    EXPECT_EQ(pd::guessPlayerName("Alex's iPhone", table, lists).userNameIsMale, false);
    EXPECT_EQ(pd::guessPlayerName("Sam's iPhone", table, lists).userNameIsMale, true);
    EXPECT_EQ(pd::guessPlayerName("Jo's iPhone", table, lists).userNameIsMale, true);
    EXPECT_EQ(pd::guessPlayerName("Kim's iPhone", table, lists).userNameIsMale, false);
    // Both are at position 0, and a tie goes to male.
    const GenderNameLists level{{"robin"}, {"robin"}};
    EXPECT_EQ(pd::guessPlayerName("Robin's iPhone", table, level).userNameIsMale, true) << "equal positions";
}

TEST(PlayerName, EveryFormIsFiledByLengthWithOrWithoutAName) {
    for (const char* device : {"", "Chris' iPhone"}) {
        const vg::PlayerName guess = pd::guessPlayerName(device, nameListEN(), genderLists());
        // Index n holds the forms of n letters, so 101 lists cover lengths 0 to 100. The assertion
        // stops the test before index 5 is read below.
        ASSERT_EQ(guess.nameListByLetters.size(), 101u);
        std::size_t filed = 0;
        for (std::size_t n = 0; n < guess.nameListByLetters.size(); ++n)
            for (const std::string& form : guess.nameListByLetters[n]) {
                EXPECT_EQ(engine::utf8::length(form), n) << form;
                ++filed;
            }
        // The same total the table's shape test expects, reached with an empty device name too:
        // the filing does not depend on a name being found.
        EXPECT_EQ(filed, 415u);
        const auto& five = guess.nameListByLetters[5];
        EXPECT_EQ(std::count(five.begin(), five.end(), "chris"), 2) << "a form in two rows is filed twice";
    }
}

// The lists' shapes, as the name guess and the poem read them.

bool plainLower(const std::string& word) {
    // all_of is true for an empty range, so emptiness has to be ruled out separately.
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

TEST(WordLists, WordListHoldsPlainWordsByLengthFromTheLettersOn) {
    const vg::ByLength words = vg::loadWordListEn(VG_SOURCE_ASSETS);
    ASSERT_GE(words.size(), 14u);
    EXPECT_TRUE(words[0].empty());
    std::set<std::string> letters(words[1].begin(), words[1].end());
    EXPECT_EQ(letters.size(), 26u);
    // With 26 distinct entries above and 26 in all here, no letter is repeated.
    EXPECT_EQ(words[1].size(), 26u);
    std::set<std::string> seen;
    for (std::size_t n = 1; n < words.size(); ++n) {
        // Lengths 1 to 13 must have words; longer lists may be empty.
        if (n <= 13) {
            EXPECT_FALSE(words[n].empty()) << n;
        }
        for (const std::string& word : words[n]) {
            EXPECT_TRUE(plainLower(word) && word.size() == n) << word;
            // The set spans all lengths, and insert reports false for a word it already holds.
            EXPECT_TRUE(seen.insert(word).second) << word << " twice";
        }
    }
    EXPECT_EQ(words[3].front(), "you") << "most frequent first";
    for (const char* blocked : {"fuck", "shit", "bitch", "cunt", "whore"})
        EXPECT_FALSE(seen.contains(blocked));
}

TEST(WordLists, GenderListsAreLowerCaseMostCommonFirstUnisexInBoth) {
    const GenderNameLists& lists = genderLists();
    for (const auto* list : {&lists.femaleNameList, &lists.maleNameList}) {
        EXPECT_GT(list->size(), 5000u);
        EXPECT_TRUE(std::all_of(list->begin(), list->end(), plainLower));
    }
    const auto at = [](const std::vector<std::string>& list, const char* name) {
        // A name that is not found gives the list's size, so the unisex checks below, which
        // compare with that size, are tests of membership.
        return std::find(list.begin(), list.end(), name) - list.begin();
    };
    EXPECT_LT(at(lists.femaleNameList, "mary"), at(lists.femaleNameList, "anna"));
    EXPECT_LT(at(lists.maleNameList, "james"), at(lists.maleNameList, "thomas"));
    for (const char* unisex : {"taylor", "jordan", "casey"}) {
        EXPECT_LT(at(lists.femaleNameList, unisex), std::ssize(lists.femaleNameList)) << unisex;
        EXPECT_LT(at(lists.maleNameList, unisex), std::ssize(lists.maleNameList)) << unisex;
    }
}

TEST(WordLists, EnglishNameTableHasItsShape) {
    const NameTable& table = nameListEN();
    EXPECT_EQ(table.size(), 117u);
    std::map<std::string, int> rowsOf;
    std::size_t forms = 0;
    for (const auto& row : table) {
        EXPECT_TRUE(row.size() >= 1 && row.size() <= 14) << row.front();
        for (const std::string& form : row) {
            ++forms;
            ++rowsOf[form];
            // The length check comes first, so form[0] and substr(1) are only evaluated on a form
            // of at least two characters.
            EXPECT_TRUE(form.size() >= 2 && form.size() <= 11 && form[0] >= 'A' && form[0] <= 'Z' &&
                        plainLower(form.substr(1)))
                << form;
        }
    }
    EXPECT_EQ(forms, 415u);
    const auto twice =
        std::count_if(rowsOf.begin(), rowsOf.end(), [](const auto& f) { return f.second == 2; });
    EXPECT_EQ(twice, 1);
    // One form in two rows accounts for the difference: 413 forms once plus one twice make 415
    // entries but 414 distinct keys.
    EXPECT_EQ(rowsOf.size(), 414u);
}

// A list edited by hand reads as a stream would read it: a blank line keeps its place (line n holds the
// n-letter words), runs of spaces, tabs and a Windows line end part words, the last line needs no line end,
// and a missing file is an empty list.
TEST(WordLists, AHandEditedListReadsLineByLineAndWordByWord) {
    const vgtest::TempFolder folder;
    // An ofstream creates a file but not its folder.
    std::filesystem::create_directories(folder.path() / "misc");
    const auto write = [&](const char* name, const char* text) {
        // Binary mode keeps the line ends exactly as written here, and the temporary stream closes
        // at the end of the statement, so the text is on disk before a loader reads it.
        std::ofstream(folder.path() / name, std::ios::binary) << text;
    };
    write(vg::word_lists::wordListFile, "a\r\n\nab  cd\tef\nxyz");
    write(vg::word_lists::femaleNamesFile, "anna\n\nmia");
    write(vg::word_lists::nameListEnFile, "\nJohn Jon\n");
    // Index 0 is empty and line n lands at index n. The place comes from the line, not the word's
    // length: "ab" sits at 3 because the blank second line keeps its slot.
    const vg::ByLength want{{}, {"a"}, {}, {"ab", "cd", "ef"}, {"xyz"}};
    EXPECT_EQ(vg::loadWordListEn(folder.path()), want);
    const GenderNameLists lists = vg::loadGenderNameLists(folder.path());
    // In the name lists a blank line is dropped instead, since position there is a rank.
    EXPECT_EQ(lists.femaleNameList, (std::vector<std::string>{"anna", "mia"}));
    EXPECT_TRUE(lists.maleNameList.empty());
    EXPECT_EQ(vg::loadNameListEn(folder.path()), (NameTable{{"John", "Jon"}}));
}

TEST(WordLists, StartUpSetsTheNameBeforeTheNarratorIsChosen) {
    engine::DeviceOptions device = vgtest::iPhone();
    // Set before the game is built from these options. Anna must come out as female for the voice
    // to follow from the guess, so the name has to be worked out first.
    device.deviceName = "Anna\u2019s iPhone";
    vgtest::TestGame t(device);
    t.game.start();
    t.runtime.advanceMs(50);
    EXPECT_EQ(t.game.userName, "Anna");
    EXPECT_EQ(t.game.userNameSoundsLike, "anna");
    EXPECT_EQ(t.game.userNameIsMale, false);
    EXPECT_EQ(t.game.speakerType, "en_girl");
    EXPECT_FALSE(t.game.wordListByLetters.at(13).empty());
}

}  // namespace

// tests/game/endings_record_test.cpp: revealing, teasing and unlocking endings, what each change saves and
// pushes, and the reset and unlock-everything alerts.
#include <fstream>

#include "engine/io/json_file.h"
#include "game/data/endings_data.h"
#include "game/main/shell/endings_record.h"
#include "game/main/tree/tree.h"
#include "tests/game/test_game.h"

namespace {

using nlohmann::json;
using vgtest::TestGame;
using Strings = std::vector<std::string>;

// A read that yields no value becomes the string "absent", so one comparison can check either a
// file's exact content or that nothing was written.
json fileOf(const TestGame& t, const char* name) {
    return engine::readJsonFile(t.documents / name).value_or(json("absent"));
}

// One call of makeEndPossible. In the lists a trailing "#" marks a teaser and a bare name an open
// ending. Saving and pushing are separate flags because the two can differ: opening an ending that
// was not teased before writes the file but leaves the cloud push for later.
struct PossibleCase {
    const char* what;
    Strings before;
    std::string name;
    bool teaser;
    Strings after;
    bool saved;
    bool pushed;
};

void PrintTo(const PossibleCase& c, std::ostream* os) {
    *os << c.what;
}

class MakeEndPossible : public testing::TestWithParam<PossibleCase> {};

TEST_P(MakeEndPossible, ChangesSavesAndPushesOnlyWhatItMust) {
    const PossibleCase& c = GetParam();
    TestGame t;
    t.game.js.endsPossible = c.before;
    // One ending starts out unlocked so that the last two cases can reveal an ending the player
    // already has, and so that the check at the end would notice an entry added or lost here.
    t.game.js.endsUnlocked = {"pyramid"};
    int pushes = 0;
    // The counter goes in after the lists are set by hand, so it counts just the pushes caused by
    // the call under test.
    t.game.endings().installCloudPush([&] { ++pushes; });

    t.game.makeEndPossible(c.name, c.teaser);

    EXPECT_EQ(t.game.js.endsPossible, c.after);
    // Setting the lists in memory writes no file. A result of "absent" therefore proves that the
    // call did not save at all, not merely that it saved the same content again.
    EXPECT_EQ(fileOf(t, "endsPossible.json"), c.saved ? json(c.after) : json("absent"));
    EXPECT_EQ(pushes, c.pushed ? 1 : 0);
    EXPECT_EQ(t.game.js.endsUnlocked, Strings{"pyramid"}) << "revealing never unlocks";
}

// Opening a teased ending removes the "#" entry and appends the bare name: {"main", "art#",
// "skin"} with "art" opened becomes {"main", "skin", "art"}, saved and pushed. Opening "skin" with
// no teaser before it also appends and saves, but does not push. A teaser for an entry already
// listed, teased or open, leaves the list, the file and the cloud alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeEndPossible,
    testing::Values(
        PossibleCase{"a new teaser", {"main"}, "art", true, {"main", "art#"}, true, true},
        PossibleCase{"a teaser made open moves to the end",
                     {"main", "art#", "skin"},
                     "art",
                     false,
                     {"main", "skin", "art"},
                     true,
                     true},
        PossibleCase{"an open ending is never teased again",
                     {"main", "art"},
                     "art",
                     true,
                     {"main", "art"},
                     false,
                     false},
        PossibleCase{
            "a second teaser changes nothing", {"main", "art#"}, "art", true, {"main", "art#"}, false, false},
        PossibleCase{"an open ending never teased waits for the next push",
                     {"main"},
                     "skin",
                     false,
                     {"main", "skin"},
                     true,
                     false},
        PossibleCase{"a repeated open call writes nothing",
                     {"main", "skin"},
                     "skin",
                     false,
                     {"main", "skin"},
                     false,
                     false},
        PossibleCase{"the final bud",
                     {"main", "flipbook"},
                     "final",
                     false,
                     {"main", "flipbook", "final"},
                     true,
                     false},
        PossibleCase{"an ending already unlocked and listed",
                     {"main", "pyramid"},
                     "pyramid",
                     false,
                     {"main", "pyramid"},
                     false,
                     false},
        PossibleCase{"a teaser of an ending already unlocked",
                     {"main", "pyramid"},
                     "pyramid",
                     true,
                     {"main", "pyramid"},
                     false,
                     false}),
    vgtest::nameOf<PossibleCase>);

// One call of unlockEnd. A single flag covers both the file and the cloud push, because in these
// cases an unlock does both or neither.
struct UnlockCase {
    const char* what;
    Strings before;
    std::string name;
    Strings after;
    std::string fresh;  // freshEnding afterwards; it starts as "earlier"
    bool saved;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.what;
}

class UnlockEnd : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockEnd, RecordsTheFreshEnding) {
    const UnlockCase& c = GetParam();
    TestGame t;
    t.game.js.endsUnlocked = c.before;
    // The starting value differs from both an ending's name and the empty string, so the test can
    // tell "left untouched" from "cleared".
    t.game.freshEnding = "earlier";
    int pushes = 0;
    t.game.endings().installCloudPush([&] { ++pushes; });

    t.game.unlockEnd(c.name);

    EXPECT_EQ(t.game.js.endsUnlocked, c.after);
    EXPECT_EQ(t.game.freshEnding, c.fresh);
    EXPECT_EQ(fileOf(t, "endsUnlocked.json"), c.saved ? json(c.after) : json("absent"));
    EXPECT_EQ(pushes, c.saved ? 1 : 0);
}

// Three outcomes for freshEnding appear here. A new chapter ending, or "main" on an empty list,
// puts its own name there. "main" after "pyramid" is still recorded, saved and pushed, yet clears
// the field to "". A repeat, "final" or an unknown name returns without touching the field, the
// list or the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockEnd,
    testing::Values(
        UnlockCase{"main as the first ending is fresh", {}, "main", {"main"}, "main", true},
        UnlockCase{"main after another ending is not", {"pyramid"}, "main", {"pyramid", "main"}, "", true},
        UnlockCase{"a chapter ending is fresh", {"main"}, "pyramid", {"main", "pyramid"}, "pyramid", true},
        UnlockCase{"an ending found before changes nothing",
                   {"main", "pyramid"},
                   "pyramid",
                   {"main", "pyramid"},
                   "earlier",
                   false},
        UnlockCase{"the final is never unlocked", {"main"}, "final", {"main"}, "earlier", false},
        UnlockCase{"a name that is no ending", {"main"}, "nowhere", {"main"}, "earlier", false}),
    vgtest::nameOf<UnlockCase>);

// The first unlock runs with no callback installed and must get through without one. Installing
// the callback later does not make up for it: two unlocks, but a count of 1.
TEST(EndingsRecord, PushesStartOnceTheCloudSyncIsInstalled) {
    TestGame t;
    t.game.unlockEnd("main");
    int pushes = 0;
    t.game.endings().installCloudPush([&] { ++pushes; });
    t.game.unlockEnd("pyramid");
    EXPECT_EQ(pushes, 1);
}

// Writes a save with progress in it straight to the documents folder. It has to run before
// start(), since the game takes its record from these files when it starts.
void writeProgress(const TestGame& t) {
    vgtest::writeRaw(t.documents / "endsUnlocked.json", R"(["main", "pyramid", "skin"])");
    vgtest::writeRaw(t.documents / "endsPossible.json", R"(["main", "pyramid", "skin", "art#"])");
    vgtest::writeRaw(t.documents / "finalEndUnlocked.json", "true");
    vgtest::writeRaw(t.documents / "chatProtocoll.json", R"(["hi"])");
    vgtest::writeRaw(t.documents / "strokeProtocoll.json", R"([["main_1", false, [[[1, 2], [3, 4]]]]])");
    vgtest::writeRaw(t.documents / "chosenSystemLanguage.json", R"("de")");
    vgtest::writeRaw(t.documents / "useOriginalVoice.json", "true");
}

TEST(EndingsRecord, ResetRewritesTheFiveFilesAndRebuildsTheBareTree) {
    TestGame t;
    writeProgress(t);
    t.game.start();
    // Makes sure the save was really loaded; otherwise the empty lists after the reset would prove
    // nothing.
    ASSERT_EQ(t.game.js.endsUnlocked.size(), 3u);
    // The content is no real image, as the test later asks only whether the file still exists.
    vgtest::writeRaw(t.documents / "pyramid.png", "an end picture");

    t.game.endings().askResetProgress();
    const auto& alert = t.device.alerts.record().back();
    // Index 0 of these texts is the title, and 2 and 3 are the button labels in the order shown.
    const Strings& texts = t.game.resetAlertData;
    EXPECT_EQ(alert.title, texts[0]) << "in the saved language";
    EXPECT_EQ(alert.buttons, (Strings{texts[2], texts[3]}));
    // Answers count from 1, so this presses the first button, which confirms. The cancelling test
    // below answers 2.
    ASSERT_TRUE(t.device.alerts.answer(1));
    t.runtime.runFrames(1);

    EXPECT_EQ(fileOf(t, "strokeProtocoll.json"), json::array());
    EXPECT_EQ(fileOf(t, "finalEndUnlocked.json"), false);
    EXPECT_EQ(fileOf(t, "chatProtocoll.json"), json::array());
    EXPECT_EQ(fileOf(t, "endsUnlocked.json"), json::array());
    // The list of possible endings goes back to "main" rather than to nothing. That entry is what
    // gives the bare tree its single bud on the soil, checked further down.
    EXPECT_EQ(fileOf(t, "endsPossible.json"), json::array({"main"}));
    // Compared as raw text, so the file has to exist and hold a JSON null.
    EXPECT_EQ(vgtest::readRaw(t.documents / "chosenSystemLanguage.json"), "null");
    EXPECT_EQ(fileOf(t, "useOriginalVoice.json"), true) << "the narrator setting stays";
    EXPECT_TRUE(std::filesystem::exists(t.documents / "pyramid.png")) << "end pictures stay";

    const json tree = t.game.tree().stateJson();
    for (const json& twig : tree["twigs"]) EXPECT_FALSE(twig["grown"]) << twig;
    EXPECT_EQ(tree["blossoms"], json::array());
    EXPECT_EQ(tree["buds"], json::parse(R"([{"name": "main", "teasing": false, "on": "soil"}])"));
    EXPECT_EQ(t.game.physics.bodyCount(), 1) << "only the soil";
}

TEST(EndingsRecord, CancelledAlertsChangeNothing) {
    TestGame t;
    writeProgress(t);
    t.game.start();
    // A copy by value, taken after start() so that it holds the loaded progress and stays as it
    // was while the alerts are answered.
    const vg::ProgressRecord before = t.game.js;
    t.game.endings().askResetProgress();
    ASSERT_TRUE(t.device.alerts.answer(2));
    t.game.endings().askUnlockEverything();
    ASSERT_TRUE(t.device.alerts.answer(2));
    t.runtime.runFrames(1);
    // Comparing the serialised forms checks the record's saved fields in one go. The next line
    // then checks that the file on disk still has its first content.
    EXPECT_EQ(vg::toJson(t.game.js), vg::toJson(before));
    EXPECT_EQ(fileOf(t, "endsUnlocked.json"), json::parse(R"(["main", "pyramid", "skin"])"));
}

// The limit lies between 300 and 301: a press of 300 still brings the reset alert, and 301 is the
// first value here that offers to unlock everything.
TEST(EndingsRecord, OnlyALongPressOnTheResetLabelOffersToUnlockEverything) {
    TestGame t;
    t.game.start();
    t.game.endings().releaseResetLabel(300);
    EXPECT_EQ(t.device.alerts.record().back().title, t.game.resetAlertData[0]);
    t.game.endings().releaseResetLabel(301);
    EXPECT_EQ(t.device.alerts.record().back().title, t.game.unlockEverythingAlertData[0]);
}

TEST(EndingsRecord, UnlockEverythingListsTheEndingsInTableOrder) {
    TestGame t;
    vgtest::writeRaw(t.documents / "endsUnlocked.json", R"(["pyramid", "main"])");
    // The list mixes open entries, a teaser and "final", so the test can see which entries keep
    // their place and which are replaced.
    vgtest::writeRaw(t.documents / "endsPossible.json", R"(["main", "pyramid", "art#", "final"])");
    t.game.start();
    // Entries beyond the nineteenth, as an older save could hold, go as well.
    t.game.js.endsUnlocked = {"pyramid", "main",   "art",     "skin",     "tear",     "milk",   "chat",
                              "food",    "comic",  "error",   "knit",     "poem",     "movie",  "zodiac",
                              "gaming",  "wobble", "airport", "flipbook", "calendar", "pyramid"};

    t.game.endings().askUnlockEverything();
    EXPECT_EQ(t.device.alerts.record().back().buttons, (Strings{"Unlock", "Cancel"}));
    ASSERT_TRUE(t.device.alerts.answer(1));
    t.runtime.runFrames(1);

    // The expected list is taken from the table itself. The twenty unordered entries set above
    // must therefore be replaced as a whole, since appending the missing names would keep the old
    // order and the second "pyramid".
    const Strings all(vg::data::endingNames.begin(), vg::data::endingNames.end());
    EXPECT_EQ(t.game.js.endsUnlocked, all);
    EXPECT_EQ(fileOf(t, "endsUnlocked.json"), json(all));
    EXPECT_EQ(fileOf(t, "finalEndUnlocked.json"), true);
    // Open entries keep their places, so "main", "pyramid" and "final" lead. "art#" drops out and
    // "art" joins the remaining names behind them in table order, the same remove-and-append that
    // makeEndPossible does for one ending.
    Strings possible{"main", "pyramid", "final"};
    for (const auto& name : all)
        if (name != "main" && name != "pyramid") possible.push_back(name);
    EXPECT_EQ(t.game.js.endsPossible, possible) << "every teaser gives way to its open entry";
    EXPECT_EQ(fileOf(t, "endsPossible.json"), json(possible));
    EXPECT_EQ(t.game.tree().stateJson()["buds"], json::array()) << "every twig grown, the final done";
    // Twenty entries went in but nineteen blossoms come out, so the repeated "pyramid" leaves no
    // extra one on the tree.
    EXPECT_EQ(t.game.tree().stateJson()["blossoms"].size(), 19u);
}

}  // namespace

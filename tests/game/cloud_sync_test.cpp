// tests/game/cloud_sync_test.cpp: the endings' cloud sync: a read merges a second device's store into the
// local progress as a union, a save never loses what only the store holds, and the sync's entrance.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/cloud_store.h"
#include "game/main/shell/system_events.h"
#include "game/main/shell/system_events_cloud.h"
#include "game/main/title/title_screen.h"
#include "tests/game/test_game.h"
#include "tests/support/cloud_device.h"

namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

using Device = vgtest::CloudDevice;

// Reads through the store's own interface and decodes the JSON text kept under the key. An absent
// key and a stored "[]" both come back as an empty list, so a test that must tell them apart asks
// store.get directly. Text that is not a JSON list of strings throws here, so use this on keys
// known to decode.
Names storedList(const engine::CloudStore& store, const std::string& key) {
    const auto text = store.get(key);
    return text ? json::parse(*text).get<Names>() : Names{};
}

// Two devices over one store file: what one saves, the other can read. Each has its own progress
// record, so a change in one record reaches the other through the file alone.
class CloudSync : public testing::Test {
protected:
    // The order of these members matters: the path is built from the folder and the devices from
    // the path. On the way out the devices go first and the folder last.
    vgtest::TempFolder dir;
    std::filesystem::path file = dir / "cloud-store.json";
    Device here{file}, other{file};
};

TEST_F(CloudSync, ReadTakesTheUnionOfBothDevicesWithOneRebuildAndASecondReadChangesNothing) {
    other.js.endsUnlocked = {"main", "pyramid", "skin"};
    other.js.endsPossible = {"main", "pyramid", "skin", "tear#", "milk"};
    // Fills the shared store as the second device would, before this device has saved anything.
    vg::saveToCloud(other.store, other.js);
    here.js.endsUnlocked = {"main", "flipbook"};
    // A trailing # marks a teaser, the same name without it an open ending. The two lists cross on
    // purpose: skin is a teaser here and open in the store, tear is open here and a teaser in the
    // store.
    here.js.endsPossible = {"main", "skin#", "flipbook", "tear"};

    EXPECT_TRUE(vg::readFromCloud(here.store, here));
    EXPECT_EQ(here.js.endsUnlocked, (Names{"main", "flipbook", "pyramid", "skin"}));
    // Merged in stored order: main is known, pyramid is appended, skin drops skin# and is
    // appended, tear# is ignored because tear is open, milk is appended. Local entries keep their
    // order at the front.
    EXPECT_EQ(here.js.endsPossible, (Names{"main", "flipbook", "tear", "pyramid", "skin", "milk"}))
        << "the open skin replaced the teaser; the stored teaser of an open tear added nothing";
    // Both lists gained entries, yet the rebuild comes once for the whole read, not once per list
    // or ending.
    EXPECT_EQ(here.rebuilds, 1);
    // The nested saves left the store holding both devices' endings, its own entries first.
    EXPECT_EQ(storedList(here.store, "endsUnlocked"), (Names{"main", "pyramid", "skin", "flipbook"}));
    // Checks membership and not order, as the store's list grows from its own entries and not from
    // the local ones.
    for (const auto& entry : here.js.endsPossible)
        EXPECT_TRUE(Device::contains(storedList(here.store, "endsPossible"), entry)) << entry;

    // A copy taken before the second read. Comparing the whole record as JSON also catches a
    // change in a field the test does not name.
    const vg::ProgressRecord merged = here.js;
    EXPECT_FALSE(vg::readFromCloud(here.store, here));
    EXPECT_EQ(vg::toJson(here.js), vg::toJson(merged));
    EXPECT_EQ(here.rebuilds, 1) << "a read that finds nothing new rebuilds nothing";
}

TEST_F(CloudSync, SaveAppendsWhatTheStoreLacksAndKeepsWhatOnlyTheStoreHolds) {
    other.js.endsUnlocked = {"main", "art"};
    other.js.endsPossible = {"main", "art", "food#"};
    vg::saveToCloud(other.store, other.js);
    here.js.endsUnlocked = {"main", "tear"};
    here.js.endsPossible = {"main", "tear", "food"};
    vg::saveToCloud(here.store, here.js);
    // The store's main and art stay in front, and of the local main and tear just tear is new.
    EXPECT_EQ(storedList(here.store, "endsUnlocked"), (Names{"main", "art", "tear"}));
    // A save compares entries as whole strings: food is appended although food# is already there.
    // Teaser and open ending may therefore stand side by side in the store; the merge on read
    // sorts them out.
    EXPECT_EQ(storedList(here.store, "endsPossible"), (Names{"main", "art", "food#", "tear", "food"}));
    EXPECT_EQ(here.js.endsUnlocked, (Names{"main", "tear"})) << "a save leaves the local progress alone";
}

// The record is untouched here, so this also pins its defaults: nothing unlocked, and main
// possible. The raw text is compared because storedList could not tell "[]" from a missing key.
TEST_F(CloudSync, SaveToAnEmptyStoreWritesBothKeysEvenAnEmptyList) {
    vg::saveToCloud(here.store, here.js);
    EXPECT_EQ(here.store.get("endsUnlocked"), "[]");
    EXPECT_EQ(here.store.get("endsPossible"), R"(["main"])");
}

TEST_F(CloudSync, AValueThatDoesNotDecodeIsSkippedOnReadAndNeverOverwritten) {
    // The first value is broken JSON; the other three parse, but to a string, an object and a
    // number instead of a list. All four must be treated alike.
    for (const std::string bad : {"{\"main\"", "\"skin\"", "{\"a\": 1}", "17"}) {
        SCOPED_TRACE(bad);
        // Clears what the previous round's save left in the shared file.
        std::filesystem::remove(file);
        other.store.set("endsUnlocked", bad);
        other.store.set("endsPossible", R"(["main", "art"])");
        // The read at the end of the previous round added art to this record. Without the reset
        // the next read would find nothing new and return false.
        here.js = {};
        here.js.endsUnlocked = {"main", "tear"};

        vg::saveToCloud(here.store, here.js);
        EXPECT_EQ(here.store.get("endsUnlocked"), bad) << "it may hold another device's endings";
        // The undecodable neighbour does not stop this key: the save handles each key by itself,
        // and the default main adds nothing to main and art.
        EXPECT_EQ(storedList(here.store, "endsPossible"), (Names{"main", "art"}));

        // True because art arrives through endsPossible, even though the value under endsUnlocked
        // was skipped.
        EXPECT_TRUE(vg::readFromCloud(here.store, here));
        EXPECT_EQ(here.js.endsUnlocked, (Names{"main", "tear"}));
        EXPECT_EQ(here.js.endsPossible, (Names{"main", "art"}));
    }
}

// A depth of 2 gives "[[]]", which is valid JSON at any depth but exhausts the stack of a parser
// that recurses without a limit. The round parentheses matter: braces would make a string of two
// characters.
std::string deepList(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A store as another device or version may leave it, and what the store must hold after a read and a push.
struct HostileStore {
    // Labels the case in failure messages through PrintTo; it takes no part in the checks.
    const char* name;
    std::string file;        // the store file's bytes
    json endsUnlockedAfter;  // the raw value under "endsUnlocked" after the push; null: no such key
    bool keptAside;          // the file as it was is kept beside the store
};

// GoogleTest finds this function through the argument's namespace and prints the label in place of
// the struct's bytes.
void PrintTo(const HostileStore& c, std::ostream* os) {
    *os << c.name;
}

// Takes WithParamInterface and not TestWithParam, because CloudSync already derives from
// testing::Test and a second Test base would clash.
class CloudSyncHostile : public CloudSync, public testing::WithParamInterface<HostileStore> {};

// A read finds nothing to merge, a push never replaces what it could not read, and neither runs out of stack.
TEST_P(CloudSyncHostile, ReadAndPushKeepWhatDoesNotDecode) {
    const HostileStore& c = GetParam();
    // Writes the bytes past the store's interface, which could not produce most of these files.
    vgtest::writeRaw(file, c.file);
    here.js.endsUnlocked = {"main", "tear"};
    here.js.endsPossible = {"main", "tear"};
    const vg::ProgressRecord before = here.js;

    // Two rounds of read and push: the second works on whatever the first push left, so damage
    // that shows up one sync later is caught too. The merge result is judged by the record and not
    // by the return value.
    vg::readFromCloud(here.store, here);
    EXPECT_EQ(vg::toJson(here.js), vg::toJson(before));
    vg::saveToCloud(here.store, here.js);
    vg::readFromCloud(here.store, here);
    vg::saveToCloud(here.store, here.js);

    // Parsing the file here also shows that the pushes left valid JSON behind.
    const json stored = json::parse(vgtest::readRaw(file));
    // The default makes an absent key read as null, so a null expectation fits a missing key as
    // well as a stored null.
    EXPECT_EQ(stored.value("endsUnlocked", json()), c.endsUnlockedAfter);
    // The value is a JSON string that itself holds JSON text, not a list, hence the comparison
    // with a raw literal.
    EXPECT_EQ(stored["endsPossible"], R"(["main","tear"])") << "the key that decodes takes the push";
    // The += appends to the file name without a separator, giving cloud-store.json.damaged-1. It
    // works on a temporary copy, so the fixture's path stays as it is.
    const auto aside = std::filesystem::path(file) += ".damaged-1";
    EXPECT_EQ(std::filesystem::exists(aside), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(vgtest::readRaw(aside), c.file);
    }
}

// In the first case and the last three the file itself can be read and one value cannot, so the
// file stays and that value is kept as it was. In the two between, the deep list is part of the
// file's own JSON: the whole file is set aside and the push starts a new one with the local names.
INSTANTIATE_TEST_SUITE_P(
    Stores, CloudSyncHostile,
    testing::Values(HostileStore{"a list 100000 deep inside the string value",
                                 json{{"endsUnlocked", deepList(100000)}}.dump(), deepList(100000), false},
                    HostileStore{"a list 100000 deep under another key",
                                 R"({"notes":)" + deepList(100000) + "}", R"(["main","tear"])", true},
                    HostileStore{"a list 100000 deep as the value itself",
                                 R"({"endsUnlocked":)" + deepList(100000) + "}", R"(["main","tear"])", true},
                    HostileStore{"a list instead of a string", R"({"endsUnlocked":["pyramid"]})",
                                 json::array({"pyramid"}), false},
                    HostileStore{"a number instead of a string", R"({"endsUnlocked":5})", 5, false},
                    HostileStore{"null instead of a string", R"({"endsUnlocked":null})", nullptr, false}));

// For endsUnlocked, final, pirate, the number and the null are dropped and skin counts once. For
// endsPossible, final is allowed, pirate# goes because pirate is no known name even as a teaser,
// the nested list and the bare # go, and art# and milk stay behind the record's own main.
TEST_F(CloudSync, StoredNamesAreCheckedAsTheEndingsRecordChecksThem) {
    other.store.set("endsUnlocked", R"(["main", "final", "pirate", 5, null, "skin", "skin"])");
    other.store.set("endsPossible", R"(["final", "pirate#", "art#", ["tear"], "#", "milk"])");
    here.js.endsUnlocked = {"main"};
    EXPECT_TRUE(vg::readFromCloud(here.store, here));
    EXPECT_EQ(here.js.endsUnlocked, (Names{"main", "skin"})) << "never \"final\" as an unlocked ending";
    EXPECT_EQ(here.js.endsPossible, (Names{"main", "final", "art#", "milk"}));
}

TEST(CloudEntrance, ASecondDevicesEndingsReachTheGameItsFilesAndItsTree) {
    vgtest::TestGame t;
    // The files must be in place before start, which loads the progress from them. They hold the
    // same lists as the fixture test above, now taken through the whole game.
    vgtest::writeRaw(t.documents / "endsUnlocked.json", R"(["main", "flipbook"])");
    vgtest::writeRaw(t.documents / "endsPossible.json", R"(["main", "skin#", "flipbook", "tear"])");
    t.game.start();
    t.runtime.runFrames(2);
    // A second store on the same file plays the other device, and later shows what the game pushed
    // back.
    engine::CloudStore other(t.device.cloud.file());
    other.set("endsUnlocked", R"(["main", "pyramid", "skin"])");
    other.set("endsPossible", R"(["main", "pyramid", "skin", "tear#", "milk"])");
    // The picture of the title page tells whether the tree was built anew: it differs after a
    // rebuild and compares equal without one.
    const auto builtPage = [&] { return t.game.titleScreen().page().picture; };
    const auto pageBefore = builtPage();

    EXPECT_TRUE(t.game.getFromCloud("read"));
    t.runtime.runFrames(2);
    EXPECT_EQ(t.game.js.endsUnlocked, (Names{"main", "flipbook", "pyramid", "skin"}));
    EXPECT_EQ(t.game.js.endsPossible, (Names{"main", "flipbook", "tear", "pyramid", "skin", "milk"}));
    // The game writes its lists without spaces after the commas, unlike the text placed above, so
    // the match also shows that the file was rewritten.
    EXPECT_EQ(vgtest::readRaw(t.documents / "endsUnlocked.json"), R"(["main","flipbook","pyramid","skin"])");
    EXPECT_FALSE(builtPage() == pageBefore) << "the tree was rebuilt from the merged progress";
    EXPECT_EQ(storedList(other, "endsUnlocked"), (Names{"main", "pyramid", "skin", "flipbook"}));

    const auto pageAfter = builtPage();
    const json merged = vg::toJson(t.game.js);
    EXPECT_TRUE(t.game.getFromCloud("read"));
    t.runtime.runFrames(2);
    EXPECT_EQ(vg::toJson(t.game.js), merged);
    EXPECT_TRUE(builtPage() == pageAfter) << "nothing new, no rebuild";
}

TEST(CloudEntrance, OnlyOpensAfterStartUpOnADeviceWithASignedInStore) {
    struct Case {
        const char* what;
        engine::DeviceOptions device;
        bool started, signedIn, expected;
    };
    for (const Case& c : {
             Case{"phone after start-up", vgtest::iPhone(), true, true, true},
             Case{"before start-up opens it", vgtest::iPhone(), false, true, false},
             Case{"no account signed in", vgtest::iPhone(), true, false, false},
             Case{"android has no store", vgtest::androidPhone(), true, true, false},
         }) {
        SCOPED_TRACE(c.what);
        vgtest::TestGame t(c.device);
        if (c.started) t.game.start();
        // Signing in or out comes after start, so the entrance has to look at the account when it
        // is called and not just once at start-up.
        t.device.cloud.setSignedIn(c.signedIn);
        EXPECT_EQ(t.game.getFromCloud("save"), c.expected);
        EXPECT_EQ(t.game.getFromCloud("read"), c.expected);
        // Signs in again so that the signed-out case looks into the store itself and finds that
        // the refused save wrote nothing.
        t.device.cloud.setSignedIn(true);
        EXPECT_EQ(t.device.cloud.get("endsPossible").has_value(), c.expected);
    }
}

TEST(CloudEntrance, TheOverlayFadesAndGoesOnEveryWayOut) {
    // The third mode is neither a read nor a save; together with the signed-out store it covers
    // the calls that sync nothing. The overlay must still go, or it would stay over the game.
    for (const char* mode : {"read", "save", "sideways"}) {
        for (bool signedIn : {true, false}) {
            SCOPED_TRACE(std::string(mode) + (signedIn ? " signed in" : " signed out"));
            vgtest::TestGame t;
            t.game.start();
            t.device.cloud.setSignedIn(signedIn);
            // A reference to the game's own member, so the test sees the moment the game removes
            // the overlay.
            auto& overlay = t.game.systemEvents().cloudUpdatingFg;
            overlay = engine::newRect(t.game.stage(), t.game._w, t.game._h, t.game._W + 4, t.game._H + 4);
            t.game.getFromCloud(mode);
            // The fade has begun by 700 ms and the overlay is gone by 900 ms; the two steps
            // bracket the removal.
            t.runtime.advanceMs(700);
            EXPECT_TRUE(overlay.alive()) << "it stays a moment so the player sees the sync";
            EXPECT_LT(overlay->alpha, 1);
            t.runtime.advanceMs(200);
            EXPECT_FALSE(overlay.alive());
        }
    }
}

}  // namespace

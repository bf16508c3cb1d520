// tests/play/chat_play_test.cpp: the chat chapter played from the icon through the partner's messages, two
// texts, a photo and the keyboard's pages to the star key's ending, and the ending kept against late input.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/io/json_file.h"
#include "game/scenes/chat/chat.h"
#include "tests/play/chapter_play.h"
#include "tests/play/script_point.h"

namespace vgtest {
namespace {

using vg::scenes::Chat;

// The name carries the typographic apostrophe U+2019. On the iPhone the game takes "Anna" from it,
// and the user's name, its spoken form, the gender and the speaker's voice are all checked against
// this one string.
engine::DeviceOptions annasPhone() {
    engine::DeviceOptions d = iPhone();
    d.deviceName = "Anna\u2019s iPhone";
    return d;
}

struct ChatPlay : ChapterPlay {
    using ChapterPlay::ChapterPlay;
    Chat& chat() { return chapter<Chat>("chat"); }

    void openMessenger() {
        enter("chat");
        play("wait 120\n");  // the icon has flown into its corner
        // The icon's corner depends on the layout: iPadOne shifts it by 30 and 4, and _H0 counts
        // as at least 26. With both at 0 the tap goes to (70, 96).
        const double X = 70 + 30 * game.iPadOne,
                     Y = 70 + std::clamp(game._H0, 26.0, 1000.0) + 4 * game.iPadOne;
        play("tap " + at(X, Y) + "\nwait 60\n");
        // A failed ASSERT leaves only this helper, not the test that called it, so the steps after
        // it still run.
        ASSERT_EQ(game.gamePhase, "waitForInput");
    }
    // The key whose label or value is `key`, on the raised keyboard.
    std::string keyAt(const std::string& key) {
        // The list is read anew on each call, since the keys change with the page. A key may have
        // no label, so the pointer is tested before its text; the first match on label or value
        // wins.
        for (const vg::scenes::ChatKey& k : chat().keys())
            if ((k.label && k.label->text() == key) || k.value == key) return at(k.x, k.y);
        ADD_FAILURE() << "no key " << key;
        // A fatal assertion cannot stand in a function that returns a value, so a missing key is
        // recorded as a failure and the script gets a harmless point to go on with.
        return at(0, 0);
    }
    void raiseKeyboard() {
        // The text field's row lies 30 plus half of _H0 above the bottom edge: with _w 192, _H 683
        // and _H0 0 the tap lands on (227, 653).
        const double p = 0.5 * game._H0;
        play("tap " + at(game._w + 35, game._H - 30 - p) + "\nwait 30\n");
        ASSERT_TRUE(chat().keyboardUp());
    }
    void type(const std::string& word) {
        raiseKeyboard();
        for (char c : word) play("tap " + keyAt(std::string(1, c)) + "\nwait 2\n");
        play("tap " + keyAt("enter") + "\nwait 30\n");
    }
    void takePhoto() {
        play("tap " + at(44, game._H - 30 - 0.5 * game._H0) + "\nwait 10\n");
        // The first tap opens the camera beside the text field, this one presses its shutter. The
        // 40 frames outlast the 100 ms the bubble takes to appear.
        play("tap " + at(game._w, game._h + 205) + "\nwait 40\n");
    }
    void pressStar() {
        raiseKeyboard();
        // Both keys are looked up before either tap is played, because the whole string is built
        // first. This works only while shift keeps its place when the symbol page comes up.
        play("tap " + keyAt("special") + "\nwait 2\ntap " + keyAt("shift") + "\nwait 2\n");
        EXPECT_EQ(chat().keyboardMode(), "specialB");
        // The star's place is read only once its page is showing. The single frame after the tap
        // leaves the ending still pending, so callers must wait for the end screen themselves.
        const engine::Point star = chat().starKeyPosition();
        play("tap " + at(star.x, star.y) + "\nwait 1\n");
        EXPECT_EQ(game.gamePhase, "waitForEnd");
    }
};

TEST(ChatPlay, MessagesTextsAPhotoAndTheStarKeyEndTheChat) {
    ChatPlay p(annasPhone());
    EXPECT_EQ(p.game.userName, "Anna");
    EXPECT_EQ(p.game.userNameSoundsLike, "anna");
    EXPECT_EQ(p.game.userNameIsMale, false);
    EXPECT_EQ(p.game.speakerType, "en_girl");
    p.openMessenger();
    p.play("wait 2600\n");  // 43 s: the six scheduled messages
    EXPECT_EQ(p.chat().bubbles().size(), 6u);
    // Messages count from 1, so after six the next is 7.
    EXPECT_EQ(p.chat().nextMessage(), 7);
    p.raiseKeyboard();
    p.capture("chat-message4-keyboard");
    p.play("tap " + at(p.game._w, 200) + "\nwait 30\n");  // a tap on the conversation lowers the keyboard
    EXPECT_FALSE(p.chat().keyboardUp());

    p.type("hi");
    p.type("yo");
    EXPECT_EQ(p.game.js.chatProtocoll, (std::vector<std::string>{"hi", "yo"}));
    p.takePhoto();
    EXPECT_TRUE(std::filesystem::exists(p.documents / "userphoto.png"));
    const auto& bubbles = p.chat().bubbles();
    EXPECT_TRUE(std::any_of(bubbles.begin(), bubbles.end(), [](const auto& b) { return b.isPhoto; }));
    p.play("wait 60\n");
    p.capture("chat-photo-bubble");

    p.pressStar();
    // 41 frames since the press are about 683 ms: past the ending's wait, yet inside the 700 ms in
    // which expectEnded can still find the window at the star.
    p.play("wait 40\n");
    p.expectEnded("chat", p.chat().starKeyPosition());

    EXPECT_EQ(engine::readJsonFile(p.documents / "chatProtocoll.json"), nlohmann::json::array({"hi", "yo"}));
    const auto possible = engine::readJsonFile(p.documents / "endsPossible.json");
    ASSERT_TRUE(possible);
    for (const char* name : {"food", "poem", "airport", "wobble#"})
        EXPECT_NE(std::find(possible->begin(), possible->end(), name), possible->end()) << name;
    const std::filesystem::path copy = p.runtime.paths().temporary / "userphoto_cache1.png";
    EXPECT_TRUE(std::filesystem::exists(copy));
    // The copy was seen to exist just before, so its absence now shows that blink removed it. The
    // photo in the documents folder must survive.
    p.chat().blink();
    EXPECT_FALSE(std::filesystem::exists(copy)) << "the visit's photo copies go with it";
    EXPECT_TRUE(std::filesystem::exists(p.documents / "userphoto.png"));
}

TEST(ChatPlay, APhotoOrATextInTheLastHalfSecondKeepsTheEnding) {
    // Each round plays a new game, so the second ending owes nothing to the first.
    for (const bool photo : {true, false}) {
        ChatPlay p(annasPhone());
        p.openMessenger();
        p.pressStar();
        if (photo) {
            // The shot's bubble comes 100 ms after the shutter, when the end screen is already open.
            p.play("tap " + at(44, p.game._H - 30 - 0.5 * p.game._H0) + "\nwait 20\n");
            p.play("tap " + at(p.game._w, p.game._h + 205) + "\n");
        } else {
            // pressStar left the keyboard on the second symbol page, so the text must be a key
            // found there.
            p.play("tap " + p.keyAt("#") + "\nwait 1\ntap " + p.keyAt("enter") + "\n");
        }
        p.play("wait 40\n");
        EXPECT_EQ(p.game.gamePhase, "endScreen") << (photo ? "photo" : "text");
    }
}

TEST(ChatPlay, OnAndroidThereIsNoCameraAndNoName) {
    engine::DeviceOptions d = androidPhone();
    // The same name as on the iPhone, so the empty user name comes from the platform. The gender
    // is then unknown, which is not the same as false.
    d.deviceName = "Anna\u2019s iPhone";
    ChatPlay p(d);
    EXPECT_EQ(p.game.userName, "");
    EXPECT_EQ(p.game.userNameIsMale, std::nullopt);
    p.openMessenger();
    p.play("tap " + at(44, p.game._H - 30 - 0.5 * (p.game._H - p.game._H1)) + "\nwait 10\n");
    p.play("tap " + at(p.game._w, p.game._h + 205) + "\nwait 20\n");
    EXPECT_FALSE(std::filesystem::exists(p.documents / "userphoto.png"));
}

// A moment to leave the chat from: `reach` drives a new play there, `phase` proves it arrived, and
// `what` names the test, so it must differ from case to case.
struct LeaveCase {
    const char* what;
    std::function<void(ChatPlay&)> reach;
    const char* phase;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's words in its messages
// instead of raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class ChatLeave : public testing::TestWithParam<LeaveCase> {};

// Wherever the conversation stands, the menu takes the camera, the visit's photo copies and every node of the
// chapter with it.
TEST_P(ChatLeave, TheMenuLeavesNothingOfTheChatBehind) {
    const LeaveCase& c = GetParam();
    ChatPlay p(annasPhone());
    c.reach(p);
    // Without this check a `reach` that stopped early could pass, as there would be little left to
    // clean up.
    ASSERT_EQ(p.game.gamePhase, c.phase);
    p.play("touch began 3 20 20\ntouch ended 3 20 20\nwait 40\n");
    EXPECT_EQ(p.game.twig, "main");
    EXPECT_EQ(p.game.gamePhase, "tree");
    EXPECT_FALSE(p.game.device().camera.running());
    // The chapter's module outlives the visit, so its lists can still be asked for after the menu.
    EXPECT_TRUE(p.chat().bubbles().empty());
    EXPECT_TRUE(p.chat().keys().empty());
    EXPECT_FALSE(std::filesystem::exists(p.runtime.paths().temporary / "userphoto_cache1.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, ChatLeave,
    testing::Values(LeaveCase{"waiting for the icon",
                              [](ChatPlay& p) {
                                  p.enter("chat");
                                  p.play("wait 120\n");
                              },
                              "waitForOpen"},
                    LeaveCase{"with the keyboard up",
                              [](ChatPlay& p) {
                                  p.openMessenger();
                                  p.raiseKeyboard();
                                  // At 60 frames a second this is about 517 ms, just over the
                                  // menu's half second.
                                  p.play("wait 31\n");
                              },
                              "waitForInput"},
                    LeaveCase{"with the camera open after a shot",
                              [](ChatPlay& p) {
                                  p.openMessenger();
                                  p.takePhoto();
                                  p.play("tap " + at(44, p.game._H - 30 - 0.5 * p.game._H0) + "\nwait 31\n");
                                  // The camera must be running here, or finding it stopped after
                                  // the menu would prove nothing.
                                  ASSERT_TRUE(p.game.device().camera.running());
                              },
                              "madeInput"},
                    // The star key types on its release: held for the menu's half second, the ending's wait
                    // is still on when the menu is pressed.
                    LeaveCase{"in the ending's wait",
                              [](ChatPlay& p) {
                                  p.openMessenger();
                                  p.raiseKeyboard();
                                  p.play("tap " + p.keyAt("special") + "\nwait 2\ntap " + p.keyAt("shift") +
                                         "\nwait 2\n");
                                  const engine::Point star = p.chat().starKeyPosition();
                                  // No wait follows the release, so the menu's touch comes before
                                  // the ending can open.
                                  p.play("touch began 1 " + at(star.x, star.y) + "\nwait 31\ntouch ended 1 " +
                                         at(star.x, star.y) + "\n");
                              },
                              "waitForEnd"}),
    [](const auto& info) { return vgtest::caseName(info.param.what); });

}  // namespace
}  // namespace vgtest

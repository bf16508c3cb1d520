// tests/game/chat_keyboard_test.cpp: the chat keyboard's layouts by language, its key positions, picking by
// nearest row and centre, shift, the symbol pages with the star, and delete held to clear.
#include <gtest/gtest.h>

#include "game/scenes/chat/chat.h"
#include "tests/game/test_game.h"

namespace {

using vg::scenes::Chat;

struct ChatGame {
    // The order matters: the chat must be the current scene before its app opens, and the keyboard
    // can rise only then. The last 30 frames let it arrive before a test reads positions or
    // touches keys.
    explicit ChatGame(const char* locale) : t(device(locale)) {
        t.game.start();
        t.game.titleMode = false;  // the frame clock runs from the title on
        t.game.switchScene("chat");
        // Waits for the scene change but gives up after 120 frames, so a switch that never
        // completes cannot hang the test.
        for (int frame = 0; frame < 120 && t.game.twig != "chat"; ++frame) t.runtime.runFrames(1);
        chat().openApp();
        chat().riseKeyboard(true);
        t.runtime.runFrames(30);
    }
    static engine::DeviceOptions device(const char* locale) {
        engine::DeviceOptions d = vgtest::iPhone();
        d.locale = locale;
        return d;
    }
    Chat& chat() { return *dynamic_cast<Chat*>(t.game.chapters().module("chat")); }
    // Joins the labels of the first 26 keys, which are the letters in row order, so one string
    // describes the whole layout.
    std::string labels() {
        std::string all;
        for (int i = 0; i < 26; ++i) all += chat().keys()[i].label->text();
        return all;
    }
    // Matches the label or the value, since a key may have no label. The first match wins, and a
    // missing key throws so that the test fails with its name.
    const vg::scenes::ChatKey& key(const std::string& name) {
        for (const auto& k : chat().keys())
            if ((k.label && k.label->text() == name) || k.value == name) return k;
        throw std::runtime_error("no key " + name);
    }
    // Start and current position are the same, so the event describes a finger that has not moved.
    engine::TouchEvent touchAt(double x, double y) {
        engine::TouchEvent e;
        e.x = e.xStart = x;
        e.y = e.yStart = y;
        return e;
    }
    vgtest::TestGame t;
};

struct LayoutCase {
    const char* what;
    const char* locale;
    const char* letters;
    // The three numbers add up to the 26 letters: 10 + 9 + 7, or 10 + 10 + 6 for French.
    std::array<int, 3> rows;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what;
}

class ChatLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ChatLayout, LettersAndRowsFollowTheLanguage) {
    const LayoutCase& c = GetParam();
    ChatGame g(c.locale);
    EXPECT_EQ(g.labels(), c.letters);
    EXPECT_EQ(g.chat().rowLengths(), c.rows);
    g.chat().writeChatLetter("special");
    g.chat().writeChatLetter("shift");
    EXPECT_EQ(g.chat().keyboardMode(), "specialB");
    // Every layout here has ten keys in row 1, so index 7 lies in that row for each language.
    EXPECT_EQ(g.chat().keys()[7].label->text(), "*") << "the eighth key of row 1 is the star";
    // The label keeps its text but stays hidden, and the star's position must still match this
    // key's x.
    EXPECT_FALSE(g.chat().keys()[7].label->isVisible);
    const engine::Point star = g.chat().starKeyPosition();
    EXPECT_DOUBLE_EQ(star.x, g.chat().keys()[7].x);
}

INSTANTIATE_TEST_SUITE_P(
    Chat, ChatLayout,
    testing::Values(LayoutCase{"English QWERTY", "en_GB", "qwertyuiopasdfghjklzxcvbnm", {10, 9, 7}},
                    LayoutCase{"German QWERTZ", "de_DE", "qwertzuiopasdfghjklyxcvbnm", {10, 9, 7}},
                    LayoutCase{"French AZERTY", "fr_FR", "azertyuiopqsdfghjklmwxcvbn", {10, 10, 6}}),
    vgtest::nameOf<LayoutCase>);

TEST(ChatKeyboard, KeysSitWhereTheRowsPutThem) {
    ChatGame g("en_GB");
    const double W = g.t.game._W;
    // A key is W / 10 wide and each row is centred. Nine keys leave half a key free on the left,
    // so the sixth centre is at 0.5 + 5.5 = 6 key widths; seven keys leave 1.5, which puts z at 2.
    EXPECT_DOUBLE_EQ(g.key("h").x, 6 * W / 10) << "row 2 of nine keys: h is the sixth";
    // The plain number holds only for this page width, where 6 * 384 / 10 is 230.4.
    if (W == 384) {
        EXPECT_DOUBLE_EQ(g.key("h").x, 230.4);
    }
    EXPECT_DOUBLE_EQ(g.key("q").x, 0.5 * W / 10);
    EXPECT_DOUBLE_EQ(g.key("z").x, 2 * W / 10);
    EXPECT_DOUBLE_EQ(g.key("delete").x, 0.935 * W);
}

TEST(ChatKeyboard, ShiftHoldsForOneCharacterAndTheSpaceBarOwnsTheMiddle) {
    ChatGame g("en_GB");
    Chat& chat = g.chat();
    chat.writeChatLetter("shift");
    EXPECT_EQ(g.labels().substr(0, 3), "QWE");
    chat.writeChatLetter("Q");
    // Shift was used up by the first letter, so this one leaves the keyboard in the lower mode
    // that is checked below.
    chat.writeChatLetter("q");
    EXPECT_EQ(chat.typed(), "Qq");
    EXPECT_EQ(chat.keyboardMode(), "lower");
    // Nearer to the mode key's centre, yet inside the space bar's middle.
    const double W = g.t.game._W;
    chat.pickKey(g.touchAt(0.5 * W - 0.24 * W, g.key(" ").y), true);
    EXPECT_EQ(chat.highlighted(), " ");
    // The x is that of a real key, so only the height can be the reason that nothing is picked.
    chat.pickKey(g.touchAt(g.key("z").x, 5), true);
    EXPECT_EQ(chat.highlighted(), "none") << "above the keys the conversation lies";
}

TEST(ChatKeyboard, DeleteRemovesOneAtOnceAndClearsAtExactlyThirtyFrames) {
    ChatGame g("en_GB");
    Chat& chat = g.chat();
    for (const char* c : {"a", "b", "c"}) chat.writeChatLetter(c);
    const auto& del = g.key("delete");
    // The press removes the "c" at once and the finger is not lifted afterwards, so the frames
    // that follow count as holding: 29 change nothing and the 30th empties the field.
    chat.pickKey(g.touchAt(del.x, del.y), true);
    EXPECT_EQ(chat.typed(), "ab");
    g.t.runtime.runFrames(29);
    EXPECT_EQ(chat.typed(), "ab");
    g.t.runtime.runFrames(1);
    EXPECT_EQ(chat.typed(), "");
}

TEST(ChatKeyboard, AFullFieldDropsFurtherCharacters) {
    ChatGame g("en_GB");
    Chat& chat = g.chat();
    // Far more letters than the field takes. Each "m" is one byte, so size() counts the characters
    // that were accepted.
    for (int i = 0; i < 200; ++i) chat.writeChatLetter("m");
    const std::string full = chat.typed();
    EXPECT_LT(full.size(), 200u);
    // Deleting one makes room for exactly one more, which shows that the refused letters were
    // dropped and not kept waiting.
    chat.writeChatLetter("delete");
    chat.writeChatLetter("m");
    EXPECT_EQ(chat.typed(), full);
}

}  // namespace

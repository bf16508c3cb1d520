// tests/play/chat_run_test.cpp: the chat reached as a player reaches it, through the verdigale executable: a
// tap on the chat's spot in the intro's window set, the partner's messages, two texts typed on the chapter's
// keyboard, a photo, and the star key's ending with what it leaves on the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/play/run_verdigale.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string at(double x, double y) {
    return std::to_string(x) + " " + std::to_string(y);
}

// The title, START, the marker into the window's set, then a tap on the chat's spot right of the window
// (the content is 384 x 683), the icon's flight and a tap on it: the messenger opens.
std::string intoTheMessenger() {
    return "wait 250\ntap 192 241.5\nwait 120\ntap 192 637\nwait 90\ntap 192 678\nwait 40\n"
           "tap 262 271.5\nwait 200\ntap 70 96\nwait 60\n";
}

// A tap on the conversation lowers the keyboard, one on the text field raises it.
const std::string lowerKeyboard = "tap 192 200\nwait 30\n", raiseKeyboard = "tap 227 653\nwait 30\n";

struct ChatRun : vgtest::VerdigaleRun {
    ChatRun() : VerdigaleRun("chat_run") { fresh(); }
    // Every run starts from a game that has played the pyramid and nothing of the chat: the texts a run sends
    // are kept for the next.
    void fresh() const {
        fs::remove_all(data());
        fs::remove_all(file("tmp"));
        fs::create_directories(data());
        std::ofstream(data() / "endsPossible.json") << R"(["main","pyramid","skin"])";
    }
    std::string options() const {
        return "--device-name \"Anna\u2019s iPhone\" --temp-dir " + file("tmp").string();
    }
    // The chapter's report after a script: the keys' places are read from it as a player reads the screen.
    nlohmann::json chatAfter(const std::string& script) const {
        const std::string probe = file("probe.json").string();
        const bool played = play(script + "state " + probe + "\n", options());
        fresh();
        return played ? json(probe) : nlohmann::json{};
    }
};

std::string keyAt(const json& chat, const std::string& key) {
    for (const json& k : chat["keys"])
        if (k["key"] == key) return at(k["x"], k["y"]);
    ADD_FAILURE() << "no key " << key;
    return at(0, 0);
}

TEST(ChatRun, FromTheIntrosSpotTwoTextsAPhotoAndTheStarKeyEndTheChat) {
    const ChatRun run;
    const std::string opened = intoTheMessenger() + "wait 2600\n" + raiseKeyboard;
    const json up = run.chatAfter(opened);
    ASSERT_EQ(up["twig"], "chat");
    EXPECT_EQ(up["userName"], "Anna");
    EXPECT_EQ(up["userNameSoundsLike"], "anna");
    EXPECT_EQ(up["userNameIsMale"], false);
    EXPECT_EQ(up["speakerType"], "en_girl");
    const json& keys = up["chapter"]["chat"];
    EXPECT_EQ(keys["messages"], 6);
    EXPECT_EQ(keys["keyboardUp"], true);

    std::string typed = opened;
    for (const std::string word : {"hi", "yo"}) {
        for (char c : word) typed += "tap " + keyAt(keys, std::string(1, c)) + "\nwait 2\n";
        typed += "tap " + keyAt(keys, "enter") + "\nwait 30\n" + lowerKeyboard + raiseKeyboard;
    }
    // The camera beside the field, its shutter, then the keyboard's second symbol page.
    typed += lowerKeyboard + "tap 44 653\nwait 10\ntap 192 546.5\nwait 60\n" + raiseKeyboard + "tap " +
             keyAt(keys, "special") + "\nwait 2\ntap " + keyAt(keys, "shift") + "\nwait 2\n";
    const json symbols = run.chatAfter(typed);
    ASSERT_EQ(symbols["chapter"]["chat"]["keyboardMode"], "specialB");
    const json& star = symbols["chapter"]["chat"]["starKey"];

    const std::string ended = run.file("ended.json").string(), tree = run.file("tree.json").string();
    // The end button shows after 4 s, below the window at the centre.
    ASSERT_TRUE(run.play(typed + "tap " + at(star[0], star[1]) + "\nwait 60\nstate " + ended +
                             "\nwait 240\ntap 192 546.5\nwait 120\nstate " + tree + "\n",
                         run.options()));
    const json end = run.json(ended);
    EXPECT_EQ(end["gamePhase"], "endScreen");
    EXPECT_EQ(run.json(run.data() / "chatProtocoll.json"), json::array({"hi", "yo"}));
    const json unlocked = run.json(run.data() / "endsUnlocked.json");
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "chat"), unlocked.end()) << unlocked.dump();
    const json possible = run.json(run.data() / "endsPossible.json");
    for (const char* name : {"food", "poem", "airport", "wobble#"})
        EXPECT_NE(std::find(possible.begin(), possible.end(), name), possible.end()) << name;
    EXPECT_TRUE(fs::exists(run.data() / "userphoto.png"));

    EXPECT_EQ(run.json(tree)["gamePhase"], "tree");
    EXPECT_FALSE(fs::exists(run.file("tmp") / "userphoto_cache1.png"))
        << "the visit's photo copies go with it";
}

}  // namespace

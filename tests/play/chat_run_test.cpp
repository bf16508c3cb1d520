// tests/play/chat_run_test.cpp: the chat reached as a player reaches it, through the verdigale executable: a
// tap on the chat's spot in the intro's window set, the partner's messages, two texts typed on the chapter's
// keyboard, a photo, and the star key's ending with what it leaves on the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/play/chat_road.h"
#include "tests/play/run_verdigale.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using vgtest::at;
using vgtest::road::keyAt;
using vgtest::road::lowerKeyboard;
using vgtest::road::raiseKeyboard;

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

TEST(ChatRun, FromTheIntrosSpotTwoTextsAPhotoAndTheStarKeyEndTheChat) {
    const ChatRun run;
    const std::string opened =
        vgtest::road::intoTheMessenger() + vgtest::road::waitForTheMessages() + raiseKeyboard;
    const json up = run.chatAfter(opened);
    ASSERT_EQ(up["twig"], "chat");
    EXPECT_EQ(up["userName"], "Anna");
    EXPECT_EQ(up["userNameSoundsLike"], "anna");
    EXPECT_EQ(up["userNameIsMale"], false);
    EXPECT_EQ(up["speakerType"], "en_girl");
    const json& keys = up["chapter"]["chat"];
    EXPECT_EQ(keys["messages"], 6);
    EXPECT_EQ(keys["keyboardUp"], true);

    for (const char* key : {"h", "i", "y", "o", "enter", "special", "shift"})
        ASSERT_NE(keyAt(keys, key), "") << "no key " << key;
    const std::string typed =
        opened + vgtest::road::typeAndSend(keys, {"hi", "yo"}) + vgtest::road::photoAndSymbols(keys);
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

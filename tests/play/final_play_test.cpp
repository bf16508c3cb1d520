// The game's close as a player reaches it, through the verdigale executable: every ending unlocked by the
// long press on the reset label, a dot on every blossom of the intro's tree, the final's twelve sets, the ink
// drop, the last end screen, the credits and the tree again. With one ending fewer the same dots open
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/play/final_road.h"
#include "tests/play/run_verdigale.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// From the title, the page above the tree comes down and the reset label is held past five seconds.
const char* unlockEverything =
    "wait 250\n"
    "tap 192 340\n"  // the title
    "wait 90\n"
    "drag 374 20 374 60 10\n"  // the top-right corner pulls the page down
    "wait 100\n"
    "touch began 1 242 501\n"  // the reset label, held
    "wait 320\n"
    "touch ended 1 242 501\n"
    "wait 5\n"
    "alert 1\n"  // "Unlock"
    "wait 180\n";

const char* startTheIntro =
    "wait 250\n"
    "tap 192 241\n"  // the title turns into START
    "wait 120\n"
    "tap 192 637\n"  // START
    "wait 60\n";

bool listed(const json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

TEST(FinalPlay, EveryEndingFoundOpensTheFinalWhichPlaysThroughTheCreditsBackToTheTree) {
    const vgtest::VerdigaleRun run("final");
    const fs::path dir = run.file("");
    ASSERT_TRUE(run.play(std::string(unlockEverything) + "tap 192 637\nwait 60\n",
                         "--state " + run.file("unlocked.json").string()));
    const json unlocked = run.json(dir / "unlocked.json");
    ASSERT_EQ(unlocked["js"]["endsUnlocked"].size(), 19u);
    ASSERT_EQ(unlocked["gamePhase"], "main_tree");
    const json spots = unlocked["intro"]["finalSpots"];
    ASSERT_EQ(spots.size(), 19u) << "one place on each blossom";

    const std::string road =
        std::string(startTheIntro) + vgtest::road::dotsOn(spots) +
        vgtest::road::throughTheFinal({(dir / "opened.json").string(), (dir / "glitch.json").string(),
                                       (dir / "last.json").string(), (dir / "ending.json").string(),
                                       (dir / "credits.json").string()});
    ASSERT_TRUE(run.play(road, "--state " + run.file("tree.json").string()));

    const json opened = run.json(dir / "opened.json");
    EXPECT_TRUE(opened["intro"]["finalMode"]);
    EXPECT_EQ(opened["gamePhase"], "main_tree") << "the final begins in the tree set";
    EXPECT_TRUE(opened["intro"]["final"]["cover"]) << "the red cover fades over it";

    const json glitch = run.json(dir / "glitch.json");
    EXPECT_EQ(glitch["gamePhase"], "main_window");
    EXPECT_TRUE(glitch["intro"]["opaque"]) << "a finger glitches the window's pictures";
    EXPECT_TRUE(glitch["intro"]["picture"].get<std::string>().starts_with("tex/FINAL/window/"));

    const json last = run.json(dir / "last.json");
    EXPECT_EQ(last["gamePhase"], "mainEnd");
    EXPECT_EQ(last["intro"]["style"], "FINAL/zoomout");

    const json ending = run.json(dir / "ending.json");
    EXPECT_EQ(ending["gamePhase"], "endScreen");
    EXPECT_EQ(run.json(run.data() / "finalEndUnlocked.json"), true);

    EXPECT_EQ(run.json(dir / "credits.json")["creditsPage"], 1) << "the credits follow the end screen";

    const json tree = run.json(dir / "tree.json");
    EXPECT_EQ(tree["gamePhase"], "tree");
    EXPECT_FALSE(tree["intro"]["finalMode"]);
    EXPECT_EQ(tree["creditsPage"], 0);
    EXPECT_TRUE(listed(tree["tree"]["blossoms"], "main")) << tree["tree"]["blossoms"].dump();
}

TEST(FinalPlay, WithEighteenEndingsTheSameDotsOpenNothing) {
    const vgtest::VerdigaleRun all("final_places");
    ASSERT_TRUE(all.play(std::string(unlockEverything) + "tap 192 637\nwait 60\n",
                         "--state " + all.file("unlocked.json").string()));
    const json spots = all.json(all.file("unlocked.json"))["intro"]["finalSpots"];
    ASSERT_EQ(spots.size(), 19u);

    const vgtest::VerdigaleRun run("final_eighteen");
    fs::create_directories(run.data());
    json names = all.json(all.data() / "endsUnlocked.json");
    names.erase(names.end() - 1);
    std::ofstream(run.data() / "endsUnlocked.json") << names.dump();
    std::ofstream(run.data() / "endsPossible.json") << names.dump();
    ASSERT_TRUE(run.play(std::string(startTheIntro) + vgtest::road::dotsOn(spots) + "wait 60\n",
                         "--state " + run.file("after.json").string()));
    const json after = run.json(run.file("after.json"));
    EXPECT_EQ(after["js"]["endsUnlocked"].size(), 18u);
    EXPECT_EQ(after["gamePhase"], "main_tree");
    EXPECT_FALSE(after["intro"]["finalMode"]);
    EXPECT_TRUE(after["intro"]["finalSpots"].empty());
}

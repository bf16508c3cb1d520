// The main road as a player walks it, through the verdigale executable and a replay script: the title, START,
// the intro's sets, a brush ring over the pyramid's spot, and the pyramid's world turned until the skin
// chapter becomes possible.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/play/intro_road.h"
#include "tests/play/run_verdigale.h"

namespace fs = std::filesystem;

namespace {

std::string mainRoadScript(const fs::path& dir) {
    return vgtest::road::titleToIntro() + "state " + (dir / "intro.json").string() + "\n" +
           vgtest::road::nextSets(4) + "wait 70\n" + vgtest::road::ringOverThePyramid() + "wait 60\n" +
           "state " + (dir / "pyramid.json").string() + "\n" + vgtest::road::turnThePyramid(40) + "wait 30\n";
}

}  // namespace

TEST(MainRoad, FromTheTitleThroughTheIntroIntoThePyramidUntilTheSkinOpens) {
    const vgtest::VerdigaleRun run("main_road");
    const fs::path dir = run.file("");
    ASSERT_TRUE(run.play(mainRoadScript(dir), "--state " + run.file("end.json").string()));

    const auto intro = run.json(dir / "intro.json");
    EXPECT_EQ(intro["twig"], "main");
    EXPECT_EQ(intro["gamePhase"], "main_tree") << "the intro opens on the tree's own set";

    const auto pyramid = run.json(dir / "pyramid.json");
    EXPECT_EQ(pyramid["twig"], "pyramid");
    EXPECT_EQ(pyramid["gamePhase"], "pyramid");

    const auto strokes = run.json(run.data() / "strokeProtocoll.json");
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes.back()[0], "main_berg_screen") << "filed under the intro phase it was drawn in";
    EXPECT_EQ(strokes.back()[1], true) << "the switch hid the picture first";
    EXPECT_EQ(strokes.back()[2][0].size(), 25u);

    const auto end = run.json(dir / "end.json");
    EXPECT_EQ(end["twig"], "pyramid");
    const auto& possible = end["js"]["endsPossible"];
    EXPECT_NE(std::find(possible.begin(), possible.end(), "skin"), possible.end()) << possible.dump();
    EXPECT_EQ(run.json(run.data() / "endsPossible.json"), possible);
}

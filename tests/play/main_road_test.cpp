// The main road as a player walks it, through the verdigale executable and a replay script: the title, START,
// the intro's sets, a brush ring over the pyramid's spot, and the pyramid's world turned until the skin
// chapter becomes possible.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/play/run_verdigale.h"

namespace fs = std::filesystem;

namespace {

// Positions in content units of the 384-wide content area of a portrait phone.
std::string mainRoadScript(const fs::path& dir) {
    std::ostringstream s;
    s << "wait 250\n"     // the maker's logo plays out
      << "tap 192 241\n"  // the title turns into START
      << "wait 120\n"
      << "tap 192 637\n"  // START closes the eyes and the intro begins
      << "wait 120\n"
      << "state " << (dir / "intro.json").string() << "\n";
    for (int set = 0; set < 4; ++set) s << "tap 192 677\nwait 30\n";  // under the line's "*": the next set
    s << "wait 70\n";
    // A ring over the pyramid's spot in the mountain picture.
    const double cx = 192, cy = 281, r = 80, pi = std::acos(-1.0);
    for (int k = 0; k <= 24; ++k) {
        const double a = 2 * pi * k / 24;
        s << "touch " << (k == 0 ? "began" : "moved") << " 1 " << cx + r * std::cos(a) << " "
          << cy + r * std::sin(a) << "\n";
    }
    s << "touch ended 1 " << cx + r << " " << cy << "\n"
      << "wait 60\n"
      << "state " << (dir / "pyramid.json").string() << "\n";
    for (int i = 0; i < 40; ++i) s << "drag 360 400 40 400 8\nwait 2\n";  // turning the world
    s << "wait 30\n";
    return s.str();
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

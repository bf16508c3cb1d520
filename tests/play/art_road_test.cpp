// tests/play/art_road_test.cpp: into the art chapter as a player gets there, through the verdigale
// executable: the intro's third set, a ring over the art spots, and the hidden margins ripped open into the
// movie.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/play/art_road.h"
#include "tests/play/run_verdigale.h"

namespace fs = std::filesystem;

TEST(ArtRoad, TheHiddenMarginsRippedOnBothSidesOpenTheMovieWithTheCutOutsPlaces) {
    const vgtest::VerdigaleRun run("art_road");
    vgtest::pyramidPlayed(run.data());
    const fs::path art = run.file("art.json"), movie = run.file("movie.json");
    const std::string script = vgtest::intoTheArt() + "state " + art.string() + "\n" +
                               vgtest::ripTheMargins() + "state " + movie.string() + "\n";
    ASSERT_TRUE(run.play(script, "--screen 1080x1920"));

    EXPECT_EQ(run.json(art)["twig"], "art");
    EXPECT_EQ(run.json(art)["gamePhase"], "quadrix");
    const auto state = run.json(movie);
    EXPECT_EQ(state["gamePhase"], "switching");
    const std::vector<double> expected{192,    361.176, 274.752, 259.2,   192,     536.136, 264.384, 88.128,
                                       107.76, 173.256, 93.312,  114.048, 239.952, 146.04,  171.072, 171.072};
    ASSERT_EQ(state["staffelStub"].size(), expected.size()) << state["staffelStub"].dump();
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(state["staffelStub"][i], expected[i], 1e-9) << i;
}

// A tablet's painting is drawn 1.75 times as large around the screen's centre, and so are the pieces handed
// on: the hidden fields lie at the same painting points as on a phone.
TEST(ArtRoad, OnATabletTheMoviesCutOutsAreTheTabletsSizes) {
    const vgtest::VerdigaleRun run("art_road_tablet");
    vgtest::pyramidPlayed(run.data());
    const fs::path movie = run.file("movie.json");
    const double w = 326, h = 580, s = 1.75;
    std::ostringstream script;
    script << vgtest::intoTheArt({2 * w, 2 * h, true});
    for (const auto& [x, y] : {std::pair{70, -190}, {-70, -190}, {70, 190}, {-70, 190}})
        script << "tap " << w + x * s << " " << h + y * s << "\n";
    script << "state " << movie.string() << "\n";
    ASSERT_TRUE(run.play(script.str(), "--screen 1080x1920 --model iPad"));

    const auto state = run.json(movie);
    EXPECT_EQ(state["gamePhase"], "switching");
    const std::vector<double> expected{
        w,          h + 29.76 * s, 203.52 * s,     192 * s,   w,         h + 159.36 * s, 195.84 * s,
        65.28 * s,  w - 62.4 * s,  h - 109.44 * s, 69.12 * s, 84.48 * s, w + 35.52 * s,  h - 129.6 * s,
        126.72 * s, 126.72 * s};
    ASSERT_EQ(state["staffelStub"].size(), expected.size()) << state["staffelStub"].dump();
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(state["staffelStub"][i], expected[i], 1e-9) << i;
}

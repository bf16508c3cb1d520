// tests/play/art_road_test.cpp: into the art chapter as a player gets there, through the verdigale
// executable: the intro's third set, a ring over the art spots, and the hidden margins ripped open into the
// movie.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/play/run_verdigale.h"

namespace fs = std::filesystem;

namespace {

// From the title to the intro's third set (the painting), then a ring through its eight spots.
std::string intoTheArt() {
    std::ostringstream s;
    s << "wait 250\ntap 192 241\nwait 120\ntap 192 637\nwait 120\n";
    for (int set = 0; set < 2; ++set) s << "tap 192 677\nwait 30\n";
    s << "wait 70\n";
    const double cx = 192, cy = 341;
    const double ring[][2] = {{-110, -100}, {0, -105},   {110, -100}, {115, 0},    {110, 120},
                              {0, 125},     {-110, 120}, {-115, 0},   {-110, -100}};
    bool first = true;
    for (size_t i = 0; i + 1 < std::size(ring); ++i)
        for (int k = 0; k < 6; ++k) {
            const double t = k / 6.0;
            s << "touch " << (first ? "began" : "moved") << " 1 "
              << cx + ring[i][0] + (ring[i + 1][0] - ring[i][0]) * t << " "
              << cy + ring[i][1] + (ring[i + 1][1] - ring[i][1]) * t << "\n";
            first = false;
        }
    s << "touch ended 1 " << cx - 110 << " " << cy - 100 << "\nwait 60\n";
    return s.str();
}

}  // namespace

TEST(ArtRoad, TheHiddenMarginsRippedOnBothSidesOpenTheMovieWithTheCutOutsPlaces) {
    const vgtest::VerdigaleRun run("art_road");
    fs::create_directories(run.data());
    // The pyramid has been played: the intro's chapters are open.
    std::ofstream(run.data() / "endsPossible.json") << R"(["main", "pyramid", "skin"])";
    std::ofstream(run.data() / "endsUnlocked.json") << R"(["pyramid"])";
    const fs::path art = run.file("art.json"), movie = run.file("movie.json");
    const std::string script = intoTheArt() + "state " + art.string() +
                               "\ntap 286.5 51\ntap 97.5 51\ntap 286.5 658.5\ntap 97.5 658.5\nstate " +
                               movie.string() + "\n";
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

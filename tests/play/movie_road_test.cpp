// tests/play/movie_road_test.cpp: the movie played to its ending as a player gets there, through the
// verdigale executable on both builds: the intro's third set, the art chapter's four margin rips, the clips
// paused sweetly, the star stage, the tilt and the asterisk's press; once with the clips missing (20 s
// placeholders) and once with short clips written here into a copy of the assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "game/scenes/movie/movie.h"
#include "tests/engine/clip_maker.h"
#include "tests/game/test_game.h"
#include "tests/play/art_road.h"
#include "tests/play/movie_road.h"
#include "tests/play/run_verdigale.h"

namespace vgtest {
namespace {

namespace fs = std::filesystem;
using namespace movie_road;

struct RoadCase {
    const char* what;
    bool android;
    bool clips;  // short clips in a copy of the assets, else the 20 s placeholders
};

void PrintTo(const RoadCase& c, std::ostream* os) {
    *os << c.what;
}

// Lengths (s) and frame rates of the written clips: long enough for every window and sweet spot that counts
// towards the star, short enough to end and start again while the star is made.
struct ClipSpec {
    const char* file;
    double seconds;
    int fps;
};
constexpr ClipSpec writtenClips[] = {
    {"champagne.mp4", 5, 3}, {"champagne_silent.mp4", 5, 3}, {"jelly.mp4", 5, 3},  {"water.mp4", 17, 1},
    {"cat.3.mp4", 7, 3},     {"rocket.mp4", 8, 2},           {"wobbly.mp4", 6, 3}, {"toy.mp4", 9, 2},
};

class MovieRoad : public testing::TestWithParam<RoadCase> {
protected:
    MovieRoad() : run_("movie_road") {}

    std::string options() {
        std::string o = "--screen 1080x1920";
        if (GetParam().android) o += " --platform android";
        if (!GetParam().clips) return o;
        const fs::path assets = run_.file("assets");
        fs::copy(VG_SOURCE_ASSETS, assets, fs::copy_options::recursive);
        fs::create_directories(assets / "tex" / "movie");
        for (const ClipSpec& c : writtenClips)
            EXPECT_TRUE(writeNumberedClip(assets / "tex" / "movie" / c.file,
                                          static_cast<int>(c.seconds * c.fps), c.fps))
                << c.file;
        return o + " --assets " + assets.string();
    }

    fs::path file(const std::string& name) const { return run_.file(name); }
    // Into VG_PLAY_CAPTURES when it is set, to be looked at, else beside the run's other files.
    fs::path picture(const std::string& name) const {
        const char* keep = std::getenv("VG_PLAY_CAPTURES");
        if (!keep) return file(name + ".png");
        fs::create_directories(keep);
        return fs::path(keep) / ("movie-" + caseName(GetParam().what) + "-" + name + ".png");
    }
    nlohmann::json json(const std::string& name) const { return run_.json(file(name)); }
    static nlohmann::json slot(const nlohmann::json& state, int n) {
        return state["chapter"]["movie"]["slots"][n - 1];
    }
    static double channel(const nlohmann::json& state, int ch) {
        return state["channels"][std::to_string(ch)]["volume"];
    }
    // A heavy pulse: the taptic engine's, or 50 ms of Android's vibrator.
    static int heavyPulses(const nlohmann::json& state) {
        return static_cast<int>(std::ranges::count_if(state["haptics"], [](const auto& h) {
            return h["kind"] == "heavy" || (h["kind"] == "vibrate" && h["ms"] == 50);
        }));
    }

    VerdigaleRun run_;
};

TEST_P(MovieRoad, FromTheArtsMarginsToTheMovieEnding) {
    const RoadCase& c = GetParam();
    pyramidPlayed(run_.data());
    const MovieScreen screen;
    const MovieFiles files{[this](const std::string& name) { return file(name); },
                           [this](const std::string& name) { return picture(name); }};
    MovieScript s(intoTheArt() + ripTheMargins());
    s.at(9).state(file("zoomed.json")).capture(picture("zoomed"));
    if (c.android)
        pauseAndroid(s, screen, c.clips, files);
    else
        pauseIos(s, screen, c.clips, files);
    s.wait(4).state(file("star.json")).wait(30).capture(picture("star"));
    s.accel(0, -1).wait(60).state(file("upright.json"));
    s.accel(0.7, -0.7).wait(150).state(file("tilted.json")).capture(picture("tilted"));
    s.touch("began", screen.corner).touch("ended", screen.corner).wait(60).state(file("ended.json"));
    ASSERT_TRUE(run_.play(s.text(), options())) << s.text();

    const double length = c.clips ? 5 : 20;
    const auto zoomed = json("zoomed.json");
    EXPECT_EQ(zoomed["twig"], "movie");
    EXPECT_DOUBLE_EQ(zoomed["_H"], contentH) << "the taps' places assume it";
    EXPECT_NEAR(zoomed["chapter"]["movie"]["zoom"]["scale"], contentW / (274.752 * 0.97 + 8), 1e-9);
    EXPECT_NEAR(slot(zoomed, 1)["length"], length, 1e-6);
    EXPECT_EQ(zoomed["videos"], c.android && c.clips ? 5 : 7) << "on Android clips 5 and 6 went at their end";

    // The first loud channel goes quiet with clip 2's pause, the second with clip 4's.
    const auto first = json("first.json"), before = json("before.json"), star = json("star.json");
    EXPECT_EQ(first["chapter"]["movie"]["loudChannels"], (nlohmann::json{1, 3}));
    EXPECT_TRUE(slot(first, 2)["paused"]);
    EXPECT_TRUE(slot(first, 2)["sweet"]);
    EXPECT_DOUBLE_EQ(channel(first, 1), 0);
    EXPECT_GT(channel(first, 3), 0.5);
    EXPECT_DOUBLE_EQ(channel(star, 3), 0);
    if (!c.android) {
        const auto second = json("second.json");
        EXPECT_TRUE(slot(second, 4)["sweet"]) << "clip 4 paused itself";
        EXPECT_DOUBLE_EQ(channel(second, 3), 0);
        for (int n = 2; n <= 4; ++n)
            EXPECT_TRUE(slot(before, n)["sweet"]) << "clip " << n << " paused itself";
    } else {
        for (int n = 1; n <= 3; ++n) EXPECT_TRUE(slot(before, n)["dead"]) << "clip " << n;
        for (int n = 5; n <= 7; ++n)
            EXPECT_TRUE(slot(before, n)["dead"]) << "clip " << n << " went at its end";
        EXPECT_EQ(before["videos"], 1);
    }
    const double clock = slot(before, 1)["time"];
    if (!c.android) {
        EXPECT_TRUE(clock > 2.65 && clock < 4) << clock;
    }

    EXPECT_EQ(star["gamePhase"], "starAppeared");
    EXPECT_EQ(heavyPulses(star), heavyPulses(before) + 1);
    EXPECT_EQ(star["videos"], c.android ? 0 : 7);
    EXPECT_EQ(star["bodies"], before["bodies"].get<int>() + 2);

    const auto upright = json("upright.json"), tilted = json("tilted.json");
    EXPECT_NEAR(upright["chapter"]["movie"]["gravity"][0], 0, 1e-9);
    EXPECT_NEAR(upright["chapter"]["movie"]["gravity"][1], 9.8, 1e-4);
    EXPECT_NEAR(tilted["chapter"]["movie"]["gravity"][0], 9.8 / std::sqrt(2), 1e-4);
    EXPECT_GT(tilted["chapter"]["movie"]["asterisk"]["x"].get<double>(),
              upright["chapter"]["movie"]["asterisk"]["x"].get<double>() + 20)
        << "the asterisk rolls the way the phone leans";

    const auto ended = json("ended.json");
    EXPECT_EQ(ended["gamePhase"], "endScreen");
    EXPECT_TRUE(ended["chapter"]["movie"]["asterisk"]["static"]);
    const auto unlocked = run_.json(run_.data() / "endsUnlocked.json");
    const auto possible = run_.json(run_.data() / "endsPossible.json");
    EXPECT_NE(std::ranges::find(unlocked, "movie"), unlocked.end()) << unlocked.dump();
    EXPECT_NE(std::ranges::find(possible, "error"), possible.end()) << possible.dump();
}

INSTANTIATE_TEST_SUITE_P(Movie, MovieRoad,
                         testing::Values(RoadCase{"phone with placeholders", false, false},
                                         RoadCase{"android with placeholders", true, false},
                                         RoadCase{"phone with clips", false, true},
                                         RoadCase{"android with clips", true, true}),
                         [](const testing::TestParamInfo<RoadCase>& info) {
                             return caseName(info.param.what);
                         });

}  // namespace
}  // namespace vgtest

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
#include "tests/play/run_verdigale.h"

namespace vgtest {
namespace {

namespace fs = std::filesystem;

// The content area of a 1080 x 1920 phone, its height a whole number.
constexpr double contentW = 384, contentH = 682;

// A replay script timed by the movie's clock: 0 is the moment its clips start.
class MovieScript {
public:
    explicit MovieScript(std::string opening) : text_(std::move(opening)) {}

    // Runs frames until `seconds` after the clips started (never backwards).
    MovieScript& at(double seconds) {
        const int target = static_cast<int>(std::lround(seconds * 60)) + clipsStartAfter;
        if (target > frame_) text_ += "wait " + std::to_string(target - frame_) + "\n";
        frame_ = std::max(frame_, target);
        return *this;
    }
    MovieScript& tap(engine::Point p) { return line("tap " + number(p.x) + " " + number(p.y), 2); }
    MovieScript& touch(const char* phase, engine::Point p) {
        return line(std::string("touch ") + phase + " 1 " + number(p.x) + " " + number(p.y), 1);
    }
    MovieScript& accel(double x, double y) { return line("accel " + number(x) + " " + number(y) + " 0", 1); }
    MovieScript& wait(int frames) { return line("wait " + std::to_string(frames), frames); }
    MovieScript& state(const fs::path& file) { return line("state " + file.string(), 0); }
    MovieScript& capture(const fs::path& file) { return line("capture " + file.string(), 0); }
    const std::string& text() const { return text_; }

private:
    // The blink into the movie: its clips start in the tenth frame after the last rip.
    static constexpr int clipsStartAfter = 10;
    static std::string number(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    MovieScript& line(const std::string& l, int frames) {
        text_ += l + "\n";
        frame_ += frames;
        return *this;
    }
    std::string text_;
    int frame_ = 0;
};

// Where each clip stands on the screen once the zoom has ended, from the art chapter's hand-off.
struct Screen {
    Screen() {
        const auto layout = vg::scenes::movieLayout(
            vg::StaffelStub{std::vector<double>{192, 361.176, 274.752, 259.2}}, contentW / 2);
        const double z = contentW / (layout.side + 8);
        for (size_t i = 0; i < layout.slots.size(); ++i)
            clips[i] = {contentW / 2 + z * (layout.slots[i].x - contentW / 2),
                        contentH / 2 + 25 + z * (layout.slots[i].y - layout.centreY)};
        // At rest in the big panel's lower right corner once the phone leans that way.
        corner = {clips[0].x + z * (layout.side / 2 - 20), clips[0].y + z * (layout.side / 2 - 20)};
    }
    engine::Point clip(int n) const { return clips[n - 1]; }
    std::array<engine::Point, 7> clips{};
    engine::Point corner;
};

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

    // iOS: clips 2 to 4 pause themselves sweetly once they have run through; clip 1 is
    // tapped inside its window.
    void pauseIos(MovieScript& s, const Screen& screen) {
        if (GetParam().clips) {
            // Clips 2 (5 s) and 4 (7 s) pause on their second run, 3 (17 s) on its second; clip 1 (5 s a
            // run and a 0.5 s hold) is then in its seventh run.
            s.at(10).state(file("first.json")).at(14.5).state(file("second.json"));
            s.at(36).capture(picture("watching")).at(6 * 5.49 + 3.3);
        } else {
            // Every placeholder runs 20 s: clip 2 pauses 4.1 s into its second run, clip 4 at 6.4 s, clip 3
            // at 16.1 s; clip 1 is tapped in its third run.
            s.at(24.8).state(file("first.json")).at(27.3).state(file("second.json"));
            s.at(38).capture(picture("watching")).at(2 * 20.49 + 3.3);
        }
        s.state(file("before.json")).tap(screen.clip(1));
    }

    // Android: each of clips 1 to 4 tapped inside its window, after the zoom.
    void pauseAndroid(MovieScript& s, const Screen& screen) {
        if (GetParam().clips) {
            s.at(5.49 + 3.5).capture(picture("watching")).tap(screen.clip(1)).tap(screen.clip(2));
            s.at(9.5).tap(screen.clip(3)).wait(4).state(file("first.json"));
            s.at(7.49 + 6.5).state(file("before.json")).tap(screen.clip(4));
        } else {
            s.at(14).capture(picture("watching")).tap(screen.clip(3));
            s.at(20.49 + 3.5).tap(screen.clip(1)).tap(screen.clip(2)).wait(4).state(file("first.json"));
            s.at(20.49 + 6.5).state(file("before.json")).tap(screen.clip(4));
        }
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
    const Screen screen;
    MovieScript s(intoTheArt() + ripTheMargins());
    s.at(9).state(file("zoomed.json")).capture(picture("zoomed"));
    if (c.android)
        pauseAndroid(s, screen);
    else
        pauseIos(s, screen);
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

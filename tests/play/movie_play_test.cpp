// tests/play/movie_play_test.cpp: the movie chapter on both builds with its clips missing (20 s placeholder
// clocks): the zoom, taps that pause sweetly or not, the window bounds, ends and restarts, the music its
// clips switch, the star stage, the tilt, the asterisk's press, and leaving it by the menu.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>

#include "engine/video/video.h"
#include "game/scenes/movie/movie.h"
#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

using vg::scenes::Movie;

// The product is about 266.51, and both zoom tests add 8 to it, so their scales are divided by
// about 274.51.
constexpr double defaultSide = 274.75201062012 * 0.97;

// Tests build on three moves: find a clip's place on the screen, hold its clock at a chosen
// second, and tap it. Positions are read afresh for each touch, because the zoom and the falling
// asterisk move them between frames.
struct MoviePlay : ChapterPlay {
    explicit MoviePlay(const engine::DeviceOptions& device = iPhone()) : ChapterPlay(device) {}

    Movie& movie() { return chapter<Movie>("movie"); }
    // Clips are numbered from 1 to 7 here while the slots are indexed from 0, so 0 is not a valid
    // n.
    const Movie::VideoSlot& slot(int n) { return movie().slots()[n - 1]; }
    // Thirty frames are enough for the eyes to open; before that the phone build still hides the
    // clips.
    void enterAndOpen() {
        enter("movie");
        play("wait 30\n");
    }
    // The box is placed in the group's own coordinates, so the conversion brings in the zoom. A
    // point taken while the zoom still runs goes stale with the next frame.
    engine::Point clipAt(int n) { return movie().group()->localToContent({slot(n).box.x, slot(n).box.y}); }
    std::string tapOn(int n) {
        const engine::Point c = clipAt(n);
        std::ostringstream s;
        s << "tap " << c.x << " " << c.y << "\n";
        return s.str();
    }
    // Holds a clip still at a moment of its clock, so a tap pauses it exactly there.
    void holdAt(int n, double seconds) {
        // The slot is const, so pausing and seeking go through a view of our own that drives the
        // same clip. The slot's paused flag is left alone, and the tap that follows still counts
        // as a pause.
        engine::VideoView v = slot(n).view;
        v.pause();
        v.seek(seconds);
    }
    // Whether the pause turns out sweet depends on the seconds passed in; the window test also
    // uses this for moments outside a window.
    void pauseSweetly(int n, double seconds) {
        holdAt(n, seconds);
        play(tapOn(n));
    }
    // Clips 1 to 4 paused inside their windows.
    void makeTheStar() {
        // Each moment lies clear of its bounds, so the same four serve both builds: clip 1 at 3.5
        // is between 2.65 and 4, and clip 4 at 6.5 is past 6.25.
        const double inside[] = {3.5, 4, 7, 6.5};
        for (int n = 1; n <= 4; ++n) pauseSweetly(n, inside[n - 1]);
        // A fatal failure here leaves this helper but not the test that called it, which then runs
        // on without the star.
        ASSERT_EQ(game.gamePhase, "starAppeared");
    }
    engine::Point asteriskAt() {
        const auto& a = movie().endAsterisk();
        return movie().group()->localToContent({a->x, a->y});
    }
    // No wait is added, so phases can be strung together in one script and the caller decides
    // where frames pass.
    std::string touchAt(const char* phase, engine::Point p) {
        std::ostringstream s;
        s << "touch " << phase << " 1 " << p.x << " " << p.y << "\n";
        return s.str();
    }
    // This counts over the whole record, so a test compares it with a count taken earlier.
    int heavyPulses() {
        int n = 0;
        for (const auto& h : device.haptics.record()) n += h.kind == "heavy";
        return n;
    }
    // The condition is tested before each frame, so the run stops on the first frame where it
    // holds. That matters for a state as short as a clip's rewind to 0, which a fixed wait could
    // step over.
    void waitUntil(const std::function<bool()>& done, int frames) {
        for (int f = 0; f < frames && !done(); ++f) runtime.runFrames(1);
        ASSERT_TRUE(done());
    }
};

TEST(MoviePlay, WithoutAHandOffTheZoomEndsOnTheBigClipBelowTheCentre) {
    MoviePlay p;
    p.enter("movie");
    EXPECT_EQ(p.game.gamePhase, "watching");
    EXPECT_EQ(p.game.stage()->stage()->background, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(p.game.js.endsPossible.back(), "error");
    EXPECT_EQ(p.game.videos().count(), 7);
    p.play("wait 510\n");
    // 384 / 274.51 gives 1.3989; the next line pins that figure as a plain number, apart from the
    // formula.
    EXPECT_NEAR(p.movie().group()->xScale, 384 / (defaultSide + 8), 1e-9);
    EXPECT_NEAR(p.movie().group()->xScale, 1.3989, 1e-4);
    const engine::Point big = p.clipAt(1);
    EXPECT_NEAR(big.x, p.game._w, 1e-9);
    EXPECT_NEAR(big.y, p.game._h + 25, 1e-9);
    p.capture("movie-zoomed");
}

// A tablet zooms 0.4 less, so the big clip leaves a margin on each side.
TEST(MoviePlay, OnATabletTheZoomStopsShortOfTheScreensWidth) {
    engine::DeviceOptions tablet = iPhone();
    tablet.model = "iPad";
    tablet.screenWidth = 1536;
    tablet.screenHeight = 2048;
    MoviePlay p(tablet);
    // Were the device not taken for a tablet, the phone's zoom would be measured below, so the
    // test stops here.
    ASSERT_EQ(p.game.iPadOne, 1);
    p.enter("movie");
    p.play("wait 510\n");
    // 652 / 274.51 is 2.375, less 0.4 is 1.975. Over a side of 274.51 the 0.4 takes off about 110,
    // or 55 on each side of the centred clip.
    EXPECT_NEAR(p.movie().group()->xScale, 652 / (defaultSide + 8) - 0.4, 1e-9);
    EXPECT_NEAR(p.clipAt(1).x, p.game._w, 1e-9);
    EXPECT_NEAR(p.clipAt(1).y, p.game._h + 25, 1e-9);
}

// iOS hides the clips while the eyes are closed; Android leaves them be.
TEST(MoviePlay, TheClipsHideBehindClosedEyesOnlyOnThePhonesOwnBuild) {
    for (bool android : {false, true}) {
        MoviePlay p(android ? androidPhone() : iPhone());
        p.enter("movie");
        EXPECT_EQ(p.slot(1).view.node()->isVisible, android) << "entering, android " << android;
        p.play("wait 30\n");
        EXPECT_TRUE(p.slot(1).view.node()->isVisible) << "open, android " << android;
    }
}

// One tap at a given second of a clip's clock, and whether the pause should be sweet.
struct PauseCase {
    const char* what;
    bool android;
    int slot;
    double seconds;
    bool sweet;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the struct it
// prints.
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.what;
}

class MoviePause : public testing::TestWithParam<PauseCase> {};

TEST_P(MoviePause, IsSweetInsideTheWindowOnly) {
    const PauseCase& c = GetParam();
    MoviePlay p(c.android ? androidPhone() : iPhone());
    p.enterAndOpen();
    p.pauseSweetly(c.slot, c.seconds);
    const Movie::VideoSlot& s = p.slot(c.slot);
    EXPECT_TRUE(s.paused);
    EXPECT_EQ(s.sweetIcon->isVisible, c.sweet);
    EXPECT_EQ(s.pauseIcon->isVisible, !c.sweet);
    // A sweet pause on Android finishes the clip for good: its view goes and a still takes its
    // place. On the phone the view stays, dimmed.
    EXPECT_EQ(s.dead, c.android && c.sweet);
    if (!c.android) {
        // The dimming tells the pauses apart: 0.7 for a plain one, 0.8 for a sweet one, and 0.77
        // for a sweet one on clip 3.
        const double alpha = !c.sweet ? 0.7 : (c.slot == 3 ? 0.77 : 0.8);
        EXPECT_DOUBLE_EQ(s.view.node()->alpha, alpha);
        EXPECT_EQ(s.preview->fill.color, (engine::Color{0, 0, 0, 1})) << "the still is tinted black";
    } else if (c.sweet) {
        p.play("wait 2\n");
        EXPECT_TRUE(s.view.removed());
        // The choice covers clips 1 and 2 alone; a sweet Android row for another clip needs its
        // own still named here.
        EXPECT_EQ(s.preview->fill.image.file,
                  "tex/movie/" + std::string(c.slot == 1 ? "champagne" : "jelly") + "_sweet.jpg");
        EXPECT_DOUBLE_EQ(s.preview->alpha, 0.5);
    } else {
        EXPECT_DOUBLE_EQ(s.view.node()->alpha, 1) << "Android never dims a paused clip";
    }
}

INSTANTIATE_TEST_SUITE_P(Movie, MoviePause,
                         testing::Values(PauseCase{"phone clip 1 inside", false, 1, 3.3, true},
                                         PauseCase{"phone clip 1 on its upper bound", false, 1, 4, false},
                                         PauseCase{"phone clip 1 on its lower bound", false, 1, 2.65, false},
                                         PauseCase{"phone clip 3 late", false, 3, 12, true},
                                         PauseCase{"phone clip 4 on its lower bound", false, 4, 6.25, false},
                                         PauseCase{"phone clip 5 has no window", false, 5, 3, false},
                                         PauseCase{"android clip 1 on its upper bound", true, 1, 4, true},
                                         PauseCase{"android clip 2 on its lower bound", true, 2, 3, true},
                                         PauseCase{"android clip 2 before its window", true, 2, 2.9, false}),
                         nameOf<PauseCase>);

TEST(MoviePlay, OnTheOtherBuildTheSmallClipsCannotBeTapped) {
    MoviePlay p(androidPhone());
    p.enterAndOpen();
    p.play("wait 60\n" + p.tapOn(5));
    EXPECT_FALSE(p.slot(5).paused);
    EXPECT_TRUE(p.slot(5).view.isPlaying());
}

// A tap at time 0 (rewound at its end) finds nothing; after the end hold the clip plays again.
TEST(MoviePlay, AClipRewoundAtItsEndIgnoresTapsAndPlaysAgainAfterItsHold) {
    for (bool android : {false, true}) {
        MoviePlay p(android ? androidPhone() : iPhone());
        p.enterAndOpen();
        // The clip has already run for thirty frames, so a clock at 0 means the rewind and not the
        // start. At 60 frames a second, 1300 frames outlast the 20 s clock.
        p.waitUntil([&p] { return p.slot(1).view.currentTime() == 0; }, 1300);
        // During the end hold the phone hides the clip, while Android leaves it in view.
        EXPECT_EQ(p.slot(1).view.node()->isVisible, android) << "android " << android;
        p.play(p.tapOn(1));
        EXPECT_FALSE(p.slot(1).paused) << "android " << android;
        // The hold lasts about half a second, so 31 frames see it through.
        p.play("wait 31\n");
        EXPECT_TRUE(p.slot(1).view.isPlaying()) << "android " << android;
        EXPECT_TRUE(p.slot(1).view.node()->isVisible) << "android " << android;
    }
}

TEST(MoviePlay, OnThePhonesOwnBuildAClipThatRanThroughPausesItselfSweetlyNextTime) {
    MoviePlay p;
    p.enterAndOpen();
    // The small clips pause themselves on their first run, out of sight.
    p.play("wait 500\n");
    for (int n = 5; n <= 7; ++n) {
        EXPECT_TRUE(p.slot(n).paused) << n;
        EXPECT_TRUE(p.slot(n).sweetIcon->isVisible) << n;
        EXPECT_DOUBLE_EQ(p.slot(n).view.node()->alpha, 0) << n;
    }
    EXPECT_FALSE(p.slot(2).paused) << "on its first run clip 2 passes its sweet spot";
    // With the frames before it this makes 1830, or 30.5 s: a first run of 20 s, the short hold,
    // and about 10 s of the second run.
    p.play("wait 1300\n");  // into the second run, past clip 4's sweet spot
    for (int n = 2; n <= 4; n += 2) {
        EXPECT_TRUE(p.slot(n).paused) << n;
        EXPECT_TRUE(p.slot(n).sweetIcon->isVisible) << n;
        EXPECT_DOUBLE_EQ(p.slot(n).view.node()->alpha, 0.85) << n;
    }
    // A clip faded out cannot be tapped back.
    p.play(p.tapOn(6));
    // A tap on a paused clip normally sets it playing again, so a flag still set shows that the
    // tap was ignored.
    EXPECT_TRUE(p.slot(6).paused);
}

TEST(MoviePlay, OnTheOtherBuildTheSmallClipsGoAtTheirEndAndTheOthersStartAgain) {
    MoviePlay p(androidPhone());
    p.enterAndOpen();
    p.play("wait 1200\n");
    for (int n = 5; n <= 7; ++n) {
        EXPECT_TRUE(p.slot(n).dead) << n;
        EXPECT_TRUE(p.slot(n).view.removed()) << n;
        EXPECT_DOUBLE_EQ(p.slot(n).preview->alpha, 0) << n;
        EXPECT_TRUE(p.slot(n).pauseIcon->isVisible) << n;
    }
    // Seven views less the three small ones; clips 1 to 4 keep theirs for another run.
    EXPECT_EQ(p.game.videos().count(), 4);
    EXPECT_EQ(p.slot(3).preview->fill.image.file, "tex/movie/water_beginning.png");
    p.play("wait 40\n");
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(p.slot(n).view.isPlaying()) << n;
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

// Volumes by channel number, with channels left out taken as silent, and the two channels the
// chapter should pick.
struct LoudCase {
    const char* what;
    std::map<int, double> volumes;
    int first, second;
};

void PrintTo(const LoudCase& c, std::ostream* os) {
    *os << c.what;
}

class MovieLoudChannels : public testing::TestWithParam<LoudCase> {};

TEST_P(MovieLoudChannels, AreFoundOnEntryAndSwitchedByClipsTwoAndFour) {
    const LoudCase& c = GetParam();
    MoviePlay p;
    // All twenty channels are set before entering, because the chapter looks for the loud ones on
    // its way in and a leftover volume could be picked.
    for (int ch = 1; ch <= 20; ++ch) p.audio.setVolume(ch, c.volumes.contains(ch) ? c.volumes.at(ch) : 0);
    p.enterAndOpen();
    EXPECT_EQ(p.movie().firstLoudChannel(), c.first);
    EXPECT_EQ(p.movie().secondLoudChannel(), c.second);

    p.play(p.tapOn(2) + "wait 4\n");
    EXPECT_DOUBLE_EQ(p.audio.volume(c.first), 0);
    p.play(p.tapOn(2) + "wait 4\n");
    // The volume the channel had on entry, such as 0.8 in the first row, is not restored.
    EXPECT_DOUBLE_EQ(p.audio.volume(c.first), 1) << "on again at full volume";
    p.play(p.tapOn(4) + "wait 4\n");
    EXPECT_DOUBLE_EQ(p.audio.volume(c.second), 0);
}

// In the second row channel 7 at 0.7 becomes the second, ahead of 3 at 0.6 and 9 at 0.5. With a
// single loud channel, 5, the second falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Movie, MovieLoudChannels,
    testing::Values(
        LoudCase{"the tree's stem and the art's", {{1, 0.8}, {3, 0.6}}, 1, 3},
        LoudCase{"the highest later one keeps the second", {{2, 0.9}, {3, 0.6}, {7, 0.7}, {9, 0.5}}, 2, 7},
        LoudCase{"only one", {{5, 0.9}}, 5, 1}, LoudCase{"none", {{1, 0.5}}, 1, 1}),
    nameOf<LoudCase>);

TEST(MoviePlay, TheStarStageStopsEveryClipIntoItsPanelAndDropsTheAsteriskIntoTheBigOne) {
    MoviePlay p;
    p.enterAndOpen();
    // Both counts are taken before the star so that the checks measure what the star stage adds.
    const int heavy = p.heavyPulses(), bodies = p.game.physics.bodyCount();
    p.makeTheStar();
    EXPECT_EQ(p.heavyPulses(), heavy + 1);
    EXPECT_EQ(p.game.physics.bodyCount(), bodies + 2) << "the asterisk and its box";
    const engine::Color panels[] = {{1, 1, 1, 1},
                                    {65 / 255.0, 135 / 255.0, 227 / 255.0, 1},
                                    {170 / 255.0, 190 / 255.0, 210 / 255.0, 1},
                                    {225 / 255.0, 190 / 255.0, 100 / 255.0, 1},
                                    {0, 0, 0, 1}};
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(p.slot(n).preview->fill.kind, engine::Paint::Kind::Color) << n;
        // The three small clips share the last panel: for n = 7 the index is min(7, 5) - 1 = 4,
        // black.
        EXPECT_EQ(p.slot(n).preview->fill.color, panels[std::min(n, 5) - 1]) << n;
        EXPECT_DOUBLE_EQ(p.slot(n).view.node()->alpha, 0) << n;
    }
    p.play("wait 40\n");
    p.capture("movie-star");

    // Nothing plays on under the panels: no clip reaches its end and redraws its icons.
    p.play("wait 1300\n");
    // The box is measured in the group's units, so half its width is scaled by the zoom before it
    // is compared with distances on the screen.
    const double half = p.slot(1).box.width / 2 * p.movie().group()->xScale;
    const engine::Point big = p.clipAt(1), at = p.asteriskAt();
    for (int n = 1; n <= 7; ++n) {
        EXPECT_FALSE(p.slot(n).view.isPlaying()) << n;
        EXPECT_FALSE(p.slot(n).pauseIcon->isVisible || p.slot(n).sweetIcon->isVisible) << n;
    }
    EXPECT_LT(std::abs(at.x - big.x), half);
    EXPECT_LT(std::abs(at.y - big.y), half);
    EXPECT_GT(at.y, big.y) << "fallen to the floor of the box";
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

TEST(MoviePlay, OnTheOtherBuildTheStarStageRemovesEveryView) {
    MoviePlay p(androidPhone());
    p.enterAndOpen();
    p.makeTheStar();
    // The views are gone as soon as the fourth clip is paused, before another frame is waited for.
    EXPECT_EQ(p.game.videos().count(), 0);
    p.play("wait 10\n");
    for (int n = 1; n <= 4; ++n) EXPECT_DOUBLE_EQ(p.slot(n).preview->alpha, 1) << n;
    EXPECT_TRUE(p.movie().endAsterisk().alive());
}

// An accelerometer reading and the gravity it should give once the star is out.
struct TiltCase {
    const char* what;
    double x, y, z;
    double gx, gy;
};

void PrintTo(const TiltCase& c, std::ostream* os) {
    *os << c.what;
}

class MovieTilt : public testing::TestWithParam<TiltCase> {};

TEST_P(MovieTilt, SetsTheGravityTheWayThePhoneLeans) {
    const TiltCase& c = GetParam();
    MoviePlay p;
    p.enterAndOpen();
    std::ostringstream tilt;
    tilt << "accel " << c.x << " " << c.y << " " << c.z << "\nwait 1\n";
    p.play(tilt.str());
    // The same reading is sent twice: while the clips run it must leave gravity pointing straight
    // down, and after the star it must turn it.
    EXPECT_NEAR(p.game.physics.gravity().x, 0, 1e-9) << "no tilt while the clips run";
    EXPECT_NEAR(p.game.physics.gravity().y, 9.8, 1e-9);
    p.makeTheStar();
    p.play(tilt.str());
    EXPECT_NEAR(p.game.physics.gravity().x, c.gx, 1e-4);
    EXPECT_NEAR(p.game.physics.gravity().y, c.gy, 1e-4);
}

// The lean is scaled to a length of 9.8 with y flipped: (-0.6, -0.8) gives (-5.88, 7.84), and a y
// of just 0.5 still gives the full -9.8. Lying flat, the small 0.05 readings do not tilt it.
INSTANTIATE_TEST_SUITE_P(Movie, MovieTilt,
                         testing::Values(TiltCase{"upright", 0, -1, 0, 0, 9.8},
                                         TiltCase{"on its right edge", 1, 0, 0, 9.8, 0},
                                         TiltCase{"leaning left", -0.6, -0.8, 0, -5.88, 7.84},
                                         TiltCase{"upside down", 0, 0.5, 0, 0, -9.8},
                                         TiltCase{"flat", 0.05, 0.05, -1, 0, 9.8}),
                         nameOf<TiltCase>);

TEST(MoviePlay, APressThatLeavesTheAsteriskDoesNothingAndTheNextOneEndsTheChapter) {
    MoviePlay p;
    p.enterAndOpen();
    p.play("wait 480\n");  // the zoom is over
    p.makeTheStar();
    // The asterisk must have stopped falling, or the point read next would be off by the time the
    // touches land.
    p.play("wait 240\n");  // at rest on the floor of the box
    engine::Point at = p.asteriskAt();
    p.play(p.touchAt("began", at) + p.touchAt("moved", {at.x + 60, at.y}) +
           p.touchAt("ended", {at.x + 60, at.y}) + "wait 2\n");
    EXPECT_EQ(p.game.gamePhase, "starAppeared");
    EXPECT_EQ(p.movie().endAsterisk()->fill.color, (engine::Color{0, 0, 0, 1}));

    // A touch the system takes away disarms it too.
    at = p.asteriskAt();
    // The second press starts 200 above the asterisk. Had the cancelled touch left it armed, this
    // release could end the chapter.
    p.play(p.touchAt("began", at) + p.touchAt("cancelled", at) + "wait 40\n" +
           p.touchAt("began", {at.x, at.y - 200}) + p.touchAt("ended", {at.x, at.y - 200}) + "wait 2\n");
    EXPECT_EQ(p.game.gamePhase, "starAppeared");

    at = p.asteriskAt();
    // A press 30 beside the centre still hits, where the 60 used above counts as having left. The
    // red fill shows that the asterisk is armed.
    p.play(p.touchAt("began", {at.x + 30, at.y}) + "wait 1\n");
    EXPECT_EQ(p.movie().endAsterisk()->fill.color, (engine::Color{0.9, 0, 0, 1}));
    p.play(p.touchAt("ended", {at.x + 30, at.y}));
    // Read straight after the release, this is both the point the ending is expected at and the
    // place the asterisk must keep for the next 30 frames.
    const engine::Point stopped = p.asteriskAt();
    p.expectEnded("movie", stopped);
    p.play("wait 30\n");
    EXPECT_NEAR(p.asteriskAt().x, stopped.x, 1e-9) << "the asterisk stands still";
    EXPECT_NEAR(p.asteriskAt().y, stopped.y, 1e-9);
    ASSERT_TRUE(p.game.contrastBg.alive());
    // Thirty frames are 500 ms of a 750 ms fade to 0.15, which gives 0.1; the tolerance allows
    // about 100 ms either way.
    EXPECT_NEAR(p.game.contrastBg->alpha, 0.15 * 500 / 750, 0.02);
}

struct LeaveCase {
    const char* what;
    bool android;
    bool star;  // else in an end hold
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class MovieLeave : public testing::TestWithParam<LeaveCase> {};

// Leaving is tried at two awkward moments: in an end hold, with a restart still pending, and in
// the star stage, with physics bodies alive.
TEST_P(MovieLeave, ByTheMenuLeavesNoViewBodyOrNodeBehind) {
    const LeaveCase& c = GetParam();
    MoviePlay p(c.android ? androidPhone() : iPhone());
    p.play("wait 2\n");
    // The baseline is taken before the chapter is entered, so whatever it adds has to be gone
    // again.
    const size_t nodes = p.runtime.stage().numChildren();
    const int bodies = p.game.physics.bodyCount();
    p.enterAndOpen();
    if (c.star)
        p.makeTheStar();
    else
        p.waitUntil([&p] { return p.slot(1).view.currentTime() == 0; }, 1300);
    // The counts are checked without running a frame, so the chapter has to clear up within this
    // call.
    p.game.mainBlink();
    EXPECT_EQ(p.game.videos().count(), 0);
    EXPECT_EQ(p.game.physics.bodyCount(), bodies);
    EXPECT_EQ(p.runtime.stage().numChildren(), nodes);
    EXPECT_FALSE(p.game.contrastBg);
    // Sixty frames outlast the half-second end hold, so a restart still pending would show up here
    // as a new node or an error.
    p.play("wait 60\n");
    EXPECT_EQ(p.runtime.stage().numChildren(), nodes);
    EXPECT_NEAR(p.game.physics.gravity().y, 9.8, 1e-9);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Movie, MovieLeave,
                         testing::Values(LeaveCase{"phone in an end hold", false, false},
                                         LeaveCase{"phone with the star", false, true},
                                         LeaveCase{"android in an end hold", true, false},
                                         LeaveCase{"android with the star", true, true}),
                         nameOf<LeaveCase>);

}  // namespace
}  // namespace vgtest

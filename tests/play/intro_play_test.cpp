// tests/play/intro_play_test.cpp: the intro played as a player would: the title, START, the sets one tap
// after another, a stroke kept in the window's set, and a ring over the pyramid's spot that enters the
// pyramid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <variant>

#include "engine/io/json_file.h"
#include "engine/render/renderer.h"
#include "game/main/title/title_screen.h"
#include "tests/game/intro_fixture.h"

namespace vgtest {
namespace {

using engine::TouchPhase;

// Touches go in through the runtime's queue, and the touch listener hands them to the intro.
struct PlayedIntro : IntroGame {
    PlayedIntro() : IntroGame({.render = true, .builtChapters = true}) {}
    void finger(TouchPhase phase, double x, double y) {
        runtime.inject(at(phase, x, y));
        runtime.runFrames(1);
    }
    void draw(const std::vector<engine::Point>& points, bool lift = true) {
        finger(TouchPhase::Began, points.front().x, points.front().y);
        for (size_t k = 1; k < points.size(); ++k) finger(TouchPhase::Moved, points[k].x, points[k].y);
        if (lift) finger(TouchPhase::Ended, points.back().x, points.back().y);
    }
    // The title's tap turns it into START, whose tap starts the intro; both go through the touch router.
    void startFromTheTitle() {
        runtime.runFrames(250);  // the maker's logo plays out
        finger(TouchPhase::Began, game._w, game._h - 100);
        finger(TouchPhase::Ended, game._w, game._h - 100);
        runtime.runFrames(120);
        const double startY = game.titleScreen().snapshot()->y;
        finger(TouchPhase::Began, game._w, startY);
        finger(TouchPhase::Ended, game._w, startY);
        runtime.advanceMs(300);
    }
    static engine::TouchEvent at(TouchPhase phase, double x, double y) {
        engine::TouchEvent e;
        e.phase = phase;
        e.x = x;
        e.y = y;
        return e;
    }
    // A tap under the line's "*", and time for the transition to pass.
    void tapMarker() {
        finger(TouchPhase::Began, game._w, game._H - 5);
        finger(TouchPhase::Ended, game._w, game._H - 5);
        runtime.advanceMs(400);
    }
    // The mean brightness of a band above the screen's centre, inside the picture every ordinary set shows
    // there over black.
    double pictureBrightness() {
        const engine::Picture shot = runtime.capture();
        double sum = 0;
        int n = 0;
        for (int y = shot->height * 32 / 100; y < shot->height * 40 / 100; ++y)
            for (int x = shot->width / 4; x < shot->width * 3 / 4; ++x, ++n)
                for (int c = 0; c < 3; ++c)
                    sum += shot->pixels[(static_cast<size_t>(y) * shot->width + x) * 4 + c] / (3 * 255.0);
        return sum / n;
    }
    // The window's set, its picture untinted and drawn.
    void expectTheWindowsPictureDrawn(const char* which) {
        SCOPED_TRACE(which);
        ASSERT_EQ(game.gamePhase, "main_window");
        EXPECT_EQ(game.rotoImage->fill.kind, engine::Paint::Kind::Image);
        EXPECT_EQ(game.rotoImage->fill.color.r, 1);
        EXPECT_EQ(game.rotoImage->fill.color.g, 1);
        EXPECT_EQ(game.rotoImage->fill.color.b, 1);
        EXPECT_GT(pictureBrightness(), 0.5);
    }
};

// The menu button at the end of a whole intro goes back to the tree, whose START plays the intro again: the
// second time must look like the first.
TEST(PlayIntro, ASecondIntroDrawsTheSetsPicturesAsTheFirstDid) {
    PlayedIntro t;
    t.startFromTheTitle();
    t.runtime.advanceMs(1000);
    t.tapMarker();
    t.expectTheWindowsPictureDrawn("first intro");
    for (int set = 2; set < 12; ++set) t.tapMarker();
    for (int k = 0; k < 1500 && t.game.gamePhase != "mainEnd"; ++k) t.runtime.runFrames(1);
    ASSERT_EQ(t.game.gamePhase, "mainEnd");
    t.runtime.advanceMs(2100);  // the menu button has settled
    t.finger(TouchPhase::Began, 25, 25);
    t.finger(TouchPhase::Ended, 25, 25);
    t.runtime.advanceMs(3000);
    ASSERT_EQ(t.game.gamePhase, "tree");

    t.startFromTheTitle();
    ASSERT_EQ(t.intro().currentSet(), 1);
    t.runtime.advanceMs(1000);
    t.tapMarker();
    t.expectTheWindowsPictureDrawn("second intro");
}

TEST(PlayIntro, StrokesOverThePyramidsSpotEnterThePyramid) {
    PlayedIntro t;
    t.startFromTheTitle();
    ASSERT_EQ(t.intro().currentSet(), 1);
    t.runtime.advanceMs(1000);
    EXPECT_EQ(t.game.gamePhase, "main_tree");
    t.tapMarker();
    ASSERT_EQ(t.game.gamePhase, "main_window");
    t.draw({{60, 120}, {90, 130}, {120, 150}, {160, 150}});
    t.tapMarker();
    ASSERT_EQ(t.game.gamePhase, "main_display.5");
    t.tapMarker();
    t.tapMarker();
    ASSERT_EQ(t.game.gamePhase, "main_berg_screen");
    t.runtime.advanceMs(600);

    t.draw(IntroGame::ring(t.game._w, t.game._h - 60, 80), false);
    ASSERT_FALSE(t.intro().letterSprites().empty());
    // Kept in VG_PLAY_CAPTURES when it is set, to be looked at; else it goes with the test's folder.
    const char* keep = std::getenv("VG_PLAY_CAPTURES");
    const fs::path shot = (keep ? fs::path(keep) : t.dir.path()) / "intro_berg_screen.png";
    fs::create_directories(shot.parent_path());
    ASSERT_TRUE(t.runtime.saveCapture(shot));
    const auto picture = engine::loadPictureFile(shot);
    ASSERT_TRUE(picture);
    t.finger(TouchPhase::Ended, t.game._w + 80, t.game._h - 60);
    t.runtime.advanceMs(500);

    EXPECT_EQ(t.game.twig, "pyramid");
    EXPECT_TRUE(std::holds_alternative<double>(t.game.staffelStub));
    const auto saved = engine::readJsonFile(t.documents / "strokeProtocoll.json");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0][0], "main_window");
    EXPECT_EQ((*saved)[0][1], false);
    EXPECT_EQ((*saved)[0][2][0].size(), 4u);
    EXPECT_EQ((*saved)[1][0], "main_berg_screen");
    EXPECT_EQ((*saved)[1][1], true);  // the switch hid the picture first
    EXPECT_EQ((*saved)[1][2][0].size(), 25u);
}

}  // namespace
}  // namespace vgtest

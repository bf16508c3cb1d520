// tests/play/comic_play_test.cpp: the comic page played through the shell's touch router: the view turned
// by the finger on a phone that sends no gyroscope readings, or by the gyroscope, which then keeps the finger
// off the view for good; the asterisk pressed from the right side ends the chapter at its own place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "game/scenes/comic/comic.h"
#include "tests/play/art_player.h"
#include "tests/play/comic_steps.h"
#include "tests/play/script_point.h"

namespace vgtest {
namespace {

using testing::Contains;
using vg::scenes::Comic;

struct ComicPlay : ChapterPlay {
    Comic& comic() { return chapter<Comic>("comic"); }
    // Enters with the art chapter's hand-off left as it is and waits until every panel has flown in.
    void enterComic() {
        // The art chapter before it showed the menu button, which the comic leaves as it is.
        game.changeMenuBtn(true);
        enter("comic");
        play("wait 120\n");
    }
    nlohmann::json saved(const std::string& file) {
        std::ifstream in(documents / file);
        return nlohmann::json::parse(in);
    }
    void drag(engine::Point from, engine::Point to, int moves = 10) { steps.drag(from, to, moves); }
    void pressAsterisk() { steps.pressTheAsterisk(); }
    ComicSteps<ChapterPlay> steps{*this};
};

TEST(ComicPlay, TheFingerTurnsTheViewToTheRightSideAndTheAsteriskEndsTheChapterAtItsPlace) {
    ComicPlay p;
    p.enterComic();
    EXPECT_THAT(p.saved("endsPossible.json"), Contains("gaming")) << "made possible by the entry";
    EXPECT_EQ(p.comic().viewX(), 0);
    p.capture("comic-front");

    // From the front the asterisk hides: a press there does nothing.
    p.pressAsterisk();
    EXPECT_FALSE(p.comic().active());
    p.play("touch ended 1 " + at(p.comic().hotSpotOnScreen()) + "\nwait 2\n");
    EXPECT_EQ(p.game.gamePhase, "comic");

    p.drag({p.game._w, p.game._h}, {2, 2});
    EXPECT_LT(p.comic().viewX(), -0.95);
    EXPECT_LT(p.comic().viewY(), -0.95);
    EXPECT_FALSE(p.comic().gyroSeen());
    p.capture("comic-upper-left");

    // The press and its small moves leave the view, and with it the asterisk, where they are.
    const engine::Point spot = p.comic().hotSpotOnScreen();
    p.pressAsterisk();
    EXPECT_TRUE(p.comic().active());
    EXPECT_EQ(p.comic().asterisk()->fill.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_LT(p.comic().viewX(), -0.95) << "the press moved its own target";
    p.play("touch ended 1 " + at({spot.x + 4, spot.y + 3}) + "\nwait 2\n");
    p.expectEnded("comic", spot);
    EXPECT_THAT(p.saved("endsUnlocked.json"), Contains("comic"));
}

TEST(ComicPlay, APressTakenAwayOrBegunFromTheFrontEndsNothing) {
    ComicPlay p;
    p.enterComic();
    p.drag({p.game._w, p.game._h}, {2, 2});

    // Moved off the asterisk, the press is gone; the release does nothing.
    const engine::Point spot = p.comic().hotSpotOnScreen();
    p.play("touch began 1 " + at(spot) + "\ntouch moved 1 " + at({spot.x + 40, spot.y}) + "\ntouch ended 1 " +
           at(spot) + "\nwait 2\n");
    EXPECT_EQ(p.game.gamePhase, "comic");

    // Taken away by the system, likewise; the finger moved off the asterisk turned the view again.
    p.drag({p.game._w, p.game._h}, {2, 2});
    const engine::Point again = p.comic().hotSpotOnScreen();
    p.play("touch began 1 " + at(again) + "\n");
    EXPECT_TRUE(p.comic().active());
    p.play("touch cancelled 1 " + at(again) + "\nwait 2\n");
    EXPECT_FALSE(p.comic().active());
    EXPECT_EQ(p.comic().asterisk()->fill.color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(p.game.gamePhase, "comic");
}

TEST(ComicPlay, OnceTheGyroscopeHasSpokenTheFingerNoLongerTurnsTheViewInThisVisitOrTheNext) {
    ComicPlay p;
    p.enterComic();
    // Turned about the upright axis to the left, and the top edge toward the player.
    p.play(turnAboutY(-20));
    p.play("gyro -0.35 0 0 0.1\n");
    EXPECT_TRUE(p.comic().gyroSeen());
    EXPECT_NEAR(p.comic().viewX(), -0.68, 1e-6);
    EXPECT_NEAR(p.comic().viewY(), -0.034 * 0.035 * 180 / 3.14159265358979, 1e-6);
    ASSERT_TRUE(vg::scenes::comicOpenRegion(p.comic().viewX(), p.comic().viewY()));
    p.play("wait 2\n");
    p.capture("comic-turned-left");

    const double x = p.comic().viewX(), y = p.comic().viewY();
    p.drag({p.game._W - 20, p.game._H - 20}, {p.game._W - 2, p.game._H - 2});
    EXPECT_EQ(p.comic().viewX(), x);
    EXPECT_EQ(p.comic().viewY(), y);

    // Left by the menu and entered again: the view is where it was and still the finger's moves do nothing.
    p.play("wait 40\ntap 10 10\nwait 60\n");
    ASSERT_EQ(p.game.twig, "main");
    p.enterComic();
    EXPECT_EQ(p.comic().viewX(), x);
    p.drag({20, 20}, {p.game._W - 2, p.game._H - 2});
    EXPECT_EQ(p.comic().viewX(), x);
    EXPECT_EQ(p.comic().viewY(), y);

    const engine::Point spot = p.comic().hotSpotOnScreen();
    p.play("touch began 1 " + at(spot) + "\ntouch ended 1 " + at(spot) + "\nwait 2\n");
    p.expectEnded("comic", spot);
}

// The whole road: from the intro's third set into the art chapter, its ball dropped into its hole, the comic
// window, and the page that flies in from the cut-outs' places.
TEST(ComicRoad, FromTheArtChaptersWindowThePanelsFlyInFromTheCutOutsAndTheAsteriskEndsIt) {
    ArtPlay a{ArtPlay::FromTheIntro{}};
    ASSERT_EQ(a.game.twig, "art");
    a.ripApart();
    a.launchTheBall();
    const auto& hole = a.art().hole();
    a.placeTheBall({hole->x, hole->y - 60});
    for (int k = 0; k < 60 && a.game.gamePhase != "lookComic"; ++k) a.play("wait 1\n");
    ASSERT_EQ(a.game.gamePhase, "lookComic");
    const std::vector<double> stub = a.stub();
    ASSERT_EQ(stub.size(), 13u);
    for (int k = 0; k < 300 && a.game.twig != "comic"; ++k) a.play("wait 1\n");
    ASSERT_EQ(a.game.twig, "comic");
    auto& comic = a.chapter<Comic>("comic");

    // Each panel starts on its cut-out, turned and scaled as the cut-out was, and settles on its place.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(comic.panel(i)->x, stub[2 * (i - 1)], 1e-6) << i;
        EXPECT_NEAR(comic.panel(i)->y, stub[2 * (i - 1) + 1], 1e-6) << i;
        EXPECT_NEAR(comic.panel(i)->rotation, stub[7 + i], 1e-6) << i;
        EXPECT_NEAR(comic.panel(i)->xScale, stub[12] / 300, 1e-9) << i;
    }
    a.play("wait 100\n");
    a.capture("comic-from-art");
    EXPECT_NEAR(comic.panel(4)->x, a.game._w + 56, 1e-6);
    EXPECT_NEAR(comic.panel(4)->y, a.game._h + 213, 1e-6);
    EXPECT_EQ(comic.panel(4)->rotation, 0);
    EXPECT_THAT(a.game.js.endsPossible, Contains("gaming"));

    std::string drag = "touch began 1 " + at(a.game._w, a.game._h) + "\n";
    for (int k = 1; k <= 10; ++k)
        drag += "touch moved 1 " + at(a.game._w * (1 - k / 10.0), a.game._h * (1 - k / 10.0)) + "\n";
    a.play(drag + "touch ended 1 0 0\nwait 2\n");
    const engine::Point spot = comic.hotSpotOnScreen();
    a.play("touch began 1 " + at(spot) + "\ntouch ended 1 " + at(spot) + "\nwait 2\n");
    a.expectEnded("comic", spot);
}

}  // namespace
}  // namespace vgtest

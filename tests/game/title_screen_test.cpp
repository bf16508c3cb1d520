// tests/game/title_screen_test.cpp: the headline and title of the tree build, the logo, the title tap and
// START, the settings path, and the credits page's buttons.
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/json_file.h"
#include "game/main/shell/endings_record.h"
#include "game/main/title/title_screen.h"
#include "game/main/title/title_screen_path.h"
#include "tests/game/chapter_support.h"
#include "tests/game/test_game.h"

namespace {

using vgtest::TestGame;
// The en space that authorLine puts between letters, named here because it cannot be told from an
// ordinary space in an expected string.
const std::string en = "\u2002";

using vgtest::touchAt;

// Gives the centre in content coordinates, so it depends on where the tree group stands at the
// moment of the call. Tests of the settings page must move the group first and measure afterwards.
engine::Point centreOf(const engine::Node& node) {
    const engine::Bounds b = node.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// 1170 by 2532 is a ratio of about 0.46, under the one half that the narrow layout test asserts
// before it looks at positions.
engine::DeviceOptions narrowPhone() {
    engine::DeviceOptions d = vgtest::iPhone();
    d.screenWidth = 1170;
    d.screenHeight = 2532;
    return d;
}

// A game on the tree as the start-up build leaves it; the frame loop runs the title screen's share.
class TitleScreen : public testing::Test {
protected:
    // The chapter, phase and slide direction are set before build(), with the direction at -1 so
    // the page stays closed. With `isStartup` true the build brings the logo and the title; with
    // false it goes straight to START.
    void start(const engine::DeviceOptions& device = vgtest::iPhone(), bool isStartup = true) {
        t = std::make_unique<TestGame>(device);
        game().start();
        game().twig = "main";
        game().gamePhase = "tree";
        game().settingsSlideDir = -1;
        game().titleScreen().build(isStartup);
    }
    vg::Game& game() { return t->game; }
    vg::TitleScreen& title() { return game().titleScreen(); }
    // Hands both phases to the title screen directly, past the runtime's event queue and with no
    // frame between them. State that a test sets by hand just before a tap is therefore still in
    // place when the tap is handled.
    void tap(double x, double y) {
        title().touch(touchAt(engine::TouchPhase::Began, x, y));
        title().touch(touchAt(engine::TouchPhase::Ended, x, y));
    }
    void tapOn(const engine::Node& node) {
        const engine::Point p = centreOf(node);
        tap(p.x, p.y);
    }
    // The limit of 200 frames keeps a logo that never ends from hanging the run. The assertion
    // stops just this helper, so a calling test goes on after the failure is recorded.
    void runUntilLogoEnds() {
        for (int i = 0; i < 200 && title().logo(); ++i) t->runtime.runFrames(1);
        ASSERT_FALSE(title().logo());
    }

    // Empty until start() is called, because each test picks its own device. game() and title()
    // dereference it, so they must not be used earlier.
    std::unique_ptr<TestGame> t;
};

// Letters within a word are parted by one en space and words by two, as the doubled `en` after
// "BY" and between the two names shows.
TEST(AuthorLine, SpacesTheByTextAndTheAuthorsCapitals) {
    EXPECT_EQ(vg::authorLine("BY"), "B" + en + "Y" + en + en + "O" + en + "R" + en + "V" + en + "A" + en +
                                        "N" + en + en + "Q" + en + "U" + en + "E" + en + "L" + en + "L" + en +
                                        "D" + en + "O" + en + "R" + en + "F" + en + "F");
}

// The expected text after each press. A language with its own narrator takes two presses, first
// with that narrator and then with the English one; from KO on a language takes one press and has
// no second line. The 24th press is back at EN, which closes the circle.
TEST(LanguageFlag, StepsThroughTheLanguagesAndTheirNarrators) {
    const std::vector<std::string> presses{
        "EN",      "DE\n♪DE",      "DE\n♪EN",      "FR\n♪FR",      "FR\n♪EN",      "ES\n♪ES",
        "ES\n♪EN", "ZH-HANT\n♪ZH", "ZH-HANT\n♪EN", "ZH-HANS\n♪ZH", "ZH-HANS\n♪EN", "JA\n♪JA",
        "JA\n♪EN", "KO",           "RU",           "PT",           "IT",           "NL",
        "NO",      "SV",           "TH",           "TR",           "VI",           "EN"};
    vg::LanguageFlag flag;
    // Before the first press the flag stands alone, a state the circle does not come back to:
    // after VI comes EN.
    EXPECT_EQ(vg::flagText(flag), "⚑");
    for (const std::string& expected : presses) {
        // Each step starts from the result of the one before, so one wrong step also shows in the
        // rows after it.
        flag = vg::nextLanguage(flag);
        EXPECT_EQ(vg::flagText(flag), "⚑" + expected);
    }
}

TEST(SettingsPath, HasItsTellingRows) {
    struct Row {
        int index;
        double x, y, rotation;
    };
    // The path has its vertical travel in hundredths of the whole way: row 67 ends at 99.9476,
    // which the tests below use as the factor 0.999476.
    const vg::MotionPath path = vg::shiftMotionPath();
    for (const Row& row :
         {Row{1, 0, 0, 0.015}, Row{2, 0.021, 0.0584, 0.045}, Row{3, 0.0355, 0.0342, 0.0575},
          Row{21, 1.5335, 20.739, -0.28}, Row{41, -0.84, 66.564, -1.11}, Row{67, -0.028, 99.9476, -0.03}}) {
        SCOPED_TRACE(row.index);
        // Rows are numbered from 1 as the frames are, while the vectors start at 0, hence the
        // minus one here and below.
        EXPECT_NEAR(path.position[row.index - 1].x, row.x, 1e-4);
        EXPECT_NEAR(path.position[row.index - 1].y, row.y, 1e-4);
        EXPECT_NEAR(path.rotation[row.index - 1], row.rotation, 1e-4);
    }
    // The extremes of the whole path catch a stray value in the rows that are not sampled above.
    const auto [minX, maxX] = std::ranges::minmax(path.position, {}, &engine::Point::x);
    EXPECT_NEAR(minX.x, -1.275, 1e-4);
    EXPECT_NEAR(maxX.x, 1.5335, 1e-4);
    const auto [minR, maxR] = std::ranges::minmax(path.rotation);
    EXPECT_NEAR(minR, -1.275, 1e-4);
    EXPECT_NEAR(maxR, 0.105, 1e-4);
}

TEST_F(TitleScreen, StartsWithTheProductTitleAtTheScreenCentre) {
    start();
    EXPECT_TRUE(game().titleMode);
    EXPECT_EQ(title().headline()->text(), "Verdigale");
    EXPECT_EQ(game().headlineTarget, "Verdigale");
    EXPECT_TRUE(title().subline()->isVisible);
    EXPECT_FALSE(title().pressedHeadline()->isVisible);
    EXPECT_EQ(game().treeGroup->y, title().untouchedY());
    // The headline belongs to the raised tree, so its place on the screen is the group's offset
    // plus its own y. The two must add up to the centre exactly.
    EXPECT_DOUBLE_EQ(game().treeGroup->y + title().snapshot()->y, game()._h);
    ASSERT_TRUE(title().logo());
    EXPECT_EQ(title().logo()->numFrames(), 58);
}

TEST_F(TitleScreen, ATreeBuildAfterStartUpShowsStartWithoutTitle) {
    start(vgtest::iPhone(), false);
    EXPECT_FALSE(game().titleMode);
    EXPECT_FALSE(title().logo());
    EXPECT_EQ(title().headline()->text(), game().startTextData);
    EXPECT_EQ(game().headlineTarget, game().startTextData);
    EXPECT_FALSE(title().subline()->isVisible);
    // Counts the tree's parts before building again. A build that added new parts without removing
    // the old ones would raise this number.
    const size_t parts = game().treeGroup->numChildren();
    title().build(false);
    EXPECT_EQ(game().treeGroup->numChildren(), parts) << "a rebuild replaces the parts";
}

TEST_F(TitleScreen, OnANarrowScreenTheHeadlineSitsLower) {
    start(narrowPhone());
    // Checks that the device really falls under the narrow layout, since the positions below mean
    // nothing otherwise.
    ASSERT_LT(game()._W, game()._H / 2);
    EXPECT_DOUBLE_EQ(title().snapshot()->y, 0.9 * game()._H);
    EXPECT_DOUBLE_EQ(title().page().blob1->x, game()._w - 120);
    EXPECT_DOUBLE_EQ(title().page().blob1->y, -game()._h + 230);
}

TEST_F(TitleScreen, TheLogoPlaysOnWhiteThenGivesWayToTheTitle) {
    start();
    t->runtime.runFrames(1);
    EXPECT_FALSE(title().snapshot()->isVisible);
    EXPECT_EQ(t->runtime.stage().background, (engine::Color{1, 1, 1, 1}));
    t->runtime.runFrames(112);
    ASSERT_TRUE(title().logo()) << "113 steps leave it one half-frame short";
    // The logo starts on frame 1 and gains half a frame per step. After 113 steps it stands at
    // 57.5, shown as 57; step 114 reaches 58, the last frame, and sets off the closing of the
    // eyes.
    EXPECT_EQ(title().logo()->frame(), 57);
    t->runtime.runFrames(1);
    EXPECT_TRUE(game().blinkTop.image->isVisible) << "the last frame closes the eyes";
    // The swap from logo to title happens behind closed eyes, so the wait runs a little past the
    // 200 ms they need.
    t->runtime.advanceMs(220);  // they close in 200 ms
    EXPECT_FALSE(title().logo());
    EXPECT_TRUE(title().snapshot()->isVisible);
    EXPECT_TRUE(game().paperBg->isVisible);
    EXPECT_EQ(t->runtime.stage().background, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(game().time, 0) << "the title holds the clock";
}

// Ten steps in, the logo is still far from its last frame. A tap must not skip ahead to START
// before the title has been seen.
TEST_F(TitleScreen, ATapWhileTheLogoPlaysKeepsTheTitle) {
    start();
    t->runtime.runFrames(10);
    tap(game()._w, game()._h);
    EXPECT_TRUE(game().titleMode);
}

// The run a player makes from the title: tap the title, see START, tap START; the eyes close for the intro.
TEST_F(TitleScreen, FromTheTitleThroughStartToTheIntro) {
    start();
    runUntilLogoEnds();
    tap(game()._w, game()._h);
    EXPECT_FALSE(game().titleMode);
    EXPECT_EQ(game().headlineTarget, game().startTextData);
    // The headline morphs over several frames, so the loop waits for the finished text, with a
    // limit in case it never arrives.
    for (int i = 0; i < 200 && title().headline()->text() != game().startTextData; ++i)
        t->runtime.runFrames(1);
    EXPECT_EQ(title().headline()->text(), game().startTextData);
    // Seventy frames are more than the 67 rows of the fly-in path, so the tree has landed and the
    // headline's y can be used as a screen position below.
    t->runtime.runFrames(70);
    EXPECT_FALSE(title().subline()->isVisible) << "the author line is gone once the morph is done";
    EXPECT_EQ(game().treeGroup->y, 0) << "the tree has flown into place";
    ASSERT_TRUE(game().blinkBg);
    // The veil is hidden by hand, so finding it visible after the release proves that the tap on
    // START lowered it.
    game().blinkBg->isVisible = false;
    const double bandY = title().snapshot()->y + 20;
    title().touch(touchAt(engine::TouchPhase::Began, game()._w, bandY));
    EXPECT_TRUE(title().pressedHeadline()->isVisible);
    EXPECT_EQ(title().pressedHeadline()->text(), game().startTextData);
    title().touch(touchAt(engine::TouchPhase::Ended, game()._w, bandY));
    EXPECT_FALSE(title().pressedHeadline()->isVisible);
    EXPECT_TRUE(game().blinkBg->isVisible) << "the veil is down at once";
    EXPECT_EQ(vgtest::felt(t->device.haptics), std::vector<std::string>{"medium"});
    // The veil is down by now. A repeated release must not start the intro again, and a second
    // pulse would betray it.
    title().touch(touchAt(engine::TouchPhase::Ended, game()._w, bandY));
    EXPECT_EQ(vgtest::felt(t->device.haptics).size(), 1u) << "a second release starts nothing";
}

TEST_F(TitleScreen, TheFlyInBringsTheTreeFromTheTitleIntoPlace) {
    start();
    runUntilLogoEnds();
    const double from = title().untouchedY();  // the title sway moves the tree about it
    ASSERT_LT(from, 0) << "the tree stands raised, so the headline is at the centre";
    tap(game()._w, game()._h);
    // The first frame after the tap uses row 1 of the path, whose y is 0, so the tree has not
    // moved yet. Row 2 is the first with a positive y, which is why the next check asks for
    // movement.
    t->runtime.runFrames(1);
    EXPECT_EQ(game().time, 1);
    EXPECT_EQ(game().treeGroup->y, from) << "the path starts where the title stands";
    t->runtime.runFrames(1);
    EXPECT_GT(game().treeGroup->y, from);
    // With the two frames above this makes 67, the last row. The tree has covered 0.999476 of the
    // way, so a start at -300 would leave it at about -0.16.
    t->runtime.runFrames(65);
    EXPECT_NEAR(game().treeGroup->y, from * (1 - 0.999476), 1e-3);
    // The path stops just short of its goal, so one further frame has to set position and rotation
    // to exactly zero. Without it the tree would stay slightly off for good.
    t->runtime.runFrames(1);
    EXPECT_EQ(game().treeGroup->y, 0);
    EXPECT_EQ(game().treeGroup->rotation, 0);
}

// The page uses the same 67 rows as the fly-in, forwards to open and backwards to close. Open, the
// tree rests at 0.999476 of the screen height and not at the full height; closed, it must be back
// at exactly 0.
TEST_F(TitleScreen, TheSettingsPathOpensThePageAndClosesItAgain) {
    start(vgtest::iPhone(), false);
    game().settingsSlideDir = 1;
    t->runtime.runFrames(67);
    EXPECT_EQ(game().settingsSlide, 67);
    EXPECT_NEAR(game().treeGroup->y, 0.999476 * game()._H, 1e-3);
    game().settingsSlideDir = -1;
    t->runtime.runFrames(67);
    EXPECT_EQ(game().settingsSlide, 0);
    EXPECT_EQ(game().treeGroup->y, 0);
}

TEST_F(TitleScreen, ThePageLinksOpenTheirSettings) {
    start(vgtest::iPhone(), false);
    // Moving the group by hand replaces the 67 frames of the slide. It has to come before the
    // taps, because tapOn measures the link where it stands now.
    game().treeGroup->y = game()._H;  // the page in view
    tapOn(*title().page().mail);
    tapOn(*title().page().privacy);
    tapOn(*title().page().store);
    std::vector<std::string> urls;
    for (const auto& link : t->device.links.record()) urls.push_back(link.url);
    EXPECT_EQ(urls,
              (std::vector<std::string>{"mailto:hello@verdigale.example", "https://verdigale.example/privacy",
                                        "https://verdigale.example/ios"}));
}

TEST_F(TitleScreen, TheLanguageFlagShowsEachPress) {
    start(vgtest::iPhone(), false);
    game().treeGroup->y = game()._H;
    // From a fresh flag the first tap gives EN and the second DE with its own narrator. That is
    // still the second language, so languageNum is 2.
    tapOn(*title().page().flag);
    tapOn(*title().page().flag);
    EXPECT_EQ(title().page().flag->text(), "⚑DE\n♪DE");
    EXPECT_EQ(title().page().flag->xScale, 0.5);
    EXPECT_EQ(title().languageFlag().languageNum, 2);
}

TEST_F(TitleScreen, TheAndroidSettingsButtonFlipsTheSavedSetting) {
    start(vgtest::androidPhone(), false);
    game().treeGroup->y = game()._H;
    tapOn(*title().page().cloud);
    ASSERT_EQ(t->device.alerts.record().size(), 1u);
    EXPECT_EQ(t->device.alerts.record()[0].title, "Advanced settings");
    EXPECT_EQ(t->device.alerts.record()[0].buttons,
              (std::vector<std::string>{"Cancel", "Set content higher", "Show back button"}));
    // Button 2 is "Set content higher". Choosing it writes the setting to its file and opens a
    // second alert, as the change takes effect after a restart.
    ASSERT_TRUE(t->device.alerts.answer(2));
    t->runtime.runFrames(2);
    EXPECT_EQ(engine::readJsonFile(t->documents / "hasPixelBug.json"), nlohmann::json(true));
    ASSERT_EQ(t->device.alerts.record().size(), 2u);
    EXPECT_EQ(t->device.alerts.record()[1].message, "Please restart the game to apply your changes.");
    EXPECT_EQ(t->device.alerts.record()[1].buttons, std::vector<std::string>{"Okay"});
    tapOn(*title().page().cloud);
    ASSERT_EQ(t->device.alerts.record().size(), 3u);
    // The label is made from the saved setting each time the alert opens: with true stored, the
    // same button now offers the way back.
    EXPECT_EQ(t->device.alerts.record()[2].buttons[1], "Set content lower");
    // Two alerts are open here and the older one is answered first, so the order of these two
    // lines matters.
    ASSERT_TRUE(t->device.alerts.answer(1));  // the restart notice
    ASSERT_TRUE(t->device.alerts.answer(1));  // cancel changes nothing
    t->runtime.runFrames(2);
    EXPECT_EQ(engine::readJsonFile(t->documents / "hasPixelBug.json"), nlohmann::json(true));
    // "Show back button" was not chosen at any point, so its setting must not have been written
    // along with the other one.
    EXPECT_FALSE(engine::readJsonFile(t->documents / "showBackButtonAnyway.json"));
}

TEST_F(TitleScreen, TheResetLabelAsksToResetOrHeldLongToUnlockEverything) {
    start(vgtest::iPhone(), false);
    game().endings().askResetProgress();
    if (t->device.alerts.record().empty()) GTEST_SKIP() << "the endings record is still a stand-in";
    const size_t before = t->device.alerts.record().size();
    game().treeGroup->y = game()._H;
    game().time = 400;
    // How long the label was held is the clock minus the frame of the begin. Here that is 400 -
    // 300 = 100 frames, which asks to reset; with the begin at 99 it is 301 frames, which offers
    // to unlock everything.
    game().beganTouchOnFrame = 300;
    tapOn(*title().page().reset);
    game().beganTouchOnFrame = 99;
    tapOn(*title().page().reset);
    // Compared with the count taken earlier because the probe at the top has already left an alert
    // in the record.
    ASSERT_EQ(t->device.alerts.record().size(), before + 2);
    EXPECT_EQ(t->device.alerts.record()[before].title, game().resetAlertData[0]);
    EXPECT_EQ(t->device.alerts.record()[before + 1].title, game().unlockEverythingAlertData[0]);
}

TEST_F(TitleScreen, TheCloudButtonDimsTheScreenOnce) {
    start(vgtest::iPhone(), false);
    game().treeGroup->y = game()._H;
    // The veil is one new child of the stage, so counting children shows both its arrival and its
    // removal. The second tap falls while it is up and must not add another.
    const size_t before = game().stage()->numChildren();
    tapOn(*title().page().cloud);
    tapOn(*title().page().cloud);
    EXPECT_EQ(game().stage()->numChildren(), before + 1);
    // The veil dims the screen, the cloud read runs, and the veil lifts after its pause.
    t->runtime.advanceMs(700);
    EXPECT_EQ(game().stage()->numChildren(), before + 1) << "still lifting";
    // 700 ms and 400 ms make 1100 ms in all. The veil is still there at the first mark and gone at
    // the second, so its removal falls between the two.
    t->runtime.advanceMs(400);
    EXPECT_EQ(game().stage()->numChildren(), before);
}

}  // namespace

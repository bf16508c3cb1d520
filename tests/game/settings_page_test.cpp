// tests/game/settings_page_test.cpp: the settings page's corner drags and releases, the language
// confirmation as it closes with the next start in the chosen language, and the credits over closed eyes.
#include <gtest/gtest.h>

#include "engine/io/json_file.h"
#include "game/data/narrator.h"
#include "game/main/settings/settings_page.h"
#include "game/main/shell/scene_switch.h"
#include "game/main/title/title_screen.h"
#include "game/misc/language_chooser.h"
#include "tests/game/test_game.h"

namespace {

using engine::TouchEvent;
using engine::TouchPhase;
using nlohmann::json;

// A started game resting on the tree with its credits page built and one finger down, as the touch listener
// leaves it.
class OnTheTree : public testing::Test {
protected:
    // The game is started and the credits page built first, then the state is overwritten, so
    // nothing set here is lost to the start. time is 2 because a value of 1 still counts as the
    // title screen in the cases below, and settingsSlideDir is -1 for a closed page and 1 for an
    // opening one.
    explicit OnTheTree(const engine::DeviceOptions& device = vgtest::iPhone()) : t(device) {
        t.game.start();
        t.game.titleScreen().build(false);
        t.game.titleMode = false;
        t.game.treeGroup->y = 0;
        t.game.twig = t.game.gamePhase = "main";
        // Overwrites the phase from the line above, leaving twig at "main" and the phase at
        // "tree". The touch's start phase must match, or the page ignores its release.
        t.game.gamePhase = t.game.touchStartAtGamePhase = "tree";
        t.game.time = 2;
        t.game.touchId = {1};
        t.game.settingsSlideDir = -1;
    }
    vg::Game& game() { return t.game; }
    // Takes the start point before the current one, while TouchEvent lists the current point
    // first, so the two pairs are swapped here.
    bool touch(TouchPhase phase, double xStart, double yStart, double x, double y) {
        return game().settingsPage().touch(TouchEvent{1, phase, x, y, xStart, yStart, {}});
    }
    // A drag by (0, d) from a corner, released where it ends.
    bool drag(double xStart, double yStart, double d) {
        return touch(TouchPhase::Moved, xStart, yStart, xStart, yStart + d);
    }
    // The start and the end are given separately, because a release is judged by where its touch
    // began as well as by where it ended.
    bool release(double xStart, double yStart, double x, double y) {
        return touch(TouchPhase::Ended, xStart, yStart, x, y);
    }
    // A point 20 in from the edge, which lies inside the corner where the page takes drags.
    double right() { return game()._W - 20; }
    double bottom() { return game()._H - 20; }

    vgtest::TestGame t;
};

TEST_F(OnTheTree, ADragFromTheTopRightCornerPullsTheTreeDownAgainstAResistance) {
    struct Case {
        const char* what;
        double d, expected;
    };
    for (const Case& c :
         {Case{"40 down: 40 x 100 / 140", 40, 4000.0 / 140},
          Case{"300 down: still short of the reach", 300, 75}, Case{"upward: the tree stays", -15, 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(drag(right(), 20, c.d));
        EXPECT_NEAR(game().treeGroup->y, c.expected, 1e-9);
        EXPECT_TRUE(game().settingsDragging);
    }
}

// The mirror of the drag above, measured from the open position at _H: -40 lifts the tree by
// 28.57, and 15 the wrong way leaves it at _H.
TEST_F(OnTheTree, ADragFromTheBottomRightCornerPullsTheOpenPageUp) {
    // Together with the tree at _H, a slide of 67 stands for the fully open page throughout these
    // tests.
    game().settingsSlide = 67;
    game().treeGroup->y = game()._H;
    EXPECT_TRUE(drag(right(), bottom(), -40));
    EXPECT_NEAR(game().treeGroup->y, game()._H - 4000.0 / 140, 1e-9);
    EXPECT_TRUE(drag(right(), bottom(), 15));
    EXPECT_NEAR(game().treeGroup->y, game()._H, 1e-9);
}

// Each case breaks one of the conditions for a corner drag and keeps the others. A false result
// leaves the touch to the tree, so neither the drag nor its release may change any of the page's
// state.
TEST_F(OnTheTree, OtherDragsLeaveTheTreeToItsOwnTouch) {
    enum class From { Middle, TopRight, BottomRight };
    struct Case {
        const char* what;
        From from;
        double slide, time;
        std::vector<int> fingers;
    };
    for (const Case& c : {
             Case{"from the middle", From::Middle, 0, 2, {1}},
             Case{"from the top-right corner on the title screen", From::TopRight, 0, 1, {1}},
             Case{"from the top-right corner with the page open", From::TopRight, 67, 2, {1}},
             Case{"from the bottom-right corner with the page closed", From::BottomRight, 0, 2, {1}},
             Case{"with a second finger down", From::TopRight, 0, 2, {1, 2}},
         }) {
        SCOPED_TRACE(c.what);
        const double x = c.from == From::Middle ? game()._w : right();
        const double y = c.from == From::Middle ? game()._h : (c.from == From::TopRight ? 20 : bottom());
        // All the cases share one game, so everything a case depends on is set again before its
        // drag.
        game().settingsSlide = c.slide;
        game().time = c.time;
        game().touchId = c.fingers;
        game().treeGroup->y = 0;
        EXPECT_FALSE(drag(x, y, 40));
        EXPECT_FALSE(release(x, y, x, y));
        EXPECT_FALSE(game().settingsDragging);
        EXPECT_EQ(game().treeGroup->y, 0);
        EXPECT_EQ(game().settingsSlideDir, -1);
    }
}

TEST_F(OnTheTree, ATapInTheTopRightCornerOpensThePageAtOnceWithItsPictureLinesAndBlobsInFront) {
    const vg::TitleScreen::Page& page = game().titleScreen().page();
    // Puts one blob behind everything first, so the order checked below can only come from opening
    // the page.
    page.blob2->toBack();
    // The finger ends 5 away from where it began in both directions, which still counts as a tap.
    // Nothing was dragged, so the page opens without waiting for the tree.
    EXPECT_TRUE(release(right(), 20, right() + 5, 25));
    EXPECT_EQ(game().settingsSlideDir, 1);
    const auto at = [&](const auto& part) { return game().treeGroup->indexOf(part.get()); };
    // Counting back from the front: blob2, blob1, then lines[2], with the picture three places
    // behind that line, which leaves room for two more lines between them.
    const int last = static_cast<int>(game().treeGroup->numChildren()) - 1;
    EXPECT_EQ(at(page.blob2), last);
    EXPECT_EQ(at(page.blob1), last - 1);
    EXPECT_EQ(at(page.lines[2]), last - 2);
    EXPECT_EQ(at(page.picture), last - 5);
}

TEST_F(OnTheTree, ADraggedTreeSettlesBackBeforeThePageOpens) {
    drag(right(), 20, 40);
    EXPECT_TRUE(release(right(), 20, 150, 300)) << "a drag opens wherever it ends";
    // The tree falls back from 28.57 to 0 first. After 100 ms it is still on its way and the
    // direction is unchanged; after 170 ms it has settled and the page opens. Opening sooner would
    // start the slide from a displaced tree.
    t.runtime.advanceMs(100);
    EXPECT_GT(game().treeGroup->y, 0);
    EXPECT_LT(game().treeGroup->y, 4000.0 / 140);
    EXPECT_EQ(game().settingsSlideDir, -1);
    EXPECT_TRUE(game().settingsDragging) << "the slide waits while the tree settles";
    t.runtime.advanceMs(70);
    EXPECT_EQ(game().settingsSlideDir, 1);
    EXPECT_FALSE(game().settingsDragging);
}

TEST_F(OnTheTree, ADragUpwardFromTheCornerAlsoOpensOnRelease) {
    // An upward drag leaves the tree at 0, so there is nothing to settle and the direction changes
    // on the release itself, with no time advanced.
    drag(right(), 20, -30);
    EXPECT_TRUE(release(right(), 20, right(), 0));
    EXPECT_EQ(game().settingsSlideDir, 1);
}

TEST_F(OnTheTree, AFreshBlossomUnderTheSpotlightKeepsThePageClosed) {
    game().freshEnding = "pyramid";
    // The release is still taken, as the true result shows, but the page doesn't open while
    // freshEnding names a chapter.
    EXPECT_TRUE(release(right(), 20, right(), 20));
    EXPECT_EQ(game().settingsSlideDir, -1);
}

TEST_F(OnTheTree, ATapOrADragAtTheBottomRightClosesTheOpenPage) {
    game().settingsSlide = 67;
    game().settingsSlideDir = 1;
    game().treeGroup->y = game()._H;
    // A tap at the bottom closes at once, because the tree already rests at _H.
    EXPECT_TRUE(release(right(), bottom(), right(), bottom()));
    EXPECT_EQ(game().settingsSlideDir, -1);

    // The tap has turned the direction round, so it is set back before the same close is tried by
    // dragging. That one has to wait until the tree has sunk from _H - 28.57 back to _H.
    game().settingsSlideDir = 1;
    drag(right(), bottom(), -40);
    release(right(), bottom(), right(), bottom() - 40);
    t.runtime.advanceMs(100);
    EXPECT_GT(game().treeGroup->y, game()._H - 4000.0 / 140);
    EXPECT_LT(game().treeGroup->y, game()._H);
    EXPECT_EQ(game().settingsSlideDir, 1);
    t.runtime.advanceMs(70);
    EXPECT_EQ(game().settingsSlideDir, -1);
}

TEST_F(OnTheTree, AReleaseOfATouchFromAnEarlierPhaseIsIgnored) {
    // The touch began in another phase than the "tree" the game is in now, so its release must not
    // open the page even though it lies in the right corner.
    game().touchStartAtGamePhase = "set12";
    EXPECT_FALSE(release(right(), 20, right(), 20));
    EXPECT_EQ(game().settingsSlideDir, -1);
}

// The language flag as the credits page leaves it, and the page closing.
void chooseAndClose(vg::Game& game, int languageNum, bool originalVoice) {
    // Sets the choice directly, without going through the flag's own taps; openSettings(false) is
    // the closing that raises the question.
    game.titleScreen().languageFlag() = {languageNum, originalVoice};
    game.openSettings(false);
}

// savedOriginalVoice is what an earlier session left on disk, while languageNum and originalVoice
// are what the player picks now. The alert depends on how the two differ.
struct ConfirmCase {
    const char* what;
    const char* locale;
    bool savedOriginalVoice;
    int languageNum;
    bool originalVoice;
    const char* alertTitle;  // "" when no alert shows
};

void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << c.what;
}

class LanguageConfirmation : public testing::TestWithParam<ConfirmCase> {};

TEST_P(LanguageConfirmation, AsksOnlyWhenTheTextsOrTheNarratorWouldChange) {
    const ConfirmCase& c = GetParam();
    engine::DeviceOptions device = vgtest::iPhone();
    device.locale = c.locale;
    vgtest::TestGame t(device);
    // Has to be written before the game starts, so that the start finds it. When the case says
    // false, no file is written at all.
    if (c.savedOriginalVoice) engine::writeJsonFile(t.documents / "useOriginalVoice.json", true);
    t.game.start();
    chooseAndClose(t.game, c.languageNum, c.originalVoice);
    const auto& alerts = t.device.alerts.record();
    if (std::string(c.alertTitle).empty()) {
        EXPECT_TRUE(alerts.empty());
    } else {
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, c.alertTitle);
    }
}

// The locale decides what counts as a change: nb_NO already runs in Norwegian, and zh_TW in number
// 5 but not in number 6. The German rows keep the texts and vary only the narrator: saved false
// and chosen true asks, saved true and chosen false asks, true on both sides doesn't.
INSTANTIATE_TEST_SUITE_P(
    SettingsPage, LanguageConfirmation,
    testing::Values(
        ConfirmCase{"German on an English device", "en_GB", false, 2, false, "Deutsche Sprache"},
        ConfirmCase{"the running language", "en_GB", false, 1, false, ""},
        ConfirmCase{"nothing chosen", "en_GB", false, 0, false, ""},
        ConfirmCase{"Norwegian on a Bokmal device", "nb_NO", false, 13, false, ""},
        ConfirmCase{"traditional Chinese on a Taiwanese device", "zh_TW", false, 5, false, ""},
        ConfirmCase{"simplified Chinese on a Taiwanese device", "zh_TW", false, 6, false, "简体中文"},
        ConfirmCase{"German with the English narrator on a German device", "de_DE", false, 2, true,
                    "Deutsche Sprache"},
        ConfirmCase{"German with its own narrator again", "de_DE", true, 2, false, "Deutsche Sprache"},
        ConfirmCase{"German with the English narrator kept", "de_DE", true, 2, true, ""}),
    vgtest::nameOf<ConfirmCase>);

TEST_F(OnTheTree, ConfirmingSavesTheChoiceAndTheNextStartIsInThatLanguage) {
    // Opens the page by a real drag; 200 ms is more than the tree needs to settle. The end of the
    // slide is then set by hand.
    drag(right(), 20, 40);
    release(right(), 20, right(), 60);
    t.runtime.advanceMs(200);
    ASSERT_EQ(game().settingsSlideDir, 1);
    game().settingsSlide = 67;
    game().treeGroup->y = game()._H;
    // A copy, so that it can show the running game's text was left alone after the choice is
    // saved.
    const std::string englishStart = game().startTextData;

    chooseAndClose(game(), 2, false);
    const auto& alerts = t.device.alerts.record();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Okay", "✕"}));
    // Answers count from 1 in the order of the buttons, so 1 is "Okay" and 2, used in the
    // cancelling test, is the cross.
    ASSERT_TRUE(t.device.alerts.answer(1));
    t.runtime.runFrames(1);
    EXPECT_EQ(engine::readJsonFile(t.documents / "chosenSystemLanguage.json"), json("de"));
    // The narrator choice is written even when it is false, so an earlier true can't outlive the
    // new choice.
    EXPECT_EQ(engine::readJsonFile(t.documents / "useOriginalVoice.json"), json(false));
    EXPECT_EQ(game().startTextData, englishStart) << "the running game keeps its language";
    EXPECT_EQ(game().systemLanguage, "en");

    vgtest::TestGame next;
    // The second game has its own documents folder, so only these two files carry the choice over.
    // They must be in place before it starts.
    for (const char* file : {"chosenSystemLanguage.json", "useOriginalVoice.json"})
        std::filesystem::copy_file(t.documents / file, next.documents / file);
    next.game.start();
    next.runtime.runFrames(2);
    EXPECT_EQ(next.game.systemLanguage, "de");
    EXPECT_EQ(next.game.startTextData, vg::data::spacedStartText(vg::languageSet("de")->startTextData));
    EXPECT_EQ(next.game.closeAlertText, vg::languageSet("de")->closeAlertText);
    EXPECT_EQ(next.game.speakerType.substr(0, 3), "de_");
}

TEST_F(OnTheTree, CancellingResetsTheFlagAndSavesNothing) {
    // Both are references into the game, so the checks after the answer see the reset values and
    // not copies from before.
    const vg::LanguageFlag& flag = game().titleScreen().languageFlag();
    const engine::Ref<engine::Text>& text = game().titleScreen().page().flag;
    ASSERT_TRUE(text);
    // Gives the flag the look of a chosen language, so the reset of its text and scale can be
    // seen.
    text->setText("⚑DE\n♪DE");
    text->xScale = text->yScale = 0.5;
    chooseAndClose(game(), 2, false);
    // Closes a second time while the alert is still unanswered; the same choice must not raise
    // another.
    game().openSettings(false);
    EXPECT_EQ(t.device.alerts.record().size(), 1u) << "one alert for one choice";
    ASSERT_TRUE(t.device.alerts.answer(2));
    t.runtime.runFrames(1);
    EXPECT_EQ(flag.languageNum, 0);
    EXPECT_FALSE(flag.originalVoice);
    EXPECT_EQ(text->text(), "⚑");
    EXPECT_EQ(text->xScale, 0.75);
    EXPECT_FALSE(std::filesystem::exists(t.documents / "chosenSystemLanguage.json"));
    EXPECT_FALSE(std::filesystem::exists(t.documents / "useOriginalVoice.json"));
    // The flag is back at 0, which means nothing is chosen, so closing again asks nothing and the
    // record still holds the one old alert.
    game().openSettings(false);
    EXPECT_EQ(t.device.alerts.record().size(), 1u);
}

TEST_F(OnTheTree, CreditsRunOverSevenPagesOneReleaseEachThenBackToTheTree) {
    auto& page = game().settingsPage();
    // True when the release was taken to move the credits on, false when it was ignored.
    const auto end = [&] { return page.advanceCredits(); };
    page.goThroughCredits();
    const auto text = game().shell().lastText.as<engine::Text>();
    ASSERT_TRUE(text.alive());
    EXPECT_EQ(text->text(), game().creditsTextData[0]);
    EXPECT_EQ(text->x, game()._w);
    EXPECT_EQ(text->y, game()._h - 5);
    EXPECT_EQ(text->xScale, 0.5);
    // A second call while the credits are up must leave the same text node in place; a second one
    // would lie over the first.
    page.goThroughCredits();
    EXPECT_EQ(game().shell().lastText, engine::Ref<engine::Node>(text)) << "one credits text at a time";
    EXPECT_FALSE(end()) << "no advance while it fades in";
    t.runtime.advanceMs(2000);
    ASSERT_EQ(text->alpha, 1);

    // One text node serves all the pages. For each release the new text is in place after 500 +
    // 600 = 1100 ms and fully faded in after 2100 ms. The release tried at 500 ms must not skip a
    // page: for shown = 2 the text is entry 1, not entry 2.
    for (size_t shown = 2; shown <= 7; ++shown) {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(end());
        t.runtime.advanceMs(500);
        EXPECT_FALSE(end()) << "a release during the fade is ignored";
        t.runtime.advanceMs(600);
        EXPECT_EQ(text->text(), game().creditsTextData[shown - 1]);
        t.runtime.advanceMs(1000);
        EXPECT_EQ(text->alpha, 1);
    }
    // The seventh page is the last, so this release fades the text out and removes it instead of
    // showing another.
    EXPECT_TRUE(end());
    t.runtime.advanceMs(1100);
    EXPECT_FALSE(text.alive());
}

}  // namespace

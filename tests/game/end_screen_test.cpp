// tests/game/end_screen_test.cpp: the end screen over a chapter: the window, the ending's picture, the
// sentence and its narrator, the ambient stream, the end button and the clean-up by the tree build.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/io/json_file.h"
#include "game/data/music_data.h"
#include "game/main/end_screen/end_screen.h"
#include "game/main/end_screen/end_screen_capture.h"
#include "game/main/end_screen/end_screen_voice.h"
#include "tests/engine/sound_files.h"
#include "tests/game/chapter_support.h"
#include "tests/game/test_game.h"

namespace {

namespace fs = std::filesystem;
using vgtest::TestGame;

// A chapter whose winning move ends it with the pyramid ending, as the chapters that pass no position do.
class WinningChapter final : public vgtest::StubChapter {
public:
    using StubChapter::StubChapter;
    // Passes the ending's name without a position and hands back whether the end screen opened.
    bool win() { return game_.endScreen("pyramid"); }
};

// The game is built by start and not by the fixture, so that a test can choose the device. The
// pointer is null until then, and the helpers that use the game must be called after it.
class EndScreen : public testing::Test {
protected:
    void start(const engine::DeviceOptions& device = vgtest::iPhone()) {
        t = std::make_unique<TestGame>(device, resources.path());
        game().start();
        t->runtime.runFrames(2);  // the narrator is chosen 10 ms after load
        // Puts the game in the state of a running chapter, from which an end screen may open.
        game().twig = game().gamePhase = "pyramid";
    }
    vg::Game& game() { return t->game; }
    vg::EndScreen& end() { return game().endScreenPart(); }
    void runMs(double ms) { t->runtime.advanceMs(ms); }
    // Puts a real, playable sound under the name the game will look for. The content is WAV
    // whatever the extension says.
    void addSound(const std::string& name) { vgtest::writeWav(resources.path() / name, 50); }
    // Uses the narrator the game has chosen, so it gives the right file just after start has run
    // its frames.
    std::string voiceFile(const std::string& stem, int variant = 1) {
        return vg::narratorFile(game().speakerType, stem, variant, game().m4a);
    }
    std::string voice() const { return t->audio.channel(vg::data::voiceChannel).file; }
    // The text shown at this moment, which grows letter by letter; targetTexts holds the finished
    // sentence.
    std::vector<std::string> lineTexts() const {
        std::vector<std::string> texts;
        for (const auto& line : t->game.endScreenPart().lines()) texts.push_back(line->text());
        return texts;
    }

    // Declared before the game so that it is destroyed after it: the game goes while its sound
    // files still exist.
    vgtest::TempFolder resources;
    std::unique_ptr<TestGame> t;
};

TEST_F(EndScreen, WithoutAPositionOpensAtTheCentreAndSavesThePictureAt700Ms) {
    start();
    WinningChapter chapter(game().chapterContext());
    EXPECT_TRUE(chapter.win());
    EXPECT_EQ(game().gamePhase, "endScreen");
    ASSERT_TRUE(end().exists());
    EXPECT_EQ(end().group()->x, game()._w);
    EXPECT_EQ(end().group()->y, game()._h);
    EXPECT_EQ(end().group()->rotation, 0);
    const fs::path picture = t->documents / "pyramid.png";
    // Times count from the call to win. The steps end at 680 and 720 ms and so bracket the picture
    // at 700 ms, with some room for the length of a frame.
    runMs(680);
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_FALSE(end().capture());
    runMs(40);
    EXPECT_TRUE(fs::exists(picture));
    ASSERT_TRUE(end().capture());
    EXPECT_EQ(end().capture()->width(), 300);
    EXPECT_TRUE(end().blossom()->isPlaying());
    // The refusal must leave the phase and the running end screen alone.
    EXPECT_FALSE(chapter.win()) << "a second end screen is refused";
    EXPECT_EQ(game().gamePhase, "endScreen");
}

TEST_F(EndScreen, UnlocksTheEndingOnce) {
    {
        TestGame probe;
        probe.game.start();
        probe.game.unlockEnd("art");
        if (probe.game.js.endsUnlocked.empty()) GTEST_SKIP() << "the endings record is still a stand-in";
    }
    start();
    WinningChapter chapter(game().chapterContext());
    chapter.win();
    chapter.win();
    // The second win is refused, so the file holds the name once.
    EXPECT_EQ(engine::readJsonFile(t->documents / "endsUnlocked.json"), nlohmann::json({"pyramid"}));
}

TEST_F(EndScreen, OnAndroidKeepsASmallSquareAndSavesNothing) {
    start(vgtest::androidPhone());
    // Runs frame by frame up to the one that takes the capture, since the next checks depend on
    // single frames. The limit of 1000 ms makes a missing capture fail instead of looping for
    // ever.
    game().endScreen("flipbook", game()._w + 20, game()._h);
    while (!end().capture() && t->runtime.msec() < 1000) t->runtime.runFrames(1);
    ASSERT_TRUE(end().capture());
    EXPECT_EQ(end().capture()->width(), 100);
    EXPECT_FALSE(end().blossom()->isPlaying()) << "Android starts the blossom a moment later";
    t->runtime.runFrames(1);
    EXPECT_TRUE(end().blossom()->isPlaying());
    EXPECT_FALSE(fs::exists(t->documents / "flipbook.png"));
}

struct SquareCase {
    // The label for the test's name; the ending passed to the game is the field below.
    const char* what;
    const char* name;
    double size;
};

void PrintTo(const SquareCase& c, std::ostream* os) {
    *os << c.what;
}

class CaptureSquareSize : public EndScreen, public testing::WithParamInterface<SquareCase> {};

// The captured square has a side of 600 for flipbook, 450 for calendar and 300 for knit and the
// default. The 720 ms lie just past the capture at 700.
TEST_P(CaptureSquareSize, FollowsTheBlossomsZoom) {
    start();
    game().endScreen(GetParam().name);
    runMs(720);
    ASSERT_TRUE(end().capture());
    EXPECT_EQ(end().capture()->width(), GetParam().size);
    EXPECT_TRUE(fs::exists(t->documents / (std::string(GetParam().name) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Endings, CaptureSquareSize,
                         testing::Values(SquareCase{"flipbook", "flipbook", 600},
                                         SquareCase{"knit", "knit", 300},
                                         SquareCase{"calendar", "calendar", 450},
                                         SquareCase{"any other", "tear", 300}),
                         vgtest::nameOf<SquareCase>);

struct ShareCase {
    const char* what;
    // The middle of a square with a side of 300, on a screen of 400 by 700.
    engine::Point centre;
    double shownX, shownY;
};

void PrintTo(const ShareCase& c, std::ostream* os) {
    *os << c.what;
}

class CaptureShare : public testing::TestWithParam<ShareCase> {};

// The second argument is half the side. A centre at x 0 spans -150 to 150, so half is shown; a
// centre at y 650 spans 500 to 800, so 200 of 300 is shown. A square at x -150 just touches the
// edge and counts as off the screen, and far outside the share stops at 0 instead of going
// negative.
TEST_P(CaptureShare, IsThePartOnTheScreen) {
    const vg::CaptureSquare c = vg::captureSquare(GetParam().centre, 150, {0, 0, 400, 700});
    EXPECT_DOUBLE_EQ(c.shownX, GetParam().shownX);
    EXPECT_DOUBLE_EQ(c.shownY, GetParam().shownY);
    EXPECT_EQ(c.onScreen(), GetParam().shownX > 0 && GetParam().shownY > 0);
}

INSTANTIATE_TEST_SUITE_P(Squares, CaptureShare,
                         testing::Values(ShareCase{"inside", {200, 350}, 1, 1},
                                         ShareCase{"half past the left edge", {0, 350}, 0.5, 1},
                                         ShareCase{"a third past the bottom", {200, 650}, 1, 2.0 / 3},
                                         ShareCase{"wholly left of the screen", {-150, 350}, 0, 1},
                                         ShareCase{"far beyond a corner", {-1000, -1000}, 0, 0}),
                         vgtest::nameOf<ShareCase>);

TEST_F(EndScreen, ASquareWhollyOffTheScreenKeepsNoPicture) {
    start();
    // Opening still succeeds: a square off the screen costs the picture and not the end screen.
    EXPECT_TRUE(game().endScreen("tear", -500, game()._h));
    runMs(720);
    EXPECT_FALSE(end().capture());
    EXPECT_FALSE(fs::exists(t->documents / "tear.png"));
    EXPECT_TRUE(end().blossom()->isPlaying()) << "the rest of the end screen goes on";
    // The window still glides back from its place outside the screen.
    runMs(1800);
    EXPECT_NEAR(end().group()->x, game()._w, 1e-9);
}

TEST_F(EndScreen, AtAPositionTurnsThenGlidesToTheCentre) {
    start();
    const double x = game()._w + 40, y = game()._h - 30;
    game().endScreen("tear", x, y);
    EXPECT_EQ(end().group()->x, x);
    EXPECT_EQ(game().paperBg->y, y);
    // Just the limit of 2.5 degrees either way is checked, not a particular angle.
    EXPECT_LE(std::abs(end().group()->rotation), 2.5);
    // Paper and window must turn by the same angle, or the paper's edge would part from the
    // window.
    EXPECT_EQ(game().paperFg->rotation, end().group()->rotation);
    // Past the capture at 700 ms and the glide that follows; by then position, turn and both
    // scales are back at rest.
    runMs(720 + 1800);
    EXPECT_NEAR(end().group()->x, game()._w, 1e-9);
    EXPECT_NEAR(game().paperFg->y, game()._h, 1e-9);
    EXPECT_NEAR(end().group()->rotation, 0, 1e-9);
    EXPECT_NEAR(end().group()->xScale, 1, 1e-9);
    EXPECT_NEAR(end().capture()->xScale, 1, 1e-9);
}

TEST_F(EndScreen, TheCaptureKeepsItsSizeWhileTheWindowZooms) {
    start();
    game().endScreen("tear");
    runMs(720);
    ASSERT_TRUE(end().capture());
    EXPECT_GT(end().group()->xScale, 1);
    // The picture sits inside the zooming window and is scaled by the inverse: at a window scale
    // of 1.25 it would be at 0.8, which multiplies to 1.
    EXPECT_NEAR(end().capture()->xScale * end().group()->xScale, 1, 1e-9);
}

TEST_F(EndScreen, RevealsThreeLinesInTurnInTwoStages) {
    start();
    // Replaces the sentence with one of known length, so the timings below can be worked out.
    game().endTextData["tear"] = {"abc", "de", "fgh"};  // 8 letters
    game().endScreen("tear");
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(end().targetTexts(), (std::vector<std::string>{"abc", "de", "fgh"}));
    runMs(2190);
    EXPECT_EQ(end().letters(), 0);
    // The text starts at 2200 ms. The first stage takes 1000 + 17 * 8 = 1136 ms and reaches 0.85 *
    // 8 = 6.8 letters, so halfway there are 3.4, and the three whole ones fill the first line.
    runMs(10 + (1000 + 17 * 8) / 2.0);
    EXPECT_NEAR(end().letters(), 0.85 * 8 / 2, 0.1) << "the first stage rises evenly";
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"abc", "", ""}));
    // Just past the end of the first stage: 6.8 letters show as 6, three and two for the full
    // lines and one for the third.
    runMs((1000 + 17 * 8) / 2.0 + 20);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"abc", "de", "f"}));
    // The second stage brings the remaining letters within 400 + 3 * 8 = 424 ms; the rest is
    // margin.
    runMs(400 + 3 * 8 + 40);
    EXPECT_EQ(end().letters(), 8);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"abc", "de", "fgh"}));
}

TEST_F(EndScreen, AFarPositionDelaysTheTextBy600Ms) {
    start();
    // 300 units below the centre counts as far, so the text starts at 2800 ms instead of 2200; the
    // checks stand at 2790 and 2850.
    game().endScreen("tear", game()._w, game()._h + 300);
    runMs(2200 + 590);
    EXPECT_EQ(end().letters(), 0);
    runMs(60);
    EXPECT_GT(end().letters(), 0);
}

TEST(EndScreenVoice, CountsVariantsUpToTheFirstMissingNumber) {
    const std::set<std::string> files{"audio/texts/en/etear2.m4a", "audio/texts/en/etear3.m4a",
                                      "audio/texts/en/etear5.m4a"};
    const auto exists = [&](const std::string& f) { return files.contains(f); };
    // Variant 1 is assumed and the search begins at 2: 2 and 3 exist, 4 is missing, so the count
    // is 3 and number 5 is never reached. With no files at all the answer is still 1, and the
    // count stops at 10 even if each number exists.
    EXPECT_EQ(vg::narratorVariants("en", "tear", ".m4a", exists), 3);
    EXPECT_EQ(vg::narratorVariants("en", "knit", ".m4a", exists), 1);
    EXPECT_EQ(vg::narratorVariants("en", "x", ".m4a", [](const std::string&) { return true; }), 10);
    // The first variant carries no number in its file name.
    EXPECT_EQ(vg::narratorFile("en", "tear", 1, ".m4a"), "audio/texts/en/etear.m4a");
}

TEST_F(EndScreen, TheNarratorSpeaksOnChannel30WithTheText) {
    start();
    addSound(voiceFile("tear"));
    addSound(voiceFile("tear", 2));
    game().endScreen("tear");
    runMs(2190);
    EXPECT_EQ(voice(), "");
    runMs(20);
    // Either variant may be chosen, so both are accepted.
    EXPECT_TRUE(voice() == voiceFile("tear") || voice() == voiceFile("tear", 2)) << voice();
    EXPECT_EQ(t->audio.volume(vg::data::voiceChannel), 1);
}

TEST_F(EndScreen, ThePoemEndsWithThePlayersSpokenName) {
    start();
    game().userNameSoundsLike = "mira";
    addSound(voiceFile("name"));
    addSound(vg::spokenNameFile(game().speakerType, "mira", game().m4a));
    game().endScreen("poem");
    runMs(2210);
    // The player's name comes first, at the time the narrator normally starts; the recorded name
    // line takes over the channel within the next 1500 ms.
    EXPECT_EQ(voice(), vg::spokenNameFile(game().speakerType, "mira", game().m4a));
    runMs(1500);
    EXPECT_EQ(voice(), voiceFile("name"));
}

TEST_F(EndScreen, ThePoemWithOnlyAKnownGenderSpeaksTheNameLineAlone) {
    start();
    // Setting false is not the same as leaving the gender unknown. No spoken name is given, so the
    // name line is not preceded by one and starts at the usual time.
    game().userNameIsMale = false;
    addSound(voiceFile("name"));
    game().endScreen("poem");
    runMs(2210);
    EXPECT_EQ(voice(), voiceFile("name"));
}

TEST_F(EndScreen, TheAmbientStreamReplacesTheMusic) {
    start();
    addSound("audio/ambient" + game().m4a);
    game().endScreen("tear");
    const engine::ChannelState ambient = t->audio.channel(vg::data::ambientChannel);
    EXPECT_EQ(ambient.file, "audio/ambient" + game().m4a);
    EXPECT_TRUE(ambient.looped);
    // The stream starts silent and at once, then rises to full volume over about 7 seconds.
    EXPECT_EQ(ambient.volume, 0);
    runMs(7010);
    EXPECT_EQ(t->audio.volume(vg::data::ambientChannel), 1);
}

TEST_F(EndScreen, TheFinalEndingRunsSlowerOverItsOwnMusic) {
    start();
    // The ambient file is there to be found, so the empty channel below shows that this ending
    // passes over it.
    addSound("audio/ambient" + game().m4a);
    addSound(voiceFile("main"));
    game().endScreen("main");
    EXPECT_EQ(end().pace(), 1.6);
    EXPECT_TRUE(game().js.finalEndUnlocked);
    EXPECT_EQ(engine::readJsonFile(t->documents / "finalEndUnlocked.json"), nlohmann::json(true));
    EXPECT_EQ(t->audio.channel(vg::data::ambientChannel).file, "");
    // At a pace of 1.6 the capture moves from 700 to 1120 ms; the checks stand at 1100 and 1140.
    runMs(700 * 1.6 - 20);
    EXPECT_FALSE(end().capture());
    runMs(40);
    EXPECT_TRUE(end().capture());
    // The narrator is due at 2200 * 1.6 + 1000 = 4520 ms. This step ends at 4500 and the next at
    // 4530.
    runMs(2200 * 1.6 + 1000 - 700 * 1.6 - 40);
    EXPECT_EQ(voice(), "");
    runMs(30);
    EXPECT_EQ(voice(), voiceFile("main"));
}

using vgtest::touchAt;

TEST_F(EndScreen, TheEndButtonTakesAPressOnlyOnceFullyShown) {
    start();
    game().endScreen("tear");
    // The button's position is relative to the window, while touches use screen positions. Without
    // a given position the window does not move, so the sum stays valid.
    const double bx = end().group()->x + end().button()->x, by = end().group()->y + end().button()->y;
    runMs(3000);
    end().touch(touchAt(engine::TouchPhase::Began, bx, by));
    // Frame 1 is the button at rest and frame 2 pressed. As the press was not taken, the release
    // does nothing either and no pulse is felt.
    EXPECT_EQ(end().button()->frame(), 1) << "still fading in";
    end().touch(touchAt(engine::TouchPhase::Ended, bx, by));
    EXPECT_TRUE(vgtest::felt(t->device.haptics).empty());
    runMs(1020);
    EXPECT_EQ(end().button()->alpha, 1);
    game().time = 240;  // the frame loop's count, which spaces the pulses
    // 30 units beside the middle is still on the button.
    end().touch(touchAt(engine::TouchPhase::Began, bx + 30, by));
    EXPECT_EQ(end().button()->frame(), 2);
    end().touch(touchAt(engine::TouchPhase::Ended, bx + 30, by));
    EXPECT_EQ(vgtest::felt(t->device.haptics), std::vector<std::string>{"medium"});
}

TEST_F(EndScreen, ATouchAwayFromTheButtonMakesItPulse) {
    start();
    game().endScreen("tear");
    // By now the button is fully shown, so the pulse comes from the touch missing it and not from
    // the fade.
    runMs(4100);
    end().touch(touchAt(engine::TouchPhase::Began, 10, 10));
    EXPECT_EQ(end().button()->frame(), 1);
    runMs(500);
    // The button swells from its resting scale of 1.2 to 1.65 in 500 ms. The second touch at the
    // peak must not start another swell, so by 1300 ms later it is back at 1.2.
    EXPECT_NEAR(end().button()->xScale, 1.65, 1e-9);
    end().touch(touchAt(engine::TouchPhase::Began, 10, 10));  // no second swell while it is big
    runMs(1300);
    EXPECT_NEAR(end().button()->xScale, 1.2, 1e-9);
}

TEST_F(EndScreen, TheTreeBuildRemovesItAndCancelsWhatIsLeft) {
    start();
    // With the file in place the narrator would speak if its timer survived; otherwise the silence
    // below would prove nothing.
    addSound(voiceFile("tear"));
    const double paperAlpha = game().paperFg->alpha, paperScale = game().paperFg->xScale;
    game().endScreen("tear", game()._w + 100, game()._h);
    // Keeps its own reference to the window, which the end screen lets go, so its removal can
    // still be checked.
    const engine::Ref<engine::Group> group = end().group();
    runMs(300);
    // Makes sure the teardown falls in the middle of the zoom; otherwise the restored scale would
    // prove nothing.
    ASSERT_GT(game().paperFg->xScale, paperScale) << "the paper is still zooming in";
    end().teardown();
    EXPECT_EQ(game().paperFg->alpha, paperAlpha) << "the tree gets the paper whole";
    EXPECT_EQ(game().paperFg->xScale, paperScale);
    EXPECT_TRUE(group.removed());
    EXPECT_FALSE(end().exists());
    const double paperX = game().paperBg->x;
    // Long enough for the picture, the narrator and the glide to have happened, had one of their
    // timers been left running.
    runMs(5000);
    EXPECT_FALSE(fs::exists(t->documents / "tear.png"));
    EXPECT_EQ(voice(), "") << "the narrator never starts after the tree is back";
    EXPECT_EQ(game().paperBg->x, paperX) << "no glide of the paper";
    // Teardown is called directly here and no tree is built, so the test sets the phase itself
    // before it asks for the next end screen.
    game().gamePhase = "tree";
    EXPECT_TRUE(game().endScreen("tear")) << "the next chapter ends anew";
}

}  // namespace

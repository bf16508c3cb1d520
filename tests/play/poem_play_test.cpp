// tests/play/poem_play_test.cpp: the poem chapter played from the calendar's shake on page 9: the grid
// painted row by row until the house is uncovered, the glowing house turned and snapped back, the lit corner
// pressed, the yellow page rubbed out to the milk ending and the "*" pressed to the poem ending with the
// player's name; and the chapter left by the menu in each phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>

#include "engine/io/json_file.h"
#include "game/main/end_screen/end_screen.h"
#include "game/main/end_screen/end_screen_voice.h"
#include "game/scenes/poem/poem.h"
#include "tests/play/chapter_play.h"
#include "tests/play/poem_steps.h"
#include "tests/play/script_point.h"

namespace vgtest {
namespace {

using vg::scenes::Poem;
using vg::scenes::PoemCell;

engine::DeviceOptions phone(const std::string& deviceName, const std::string& environment = "device") {
    engine::DeviceOptions o = iPhone();
    o.deviceName = deviceName;
    o.environment = environment;
    return o;
}

struct PoemPlay : ChapterPlay {
    explicit PoemPlay(const std::string& deviceName = "Anna’s iPhone",
                      const std::string& environment = "device")
        : ChapterPlay(phone(deviceName, environment)) {
        stageBefore = runtime.stage().numChildren();
        enter("calendar");
        // Nine pages torn off, then a shake on the page of the poem's question word.
        std::ostringstream s;
        for (int page = 0; page < 9; ++page) {
            s << "touch began 1 " << at(game._w, game._h + 100) << "\n";
            for (int dy = 110; dy <= 240; dy += 10)
                s << "touch moved 1 " << at(game._w, game._h + dy) << "\n";
            s << "touch ended 1 " << at(game._w, game._h + 240) << "\nwait 25\n";
        }
        play(s.str() + "accel 0 -1 0 shake\nwait 40\n");
    }
    Poem& poem() { return chapter<Poem>("poem"); }
    const vg::scenes::PoemGrid& grid() { return poem().grid(); }
    int cellsToReveal() { return poem().stateJson()["cellsToReveal"].get<int>(); }
    nlohmann::json file(const std::string& name) { return *engine::readJsonFile(documents / name); }
    void uncoverHouse() { steps.uncoverHouse(); }
    void pressLitCorner() { steps.pressLitCorner(); }
    void rubEverything() { steps.rubEverything(); }
    void pressStar() { starAt = steps.pressStar(); }
    PoemSteps<ChapterPlay> steps{*this};
    size_t stageBefore = 0;
    engine::Point starAt;
};

TEST(PoemPlay, FromTheShakeThroughTheHouseAndTheYellowPageToThePoemEndingWithTheName) {
    PoemPlay p;
    ASSERT_EQ(p.game.twig, "poem");
    EXPECT_EQ(p.game.gamePhase, "paint");
    const int who = p.grid().nearestCell(p.game._w, 0.62 * p.game._H);
    EXPECT_EQ(p.grid().cell(who - 1).frame, 23);
    EXPECT_EQ(p.grid().cell(who).frame, 8);
    EXPECT_EQ(p.grid().cell(who + 1).frame, 15);
    p.capture("poem-start");

    ASSERT_GT(p.cellsToReveal(), 0);
    p.uncoverHouse();
    EXPECT_EQ(p.cellsToReveal(), 0);
    EXPECT_EQ(p.game.gamePhase, "rotate") << "the lift after the last line's cell was painted";
    p.capture("poem-rotate");

    // A short drag turns the house; once the finger lifts it swings back to face the player.
    p.play("touch began 1 " + at(100, 500) + "\n");
    for (int k = 1; k <= 10; ++k) p.play("touch moved 1 " + at(100 + 6 * k, 500) + "\n");
    EXPECT_NEAR(p.poem().house().view.yawTarget, 60 * 0.004, 1e-9);
    EXPECT_GT(p.poem().house().view.yaw, 0.1);
    p.capture("poem-turned");
    p.play("touch ended 1 " + at(160, 500) + "\nwait 60\n");
    EXPECT_NEAR(p.poem().house().view.yawTarget, 0, 1e-3);
    EXPECT_NEAR(p.poem().house().view.yaw, 0, 1e-2);

    p.pressLitCorner();
    EXPECT_EQ(p.game.gamePhase, "erase");
    EXPECT_EQ(p.poem().starRowText(), "*anna");
    EXPECT_EQ(p.file("endsPossible.json").back(), "milk#");
    p.capture("poem-erase");

    p.rubEverything();
    const nlohmann::json possible = p.file("endsPossible.json");
    EXPECT_EQ(possible.back(), "milk");
    EXPECT_EQ(std::count(possible.begin(), possible.end(), "milk#"), 0);
    p.capture("poem-rubbed");

    p.pressStar();
    p.expectEnded("poem", p.starAt);
    const nlohmann::json unlocked = p.file("endsUnlocked.json");
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "poem"), unlocked.end());
    const auto& lines = p.game.endScreenPart().targetTexts();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("Anna")) << lines[0];
    // The narrator is asked for the spoken name and for the name line (the end screen's own tests hold their
    // order); the recordings are not shipped.
    EXPECT_TRUE(p.audio.missing().contains(vg::spokenNameFile(p.game.speakerType, "anna", p.game.m4a)));
    EXPECT_TRUE(p.audio.missing().contains(vg::narratorFile(p.game.speakerType, "name", 1, p.game.m4a)));
}

// Without a name the yellow page shows the "*" alone, and it still ends the chapter.
TEST(PoemPlay, WithoutANameTheStarAloneEndsIt) {
    PoemPlay p("iPhone");
    ASSERT_EQ(p.game.userNameClean, "");
    p.uncoverHouse();
    ASSERT_EQ(p.game.gamePhase, "rotate");
    p.play("wait 10\n");
    p.pressLitCorner();
    ASSERT_EQ(p.game.gamePhase, "erase");
    EXPECT_EQ(p.poem().starRowText(), "*");
    p.pressStar();
    p.expectEnded("poem", p.starAt);
}

// On the desktop preview the key "1" twice reaches the yellow page with its "*".
TEST(PoemPlay, OnTheSimulatorTheKeyOneTwiceReachesTheStar) {
    PoemPlay p("Anna’s iPhone", "simulator");
    p.play("key 1\nwait 2\nkey 1\nwait 2\n");
    EXPECT_EQ(p.game.gamePhase, "erase");
    EXPECT_EQ(p.poem().starRowText(), "*anna");
    p.pressStar();
    p.expectEnded("poem", p.starAt);
}

enum class Leaving { Paint, MidDrag, MidRub };
struct LeaveCase {
    const char* what;
    Leaving when;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class PoemLeaves : public testing::TestWithParam<LeaveCase> {};

// The menu button leaves every phase, with a finger still down, and nothing of the chapter stays behind.
TEST_P(PoemLeaves, ByTheMenuWithNothingLeftBehind) {
    const LeaveCase& c = GetParam();
    PoemPlay p;
    std::string down = "touch began 1 " + at(p.game._w, p.game._h) + "\n";
    if (c.when != Leaving::Paint) {
        p.uncoverHouse();
        ASSERT_EQ(p.game.gamePhase, "rotate");
    }
    if (c.when == Leaving::MidRub) {
        p.play("wait 10\n");
        p.pressLitCorner();
        ASSERT_EQ(p.game.gamePhase, "erase");
    }
    p.play("wait 35\n" + down);
    for (int k = 1; k <= 40; ++k) p.play("touch moved 1 " + at(p.game._w + 2 * k, p.game._h + k) + "\n");
    if (c.when == Leaving::MidRub) {
        EXPECT_GT(p.poem().crumbs().size(), 0u);
    }
    p.play("touch began 2 10 10\ntouch ended 2 10 10\n");
    for (int frame = 0; frame < 120 && p.game.twig != "main"; ++frame) p.runtime.runFrames(1);
    EXPECT_EQ(p.game.twig, "main");
    p.play("touch ended 1 " + at(p.game._w, 300) + "\nwait 60\n");
    EXPECT_FALSE(p.poem().built());
    EXPECT_EQ(p.runtime.stage().numChildren(), p.stageBefore);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Poem, PoemLeaves,
                         testing::Values(LeaveCase{"in paint", Leaving::Paint},
                                         LeaveCase{"mid drag in rotate", Leaving::MidDrag},
                                         LeaveCase{"mid rub in erase", Leaving::MidRub}),
                         [](const auto& info) { return caseName(info.param.what); });

}  // namespace
}  // namespace vgtest

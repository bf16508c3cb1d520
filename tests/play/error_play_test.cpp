// tests/play/error_play_test.cpp: the error chapter reached from the calendar's page 4 and the food chapter's
// spill: the alert made of the player's chat texts over the captured scene, turned with the phone and
// dismissed by its button; the arm swept once round to the blossom; the hub that ends the chapter; and the
// chapter left by the menu or by an Android resume at every stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/io/json_file.h"
#include "game/misc/engine/math.h"
#include "game/scenes/calendar/calendar.h"
#include "game/scenes/error/error.h"
#include "game/scenes/error/error_data.h"
#include "tests/play/error_steps.h"
#include "tests/play/food_road.h"
#include "tests/play/script_point.h"

namespace vgtest {
namespace {

using vg::scenes::Error;

void writeChat(const fs::path& documents, const std::string& json) {
    std::ofstream(documents / "chatProtocoll.json") << json;
}

struct ErrorPlay : FoodPlay {
    explicit ErrorPlay(const std::string& chat = R"(["ab", "abcd", "a", "abc"])",
                       const engine::DeviceOptions& device = iPhone())
        : FoodPlay(device, [chat](const fs::path& documents) { writeChat(documents, chat); }) {}
    Error& error() { return chapter<Error>("error"); }
    nlohmann::json state() { return report.build(runtime)["chapter"]["error"]; }

    // Into the calendar through the intro, four pages torn off, the shake into food, played on to the
    // champagne.
    void intoTheChampagne() {
        introIntoCalendar();
        tearCalendarPages(4);
        ASSERT_EQ(chapter<vg::scenes::Calendar>("calendar").pageIndex(), 4);
        play("accel 0 -1 0 shake\n");
        for (int frame = 0; frame < 90 && game.twig != "food"; ++frame) play("wait 1\n");
        ASSERT_EQ(game.twig, "food");
        intoWine();
        ASSERT_EQ(game.gamePhase, "wine");
    }
    void spillIn() {
        intoTheChampagne();
        pourIntoTheError();
        ASSERT_EQ(game.twig, "error");
    }
    // Straight into the chapter from the tree, at once as the spill switches, for what does not depend on
    // the scene under the alert: the long way through the calendar and the food takes a while.
    void switchIn() {
        game.changeMenuBtn(true);  // as the food chapter shows it
        game.switchScene("error");
        ASSERT_EQ(game.twig, "error");
    }
    void turn(int degrees) { errorSteps.turn(degrees); }
    engine::Point stripOnScreen() {
        EXPECT_EQ(error().popupBottom()->parent(), error().rotationGroup().get())
            << "the strip takes touches";
        return errorSteps.stripOnScreen();
    }
    ErrorSteps<ChapterPlay> errorSteps{*this};
};

TEST(ErrorPlay, FromTheChampagneTheAlertOfTheChatTextsTurnsAndTheArmSweepsTheWayToTheErrorEnding) {
    ErrorPlay p;
    p.spillIn();
    EXPECT_EQ(p.game.gamePhase, "rotatePopup");
    EXPECT_EQ(p.device.motion.gyroscopeRate(), 100);
    const nlohmann::json texts = p.state()["texts"];
    EXPECT_EQ(texts[0]["text"], "abcd");
    EXPECT_EQ(texts[1]["text"], "abc");
    EXPECT_EQ(texts[2]["text"], "ab");
    EXPECT_EQ(texts[0]["font"], p.game.sansRegular);
    EXPECT_EQ(p.state()["strip"], "snapshot");

    // Before the alert stands its strip is part of the picture: a press there does nothing.
    p.play("wait 10\n");
    p.play("touch began 1 " + at({p.game._w, p.game._h + 40}) + "\ntouch ended 1 " + at({p.game._w, 100}) +
           "\n");
    EXPECT_EQ(p.game.gamePhase, "rotatePopup");
    p.play("wait 30\n");
    ASSERT_EQ(p.state()["strip"], "rotationGroup");

    p.turn(30);
    // The script writes the rates to six places.
    EXPECT_NEAR(p.error().rotation(), 30, 1e-3);
    EXPECT_EQ(p.error().rotationGroup()->rotation, p.error().rotation());
    p.capture("error-turned-alert");
    p.turn(-30);

    // Pressed on the strip and released elsewhere.
    p.play("touch began 1 " + at(p.stripOnScreen()) +
           "\nwait 5\ntouch moved 1 100 100\ntouch ended 1 100 100\n");
    EXPECT_EQ(p.game.gamePhase, "system");
    const auto possible = engine::readJsonFile(p.documents / "endsPossible.json");
    ASSERT_TRUE(possible);
    EXPECT_NE(std::find(possible->begin(), possible->end(), "flipbook"), possible->end());
    EXPECT_TRUE(p.error().puzzleGroup()->isVisible);
    p.play("wait 40\n");

    p.turn(-180);
    EXPECT_GT(p.error().visibleDots(), 0);
    EXPECT_LT(p.error().visibleDots(), 200);
    p.capture("error-half-path");
    p.turn(-180);
    EXPECT_NEAR(p.error().rotation(), -360, 1e-3);
    EXPECT_EQ(p.error().visibleDots(), 0);
    EXPECT_TRUE(p.error().blossomShown());
    EXPECT_EQ(p.error().hubFrame(), 26);
    p.play("wait 40\n");
    p.capture("error-blossom");

    // A press beside the hub does nothing; on it, pressed and released, the ending at the centre.
    p.play("tap " + at({p.game._w + 60, p.game._h}) + "\n");
    EXPECT_EQ(p.game.gamePhase, "system");
    p.play("touch began 1 " + at({p.game._w + 10, p.game._h - 10}) + "\n");
    EXPECT_EQ(p.error().hubFrame(), 27);
    p.play("touch ended 1 " + at({p.game._w + 10, p.game._h - 10}) + "\n");
    p.expectEnded("error", {p.game._w, p.game._h});
    const auto unlocked = engine::readJsonFile(p.documents / "endsUnlocked.json");
    ASSERT_TRUE(unlocked);
    EXPECT_NE(std::find(unlocked->begin(), unlocked->end(), "error"), unlocked->end());

    // The record keeps the order the texts were sent in, in memory and in its file.
    const std::vector<std::string> sent{"ab", "abcd", "a", "abc"};
    EXPECT_EQ(p.game.js.chatProtocoll, sent);
    const auto file = engine::readJsonFile(p.documents / "chatProtocoll.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->get<std::vector<std::string>>(), sent);
}

// The arm's three segments put its tip on cover point k when the phone has turned k - 1 degrees back.
TEST(ErrorPlay, TheArmsTipRunsThroughEveryCoverPoint) {
    ErrorPlay p;
    p.switchIn();
    p.play("wait 40\n");
    p.play("touch began 1 " + at(p.stripOnScreen()) + "\ntouch ended 1 " + at(p.stripOnScreen()) + "\n");
    ASSERT_EQ(p.game.gamePhase, "system");
    const auto& points = vg::scenes::error_data::coverCircleData();
    for (int k = 1; k <= 360; k += 7) {
        p.error().turnTo(-(k - 1));
        p.error().eachFrame();
        EXPECT_NEAR(p.error().tip().x, 1.1 * points[2 * (k - 1)], 0.1) << k;
        EXPECT_NEAR(p.error().tip().y, 1.1 * points[2 * (k - 1) + 1], 0.1) << k;
    }
}

TEST(ErrorPlay, WithNoChatTextsTheAlertShowsItsPlaceholders) {
    ErrorPlay p("[]");
    p.intoTheChampagne();
    const bool menuShown = p.game.menuBtn.sprite->isVisible;
    p.pourIntoTheError();
    ASSERT_EQ(p.game.twig, "error");
    const nlohmann::json texts = p.state()["texts"];
    EXPECT_EQ(texts[0]["text"], "the text of this alert");
    EXPECT_EQ(texts[1]["text"], "headline");
    EXPECT_EQ(texts[2]["text"], "ok");
    for (const auto& t : texts) EXPECT_EQ(t["font"], "misc/font/omniglyph.ttf");
    EXPECT_EQ(p.game.menuBtn.sprite->isVisible, menuShown) << "the capture leaves the button as it was";
    p.play("wait 40\n");
    p.capture("error-placeholders");
}

struct LeaveCase {
    const char* what;
    const char* play;  // after the spill
    const char* phase;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class ErrorLeave : public testing::TestWithParam<LeaveCase> {};

// Wherever the chapter stands, the menu takes both its groups and everything in them away.
TEST_P(ErrorLeave, LeavesNothingBehind) {
    const LeaveCase& c = GetParam();
    ErrorPlay p;
    p.play("wait 2\n");
    const size_t before = p.runtime.stage().numChildren();
    p.switchIn();
    p.play(c.play);
    if (std::string(c.phase) == "system")
        p.play("touch began 1 " + at(p.stripOnScreen()) + "\ntouch ended 1 " + at(p.stripOnScreen()) +
               "\nwait 31\n");
    ASSERT_EQ(p.game.gamePhase, c.phase);
    const engine::Ref<engine::Group> turning = p.error().rotationGroup(), puzzle = p.error().puzzleGroup();
    p.play("touch began 3 25 25\ntouch ended 3 25 25\nwait 30\n");
    EXPECT_EQ(p.game.gamePhase, "tree");
    EXPECT_TRUE(turning.removed());
    EXPECT_TRUE(puzzle.removed());
    p.play("wait 60\n");
    EXPECT_EQ(p.runtime.stage().numChildren(), before);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Error, ErrorLeave,
                         testing::Values(LeaveCase{"before the strip moves out", "wait 20\n", "rotatePopup"},
                                         LeaveCase{"after the strip moved out", "wait 40\n", "rotatePopup"},
                                         LeaveCase{"in the puzzle", "wait 40\n", "system"}),
                         nameOf<LeaveCase>);

// On Android, coming back to the game while the alert shows goes back to the tree, reaching no ending.
TEST(ErrorPlay, AnAndroidResumeDuringTheAlertReturnsToTheTree) {
    ErrorPlay p(R"(["ab"])", androidPhone());
    p.switchIn();
    p.play("wait 40\nresume\nwait 40\n");
    EXPECT_EQ(p.game.gamePhase, "tree");
    EXPECT_TRUE(p.game.js.endsUnlocked.empty() ||
                std::find(p.game.js.endsUnlocked.begin(), p.game.js.endsUnlocked.end(), "error") ==
                    p.game.js.endsUnlocked.end());
}

}  // namespace
}  // namespace vgtest

namespace vgtest {
namespace {

// The desktop preview has no phone to turn: its R key falls into the chapter and a drag turns it, a tenth of
// a degree a unit across; on a device a drag turns nothing.
TEST(ErrorPlay, InTheSimulatorADragTurnsTheAlert) {
    for (const char* environment : {"simulator", "device"}) {
        engine::DeviceOptions device = iPhone();
        device.environment = environment;
        ErrorPlay p("[]", device);
        p.switchIn();
        p.play("drag 100 300 200 300 10\n");
        EXPECT_NEAR(p.error().rotation(), std::string(environment) == "simulator" ? 10 : 0, 1e-9)
            << environment;
    }
}

}  // namespace
}  // namespace vgtest

// tests/play/airport_play_test.cpp: the departure board entered by the calendar's shake on page 13: the
// clock of the moment, the picture rubbed in cell by cell, the wave into fillers, and the odd flap that ends
// the chapter only for a touch begun and ended on it; and the board left by the menu at every stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/io/json_file.h"
#include "game/scenes/airport/airport.h"
#include "game/scenes/airport/airport_data.h"
#include "game/scenes/calendar/calendar.h"
#include "tests/play/airport_steps.h"
#include "tests/play/chapter_play.h"
#include "tests/play/script_point.h"

namespace vgtest {
namespace {

using vg::scenes::Airport;

engine::DeviceOptions phoneAt(const std::string& model, const std::string& moment) {
    engine::DeviceOptions o = iPhone();
    o.model = model;
    o.clock = engine::parseDateTime(moment);
    return o;
}

struct AirportPlay : ChapterPlay {
    explicit AirportPlay(const std::string& model = "iPhone", const std::string& moment = "2024-05-01T09:05")
        : ChapterPlay(phoneAt(model, moment)) {}

    Airport& airport() { return chapter<Airport>("airport"); }
    nlohmann::json chapterState() { return report.build(runtime)["chapter"]["airport"]; }

    // Into the calendar as a player goes: START, on to the window's set, a stroke over its spots; then
    // thirteen pages torn off and a shake on the airport's page. A tablet's intro pictures lie elsewhere, so
    // it enters the calendar straight from the tree.
    void shakeIn(bool throughIntro = true) {
        if (throughIntro)
            introIntoCalendar();
        else
            enter("calendar");
        tearCalendarPages(13);
        ASSERT_EQ(chapter<vg::scenes::Calendar>("calendar").pageIndex(), 13);
        play("accel 0 -1 0 shake\n");
        for (int frame = 0; frame < 60 && game.twig != "airport"; ++frame) play("wait 1\n");
        ASSERT_EQ(game.twig, "airport");
    }
    engine::Point middleOf(int k) { return steps.middleOf(k); }
    // Waits out the zoom and the first turns.
    void settle() { play("wait 150\n"); }
    // A tap on every cell that does not show its target yet, then the wave that follows the last release.
    void rubPicture(const std::string& captureAs = "") {
        steps.rubPicture();
        // Before the wave of fillers reaches the first cell.
        play("wait 8\n");
        if (!captureAs.empty()) capture(captureAs);
        play("wait 142\n");
    }
    AirportSteps<ChapterPlay> steps{*this};
};

int topFrameOf(int symbol) {
    return vg::scenes::airport_data::apTopFrames(symbol);
}

TEST(AirportPlay, TheShakeOnPage13OpensTheBoardOnTheClockAndRubbingTheEndingOutOfTheOddFlap) {
    AirportPlay p;
    p.shakeIn();
    Airport& a = p.airport();
    EXPECT_EQ(a.columns(), 6);
    EXPECT_DOUBLE_EQ(a.startScale(), 2.19);
    // The calendar left its day digits, laid over every cell until it first turns.
    EXPECT_EQ(p.chapterState()["overlays"], 30);
    p.play("wait 30\n");
    p.capture("airport-zoom");
    // The first cells fold over.
    p.play("wait 27\n");
    p.capture("airport-flip");
    p.settle();
    EXPECT_DOUBLE_EQ(a.board()->xScale, 0.5);
    // Row 1 reads 09:05; the words start each of the other rows.
    const int clock[] = {31, 40, 27, 31, 36};
    for (int column = 1; column <= 5; ++column) {
        const auto& c = a.cell((column - 1) * 5 + 1);
        EXPECT_EQ(c.showing, clock[column - 1]) << column;
        EXPECT_EQ(c.top->fill.frame, topFrameOf(clock[column - 1])) << column;
        EXPECT_TRUE(c.ready) << column;
        EXPECT_FALSE(c.overlay->isVisible);
    }
    EXPECT_EQ(a.cell(4).showing, 2) << "the b of \"belong\"";
    EXPECT_EQ(a.cell(29).showing, 7) << "\"belong\" fills row 4 to its sixth column";
    p.capture("airport-clock");

    p.rubPicture("airport-picture");
    ASSERT_TRUE(a.oddCell());
    const int odd = *a.oddCell();
    EXPECT_GE(odd, 2);
    EXPECT_LE(odd, 29);
    for (int k = 1; k <= a.cellCount(); ++k) {
        EXPECT_EQ(a.cell(k).showing, k == odd ? 41 : 49) << k;
        EXPECT_TRUE(a.cell(k).ready) << k;
    }
    p.capture("airport-odd-flap");

    // A finger that begins on a filler and slides onto the odd flap ends nothing; its touched faces turn
    // back.
    const int filler = odd % 5 == 1 ? odd + 1 : odd - 1;
    p.play("touch began 1 " + at(p.middleOf(filler)) + "\nwait 20\ntouch moved 1 " + at(p.middleOf(odd)) +
           "\nwait 20\ntouch ended 1 " + at(p.middleOf(odd)) + "\nwait 40\n");
    EXPECT_EQ(p.game.gamePhase, "flapping");
    p.play("wait 100\n");
    EXPECT_EQ(a.cell(odd).showing, 41);
    EXPECT_EQ(a.cell(filler).showing, 49);

    // Begun and ended on it: the ending at its cell, a quarter second later.
    const engine::Point top = a.cell(odd).top->localToContent({0, 0});
    const engine::Point bottom = a.cell(odd).bottom->localToContent({0, 0});
    p.play("touch began 1 " + at(p.middleOf(odd)) + "\nwait 3\ntouch ended 1 " + at(p.middleOf(odd)) +
           "\nwait 12\n");
    EXPECT_EQ(p.game.gamePhase, "flapping") << "not before 250 ms";
    p.play("wait 3\n");
    p.expectEnded("airport", {top.x, (top.y + bottom.y) / 2});
    const auto unlocked = engine::readJsonFile(p.documents / "endsUnlocked.json");
    ASSERT_TRUE(unlocked);
    EXPECT_NE(std::find(unlocked->begin(), unlocked->end(), "airport"), unlocked->end());
    p.capture("airport-ended");
}

TEST(AirportPlay, ATabletBoardHasEightColumnsFromThePagesScale) {
    AirportPlay p("iPad");
    p.shakeIn(false);
    EXPECT_EQ(p.airport().columns(), 8);
    EXPECT_EQ(p.airport().cellCount(), 40);
    EXPECT_DOUBLE_EQ(p.airport().startScale(), 2.55);
    p.settle();
    // The picture is centred: row 3 from column 2 to column 7.
    EXPECT_EQ(p.airport().cell(5 + 3).target, 42);
    EXPECT_EQ(p.airport().cell(30 + 3).target, 43);
    EXPECT_EQ(p.airport().cell(3).target, 50);
    p.rubPicture();
    EXPECT_TRUE(p.airport().oddCell());
}

TEST(AirportPlay, WithoutTheCalendarsDigitsTheBoardOpensBareAtScale3) {
    AirportPlay p;
    p.enter("airport");
    EXPECT_DOUBLE_EQ(p.airport().startScale(), 3);
    EXPECT_EQ(p.chapterState()["overlays"], 0);
    for (int k = 1; k <= p.airport().cellCount(); ++k) EXPECT_FALSE(p.airport().cell(k).overlay) << k;
    p.settle();
    EXPECT_EQ(p.airport().cell(11).showing, 27);
}

struct LeaveCase {
    const char* what;
    int waitFrames;
    bool rub;  // the picture rubbed in, the wave of fillers still running
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class AirportLeave : public testing::TestWithParam<LeaveCase> {};

// Whatever the board is doing, the menu takes every cell and timer of it away; nothing clicks afterwards.
TEST_P(AirportLeave, LeavesNothingRunning) {
    const LeaveCase& c = GetParam();
    AirportPlay p;
    const size_t before = p.runtime.stage().numChildren();
    p.shakeIn();
    p.play("wait " + std::to_string(c.waitFrames) + "\n");
    if (c.rub) {
        for (int k = 1; k <= p.airport().cellCount(); ++k)
            if (p.airport().cell(k).showing != p.airport().cell(k).target)
                p.play("tap " + at(p.middleOf(k)) + "\n");
        // The menu answers a press only half a second after the last one began.
        p.play("wait 32\n");
        ASSERT_TRUE(p.airport().oddCell());
        ASSERT_NE(p.airport().cell(p.airport().cellCount()).showing, 49) << "the wave still runs";
    }
    const engine::Ref<engine::Group> board = p.airport().board();
    p.play("touch began 3 25 25\ntouch ended 3 25 25\nwait 30\n");
    ASSERT_EQ(p.game.gamePhase, "tree");
    EXPECT_TRUE(board.removed());
    EXPECT_EQ(p.airport().cellCount(), 0);
    const size_t pulses = felt(p.device.haptics).size();
    p.play("wait 240\n");
    EXPECT_EQ(felt(p.device.haptics).size(), pulses) << "a turn clicked after the chapter";
    EXPECT_EQ(p.runtime.stage().numChildren(), before);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Airport, AirportLeave,
                         testing::Values(LeaveCase{"mid zoom", 20, false}, LeaveCase{"mid flip", 55, false},
                                         LeaveCase{"in the odd flap wave", 150, true}),
                         nameOf<LeaveCase>);

}  // namespace
}  // namespace vgtest

// tests/play/calendar_run_test.cpp: the calendar reached as a player reaches it, through the verdigale
// executable: a stroke over the window's three spots in the intro, pages torn off, a shake on a marked page
// into the chapter behind it, and a whole pad torn down to the red sheet and the calendar ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tests/game/test_game.h"
#include "tests/play/calendar_road.h"
#include "tests/play/run_verdigale.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using vgtest::road::intoTheCalendar;
using vgtest::road::Screen;
using vgtest::road::tearPages;

// Seeds the run's data folder before the executable starts. The skin must already be among the
// possible ends, because the window's spots that intoTheCalendar strokes count only with its bud
// open.
struct CalendarRun : vgtest::VerdigaleRun {
    explicit CalendarRun(const std::string& name) : VerdigaleRun(name) {
        // The folder has to exist first: an ofstream creates a file but not its parent
        // directories, and a failed open would pass silently here.
        fs::create_directories(data());
        std::ofstream(data() / "endsPossible.json") << R"(["main","pyramid","skin"])";
    }
    std::string options(const std::string& more = "") const {
        // The fixed clock makes the handed days predictable: page 0 is 1 May, so page 4 is day 5.
        // The temp folder lies inside the run's own, where the pad test looks for the page
        // pictures.
        return "--clock 2024-05-01T08:00 --temp-dir " + file("tmp").string() + " " + more;
    }
    // The content size of a run with these options, from a run that only reports it.
    Screen screen(const std::string& more) const {
        const std::string probe = file("probe.json").string();
        // A probe that fails falls back to the default Screen, the phone's 384 by 683.
        if (!play("state " + probe + "\n", options(more))) return {};
        // Inside the struct `json` means the inherited file reader, which hides the alias above,
        // so the type is spelled out in full.
        const nlohmann::json s = json(probe);
        // The tablet layout is chosen by this exact option text; any other spelling keeps the
        // phone's positions for START and the marker.
        return {s["_W"].get<double>(), s["_H"].get<double>(), more.find("--model iPad") != std::string::npos};
    }
};

struct ShakeRun {
    const char* what;
    const char* options;
    int torn;
    // Only its being empty or not is read: empty expects the phase to stay "calendar", a name
    // expects "switching".
    const char* enters;  // "" stays
    double handed;
};
void PrintTo(const ShakeRun& c, std::ostream* os) {
    *os << c.what;
}

class CalendarShakeRun : public testing::TestWithParam<ShakeRun> {};

// One script goes from the title to the shake and writes the state twice: on arrival, to prove
// that page 0 is showing, and straight after the shake, while the blink still holds the phase at
// "switching". The closing wait lets the blink run on before the program ends.
TEST_P(CalendarShakeRun, FromTheIntroTornToAMarkedPageAndShaken) {
    const ShakeRun& c = GetParam();
    const CalendarRun run(vgtest::caseName(c.what));
    const std::string entered = run.file("entered.json").string(), shaken = run.file("shaken.json").string();
    // A separate, earlier run of the executable, since the finger positions depend on the content
    // size these options give.
    const Screen screen = run.screen(c.options);
    ASSERT_TRUE(run.play(intoTheCalendar(screen) + "state " + entered + "\n" + tearPages(c.torn, screen) +
                             "accel 0 -1 0 shake\n" + "state " + shaken + "\nwait 40\n",
                         run.options(c.options)));
    const json in = run.json(entered);
    ASSERT_EQ(in["twig"], "calendar");
    EXPECT_EQ(in["chapter"]["calendar"]["pageIndex"], 0);
    const json out = run.json(shaken);
    EXPECT_EQ(out["chapter"]["calendar"]["pageIndex"], c.torn);
    EXPECT_EQ(out["staffelStub"], c.handed);
    EXPECT_EQ(out["gamePhase"], std::string(c.enters).empty() ? "calendar" : "switching");
    // The first page took the intro's strokes over and recorded them once.
    const json strokes = run.json(run.data() / "strokeProtocoll.json");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0][0], "main_window");
}

// Ordinary pages hand on their day, the page number plus one: 4 gives 5, 9 gives 10, and 5 gives 6
// although it leads nowhere. Page 13 hands on 219 instead, or 255 on a tablet.
INSTANTIATE_TEST_SUITE_P(
    Calendar, CalendarShakeRun,
    testing::Values(ShakeRun{"page 4 into food", "", 4, "food", 5},
                    ShakeRun{"android page 4 into food", "--platform android", 4, "food", 5},
                    ShakeRun{"page 9 into poem", "", 9, "poem", 10},
                    ShakeRun{"page 13 into airport", "", 13, "airport", 219},
                    ShakeRun{"tablet page 13 into airport", "--model iPad", 13, "airport", 255},
                    ShakeRun{"android page 5 stays", "--platform android", 5, "", 6}),
    [](const auto& info) { return vgtest::caseName(info.param.what); });

// The rips add up to the whole pad: one slow pull, then 16 pages, then one more, 18 in all. The
// slow pull, the fold and the press use fixed positions around x 192, half of 384, so this script
// fits the default Screen only.
TEST(CalendarRun, TheWholePadTornThenTheRedSheetPressedUnderTheFoldedPageEndsIt) {
    const CalendarRun run("calendar_pad");
    const char* captures = std::getenv("VG_PLAY_CAPTURES");
    const fs::path shots = captures ? fs::path(captures) : run.file("");
    std::ostringstream s;
    s << intoTheCalendar(Screen{}) << "wait 20\ncapture " << (shots / "calendar-run-page0.png").string()
      << "\n";
    // The finger rests at y 521 for this picture; the page is let go only after moving on to 581.
    s << vgtest::road::pullTheFirstPage() << "capture " << (shots / "calendar-run-mid-tear.png").string()
      << "\n";
    s << vgtest::road::letTheFirstPageGo();
    s << tearPages(16) << "capture " << (shots / "calendar-run-page17.png").string() << "\n" << tearPages(1);
    s << "capture " << (shots / "calendar-run-red-sheet.png").string() << "\n";
    // The fold never lifts finger 1, so the page stays up while finger 2 presses the sheet beneath
    // it.
    s << vgtest::road::foldTheLastPageUp() << vgtest::road::pressTheRedSheet() << "capture "
      << (shots / "calendar-run-pressed.png").string() << "\n";
    s << vgtest::road::releaseTheRedSheet() << "state " << run.file("ended.json").string() << "\n";
    ASSERT_TRUE(run.play(s.str(), run.options()));

    const json ended = run.json(run.file("ended.json"));
    EXPECT_EQ(ended["gamePhase"], "endScreen");
    EXPECT_EQ(ended["chapter"]["calendar"]["pageIndex"], 18);
    const json unlocked = run.json(run.data() / "endsUnlocked.json");
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "calendar"), unlocked.end());
    // "chat" is not in the seeded list, so finding it shows that this run added it.
    const json possible = run.json(run.data() / "endsPossible.json");
    EXPECT_NE(std::find(possible.begin(), possible.end(), "chat"), possible.end());
    const json strokes = run.json(run.data() / "strokeProtocoll.json");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0][0], "main_window");
    for (int page = 0; page < 18; ++page)
        EXPECT_TRUE(fs::exists(run.file("tmp") / ("cal_" + std::to_string(page) + ".png"))) << page;
    EXPECT_TRUE(fs::exists(run.file("tmp") / "airportstaffel.png"));
    // Eighteen rips take pageIndex to 18, but the pictures stop at cal_17.
    EXPECT_FALSE(fs::exists(run.file("tmp") / "cal_18.png"));
}

}  // namespace

// tests/play/calendar_run_test.cpp: the calendar reached as a player reaches it, through the verdigale
// executable: a stroke over the window's three spots in the intro, pages torn off, a shake on a marked page
// into the chapter behind it, and a whole pad torn down to the red sheet and the calendar ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tests/game/test_game.h"
#include "tests/play/run_verdigale.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The skin's bud opens the window's spots; the intro starts from the title and goes on to the window's set.
// Positions follow the content size the run reports, which a tablet makes larger.
struct Screen {
    double w = 384, h = 683;
    // A tablet's intro sets START and the line's "*" marker higher, the marker at the line's right end.
    bool tablet = false;
    std::string at(double x, double y) const { return std::to_string(x) + " " + std::to_string(y); }
};

std::string intoTheCalendar(const Screen& s) {
    const double cx = s.w / 2, cy = s.h / 2;
    return "wait 250\ntap " + s.at(cx, cy - 100) +
           "\n"  // the title turns into START
           "wait 120\ntap " +
           (s.tablet ? s.at(cx, s.h - 94) : s.at(cx, s.h - 46)) +
           "\n"  // START
           "wait 90\ntap " +
           (s.tablet ? s.at(cx + 187, s.h - 99) : s.at(cx, s.h - 5)) +
           "\n"  // the marker: the window's set
           "wait 40\ndrag " +
           s.at(cx - 110, cy + 15) + " " + s.at(cx + 110, cy + 15) +
           " 22\n"  // the spots
           "wait 40\n";
}

// A finger on the page's lower edge pulls it down past the tear, lets go, and the page falls away.
std::string tear(int pages, const Screen& screen = {}) {
    const double cx = screen.w / 2, cy = screen.h / 2;
    std::ostringstream s;
    for (int k = 0; k < pages; ++k) {
        s << "touch began 1 " << screen.at(cx, cy + 100) << "\n";
        for (int dy = 110; dy <= 240; dy += 10) s << "touch moved 1 " << screen.at(cx, cy + dy) << "\n";
        s << "touch ended 1 " << screen.at(cx, cy + 240) << "\nwait 25\n";
    }
    return s.str();
}

struct CalendarRun : vgtest::VerdigaleRun {
    explicit CalendarRun(const std::string& name) : VerdigaleRun(name) {
        fs::create_directories(data());
        std::ofstream(data() / "endsPossible.json") << R"(["main","pyramid","skin"])";
    }
    std::string options(const std::string& more = "") const {
        return "--clock 2024-05-01T08:00 --temp-dir " + file("tmp").string() + " " + more;
    }
    // The content size of a run with these options, from a run that only reports it.
    Screen screen(const std::string& more) const {
        const std::string probe = file("probe.json").string();
        if (!play("state " + probe + "\n", options(more))) return {};
        const nlohmann::json s = json(probe);
        return {s["_W"].get<double>(), s["_H"].get<double>(), more.find("--model iPad") != std::string::npos};
    }
};

struct ShakeRun {
    const char* what;
    const char* options;
    int torn;
    const char* enters;  // "" stays
    double handed;
};
void PrintTo(const ShakeRun& c, std::ostream* os) {
    *os << c.what;
}

class CalendarShakeRun : public testing::TestWithParam<ShakeRun> {};

TEST_P(CalendarShakeRun, FromTheIntroTornToAMarkedPageAndShaken) {
    const ShakeRun& c = GetParam();
    const CalendarRun run(vgtest::caseName(c.what));
    const std::string entered = run.file("entered.json").string(), shaken = run.file("shaken.json").string();
    const Screen screen = run.screen(c.options);
    ASSERT_TRUE(run.play(intoTheCalendar(screen) + "state " + entered + "\n" + tear(c.torn, screen) +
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

INSTANTIATE_TEST_SUITE_P(
    Calendar, CalendarShakeRun,
    testing::Values(ShakeRun{"page 4 into food", "", 4, "food", 5},
                    ShakeRun{"android page 4 into food", "--platform android", 4, "food", 5},
                    ShakeRun{"page 9 into poem", "", 9, "poem", 10},
                    ShakeRun{"page 13 into airport", "", 13, "airport", 219},
                    ShakeRun{"tablet page 13 into airport", "--model iPad", 13, "airport", 255},
                    ShakeRun{"android page 5 stays", "--platform android", 5, "", 6}),
    [](const auto& info) { return vgtest::caseName(info.param.what); });

TEST(CalendarRun, TheWholePadTornThenTheRedSheetPressedUnderTheFoldedPageEndsIt) {
    const CalendarRun run("calendar_pad");
    const char* captures = std::getenv("VG_PLAY_CAPTURES");
    const fs::path shots = captures ? fs::path(captures) : run.file("");
    std::ostringstream s;
    s << intoTheCalendar(Screen{}) << "wait 20\ncapture " << (shots / "calendar-page0.png").string() << "\n";
    s << "touch began 1 192 441\n";
    for (int y = 451; y <= 521; y += 10) s << "touch moved 1 192 " << y << "\n";
    s << "wait 6\ncapture " << (shots / "calendar-mid-tear.png").string() << "\n";
    s << "touch moved 1 192 581\ntouch ended 1 192 581\nwait 25\n";
    s << tear(16) << "capture " << (shots / "calendar-page17.png").string() << "\n" << tear(1);
    s << "capture " << (shots / "calendar-red-sheet.png").string() << "\n";
    // One finger folds the last page up and holds it; a second presses the red sheet at the centre.
    s << "touch began 1 192 441\n";
    for (int y = 431; y >= 181; y -= 10) s << "touch moved 1 192 " << y << "\n";
    s << "wait 30\ntouch began 2 192 341\ncapture " << (shots / "calendar-pressed.png").string() << "\n";
    s << "touch ended 2 192 341\nwait 20\nstate " << run.file("ended.json").string() << "\n";
    ASSERT_TRUE(run.play(s.str(), run.options()));

    const json ended = run.json(run.file("ended.json"));
    EXPECT_EQ(ended["gamePhase"], "endScreen");
    EXPECT_EQ(ended["chapter"]["calendar"]["pageIndex"], 18);
    const json unlocked = run.json(run.data() / "endsUnlocked.json");
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "calendar"), unlocked.end());
    const json possible = run.json(run.data() / "endsPossible.json");
    EXPECT_NE(std::find(possible.begin(), possible.end(), "chat"), possible.end());
    const json strokes = run.json(run.data() / "strokeProtocoll.json");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0][0], "main_window");
    for (int page = 0; page < 18; ++page)
        EXPECT_TRUE(fs::exists(run.file("tmp") / ("cal_" + std::to_string(page) + ".png"))) << page;
    EXPECT_TRUE(fs::exists(run.file("tmp") / "airportstaffel.png"));
    EXPECT_FALSE(fs::exists(run.file("tmp") / "cal_18.png"));
}

}  // namespace

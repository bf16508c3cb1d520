// tests/play/calendar_play_test.cpp: the calendar played with fingers and shakes: pages torn off one by one,
// a shake on a marked page handing its value on and leaving, and the red sheet under the last page pressed
// while a finger holds the page folded up.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <variant>

#include "engine/io/json_file.h"
#include "game/scenes/calendar/calendar.h"
#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

using vg::scenes::Calendar;

engine::DeviceOptions phone(const std::string& model = "iPhone") {
    engine::DeviceOptions o = iPhone();
    o.model = model;
    o.clock = engine::parseDateTime("2024-05-01T08:00");
    return o;
}

struct CalendarPlay : ChapterPlay {
    explicit CalendarPlay(const std::string& model = "iPhone") : ChapterPlay(phone(model)) {
        bodiesBefore = game.physics.bodyCount();
        enter("calendar");
    }
    int bodiesBefore = 0;
    Calendar& calendar() { return chapter<Calendar>("calendar"); }
    std::string at(double dx, double dy) const {
        return std::to_string(game._w + dx) + " " + std::to_string(game._h + dy);
    }
    // A finger on the page's lower edge pulls it down until it tears, lets go, and the page falls away.
    void tear(int waitFrames = 25) {
        std::ostringstream s;
        s << "touch began 1 " << at(0, 100) << "\n";
        for (int dy = 110; dy <= 240; dy += 10) s << "touch moved 1 " << at(0, dy) << "\n";
        s << "touch ended 1 " << at(0, 240) << "\nwait " << waitFrames << "\n";
        play(s.str());
    }
    void tearPages(int pages) {
        for (int k = 0; k < pages; ++k) tear();
    }
    // A finger on the last page's lower edge folds it up past the centre and holds it there.
    std::string fold() const {
        std::ostringstream s;
        s << "touch began 1 " << at(0, 100) << "\n";
        for (int dy = 90; dy >= -160; dy -= 10) s << "touch moved 1 " << at(0, dy) << "\n";
        s << "wait 30\n";
        return s.str();
    }
    // The day of a page's date as the test's clock gives it: 1 May plus the page.
    static double dayOf(int page) { return 1 + page; }
};

struct ShakeCase {
    const char* what;
    const char* model;
    int torn;
    const char* leavesFor;  // "" stays
    double handed;
};
void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.what;
}

class Shake : public testing::TestWithParam<ShakeCase> {};

TEST_P(Shake, OnAMarkedPageHandsItsValueOnAndLeaves) {
    const ShakeCase& c = GetParam();
    CalendarPlay p(c.model);
    p.tearPages(c.torn);
    ASSERT_EQ(p.calendar().pageIndex(), c.torn);
    p.play("accel 0 -1 0 shake\n");
    const double* handed = std::get_if<double>(&p.game.staffelStub);
    ASSERT_TRUE(handed);
    EXPECT_EQ(*handed, c.handed);
    if (std::string(c.leavesFor).empty()) {
        EXPECT_EQ(p.game.gamePhase, "calendar");
        return;
    }
    // The page still moves during the blink; then the chapter is gone and the target runs, or, not built,
    // returns to the tree.
    EXPECT_EQ(p.game.gamePhase, "switching");
    EXPECT_EQ(p.game.twig, "calendar");
    p.play("wait 40\n");
    if (p.game.chapters().module(c.leavesFor)) {
        EXPECT_EQ(p.game.twig, c.leavesFor);
        return;
    }
    EXPECT_EQ(p.game.twig, "main");
    EXPECT_EQ(p.game.physics.bodyCount(), p.bodiesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, Shake,
    testing::Values(ShakeCase{"page 4 into food", "iPhone", 4, "food", CalendarPlay::dayOf(4)},
                    ShakeCase{"page 9 into poem", "iPhone", 9, "poem", CalendarPlay::dayOf(9)},
                    ShakeCase{"page 13 into airport", "iPhone", 13, "airport", 219},
                    ShakeCase{"page 13 of a tablet", "iPad", 13, "airport", 255},
                    ShakeCase{"page 5 stays", "iPhone", 5, "", CalendarPlay::dayOf(5)}),
    [](const auto& info) { return caseName(info.param.what); });

TEST(CalendarPlay, EighteenRipsThenThePressedRedSheetEndsTheChapterAtTheCentre) {
    CalendarPlay p;
    p.tearPages(18);
    ASSERT_EQ(p.calendar().pageIndex(), 18);
    p.capture("calendar-red-sheet");
    // No nineteenth rip.
    p.tear();
    EXPECT_EQ(p.calendar().pageIndex(), 18);

    p.play(p.fold());
    ASSERT_LT(p.calendar().page().point(22).position().y - p.game._h, -30) << "the page is folded up";
    p.play("touch began 2 " + p.at(0, 0) + "\n");
    EXPECT_TRUE(p.calendar().pressed());
    p.capture("calendar-pressed");
    p.play("touch ended 2 " + p.at(0, 0) + "\n");
    p.expectEnded("calendar", {p.game._w, p.game._h});

    const auto possible = engine::readJsonFile(p.documents / "endsPossible.json");
    ASSERT_TRUE(possible);
    EXPECT_NE(std::find(possible->begin(), possible->end(), "chat"), possible->end());
    const fs::path tmp = p.runtime.paths().temporary;
    for (int page = 0; page < 18; ++page)
        EXPECT_TRUE(fs::exists(tmp / vg::scenes::CalendarPages::fileName(page))) << page;
    EXPECT_TRUE(fs::exists(tmp / "airportstaffel.png"));
}

// A drag begun beside the page moves nothing; a rip is refused while the page torn before has barely begun to
// fall.
TEST(CalendarPlay, ADragBesideThePageOrTooSoonAfterARipTearsNothing) {
    CalendarPlay p;
    p.play("touch began 1 " + p.at(150, 100) + "\n");
    for (int dy = 110; dy <= 240; dy += 10) p.play("touch moved 1 " + p.at(150, dy) + "\n");
    p.play("touch ended 1 " + p.at(150, 240) + "\n");
    EXPECT_EQ(p.calendar().pageIndex(), 0);
    EXPECT_FALSE(p.calendar().page().ripped);

    p.tear(1);
    ASSERT_EQ(p.calendar().pageIndex(), 1);
    p.tear(1);
    EXPECT_EQ(p.calendar().pageIndex(), 1) << "the page torn before has fallen for 16 frames only";
    p.play("wait 25\n");
    p.tear();
    EXPECT_EQ(p.calendar().pageIndex(), 2);
}

struct LeaveCase {
    const char* what;
    int torn;
    bool fold;           // a finger holds the last page folded up
    const char* before;  // what the fingers do then
    bool byMenu;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class Leave : public testing::TestWithParam<LeaveCase> {};

// Whatever the page is doing, leaving takes every point, joint and picture of the chapter with it.
TEST_P(Leave, LeavesNothingBehind) {
    const LeaveCase& c = GetParam();
    CalendarPlay p;
    p.tearPages(c.torn);
    if (c.fold) p.play(p.fold());
    p.play(c.before);
    // The tree grows buds of its own, so the chapter's bodies are counted by name.
    std::vector<engine::Body> bodies;
    std::vector<engine::Ref<engine::Node>> nodes;
    for (const auto* cloth :
         {&p.calendar().page(), p.calendar().fallingPage() ? &*p.calendar().fallingPage() : nullptr}) {
        if (!cloth) continue;
        for (const auto& point : cloth->points) bodies.push_back(point.body);
        nodes.push_back(cloth->mesh);
    }
    ASSERT_FALSE(bodies.empty());
    if (std::string(c.what).ends_with("falling")) {
        ASSERT_TRUE(p.calendar().fallingPage());
    }
    if (c.byMenu) p.play("touch began 3 25 25\ntouch ended 3 25 25\n");
    p.play("wait 60\n");
    // A shake leaves for the chapter behind the page instead.
    if (c.byMenu) {
        EXPECT_EQ(p.game.twig, "main");
        EXPECT_EQ(p.game.gamePhase, "tree");
    }
    for (const auto& body : bodies) EXPECT_TRUE(body.removed());
    for (const auto& node : nodes) EXPECT_TRUE(node.removed());
    EXPECT_FALSE(p.calendar().page().mesh);
    EXPECT_FALSE(p.calendar().fallingPage());
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, Leave,
    testing::Values(
        LeaveCase{"at rest", 0, false, "wait 40\n", true},
        LeaveCase{"mid drag", 0, false, "touch began 1 192 441\ntouch moved 1 192 471\nwait 40\n", true},
        // A shake on page 4 just after page 3 was torn, while that page still falls.
        LeaveCase{"by a shake with a page falling", 3, false,
                  "touch began 1 192 441\ntouch moved 1 192 511\ntouch moved 1 192 581\ntouch ended 1 192 "
                  "581\nwait 2\naccel 0 -1 0 shake\nwait 2\n",
                  false},
        // The menu takes a press 30 frames after the last touch began, while the torn page still falls.
        LeaveCase{"by the menu with a page falling", 1, false,
                  "touch began 1 192 441\ntouch moved 1 192 511\ntouch moved 1 192 581\ntouch ended 1 192 "
                  "581\nwait 29\n",
                  true},
        LeaveCase{"with the red sheet pressed", 18, true, "touch began 2 192 341\nwait 35\n", true},
        LeaveCase{"in a shake's blink", 4, false, "accel 0 -1 0 shake\nwait 2\n", false}),
    [](const auto& info) { return caseName(info.param.what); });

}  // namespace
}  // namespace vgtest

// tests/game/calendar_pages_test.cpp: the calendar's page pictures: dates counted in calendar days across
// year ends and daylight-saving changes, the day digits and word line where the glyph advances put them, the
// brush stamps of the late pages, the files written and the last page's chat bud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "game/scenes/calendar/calendar.h"
#include "tests/game/test_game.h"

namespace vgtest {
namespace {

using vg::scenes::Calendar;
using vg::scenes::RenderedPage;

// The zone where both daylight-saving changes of the cases fall; restored afterwards.
class BerlinTime {
public:
    BerlinTime() {
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // once setenv has run.
        if (const char* tz = std::getenv("TZ")) old_ = tz;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    // tzset is needed again after the variable changes, or the C library could go on using the
    // zone it read before.
    ~BerlinTime() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty means TZ was not set at all, which differs from being set to an empty string; the
    // destructor unsets it only in the first case.
    std::optional<std::string> old_;
};

engine::DeviceOptions phoneAt(const std::string& clock) {
    engine::DeviceOptions o = iPhone();
    o.clock = engine::parseDateTime(clock);
    return o;
}

struct CalendarGame {
    explicit CalendarGame(const std::string& clock, bool render = false) : t(phoneAt(clock), {}, render) {
        t.game.start();
    }
    // Relies on the module registered as "calendar" being a Calendar, since the result of the cast
    // is used without a test.
    Calendar& calendar() { return *dynamic_cast<Calendar*>(t.game.chapters().module("calendar")); }
    // Must stay declared before t: members are initialised in this order, so the zone is already
    // Berlin when phoneAt parses the clock and the game starts. It is also restored only after the
    // game is gone.
    BerlinTime zone;
    TestGame t;
};

// One page of a calendar opened at `clock`, with what it should show. The digits and the word are
// listed glyph by glyph from left to right.
struct PageCase {
    const char* what;
    const char* clock;
    int page;
    std::vector<std::string> digits;
    std::vector<double> digitX;  // empty: not checked (the scatter moves them)
    std::vector<std::string> word;
    // As with digitX, an empty list leaves the positions unchecked.
    std::vector<double> wordX;
    int stamps;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.what;
}

std::vector<std::string> texts(const std::vector<vg::scenes::PageGlyph>& glyphs) {
    std::vector<std::string> out;
    for (const auto& g : glyphs) out.push_back(g.text);
    return out;
}

class PageContent : public testing::TestWithParam<PageCase> {};

TEST_P(PageContent, ShowsTheDayAndWordWhereTheAdvancesPutThem) {
    const PageCase& c = GetParam();
    CalendarGame g(c.clock);
    const RenderedPage page = g.calendar().pages().renderPage(c.page);
    EXPECT_EQ(texts(page.digits), c.digits);
    // Bounded by both lengths, so a wrong number of glyphs is reported by the comparison above and
    // does not lead to a read past the end.
    for (size_t k = 0; k < c.digitX.size() && k < page.digits.size(); ++k)
        EXPECT_NEAR(page.digits[k].x, c.digitX[k], 0.15) << page.digits[k].text;
    EXPECT_EQ(texts(page.word), c.word);
    for (size_t k = 0; k < c.wordX.size() && k < page.word.size(); ++k)
        EXPECT_NEAR(page.word[k].x, c.wordX[k], 0.15) << page.word[k].text;
    EXPECT_EQ(page.stamps, c.stamps);
    // Digits may only be turned by quarter turns. A negative one passes too, as fmod(-90, 90) is
    // -0, which equals 0.
    for (const auto& glyph : page.digits) EXPECT_EQ(std::fmod(glyph.rotation, 90), 0) << glyph.text;
}

// The clock times are picked so that adding 24 hours per page would fail. From 26 October 00:30,
// 48 hours lead to 27 October 23:30, because that day has 25 hours, yet page 2 must show 28. From
// 30 March 23:30, 24 hours lead to 1 April 00:30 and would skip the 31st.
INSTANTIATE_TEST_SUITE_P(
    Calendar, PageContent,
    testing::Values(
        PageCase{"year end page 0",
                 "2023-12-30T12:00",
                 0,
                 {"3", "0"},
                 {132, 252},
                 {"D", "e", "c"},
                 {167.8, 195.3, 219.5},
                 0},
        PageCase{"year end page 2 is the first of January",
                 "2023-12-30T12:00",
                 2,
                 {"1"},
                 {192},
                 {"J", "a", "n"},
                 {},
                 0},
        PageCase{"autumn change page 0", "2024-10-26T00:30", 0, {"2", "6"}, {}, {"O", "c", "t"}, {}, 0},
        PageCase{"autumn change page 1", "2024-10-26T00:30", 1, {"2", "7"}, {}, {"O", "c", "t"}, {}, 0},
        PageCase{"autumn change page 2", "2024-10-26T00:30", 2, {"2", "8"}, {}, {"O", "c", "t"}, {}, 0},
        PageCase{"spring change page 0", "2024-03-30T23:30", 0, {"3", "0"}, {}, {"M", "a", "r"}, {}, 0},
        PageCase{"spring change page 1", "2024-03-30T23:30", 1, {"3", "1"}, {}, {"M", "a", "r"}, {}, 0},
        PageCase{"spring change page 2", "2024-03-30T23:30", 2, {"1"}, {}, {"A", "p", "r"}, {}, 0},
        PageCase{
            "day 11 stands unshifted", "2024-05-11T08:00", 0, {"1", "1"}, {142, 242}, {"M", "a", "y"}, {}, 0},
        PageCase{"day 21 leans right", "2024-05-21T08:00", 0, {"2", "1"}, {139, 259}, {"M", "a", "y"}, {}, 0},
        PageCase{"page 4 asks What", "2024-05-01T08:00", 4, {"5"}, {}, {"W", "h", "a", "t"}, {}, 0},
        PageCase{"page 10 has no stamps yet", "2024-05-01T08:00", 10, {"1", "1"}, {}, {"M", "a", "y"}, {}, 0},
        PageCase{
            "page 13 asks Where", "2024-05-01T08:00", 13, {"1", "4"}, {}, {"W", "h", "e", "r", "e"}, {}, 4},
        PageCase{
            "page 17 carries 14 stamps", "2024-05-01T08:00", 17, {"1", "8"}, {}, {"M", "a", "y"}, {}, 14}),
    [](const auto& info) { return caseName(info.param.what); });

// Page 18 still answers with its own number but carries no digits and no files, while 19 answers
// with -1, so a caller can tell the last page from one that does not exist.
TEST(CalendarPages, ALastPageOfNoDateMakesTheChatPossibleAndNothingLiesBeyondIt) {
    CalendarGame g("2024-05-01T08:00");
    RenderedPage last = g.calendar().pages().renderPage(18);
    EXPECT_EQ(last.page, 18);
    EXPECT_TRUE(last.files.empty());
    EXPECT_TRUE(last.digits.empty());
    const auto& possible = g.t.game.js.endsPossible;
    EXPECT_NE(std::find(possible.begin(), possible.end(), "chat"), possible.end());
    EXPECT_EQ(g.calendar().pages().renderPage(19).page, -1);
}

// Combining marks stay with their letter: a Thai month name lays out as its clusters.
TEST(CalendarPages, AWordLineLaysOutOneGlyphPerCluster) {
    CalendarGame g("2024-03-01T08:00");
    // Months count from 0, so index 2 is March, the month of the clock above. The name has to be
    // replaced before the page is rendered.
    g.t.game.monthNameData[2] = "มี.ค.";
    const RenderedPage page = g.calendar().pages().renderPage(0);
    EXPECT_EQ(texts(page.word), (std::vector<std::string>{"มี", ".", "ค", "."}));
    // Each cluster without an entry advances by 33, so the line of 4 is centred about the middle.
    ASSERT_EQ(page.word.size(), 4u);
    // Four clusters of 33 are 132 wide, so the line starts at 192 - 66 = 126 and the first glyph's
    // centre lies half an advance further, at 142.5.
    EXPECT_NEAR(page.word[0].x, 192 + 16.5 - 66, 1e-9);
}

// The files a run writes, read back as the page mesh and the airport board read them.
TEST(CalendarPages, PagesAreSavedAsPicturesOfThePageAndPage13AlsoAsTheAirportsDigits) {
    // Rendering is switched on here, because this test reads back the pixels of the pictures.
    CalendarGame g("2024-05-01T08:00", true);
    const fs::path tmp = g.t.runtime.paths().temporary;
    const size_t before = g.t.game.stage()->numChildren();
    const RenderedPage page = g.calendar().pages().renderPage(13);
    // The comparison includes the order: the airport's picture is listed before the page itself.
    EXPECT_EQ(page.files, (std::vector<std::string>{"airportstaffel.png", "cal_13.png"}));
    EXPECT_EQ(g.t.game.stage()->numChildren(), before) << "everything made is removed within the call";
    const engine::Picture cal = engine::loadPictureFile(tmp / "cal_13.png");
    const engine::Picture digits = engine::loadPictureFile(tmp / "airportstaffel.png");
    // An assertion that ends the test, since both pictures are dereferenced from here on.
    ASSERT_TRUE(cal && digits);
    EXPECT_EQ(cal->width, cal->height);
    EXPECT_EQ(digits->width, cal->width);
    // The paper covers the page; the airport picture is transparent but for white digits.
    auto at = [](const engine::PictureData& p, int x, int y, int c) {
        // Four bytes per pixel, row after row, with c = 3 for alpha. The cast to size_t makes the
        // multiplication run in the wider type.
        return p.pixels[(static_cast<size_t>(y) * p.width + x) * 4 + c];
    };
    EXPECT_EQ(at(*cal, 10, 10, 3), 255);
    EXPECT_EQ(at(*digits, 10, 10, 3), 0);
    // The whole picture is searched because the scatter leaves no fixed spot for a digit; a single
    // opaque pixel with full red and blue is enough.
    bool white = false;
    for (int y = 0; y < digits->height; ++y)
        for (int x = 0; x < digits->width; ++x)
            if (at(*digits, x, y, 3) == 255 && at(*digits, x, y, 0) == 255 && at(*digits, x, y, 2) == 255)
                white = true;
    EXPECT_TRUE(white);
    EXPECT_TRUE(g.calendar().pages().renderPage(18).files.empty());
    EXPECT_FALSE(fs::exists(tmp / "cal_18.png"));
}

}  // namespace
}  // namespace vgtest

// tests/play/calendar_road.h: script lines of the calendar's road: from the title into the intro's window set
// and a stroke over the calendar's three spots, pages torn off, and the whole pad torn down to the red sheet
// that ends the chapter.
#pragma once

#include <sstream>
#include <string>

#include "tests/play/script_point.h"

namespace vgtest::road {

// The content size of a run, and whether its intro has the tablet's layout.
struct Screen {
    double w = 384, h = 683;
    // A tablet's intro sets START and the line's "*" marker higher, the marker at the line's right end.
    bool tablet = false;
    std::string at(double x, double y) const { return vgtest::at(x, y); }
};

// The skin's bud must be open for the window's spots to count; the intro starts from the title and goes on
// to the window's set. Positions follow the content size the run reports, which a tablet makes larger.
inline std::string intoTheCalendar(const Screen& s = {}) {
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
inline std::string tearPages(int pages, const Screen& screen = {}) {
    const double cx = screen.w / 2, cy = screen.h / 2;
    std::ostringstream s;
    for (int k = 0; k < pages; ++k) {
        s << "touch began 1 " << screen.at(cx, cy + 100) << "\n";
        for (int dy = 110; dy <= 240; dy += 10) s << "touch moved 1 " << screen.at(cx, cy + dy) << "\n";
        s << "touch ended 1 " << screen.at(cx, cy + 240) << "\nwait 25\n";
    }
    return s.str();
}

// The first page pulled slowly down by its lower edge, the finger still on it; then let go.
inline std::string pullTheFirstPage() {
    std::ostringstream s;
    s << "touch began 1 192 441\n";
    for (int y = 451; y <= 521; y += 10) s << "touch moved 1 192 " << y << "\n";
    s << "wait 6\n";
    return s.str();
}
inline std::string letTheFirstPageGo() {
    return "touch moved 1 192 581\ntouch ended 1 192 581\nwait 25\n";
}

// One finger folds the last page up and holds it; a second presses the red sheet at the centre.
inline std::string foldTheLastPageUp() {
    std::ostringstream s;
    s << "touch began 1 192 441\n";
    for (int y = 431; y >= 181; y -= 10) s << "touch moved 1 192 " << y << "\n";
    s << "wait 30\n";
    return s.str();
}
inline std::string pressTheRedSheet() {
    return "touch began 2 192 341\n";
}
inline std::string releaseTheRedSheet() {
    return "touch ended 2 192 341\nwait 20\n";
}

// The whole calendar from the title: the pad torn down to the red sheet, which is pressed under the folded
// last page.
inline std::string theCalendarsEnding() {
    return intoTheCalendar() + "wait 20\n" + pullTheFirstPage() + letTheFirstPageGo() + tearPages(17) +
           foldTheLastPageUp() + pressTheRedSheet() + releaseTheRedSheet();
}

}  // namespace vgtest::road

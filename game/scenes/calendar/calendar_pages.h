// game/scenes/calendar/calendar_pages.h: the calendar's page pictures: each dated page composed off screen
// from its date, saved in the temporary directory as the page mesh's texture, and the last page's chat bud.
#pragma once

#include <string>
#include <vector>

#include "engine/device/clock.h"
#include "engine/display/node.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

// One glyph as the page laid it out, in content units.
struct PageGlyph {
    std::string text;
    double x = 0, y = 0, rotation = 0, size = 0;
};

// What one call of renderPage made: nothing for a page beyond the last.
struct RenderedPage {
    int page = -1;
    std::vector<PageGlyph> digits;  // the shown digits, tens first
    std::vector<PageGlyph> word;    // the word line, one glyph per grapheme cluster
    int stamps = 0;
    bool tookStrokes = false;
    std::vector<std::string> files;  // written into the temporary directory
};

class CalendarPages {
public:
    // The start date is taken now, once: every visit within the run shows the same dates.
    explicit CalendarPages(ChapterContext& game);

    // Composes page n (0 to 17) at the screen centre, saves it, removes all it made; page 18 makes the chat
    // ending possible; beyond it nothing happens. While the intro's strokes exist they go onto the page and
    // are recorded. A run that draws nothing composes the page but can save no picture.
    RenderedPage renderPage(int n);

    // Page n's date: n calendar days after the start, whatever daylight saving does meanwhile.
    engine::LocalDate dateOf(int page) const { return engine::addDays(startDate_, page); }
    static std::string fileName(int page);
    // A dated page's picture read afresh from its file, never from a cache keyed by name; a missing file
    // gives the file's placeholder.
    engine::PictureSource picture(int page) const;
    // The word line of a page: a question word on the three marked pages, else the month's short name.
    std::string wordOf(int page) const;

private:
    struct Composition {
        engine::Ref<engine::Group> group;
        engine::Ref<engine::Image> paper;
        std::vector<engine::Ref<engine::Text>> digits, word;
    };
    Composition compose(int n, double c, RenderedPage& out);
    void layDigits(Composition& page, int day, double c);
    void layWord(Composition& page, const std::string& word, double c);
    void scatter(const Composition& page, double c);
    int stamp(const Composition& page, double c);
    bool takeStrokes(const Composition& page);
    bool save(const Composition& page, const std::string& name);

    ChapterContext& game_;
    engine::LocalDate startDate_;
};

}  // namespace vg::scenes

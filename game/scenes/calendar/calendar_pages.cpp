// game/scenes/calendar/calendar_pages.cpp: composing, saving and clearing one page picture within one call,
// so a page never shows on screen until the cloth wears it.
#include "game/scenes/calendar/calendar_pages.h"

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/device/services.h"
#include "engine/render/renderer.h"
#include "engine/text/utf8.h"
#include "game/main/shell/chapter_context.h"
#include "game/scenes/calendar/calendar_data.h"

namespace vg::scenes {

namespace cd = calendar_data;

// Composes each dated page as display nodes, saves it as a picture in the temporary directory and
// removes the nodes again, all inside renderPage(). compose() lays the day digits and the word and
// scatters them; stamps and the player's strokes go on top before save() captures the group. A
// single factor c, growing with the cube of the page number, drives size, scatter, turns and
// stamps, so early pages are neat and late ones wild. picture() later reads the saved file back.
// The start date is taken from the clock once, at construction.
CalendarPages::CalendarPages(ChapterContext& game)
    : game_(game), startDate_(game.device().clock.now().date) {}

// Writing and reading both take the name from here, so they cannot drift apart; page 4 is
// cal_4.png.
std::string CalendarPages::fileName(int page) {
    return "cal_" + std::to_string(page) + ".png";
}

// Hands over the loaded picture itself; if the file cannot be loaded, the source carries only its
// name.
engine::PictureSource CalendarPages::picture(int page) const {
    const std::string name = fileName(page);
    if (engine::Picture fresh = engine::loadPictureFile(game_.temporary() / name))
        return {"", engine::BaseDir::Temporary, std::move(fresh)};
    return {name, engine::BaseDir::Temporary, nullptr};
}

std::string CalendarPages::wordOf(int page) const {
    if (page == cd::cal2FoodAt) return game_.foodQuestionWord;
    if (page == cd::cal2PoemAt) return game_.poemQuestionWord;
    if (page == cd::cal2AirportAt) return game_.airportQuestionWord;
    const auto& months = game_.monthNameData;
    // Months count from 1. A month of 0 would wrap to a huge index, fail the bounds check and give
    // an empty word.
    const size_t m = static_cast<size_t>(dateOf(page).month - 1);
    return m < months.size() ? months[m] : std::string();
}

// A page outside 0 to 18 returns an untouched result. Page 18 composes nothing and only makes the
// end possible.
RenderedPage CalendarPages::renderPage(int n) {
    RenderedPage out;
    if (n < 0 || n > cd::lastPage) return out;
    out.page = n;
    if (n == cd::lastPage) {
        game_.makeEndPossible("chat");
        return out;
    }
    // Page 0 gives 0, page 9 gives 0.125 and page 17 about 0.84.
    const double c = std::pow(n / static_cast<double>(cd::lastPage), 3);
    Composition page = compose(n, c, out);
    if (n == cd::cal2AirportAt) {
        // The airport's board wears only the white day digits, without paper and word.
        page.paper->isVisible = false;
        // Only colour and alpha change, not visibility, so the hidden tens digit of a day below 10
        // stays hidden on the board.
        for (auto& digit : page.digits) {
            digit->setFillColor(1);
            digit->alpha = 1;
        }
        for (auto& glyph : page.word) glyph->isVisible = false;
        if (save(page, std::string(cd::airportPicture))) out.files.emplace_back(cd::airportPicture);
        page.paper->isVisible = true;
        for (auto& digit : page.digits) {
            digit->setFillColor(0);
            digit->alpha = cd::glyphAlpha;
        }
        for (auto& glyph : page.word) glyph->isVisible = true;
    }
    // Stamps and strokes are added after the airport's picture is saved, so they appear on the
    // calendar page alone.
    out.stamps = stamp(page, c);
    out.tookStrokes = takeStrokes(page);
    if (save(page, fileName(n))) out.files.push_back(fileName(n));
    page.group->removeSelf();
    // Taken strokes were moved into the page's group and have just gone with it; the game's own
    // record of them is cleared last.
    if (out.tookStrokes) game_.removeStrokes();
    return out;
}

CalendarPages::Composition CalendarPages::compose(int n, double c, RenderedPage& out) {
    Composition page;
    page.group = engine::newGroup(game_.stage());
    page.paper = engine::newImage(page.group, engine::PictureSource{std::string(cd::paperPicture)}, game_._w,
                                  game_._h, cd::paperSize, cd::paperSize);
    engine::Mask mask{engine::PictureSource{std::string(cd::pageMask)}};
    mask.x = game_._w;
    mask.y = game_._h;
    mask.scaleX = mask.scaleY = cd::paperSize / cd::maskPixels;
    page.group->mask = mask;

    const engine::LocalDate date = dateOf(n);
    layDigits(page, date.day, c);
    layWord(page, wordOf(n), c);
    scatter(page, c);
    // Recorded after scatter(), so the result holds the final places, turns and sizes.
    for (const auto& digit : page.digits)
        if (digit->isVisible)
            out.digits.push_back({digit->text(), digit->x, digit->y, digit->rotation, digit->size()});
    for (const auto& glyph : page.word)
        out.word.push_back({glyph->text(), glyph->x, glyph->y, glyph->rotation, glyph->size()});
    return page;
}

// Day 14 has advances 0.5 and 0.6, so the shift is 70 * -0.1 = -7 and the digits sit at -57 and
// +43 from the centre. At c = 0.125 a size falls between 362.5 and 475 before the halving scale.
void CalendarPages::layDigits(Composition& page, int day, double c) {
    const int tens = day / 10, units = day % 10;
    auto digit = [&](int value) {
        auto text =
            engine::newText(page.group, std::to_string(value), game_._w, game_._h, game_.sansRounded,
                            cd::digitSize + c * game_.ran(cd::digitSizeSpread[0], cd::digitSizeSpread[1]));
        text->xScale = text->yScale = cd::glyphScale;
        text->alpha = cd::glyphAlpha;
        text->setFillColor(0);
        page.digits.push_back(text);
        return text;
    };
    auto t = digit(tens);
    auto u = digit(units);
    // Days 1 to 9 keep the units digit in the centre. The tens digit is still made, so page.digits
    // holds two entries in either case.
    if (tens == 0) {
        t->isVisible = false;
        return;
    }
    const double kT = cd::kerningOf(t->text()).value_or(cd::digitKerning);
    const double kU = cd::kerningOf(u->text()).value_or(cd::digitKerning);
    // Both offsets follow the tens digit's advance; the pair then leans by the difference of the two.
    const double shift = cd::digitPairShift * (kT - kU);
    t->x = game_._w - cd::digitOffset * kT + shift;
    u->x = game_._w + cd::digitOffset * kT + shift;
}

// Each glyph is centred in its own advance, and the advance ignores the random size. "May"
// advances 46.2, 26.4 and 26.4, 99 in all, which puts the centres at -26.4, 9.9 and 36.3 once half
// the width is taken off.
void CalendarPages::layWord(Composition& page, const std::string& word, double c) {
    double pen = 0;
    for (const std::string& cluster : engine::utf8::graphemes(word)) {
        const double k = cd::kerningOf(cluster).value_or(cd::wordKerning);
        auto glyph = engine::newText(
            page.group, cluster, game_._w + pen + cd::wordAdvance / 2 * k, game_._h + cd::wordLineY,
            game_.serifDemi, cd::wordSize + c * game_.ran(cd::wordSizeSpread[0], cd::wordSizeSpread[1]));
        glyph->xScale = glyph->yScale = cd::glyphScale;
        glyph->alpha = cd::glyphAlpha;
        glyph->setFillColor(0);
        page.word.push_back(glyph);
        pen += cd::wordAdvance * k;
    }
    // The full width is known only now, so the line is centred in a second pass.
    for (auto& glyph : page.word) glyph->x -= pen / 2;
}

// Shifts reach c * 100 units each way, 12.5 on page 9. That is also the first page where a turn is
// possible, as 0.125 * 360 just reaches 45 degrees, half a quarter turn.
void CalendarPages::scatter(const Composition& page, double c) {
    auto move = [&](engine::Text& glyph) {
        glyph.x += c * game_.ran(-cd::scatterSpread, cd::scatterSpread);
        glyph.y += c * game_.ran(-cd::scatterSpread, cd::scatterSpread);
        // Always whole quarter turns, halves rounded up, so the early pages stay upright.
        glyph.rotation = 90 * std::floor(c * game_.ran(-cd::turnSpread, cd::turnSpread) / 90 + 0.5);
    };
    for (const auto& digit : page.digits) move(*digit);
    for (const auto& glyph : page.word) move(*glyph);
}

// The count is 0 up to page 10, then 1 on page 11, 4 on page 13 and 14 on page 17.
int CalendarPages::stamp(const Composition& page, double c) {
    const int count =
        static_cast<int>(std::floor(std::min<double>(cd::stampFrames, std::max(0.0, 21 * c - 3))));
    const engine::Sheet sheet =
        engine::newImageSheet(engine::PictureSource{std::string(cd::stampSheet)}, cd::stampCell,
                              cd::stampCell, cd::stampSheetSide, cd::stampSheetSide, cd::stampFrames);
    // The loop counter is also the sheet's frame, so no mark repeats on a page, and the cap of 16
    // keeps it within the sheet.
    for (int i = 1; i <= count; ++i) {
        auto mark = engine::newImage(
            page.group, sheet, i, game_._w + game_.ran(-cd::stampSpread, cd::stampSpread),
            game_._h + game_.ran(-cd::stampSpread, cd::stampSpread), cd::stampCell, cd::stampCell);
        mark->xScale = mark->yScale = cd::stampScale;
        mark->rotation = 90 * game_.ran(1, 4);
        mark->blendMode = engine::BlendMode::Multiply;
        if (game_.ran(1, 10) <= 5) {
            mark->setFillColor(engine::Color{0, 0, 0, 1});
            mark->alpha = cd::stampAlpha;
        } else {
            mark->setFillColor(cd::red);
        }
    }
    return count;
}

// Moves the strokes still alive into the page's group. With none to take, the page gets no ship
// either.
bool CalendarPages::takeStrokes(const Composition& page) {
    ChapterContext::TakenStrokes taken = game_.takeStrokes();
    if (taken.empty()) return false;
    auto drawing = engine::newGroup(page.group);
    // Goes stroke by stroke rather than list by list, so the parts sharing an index stay next to
    // each other in the stacking order; the shorter lists simply run out.
    for (size_t k = 0; k < taken.stroke.size(); ++k)
        for (const auto* list : {&taken.stroke, &taken.strokeI, &taken.strokeO})
            if (k < list->size() && (*list)[k].alive()) drawing->insert((*list)[k]);
    for (const auto& cap : taken.endStroke)
        if (cap.alive()) drawing->insert(cap);
    auto ship = engine::newImage(drawing, engine::PictureSource{std::string(cd::shipPicture)}, game_._w,
                                 game_._h, cd::shipSize, cd::shipSize);
    ship->anchorY = cd::shipAnchorY;
    ship->setFillColor(cd::shipGrey);
    ship->blendMode = engine::BlendMode::Multiply;
    // Enlarged about the screen centre.
    drawing->xScale = drawing->yScale = cd::strokeScale;
    // At scale 1.5 the centre lands on 1.5 * _w - _w / 2 = _w and so stays put. The half is
    // strokeScale - 1 and has to change with it.
    drawing->x = -game_._w / 2;
    drawing->y = -game_._h / 2;
    return true;
}

// Without a renderer, or when writing fails, it returns false and renderPage() leaves the name out
// of its file list.
bool CalendarPages::save(const Composition& page, const std::string& name) {
    engine::Renderer* renderer = game_.renderer();
    if (!renderer) return false;
    const double half = cd::paperSize / 2;
    const engine::Bounds square{game_._w - half, game_._h - half, game_._w + half, game_._h + half};
    // The page is shown at the cloth's size, so its picture needs no more pixels than that.
    const double scale = cd::pageWidth(game_.iPadOne) / cd::paperSize;
    // The scale is 219 / 300 = 0.73, or 255 / 300 = 0.85 when iPadOne is 1.
    const engine::Picture shot = renderer->captureNodeIn(game_.stageRoot(), *page.group, square, {}, scale);
    if (engine::savePng(*shot, game_.temporary() / name)) return true;
    engine::logError("calendar", "could not save " + name);
    return false;
}

}  // namespace vg::scenes

// game/scenes/airport/airport.cpp: the departure board: its cells laid out under the calendar page's digits,
// the zoom out, rubbing, the wave into fillers around the odd flap, and the ending on it.
#include "game/scenes/airport/airport.h"

#include <cmath>
#include <string>

#include "engine/device/services.h"
#include "engine/render/renderer.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/airport/airport_data.h"

namespace vg::scenes {

namespace ad = airport_data;
namespace sym = airport_data::symbol;
using engine::Easing;
using engine::Prop;

// Only the double alternative of the stub counts, and both limits are allowed: 50 and 1000 pass
// through, while 49, a NaN or any other kind of stub gives 300.
double Airport::startPercent(const StaffelStub& stub) {
    // The calendar hands its page width; anything else, or a value no page could have, starts as without.
    if (const double* s = std::get_if<double>(&stub);
        s && std::isfinite(*s) && *s >= ad::minStartPercent && *s <= ad::maxStartPercent)
        return *s;
    return ad::defaultStartPercent;
}

void Airport::start() {
    ChapterContext& g = game_;
    // Percent becomes a factor here, so a stub of 300 opens the board at scale 3.
    startScale_ = startPercent(g.staffelStub) / 100;
    g.stageRoot().background = engine::Color{0, 0, 0, 1};
    lastFlipped_ = 1;
    endingStarted_ = oddFlapStarted_ = false;
    firstFlapped_.reset();
    oddCell_.reset();
    g.gamePhase = ad::phase;
    // One clock reading supplies both numbers, so hour and minute belong to the same instant; the
    // board keeps this opening time and doesn't tick.
    const engine::LocalDateTime now = g.device().clock.now();
    hourAtStart_ = now.hour;
    minuteAtStart_ = now.minute;
    // Must be set before any cell is built, since placing a cell and choosing its first and target
    // symbols all read the column count.
    columns_ = ad::boardColumns(g.iPadOne);

    flapBoard_ = engine::newGroup(g.stage());
    const engine::Sheet sheet =
        engine::newImageSheet(engine::PictureSource{std::string(ad::sheet)}, ad::frameSize, ad::frameSize,
                              ad::sheetSize, ad::sheetSize, ad::sheetFrames);
    // Loaded fresh: the calendar rewrites the picture on every visit.
    const engine::Picture digits = engine::loadPictureFile(g.temporary() / ad::overlay);
    cells_.clear();
    cells_.reserve(static_cast<size_t>(columns_ * ad::rows));
    // Columns outside, rows inside: this order is what makes cell k the one at (column - 1) * 5 +
    // row. With six columns, column 2, row 3 is cell 8.
    for (int c = 1; c <= columns_; ++c)
        for (int r = 1; r <= ad::rows; ++r) buildCell(c, r, sheet, digits);
    // The first wave runs diagonally: cell 1 turns after 700 + 200 = 900 ms, cell 30 of a
    // six-column board after 700 + 1100 = 1800 ms.
    for (int k = 1; k <= cellCount(); ++k)
        keep(g.timers().after(ad::firstFlipMs + cell(k).delay, [this, k] {
            if (game_.twig == twig::airport) flipCell(k, cell(k).initial);
        }));

    // Column m, row 3 lies on the screen centre, its digits as wide as the calendar page they replace.
    const double s = startScale_;
    flapBoard_->xScale = flapBoard_->yScale = s;
    // Column m stands half a step left of the board's origin (column 3 of 6 at x = -60), so moving
    // the board right by 60 * s puts that column exactly on _w.
    flapBoard_->x = g._w + ad::columnStep / 2 * s;
    // Row 3's top half lies 51 units above the origin and the board is lowered by 50 * s, so that
    // half starts at _h - s.
    flapBoard_->y = g._h + (ad::halfOffset - 1) * s;
    g.tweens().to(
        flapBoard_,
        {{Prop::X, g._w}, {Prop::Y, g._h}, {Prop::XScale, ad::endScale}, {Prop::YScale, ad::endScale}},
        {.time = ad::zoomMs, .delay = ad::zoomDelayMs, .easing = Easing::InOutQuart});
}

void Airport::buildCell(int column, int row, const engine::Sheet& sheet, const engine::Picture& digits) {
    // The columns are centred around 0: six of them stand at -300, -180, -60, 60, 180 and 300,
    // eight reach from -420 to 420.
    const double x = (column - columns_ / 2.0 - 0.5) * ad::columnStep;
    const double y = (row - 3) * ad::rowStep;
    const double size = ad::frameSize;
    FlapCell cell;
    cell.column = column;
    cell.row = row;
    cell.top =
        engine::newImage(flapBoard_, sheet, ad::apTopFrames(sym::blank), x, y - ad::halfOffset, size, size);
    cell.bottom = engine::newImage(flapBoard_, sheet, ad::apBottomFrames(sym::blank), x, y + ad::halfOffset,
                                   size, size);
    // The lower half stays hidden until settle() gives it the symbol of the first finished turn.
    cell.bottom->isVisible = false;
    cell.flap =
        engine::newImage(flapBoard_, sheet, ad::apTopFrames(sym::blank), x, y - ad::halfOffset, size, size);
    // Without a loaded picture the overlay stays empty, which is why every later use tests it
    // first.
    if (digits)
        cell.overlay =
            engine::newImage(flapBoard_, engine::PictureSource{"", engine::BaseDir::Temporary, digits}, x,
                             y - ad::halfOffset, size, size);
    // showing already holds the first symbol while all three images still carry the blank; the
    // first turn brings the two together. Code that needs what is really drawn must look at the
    // frames instead.
    cell.initial = cell.showing = initialSymbol(column, row);
    cell.target = targetOf(column, row);
    cell.delay = ad::delayOf(column, row);
    cells_.push_back(std::move(cell));
}

// Row 1 is the clock: 09:41 gives the symbols 31, 40, 27, 35 and 32, and blanks from column 6 on.
int Airport::initialSymbol(int column, int row) const {
    if (row == 1) {
        switch (column) {
            case 1:
                return sym::digit0 + hourAtStart_ / 10;
            case 2:
                return sym::digit0 + hourAtStart_ % 10;
            case 3:
                return sym::colon;
            case 4:
                return sym::digit0 + minuteAtStart_ / 10;
            case 5:
                return sym::digit0 + minuteAtStart_ % 10;
            default:
                return sym::blank;
        }
    }
    // Rows 2 to 5 take words 0 to 3, one letter a column, and blanks past the word's end. The y of
    // "you" is at index 24 and becomes symbol 25. Words may hold only characters of apAlphabet, as
    // a failed find would end up as 0, which is no symbol.
    const std::string_view word = ad::apTextData[static_cast<size_t>(row - 2)];
    if (column > static_cast<int>(word.size())) return sym::blank;
    return static_cast<int>(ad::apAlphabet.find(word[static_cast<size_t>(column - 1)])) + 1;
}

int Airport::targetOf(int column, int row) const {
    // Shifts the picture to the middle of the board. With six columns it starts at column 1 and
    // fills the width; with eight it starts at column 2, leaving columns 1 and 8 blank.
    const int j = column - (columns_ / 2 - 2);
    const int i = row - ad::pictureFirstRow;
    if (i < 0 || i >= static_cast<int>(ad::picture.size()) || j < 0 ||
        j >= static_cast<int>(ad::picture[0].size()))
        return sym::blank;
    return ad::picture[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

// One split-flap turn: the flap folds down over the new top half, drops onto the bottom half and bounces.
void Airport::flipCell(int k, int symbol) {
    FlapCell& c = at(k);
    // A request during a running turn is dropped, not queued, so callers that need the symbol
    // later must store it in target. Once the ending has begun, no cell turns to the odd face any
    // more.
    if (!c.ready || (symbol == sym::odd && endingStarted_)) return;
    // Remembers the first cell turned while a finger is down; touch() compares it with the last
    // one to tell whether a single cell was rubbed.
    if (!firstFlapped_ && game_.touching) firstFlapped_ = k;
    lastFlipped_ = k;
    c.ready = false;
    c.showing = symbol;
    // The speed follows the cell's target, not the symbol asked for, so callers set target before
    // they flip. Fold and bounce together take 3.5 d: 280 ms, or 420 ms for the slow faces.
    const double d = (c.target == sym::odd || c.target == sym::filler) ? ad::slowFoldMs : ad::foldMs;
    c.top->fill.frame = ad::apTopFrames(symbol);

    engine::Tweens& tweens = game_.tweens();
    // The top corners fall and spread with different easings, which takes two tweens of equal
    // length. Only the first carries the callback, so the second half starts once.
    auto fold = [&](const engine::Ref<engine::Image>& node,
                    std::function<void(engine::Ref<engine::Node>)> done) {
        tweens.to(node, {{Prop::Y1, ad::foldDrop}, {Prop::Y4, ad::foldDrop}},
                  {.time = d, .easing = Easing::InSine, .onComplete = std::move(done)});
        tweens.to(node, {{Prop::X1, -ad::foldSpread}, {Prop::X4, ad::foldSpread}},
                  {.time = d, .easing = Easing::InQuad});
    };
    fold(c.flap, [this, k, d](auto) { secondHalf(k, d); });
    if (c.overlay && c.overlay->isVisible) fold(c.overlay, {});
}

// The same image now plays the lower half. Raising its two bottom corners by the full 100 units
// flattens it against the hinge, 30 wider on each side, and the tween back to 0 lets it drop open.
void Airport::secondHalf(int k, double d) {
    if (game_.gamePhase != ad::phase) return;
    FlapCell& c = at(k);
    engine::Tweens& tweens = game_.tweens();
    // The spreading tween lasts as long as the falling one whose end led here; cancelling stops it
    // from writing over the corners set below.
    tweens.cancel(c.flap.get());
    c.flap->fill.frame = ad::apBottomFrames(c.showing);
    c.flap->y = c.bottom->y;
    c.flap->corners = {engine::Point{0, 0}, engine::Point{-ad::foldSpread, -ad::foldDrop},
                       engine::Point{ad::foldSpread, -ad::foldDrop}, engine::Point{0, 0}};
    tweens.to(c.flap, {{Prop::X2, 0}, {Prop::Y2, 0}, {Prop::X3, 0}, {Prop::Y3, 0}},
              {.time = ad::bounceShare * d, .easing = Easing::OutBounce, .onComplete = [this, k](auto) {
                   settle(k);
               }});
    // The bounce lasts 2.5 d and an out-bounce first touches its end after 1/2.75 of its time,
    // about 0.91 d, so a click at d falls close to the first impact.
    keep(game_.timers().after(d, [this] {
        game_.vibrateLight();
        const int sound = game_.ran(ad::clickSounds);
        // Drawn apart from the sound, from channels 21 to 29, so that the many clicks of a wave
        // seldom cut each other off.
        const int channel = ad::firstClickChannel - 1 + game_.ran(ad::clickSounds);
        game_.playSoundEffect("click" + std::to_string(sound), false, channel);
    }));
    // Hidden rather than removed: flipCell() skips an invisible overlay from now on, and destroy()
    // takes it away.
    if (c.overlay) {
        tweens.cancel(c.overlay.get());
        c.overlay->isVisible = false;
    }
}

// Brings the cell back to rest: the flap lies flat over the top half again with the new symbol.
// The bottom half changes only now, since its old symbol had to stay in view beneath the falling
// flap. ready opens the cell for its next turn.
void Airport::settle(int k) {
    if (game_.gamePhase != ad::phase) return;
    FlapCell& c = at(k);
    game_.tweens().cancel(c.flap.get());
    c.flap->fill.frame = ad::apTopFrames(c.showing);
    c.flap->y = c.top->y;
    c.flap->corners = {};
    c.bottom->fill.frame = ad::apBottomFrames(c.showing);
    c.bottom->isVisible = true;
    c.ready = true;
}

void Airport::eachFrame() {
    if (!flapBoard_.alive() || game_.gamePhase != ad::phase) return;
    if (game_.touching) rub();
    turnBack();
}

// A finger resting on a cell turns it again whenever its last turn has ended.
void Airport::rub() {
    // The finger is converted to board units, so the reach stays the same part of a cell at any
    // zoom; at scale 0.5, 60 units are 30 on the screen.
    const engine::Point p = flapBoard_->contentToLocal({game_.touchOldX, game_.touchOldY});
    for (int k = 1; k <= cellCount(); ++k) {
        FlapCell& c = at(k);
        const double middle = (c.top->y + c.bottom->y) / 2;
        // 60 is half a column step and the test is strict, so a finger reaches at most one column,
        // and none exactly between two. Rows stand 266 apart, which leaves a gap of 26 between
        // their reaches.
        if (std::abs(c.top->x - p.x) >= ad::reachX || std::abs(middle - p.y) >= ad::reachY) continue;
        const bool twoFaced = c.target == sym::odd || c.target == sym::filler ||
                              c.target == sym::oddTouched || c.target == sym::fillerTouched;
        // The new target is chosen from showing, not from the old target. While a turn runs,
        // showing doesn't change, so the frames in between pick the same face again instead of
        // switching back and forth.
        if (c.showing != c.target || twoFaced) {
            if (c.showing == sym::odd)
                c.target = sym::oddTouched;
            else if (c.showing == sym::filler)
                c.target = sym::fillerTouched;
            else if (c.showing == sym::oddTouched)
                c.target = sym::odd;
            else if (c.showing == sym::fillerTouched)
                c.target = sym::filler;
            flipCell(k, c.target);
        } else {
            // A cell already on its target moves off to a random letter, and the next turn brings
            // it back. Rubbing too long therefore spoils a finished picture cell.
            flipCell(k, game_.ran(sym::firstLetter, sym::lastLetter));
        }
    }
}

// The frame after the last finger lifts, every touched face turns back in a wave.
void Airport::turnBack() {
    const ChapterContext& g = game_;
    // The difference is 1 for a single frame, so each release schedules the wave at most once.
    if (endingStarted_ || !oddFlapStarted_ || g.touching || g.time - g.endedTouchOnFrame != 1) return;
    bool touched = false;
    for (const FlapCell& c : cells_)
        touched |= c.showing == sym::oddTouched || c.showing == sym::fillerTouched;
    if (!touched) return;
    for (int k = 1; k <= cellCount(); ++k)
        keep(game_.timers().after(cell(k).delay, [this, k] {
            if (game_.twig != twig::airport) return;
            // The cell is looked at again when the wave arrives, as it may have been rubbed since;
            // only faces still touched turn back.
            FlapCell& c = at(k);
            if (c.showing == sym::oddTouched) {
                c.target = sym::odd;
                flipCell(k, c.target);
            } else if (c.showing == sym::fillerTouched) {
                c.target = sym::filler;
                flipCell(k, c.target);
            }
        }));
}

void Airport::touch(const engine::TouchEvent& event) {
    if (!flapBoard_.alive()) return;
    if (event.phase == engine::TouchPhase::Cancelled) firstFlapped_.reset();
    if (event.phase != engine::TouchPhase::Ended || game_.touchStartAtGamePhase != game_.gamePhase ||
        game_.gamePhase != ad::phase)
        return;
    if (!oddFlapStarted_ && pictureComplete()) startOddFlap();
    // The odd flap ends the chapter only if it was both the first and the last cell turned under
    // this touch; an empty firstFlapped_ equals no cell. The touch that completes the picture
    // can't do it, because startOddFlap() changes the targets later, from timers.
    const int target = cell(lastFlipped_).target;
    if (!endingStarted_ && (target == sym::odd || target == sym::oddTouched) && firstFlapped_ == lastFlipped_)
        beginEnding(lastFlipped_);
    firstFlapped_.reset();
}

// The top halves show a turn's new symbol from its first moment, so a cell still turning counts as done.
bool Airport::pictureComplete() const {
    // Compares frames, not showing, which runs ahead of the images before the first turn. Blank
    // cells around the picture must match as well.
    for (const FlapCell& c : cells_)
        if (c.top->fill.frame != ad::apTopFrames(c.target)) return false;
    return true;
}

void Airport::startOddFlap() {
    // Never the first or the last cell.
    oddCell_ = game_.ran(2, cellCount() - 1);
    oddFlapStarted_ = true;
    for (int k = 1; k <= cellCount(); ++k)
        keep(game_.timers().after(cell(k).delay, [this, k] {
            if (game_.twig != twig::airport) return;
            // The target is set even if the cell is mid-turn and refuses the flip; rubbing then
            // still leads it to its new face.
            at(k).target = k == *oddCell_ ? sym::odd : sym::filler;
            flipCell(k, at(k).target);
        }));
}

void Airport::beginEnding(int k) {
    const FlapCell& c = cell(k);
    // The middle of the cell is taken now and copied into the timer, so the end screen gets the
    // place where the flap was touched.
    const engine::Point top = c.top->localToContent({0, 0});
    const engine::Point bottom = c.bottom->localToContent({0, 0});
    const double x = top.x, y = (top.y + bottom.y) / 2;
    endingStarted_ = true;
    keep(game_.timers().after(ad::endingDelayMs, [this, x, y] {
        ChapterContext& g = game_;
        // An existing contrastBg means a darkening is already up; a second one would overwrite the
        // only reference to it.
        if (g.gamePhase != ad::phase || g.contrastBg) return;
        g.contrastBg = engine::newRect(g.stage(), g._w, g._h, g._W, g._H);
        g.contrastBg->setFillColor({0, 0, 0, ad::contrastAlpha});
        // The fill carries the 0.15 and the node fades from 0 to 1, so the darkening ends at 0.15.
        // The end screen doesn't wait for the fade.
        g.contrastBg->alpha = 0;
        g.tweens().to(g.contrastBg, {{Prop::Alpha, 1}}, {.time = ad::contrastFadeMs});
        g.endScreen("airport", x, y);
    }));
}

void Airport::blink() {
    destroy();
    game_.makeTree();
}

void Airport::destroy() {
    // Timers go first: their callbacks index cells_, which is emptied below. The flags and
    // oddCell_ keep their values until start() resets them.
    for (const auto& t : airportTimers_) t.cancel();
    airportTimers_.clear();
    for (FlapCell& c : cells_)
        for (auto* node : {&c.overlay, &c.flap, &c.top, &c.bottom})
            if (*node) (*node)->removeSelf();
    cells_.clear();
    if (flapBoard_) flapBoard_->removeSelf();
    flapBoard_.reset();
    if (game_.contrastBg) game_.contrastBg->removeSelf();
    game_.contrastBg.reset();
}

nlohmann::json Airport::stateJson() const {
    // After destroy() both lists are empty and the scale is 0. The overlay count falls to 0 as the
    // first wave passes.
    nlohmann::json showing = nlohmann::json::array(), targets = nlohmann::json::array();
    int overlays = 0;
    for (const FlapCell& c : cells_) {
        showing.push_back(c.showing);
        targets.push_back(c.target);
        overlays += c.overlay && c.overlay->isVisible;
    }
    return {{"columns", columns_},
            {"startScale", startScale_},
            {"boardScale", flapBoard_ ? flapBoard_->xScale : 0.0},
            {"showing", showing},
            {"targets", targets},
            {"overlays", overlays},
            {"oddCell", oddCell_ ? nlohmann::json(*oddCell_) : nlohmann::json(nullptr)},
            {"oddFlapStarted", oddFlapStarted_},
            {"endingStarted", endingStarted_}};
}

}  // namespace vg::scenes

// game/scenes/poem/poem.cpp: the poem chapter's life: the grid on its paper, the three phases and what
// entering each changes, the touches of each phase, the eraser's crumbs, and the developer's phase key.
#include "game/scenes/poem/poem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/placeholder.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/misc/model_variants.h"
#include "game/scenes/poem/poem_data.h"

namespace vg::scenes {

namespace pd = poem_data;
namespace fr = poem_data::frame;
using Look = engine::PlaceholderLook;

namespace {

// A paint's scale is the share of the shape that one tile covers: a tile of 200 on a width of 800
// gives 0.25, so the picture repeats four times across.
engine::Paint tiled(std::string_view file, double w, double h, double tile) {
    engine::Paint p = engine::Paint::picture(engine::PictureSource{std::string(file)});
    p.wrapX = p.wrapY = engine::Wrap::Repeat;
    p.scaleX = tile / w;
    p.scaleY = tile / h;
    return p;
}

// Without the glyph sheet each frame writes what it stands for, in its phase's ink, so the grid still reads.
engine::PlaceholderLook letteringLook(const std::string& font) {
    constexpr engine::Color ink = engine::placeholderInk, light{1, 1, 1, 1}, red{0.8, 0.1, 0.1, 1};
    engine::PlaceholderLook look;
    look.kind = engine::PlaceholderLook::Kind::Lettering;
    look.font = font;
    const auto put = [&](int frame, std::string text, engine::Color tone) {
        look.cells[frame] = std::move(text);
        look.tones[frame] = tone;
    };
    // Each letter has four frames, set apart by fixed steps: ink, light, ink again, and red.
    // enterRotate() and enterErase() move a cell between them by adding the same steps, so the
    // offsets here must match theirs.
    for (int k = 1; k <= 27; ++k) {
        const std::string letter = k == fr::dot ? "." : std::string(1, static_cast<char>('a' + k - 1));
        put(k, letter, ink);
        put(k + fr::lightStep, letter, light);
        put(k + fr::lightStep + fr::eraseStep, letter, ink);
        put(k + fr::lightStep + 2 * fr::eraseStep, letter, red);
    }
    const std::pair<int, const char*> marks[]{{fr::markHorizontal, "-"},
                                              {fr::markVertical, "|"},
                                              {fr::markRising, "/"},
                                              {fr::markFalling, "\\"},
                                              {fr::markDot, "·"}};
    for (const auto& [frame, text] : marks) put(frame, text, ink);
    const std::pair<int, const char*> lines[]{
        {fr::lineHorizontal, "—"}, {fr::lineLower, "_"}, {fr::lineUpper, "¯"},  {fr::lineVertical, "|"},
        {fr::lineLeft, "|"},       {fr::lineRight, "|"}, {fr::lineRising, "/"}, {fr::lineFalling, "\\"}};
    // The lines come in two sets, light and ink, inkLineStep apart.
    for (const auto& [frame, text] : lines) {
        put(frame, text, light);
        put(frame + fr::inkLineStep, text, ink);
    }
    put(fr::corner, "o", light);
    put(fr::litCorner, "O", light);
    put(fr::inkCorner, "o", ink);
    put(fr::redStar, "*", red);
    return look;
}

// Without the crumb sheet a crumb is a small curl of grey, so the page under the eraser stays readable.
engine::PlaceholderLook crumbLook(const std::string& font) {
    constexpr engine::Color grey{0.55, 0.5, 0.45, 1};
    constexpr const char* curls[]{"~", ",", "'", "`", "\u00ac"};
    engine::PlaceholderLook look;
    look.kind = engine::PlaceholderLook::Kind::Lettering;
    look.font = font;
    for (int k = 1; k <= pd::crumbFrames; ++k) {
        // The remainder runs through the five signs again and again: frame 1 gets the comma, frame
        // 5 the tilde, frame 6 the comma once more.
        look.cells[k] = curls[static_cast<size_t>(k) % std::size(curls)];
        look.tones[k] = grey;
    }
    return look;
}

}  // namespace

// The hidden edges come from the list in houseModel and are set after loading, so they replace
// whatever the loader put there.
ModelDataCube poem_data::loadHouseModel(const std::filesystem::path& resources) {
    ModelDataCube cube = loadObjModel(resources / houseModel.file, houseModel.reading);
    cube.hiddenEdges.assign(houseModel.hiddenEdges.begin(), houseModel.hiddenEdges.end());
    return cube;
}

// The model is read once and kept; start() builds a fresh house from it each time. The key
// listener captures this object, so its number is kept for the destructor.
Poem::Poem(ChapterContext& game) : game_(game), modelDataCube_(pd::loadHouseModel(game.resources())) {
    keyListener_ = game_.addKeyListener([this](const engine::KeyEvent& event) { poemKeyListener(event); });
    game_.describePlaceholder(std::string(pd::letterSheet), letteringLook(game_.sansRegular));
    game_.describePlaceholder(std::string(pd::crumbSheet), crumbLook(game_.sansRegular));
    game_.describePlaceholder(std::string(pd::paper), Look::backdrop(engine::placeholderPaper));
    game_.describePlaceholder(std::string(pd::screen), Look::backdrop({0.05, 0.05, 0.07, 1}));
    game_.describePlaceholder(std::string(pd::yellowPaper), Look::backdrop({0.98, 0.9, 0.55, 1}));
    // The house drawing goes over the letters: without it they stay readable.
    game_.describePlaceholder(std::string(pd::houseDrawing), Look::backdrop({1, 1, 1, 0}));
}

Poem::~Poem() {
    game_.removeKeyListener(keyListener_);
}

// Only gamePhase is changed here; the next eachFrame() notices it and runs the same entering steps
// as a change made by touch.
void Poem::poemKeyListener(const engine::KeyEvent& event) {
    // A developer's shortcut through the phases, on the desktop preview only.
    if (event.phase != engine::KeyPhase::Down || event.keyName != "1" || !game_.simulator()) return;
    if (game_.gamePhase == pd::phase::paint) {
        game_.gamePhase = pd::phase::rotate;
    } else if (game_.gamePhase == pd::phase::rotate) {
        game_.gamePhase = pd::phase::erase;
        // Without its "*" the yellow page could be left by the menu button alone.
        writeGridText();
    }
}

void Poem::start() {
    ChapterContext& g = game_;
    // A second start without a destroy() would leave the old group on the stage under the new one.
    if (built()) destroy();
    g.gamePhase = pd::phase::paint;
    // The empty name differs from every phase, so the first frame counts as a change and runs
    // enterPaint().
    phaseSeen_.clear();
    armed_ = false;

    house_ = buildHouse(modelDataCube_);
    house_.centre = {g._w, g._h};
    house_.scale = houseScale(g._W, g.iPadOne);

    group_ = engine::newGroup(g.stage());
    // Two units larger than the screen: the paper reaches one unit past each edge and leaves no
    // seam there.
    poemPaper_ = engine::newRect(group_, g._w, g._h, g._W + 2, g._H + 2);
    setPaper(pd::paper, pd::paperTile);
    poemGridGroup_ = engine::newGroup(group_);

    const GridSize size = gridSize(g._W, g._H);
    grid_ = {.columns = size.columns, .rows = size.rows, .W = g._W, .H = g._H, .cells = {}};
    letters_ = engine::newImageSheet(engine::PictureSource{std::string(pd::letterSheet)}, pd::frameSize,
                                     pd::frameSize, pd::sheetWidth, pd::sheetHeight, pd::sheetFrames);
    grid_.cells.reserve(static_cast<size_t>(size.columns * size.rows));
    // Cells are stored row by row and numbered from 1: with 10 columns, row 2, column 3 is cell
    // 13. starRowText() finds the end of a row from this order.
    for (int row = 1; row <= size.rows; ++row)
        for (int column = 1; column <= size.columns; ++column) {
            PoemCell cell;
            // Half a cell is taken off to reach the centre: at a width of 320 with 10 columns, the
            // first column stands at 16 and the last at 304.
            cell.x = (column - 0.5) * g._W / size.columns;
            cell.y = (row - 0.5) * g._H / size.rows;
            cell.sprite = engine::newImage(poemGridGroup_, letters_, fr::empty, cell.x, cell.y, pd::cellSize,
                                           pd::cellSize);
            cell.sprite->blendMode = engine::BlendMode::Multiply;
            cell.frame = cell.willBe = fr::empty;
            grid_.cells.push_back(std::move(cell));
        }
    // The text goes into the cells' targets, so it has to wait until every cell exists.
    writeGridText();
}

void Poem::setPaper(std::string_view file, double tile) {
    // The tile scale is worked out from the paper's present size, so the rectangle must be made
    // before this is called.
    poemPaper_->fill = tiled(file, poemPaper_->width(), poemPaper_->height(), tile);
}

// Drives "paint" and "rotate" frame by frame. Whoever changes the phase sets only gamePhase; the
// work of entering it happens here, once, on the next frame.
void Poem::eachFrame() {
    ChapterContext& g = game_;
    if (!built()) return;
    const std::string& phase = g.gamePhase;
    const bool paint = phase == pd::phase::paint, rotate = phase == pd::phase::rotate;
    if (phase != phaseSeen_) {
        if (paint) enterPaint();
        if (rotate) enterRotate();
        if (phase == pd::phase::erase) enterErase();
        phaseSeen_ = phase;
    }
    // "erase" needs no frame work of its own: the house is no longer turned or drawn from here,
    // and the page changes through eraseTouch().
    if (!paint && !rotate) return;
    if (std::fmod(g.time, pd::wordPassEvery) == 0) fillWords();
    catchUp();
    // The projection must come before the drawing, which would otherwise show the house as it
    // stood a frame ago.
    projectHouse(house_, grid_, rotate);
    drawHouse(house_, grid_, paint);
    if (!rotate) return;
    // While a touch is armed the lights are left as they are, so the corner under the finger does
    // not move on before the release.
    if (!armed_) lightHouse();
    // Snapping waits for the finger to lift, or it would pull against the drag. It is told whether
    // a lit corner brighter than snapBrightness is showing.
    if (!g.touching) {
        const bool lit = std::any_of(grid_.cells.begin(), grid_.cells.end(), [](const PoemCell& cell) {
            return cell.frame == fr::litCorner && cell.opacity() > pd::snapBrightness;
        });
        snapHouse(house_.view, lit);
    }
}

void Poem::enterPaint() {
    game_.stageRoot().background = {1, 1, 1, 1};
    for (PoemCell& cell : grid_.cells) cell.sprite->blendMode = engine::BlendMode::Multiply;
}

void Poem::enterRotate() {
    ChapterContext& g = game_;
    g.apertureTransition(g.touchEndedAtX, g.touchEndedAtY, 700);
    // Runs before the loop below, so that the cells it fills are moved to the light frames with
    // the rest.
    fillWords();
    g.stageRoot().background = {0, 0, 0, 1};
    setPaper(pd::screen, pd::screenTile);
    for (PoemCell& cell : grid_.cells) {
        // Added light shows on the dark screen; with Multiply the letters would sink into the
        // black.
        cell.sprite->blendMode = engine::BlendMode::Add;
        // The test keeps a cell that already lies past the light step from being moved twice.
        if (cell.willBe <= fr::lightStep) cell.willBe += fr::lightStep;
        cell.show(cell.willBe);
        cell.sprite->anchorX = cell.sprite->anchorY = 0.5;
        cell.sprite->rotation = 0;
    }
}

// Expects writeGridText() to have run since the phase changed: the name's cells are recognised
// below by their nameStep, and get the erase step along with the others.
void Poem::enterErase() {
    ChapterContext& g = game_;
    g.apertureTransition(g.touchEndedAtX, g.touchEndedAtY, 700);
    g.makeEndPossible("milk", true);
    fetzenSheet_ =
        engine::newImageSheet(engine::PictureSource{std::string(pd::crumbSheet)}, pd::crumbSize,
                              pd::crumbSize, pd::crumbSheetSize, pd::crumbSheetSize, pd::crumbFrames);
    // The drawing's size follows the width of a column, so it keeps covering the same number of
    // cells on every screen.
    const double side = pd::houseDrawingCells * g._W / grid_.columns + pd::houseDrawingMargin;
    poemHouse_ = engine::newImage(group_, engine::PictureSource{std::string(pd::houseDrawing)}, g._w,
                                  g._h - pd::houseDrawingRaise, side, side);
    g.stageRoot().background = {1, 1, 1, 1};
    setPaper(pd::yellowPaper, pd::paperTile);
    // The roof is taken from the house as it was last projected, and since the projecting stops in
    // this phase, one reading serves for all the cells.
    const std::array<engine::Point, 3> roof = roofTriangle(house_, pd::poemRedPoly);
    for (PoemCell& cell : grid_.cells) {
        cell.sprite->blendMode = engine::BlendMode::Multiply;
        // Only the grid's own letters and emptiness turn red under the roof: the name's cells are red
        // already.
        const bool inRoof = cell.willBe < fr::nameStep && insideTriangle(roof, {cell.x, cell.y});
        // One step turns a light letter to ink, two turn it red: a "b" at 2 + lightStep goes to 2
        // + lightStep + eraseStep, or one eraseStep further under the roof.
        cell.willBe += fr::eraseStep + (inRoof ? fr::eraseStep : 0);
        // Emptiness has no ink or red copy a step away, so its shifted number is brought back to
        // the empty frame, or to redEmpty under the roof.
        if (cell.willBe == fr::empty + fr::eraseStep) cell.willBe = fr::empty;
        if (cell.willBe == fr::empty + 2 * fr::eraseStep) cell.willBe = fr::redEmpty;
        cell.show(cell.willBe);
        // The anchor strays up to 4 hundredths of the cell from its middle and the tilt up to 2
        // degrees, so the letters sit slightly uneven.
        cell.sprite->anchorX = g.ran(46, 54) / 100.0;
        cell.sprite->anchorY = g.ran(46, 54) / 100.0;
        cell.sprite->rotation = g.ran(-20, 20) / 10.0;
    }
}

void Poem::touch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    if (!built()) return;
    const bool began = event.phase == engine::TouchPhase::Began;
    // A finger still down from an earlier phase does nothing in the new one until it touches
    // again. Its release still disarms, so that no armed state is left behind.
    if (!began && g.touchStartAtGamePhase != g.gamePhase) {
        if (event.phase == engine::TouchPhase::Ended) armed_ = false;
        return;
    }
    // One chain, not three separate tests: paintTouch() may switch to "rotate" on a release, and
    // that same release must not then reach rotateTouch().
    if (g.gamePhase == pd::phase::paint)
        paintTouch(event);
    else if (g.gamePhase == pd::phase::rotate)
        rotateTouch(event);
    else if (g.gamePhase == pd::phase::erase)
        eraseTouch(event);
    // Cleared only after the phase has handled the release, since rotateTouch() still reads it
    // there.
    if (event.phase == engine::TouchPhase::Ended) armed_ = false;
}

namespace {

bool movedFromPrevious(const ChapterContext& g, const engine::TouchEvent& event) {
    // A zero in the old position is taken as no position at all, and an unchanged one as no
    // movement; neither gives a segment to brush.
    return g.touchOldX != 0 && g.touchOldY != 0 && (event.x != g.touchOldX || event.y != g.touchOldY);
}

}  // namespace

void Poem::paintTouch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            // With no earlier point there is no segment yet, so a mere tap marks just the place it
            // touches.
            brushCells({event.x, event.y}, std::nullopt, false);
            break;
        case engine::TouchPhase::Moved:
            if (movedFromPrevious(g, event))
                brushCells({event.x, event.y}, engine::Point{g.touchOldX, g.touchOldY}, false);
            break;
        case engine::TouchPhase::Ended: {
            // Painting is finished on a release, and only when no cell that should be revealed is
            // still empty. Until then the phase stays and the next stroke goes on.
            const bool hiddenLeft =
                std::any_of(grid_.cells.begin(), grid_.cells.end(),
                            [](const PoemCell& c) { return c.empty() && c.shouldBeRevealed; });
            if (hiddenLeft) break;
            g.gamePhase = pd::phase::rotate;
            g.changeMenuBtn(true);
            g.vibrate();
            break;
        }
        default:
            break;
    }
}

void Poem::rotateTouch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            armAt(event.x, event.y);
            break;
        case engine::TouchPhase::Moved:
            // Measured from where the touch began, not from the last event, so a slow drift adds
            // up and disarms too. Each axis is tested by itself.
            if (std::abs(event.x - event.xStart) > pd::disarmMove ||
                std::abs(event.y - event.yStart) > pd::disarmMove)
                armed_ = false;
            // The house turns by the step since the last position, even while the touch is still
            // armed, so small movements are not lost.
            dragHouse(house_.view, event.x - g.touchOldX, event.y - g.touchOldY);
            break;
        case engine::TouchPhase::Ended:
            if (!armed_) break;
            g.gamePhase = pd::phase::erase;
            g.changeMenuBtn(false);
            g.vibrate();
            // Must follow the change of phase, which decides what is written, and precede the next
            // frame, where enterErase() recolours the cells.
            writeGridText();
            break;
        default:
            break;
    }
}

// Searches from the end, so the last "*" wins. The result counts from 1, as grid_.cell() expects,
// which leaves 0 free to mean none.
int Poem::starCell() const {
    for (size_t i = grid_.cells.size(); i > 0; --i)
        if (grid_.cells[i - 1].frame == fr::redStar) return static_cast<int>(i);
    return 0;
}

void Poem::eraseTouch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    // Looked up at each event by the frame now showing, so before the "*" appears the pointer is
    // null and the page can be rubbed but not left.
    const int star = starCell();
    PoemCell* starCellPtr = star > 0 ? &grid_.cell(star) : nullptr;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            brushCells({event.x, event.y}, std::nullopt, true);
            if (starCellPtr && len(starCellPtr->x, starCellPtr->y, event.x, event.y) < pd::starReach) {
                // Black tints the "*" as pressed; the white set later gives the picture its own
                // colours back.
                starCellPtr->sprite->setFillColor(0);
                starCellPtr->touched = true;
            }
            break;
        case engine::TouchPhase::Moved:
            if (movedFromPrevious(g, event))
                brushCells({event.x, event.y}, engine::Point{g.touchOldX, g.touchOldY}, true);
            // Sliding out of reach takes the press back, and coming back does not renew it, as
            // only a new touch sets the flag.
            if (starCellPtr && len(starCellPtr->x, starCellPtr->y, event.x, event.y) > pd::starReach) {
                starCellPtr->sprite->setFillColor(1);
                starCellPtr->touched = false;
            }
            moveCrumbs(event);
            break;
        case engine::TouchPhase::Ended:
            // The flag alone decides, so a finger that began elsewhere and is lifted on the "*"
            // does not end the chapter.
            if (starCellPtr && starCellPtr->touched) {
                starCellPtr->sprite->setFillColor(1);
                starCellPtr->touched = false;
                g.endScreen(std::string(twig::poem), starCellPtr->x, starCellPtr->y);
            }
            break;
        default:
            break;
    }
}

void Poem::moveCrumbs(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    // The shell reports a touch's movement only after the chapter has seen it: take it from the last
    // position.
    const double dx = event.x - g.touchOldX, dy = event.y - g.touchOldY;
    // Spacing is held against the newest crumb only, so a stroke leaves a trail and may cross
    // older crumbs. The first crumb always passes.
    const bool farFromNewest = crumbs_.empty() || len(crumbs_.back().sprite->x, crumbs_.back().sprite->y,
                                                      event.x, event.y) > pd::crumbSpacing;
    // At maxCrumbs no more are made, but the loop below goes on pushing those already there.
    if (farFromNewest && crumbs_.size() < pd::maxCrumbs && fetzenSheet_) {
        EraserCrumb crumb;
        crumb.sprite = engine::newImage(group_, fetzenSheet_, g.ran(1, pd::crumbFrames), event.x, event.y,
                                        pd::crumbSize, pd::crumbSize);
        // Opposite strokes lay a crumb the same way: moving right gives 0 + 135 = 135, moving left
        // 180 + 135 = 315, which the remainder brings back to 135.
        crumb.sprite->rotation = floorMod(deg(std::atan2(dy, dx)) + 135, 180);
        crumb.radierbarkeit = g.ran(50, 100) / 100.0;
        crumbs_.push_back(std::move(crumb));
    }
    for (EraserCrumb& crumb : crumbs_) {
        engine::Node& s = *crumb.sprite;
        const double d = len(s.x, s.y, event.x, event.y);
        if (d >= pd::crumbPushReach) continue;
        // The push fades with distance: a crumb of radierbarkeit 1 takes the finger's whole step
        // at distance 0, half of it at 10 and a quarter at 30.
        double push = crumb.radierbarkeit / (0.1 * d + 1);
        // A push too weak to matter becomes none, so crumbs at the rim lie still instead of
        // creeping.
        if (push < pd::crumbWeakest) push = 0;
        // The angle is counted from the downward axis, so a finger straight below turns nothing.
        // One directly to the right gives 90, and at a push of 0.5 a turn of 0.03 * 90 * 0.5 =
        // 1.35 degrees, before the limit.
        const double psi = deg(std::atan2(event.x - s.x, event.y - s.y));
        s.x += dx * push;
        s.y += dy * push;
        s.rotation += cut(0.03 * psi * push, -pd::crumbTurnLimit, pd::crumbTurnLimit);
    }
}

void Poem::blink() {
    destroy();
    game_.makeTree();
}

// Each reference is tested and then emptied, so a second call finds nothing to do. Emptying group_
// makes built() false, and from then on eachFrame() and touch() return at once until the next
// start().
void Poem::destroy() {
    for (EraserCrumb& crumb : crumbs_)
        if (crumb.sprite) crumb.sprite->removeSelf();
    crumbs_.clear();
    if (poemHouse_) poemHouse_->removeSelf();
    poemHouse_.reset();
    if (group_) group_->removeSelf();
    group_.reset();
    poemGridGroup_.reset();
    poemPaper_.reset();
    grid_.cells.clear();
    house_ = {};
    fetzenSheet_.reset();
    armed_ = false;
}

// Goes by the frame showing now, not the target, and adds 1 to the index to give a cell number.
std::vector<int> Poem::litCornerCells() const {
    std::vector<int> cells;
    for (size_t i = 0; i < grid_.cells.size(); ++i)
        if (grid_.cells[i].frame == fr::litCorner) cells.push_back(static_cast<int>(i) + 1);
    return cells;
}

std::string Poem::starRowText() const {
    const int star = starCell();
    if (star == 0) return "";
    std::string text;
    // The last cell of the star's row: a star in cell 14 with 10 columns gives (13 / 10 + 1) * 10
    // = 20.
    const int rowEnd = ((star - 1) / grid_.columns + 1) * grid_.columns;
    for (int n = star; n <= rowEnd; ++n) {
        const int f = grid_.cell(n).frame;
        // Takes off the two steps a name letter carries after enterErase(), leaving 1 to 26 for a
        // to z. A frame outside that range, the dot and the "*" ends the text, so only the
        // unbroken start of the row is read.
        const int base = f - fr::nameStep - fr::eraseStep;
        if (f == fr::redStar)
            text += '*';
        else if (base >= 1 && base <= 26)
            text += static_cast<char>('a' + base - 1);
        else if (base == fr::dot)
            text += '.';
        else
            break;
    }
    return text;
}

nlohmann::json Poem::stateJson() const {
    // Numbers count from 1 and must belong to a present cell, hence the callers' checks of built()
    // and starCell().
    const auto centre = [&](int number) {
        const PoemCell& c = grid_.cell(number);
        return nlohmann::json{{"cell", number}, {"x", c.x}, {"y", c.y}};
    };
    nlohmann::json lit = nlohmann::json::array();
    if (built())
        for (const int n : litCornerCells()) lit.push_back(centre(n));
    int revealLeft = 0;
    // Counts by the same test that holds back the end of "paint", so 0 means the next release
    // there moves on.
    for (const PoemCell& c : grid_.cells) revealLeft += c.empty() && c.shouldBeRevealed ? 1 : 0;
    return {{"columns", grid_.columns},
            {"rows", grid_.rows},
            {"armed", armed_},
            {"yaw", house_.view.yaw},
            {"pitch", house_.view.pitch},
            {"yawTarget", house_.view.yawTarget},
            {"pitchTarget", house_.view.pitchTarget},
            {"cellsToReveal", revealLeft},
            {"crumbs", crumbs_.size()},
            {"litCorners", lit},
            {"star", built() && starCell() > 0 ? centre(starCell()) : nlohmann::json(nullptr)},
            {"starRow", built() ? starRowText() : ""}};
}

}  // namespace vg::scenes

// game/scenes/knit/knit.cpp: the knitted snow scene: its stitches, snowman and marked pictures, the update
// step ten times a second, the twist that lets flakes fall, and the star's press.
#include "game/scenes/knit/knit.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/audio/audio.h"
#include "engine/render/placeholder.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"

namespace vg::scenes {

namespace kd = knit_data;
using engine::Prop;

namespace {

engine::PictureSource resource(std::string file) {
    return engine::PictureSource{std::move(file)};
}

// Both comparisons are strict, so a point exactly on an edge is outside. With side 100, an offset
// of 49.9 on each axis counts and 50 does not.
bool strictlyInside(double x, double y, double cx, double cy, double side) {
    return std::abs(x - cx) < side / 2 && std::abs(y - cy) < side / 2;
}

}  // namespace

// Turns a column and row into the flat position that makeStitches() fills row by row. Only the
// flat result is range-checked, so a column past a row's end names a stitch in the next row, and
// -1 means before the first or after the last stitch.
int KnitGrid::index(int c, int r) const {
    const int i = r * width() + c + 1;
    return i >= 0 && i < stitches() ? i : -1;
}

KnitGrid knitGrid(double W, double H) {
    KnitGrid g;
    // Rounding whole pairs and then doubling keeps the count even, so half of it is an exact
    // centre column: a width of 7.4 pairs gives 14 columns, with the centre at 7.
    g.columns = 2 * static_cast<int>(round(W / kd::columnPair));
    g.rows = static_cast<int>(round(H / kd::rowHeight));
    g.starRow = g.rows > kd::tallAbove ? kd::tallStarRow : kd::starRow;
    return g;
}

// By the arithmetic this is half the square's diagonal, the distance from centre to corner: side
// 100 gives about 70.7. Callers compare it with distances from the centre, as a radius.
double SnowmanSquare::diameter() const {
    return side * std::sqrt(2.0) / 2;
}

std::array<SnowmanSquare, 3> snowmanSquares(const StaffelStub& handOff, double W, double H) {
    std::array<double, kd::handOffSize> e = kd::defaultHandOff;
    // The given numbers are taken all or not at all. Another variant alternative, a wrong length
    // or a single infinite or NaN value leaves the defaults in place, so given and default entries
    // never mix.
    if (const auto* given = std::get_if<std::vector<double>>(&handOff); given && given->size() == e.size()) {
        bool finite = true;
        for (double v : *given) finite = finite && std::isfinite(v);
        if (finite) std::copy(given->begin(), given->end(), e.begin());
    }
    // The tables number the entries from 1, hence the step down to a zero-based position.
    const auto entry = [&e](int n) { return e[static_cast<size_t>(n - 1)]; };
    std::array<SnowmanSquare, 3> squares;
    for (size_t i = 0; i < squares.size(); ++i) {
        const kd::SquareRow& row = kd::squareRows[i];
        squares[i] = {.startX = entry(row.xEntry), .startY = entry(row.yEntry), .side = entry(row.sideEntry)};
    }
    // Stacked on the snow bank at the screen's middle, the bottom square first.
    double top = H - kd::snowBase;
    // Testing before the decrement lets the unsigned index reach 0 and stop without wrapping. With
    // the bank's top at 400 and sides 50, 70 and 90, the last square is centred at 355, the middle
    // one at 275 and the first at 215.
    for (size_t i = squares.size(); i-- > 0;) {
        squares[i].targetX = W / 2;
        squares[i].targetY = top - squares[i].side / 2;
        top -= squares[i].side;
    }
    return squares;
}

Knit::Knit(ChapterContext& game) : game_(game), grid_(knitGrid(game._W, game._H)) {
    centre_ = {grid_.columns / 2, grid_.starRow};
    // Without the art, each stitch is a dot of its band's colour on a dark wool ground: the bank, the
    // snowman, the figure and the star stay readable.
    engine::PlaceholderLook stitches;
    stitches.kind = engine::PlaceholderLook::Kind::Marks;
    for (int f = 1; f <= kd::sheetFrames; ++f) {
        // Folds the sheet's later frames onto the first sequence's numbers, counted from 1, so one
        // set of bands covers each sequence. With 10 frames in a sequence, frame 10 stays 10 and
        // frame 11 becomes 1.
        const int inSequence = (f - 1) % kd::sequenceFrames + 1;
        const engine::Color tone = inSequence <= kd::snowBand.last    ? kd::placeholderSnow
                                   : inSequence <= kd::plainBand.last ? kd::placeholderPlain
                                                                      : kd::placeholderMarked;
        stitches.dots[f] = {{.tone = tone, .size = kd::placeholderDot}};
    }
    game.describePlaceholder(std::string(kd::stitchSheet), stitches);
    engine::PlaceholderLook wool;
    wool.kind = engine::PlaceholderLook::Kind::Backdrop;
    wool.tone = kd::placeholderWool;
    game.describePlaceholder(std::string(kd::background), wool);
}

// Sets the whole scene to its beginning. The order matters: makeStitches() needs group_,
// spawnFlake() needs the grid, and markSnowman() needs both the stitches and the squares' targets.
void Knit::start() {
    ChapterContext& g = game_;
    group_ = engine::newGroup(g.stage());
    background_ =
        engine::newImage(group_, resource(std::string(kd::background)), g._w, g._h, g._W + 4, g._H + 4);
    background_->fill.wrapX = background_->fill.wrapY = engine::Wrap::Repeat;
    background_->fill.scaleX = kd::backgroundTile / g._W;
    background_->fill.scaleY = kd::backgroundTile / g._H;

    // With twist and mark both at zero, even the smallest twist exceeds the mark, so the first one
    // brings a flake at the next step.
    fill_ = twist_ = nextTwistMark_ = 0;
    snowHeight_ = kd::snowBase;
    starPressed_ = false;
    starOffset_ = 0;
    starFrame_ = 1;
    flakes_.clear();
    happyAnimation_ = 0;
    landings_ = 0;

    makeStitches();
    makePictures();
    wind_ = {};
    makeSquares();

    const std::string overlay = "tex/" + g.skinFolderName + "/" + std::string(kd::overlay);
    overlayMulti_ = engine::newImage(g.stage(), resource(overlay), g._w, g._h, g._H * 3, g._H * 3);
    overlayMulti_->anchorX = kd::overlayAnchorMultiply;
    overlayMulti_->blendMode = engine::BlendMode::Multiply;
    // Both overlays stay unseen until moveOverlays() gives them a place and an alpha in the first
    // step.
    overlayMulti_->alpha = 0;
    overlayAdd_ = engine::newImage(g.stage(), resource(overlay), g._w, g._h, g._H * 3, g._H * 3);
    overlayAdd_->anchorX = kd::overlayAnchorScreen;
    overlayAdd_->blendMode = engine::BlendMode::Screen;
    overlayAdd_->alpha = 0;

    // The number of rows above the bank, so the first flakes begin in open air: 20 rows on a
    // height of 480 with 120 of snow give 15. The lower limit of 1 below keeps the random range
    // valid when the bank leaves no whole row free.
    const int deepest = static_cast<int>(grid_.rows * (g._H - snowHeight_) / g._H);
    for (int i = 0; i < kd::startFlakes; ++i) spawnFlake(g.ran(1, std::max(1, deepest)));
    markSnowman();
}

// Fills stitches_ from the top row down and from left to right. KnitGrid::index() and the link to
// the stitch above both depend on that order.
void Knit::makeStitches() {
    ChapterContext& g = game_;
    const engine::Sheet sheet =
        engine::newImageSheet(resource(std::string(kd::stitchSheet)), kd::frameSize, kd::frameSize,
                              kd::sheetWidth, kd::sheetHeight, kd::sheetFrames);
    stitches_.clear();
    stitches_.reserve(static_cast<size_t>(grid_.stitches()));
    for (int i = 1; i <= grid_.height(); ++i)
        for (int j = 1; j <= grid_.width(); ++j) {
            // Each stitch gets one of two looks for good. Frames are then chosen by their place
            // within its own sequence, so the same bands work for both looks.
            const int first = g.ran(100) < kd::firstSequenceBelow ? 1 : kd::sequenceFrames + 1;
            engine::SpriteSequence seq{"stitch", {}, 1000, 0};
            for (int f = 0; f < kd::sequenceFrames; ++f) seq.frames.push_back(first + f);
            Stitch s;
            s.sprite = engine::newSprite(group_, sheet, {std::move(seq)});
            // The margin starts the grid beyond the screen's edge, so stitches pushed by the wind
            // leave no gap there. With a margin of 2 and 10 columns over a width of 500, the first
            // stitch sits at -50. The cast keeps the division from dropping fractions.
            s.origX = static_cast<double>(j - 1 - kd::margin + 1) / grid_.columns * g._W;
            s.origY = static_cast<double>(i - 1 - kd::margin + 1) / grid_.rows * g._H;
            // Before the push, size() is this stitch's own position, so one row's width less is
            // the stitch directly above. The first row has none and stores -1.
            s.top = i > 1 ? static_cast<int>(stitches_.size()) - grid_.width() : -1;
            // At home from the start, so nothing gathers in a corner before the first step.
            s.sprite->x = s.origX;
            s.sprite->y = s.origY;
            setBand(s, kd::plainBand);
            stitches_.push_back(std::move(s));
        }
}

// Turns pictures given as offsets from the star's centre into grid cells. start() calls it each
// time because step() wears away happyTextData_ during the star stage.
void Knit::makePictures() {
    const auto place = [this](const kd::Picture& cells, int shift) {
        Cells out;
        for (const kd::Cell& c : cells) out.push_back({centre_[0] + c.dc + shift, centre_[1] + c.dr});
        return out;
    };
    for (size_t f = 0; f < snowStarData_.size(); ++f) snowStarData_[f] = place(kd::snowStarData[f], 0);
    kd::Picture shared;
    for (const auto& [dr, columns] : kd::happySharedRows)
        for (int dc : columns) shared.push_back({dc, dr});
    // A pose is the shared cells plus its own, and the shift moves both together, so the whole
    // figure leans.
    const auto pose = [&](const kd::Pose& p) {
        kd::Picture cells = shared;
        cells.insert(cells.end(), p.own.begin(), p.own.end());
        return place(cells, p.shift);
    };
    happyTextData_ = pose(kd::happyTextPose);
    happyTextDataLeft_ = pose(kd::happyTextLeftPose);
    happyTextDataRight_ = pose(kd::happyTextRightPose);
}

// Creates the moving squares and starts their slides. placeStitches() reads the live position of
// each rectangle, while sq.at keeps the fixed start and target.
void Knit::makeSquares() {
    ChapterContext& g = game_;
    const auto at = snowmanSquares(g.staffelStub, g._W, g._H);
    for (size_t i = 0; i < squares_.size(); ++i) {
        Square& sq = squares_[i];
        sq.at = at[i];
        sq.allowedToBeFat = false;
        // Never drawn: the snow on the stitches shows the snowman.
        sq.rect = engine::newRect(g.stage(), sq.at.startX, sq.at.startY, sq.at.side, sq.at.side);
        sq.rect->isVisible = false;
        const kd::SquareRow& row = kd::squareRows[i];
        engine::TweenOptions o{
            .time = row.slideMs, .delay = row.delayMs, .easing = engine::Easing::InOutSine};
        // The top square arrives last; from then on the snowman takes snow.
        if (i == 0)
            o.onComplete = [this](engine::Ref<engine::Node>) {
                // Snow may gather only while this scene is the current one, so an arrival at
                // another time changes nothing.
                if (game_.twig != twig::knit) return;
                for (Square& s : squares_) s.allowedToBeFat = true;
            };
        // The tweens are kept because the callback holds this scene's pointer and destroy() has to
        // be able to cancel them.
        tweens_.push_back(
            g.tweens().to(sq.rect, {{Prop::X, sq.at.targetX}, {Prop::Y, sq.at.targetY}}, std::move(o)));
    }
}

// Sorts the stitches once by the squares' targets, not by where the squares are now. The marks
// therefore fit the picture only after the slide, and placeStitches() uses them only then.
void Knit::markSnowman() {
    for (Stitch& s : stitches_) {
        for (const Square& sq : squares_)
            if (strictlyInside(s.origX, s.origY, sq.at.targetX, sq.at.targetY, sq.at.side))
                s.insideSnowMan = true;
        if (s.insideSnowMan) continue;
        // These are the stitches that the growing snowman may reach. Marking them here spares
        // placeStitches() the distance test for the others in each step.
        for (const Square& sq : squares_)
            if (len(s.origX, s.origY, sq.at.targetX, sq.at.targetY) < kd::snowmanFat * sq.at.diameter())
                s.insideFatSnowMan = true;
    }
}

// Positions and speeds are in grid units: a drawn speed of 25 becomes 0.25 rows per step, so the
// flake needs four steps for a row.
void Knit::spawnFlake(double yNum) {
    ChapterContext& g = game_;
    flakes_.push_back({.xNum = g.ran(1, grid_.columns),
                       .yNum = yNum,
                       .speed = g.ran(kd::speedMin, kd::speedMax) * 0.01,
                       .active = true});
}

// Picks a random frame of the band at each call. As placeStitches() calls it for each stitch in
// each step, the wool flickers even without wind.
void Knit::setBand(Stitch& s, kd::Band band) {
    s.sprite->setFrame(game_.ran(band.first, band.last));
}

Knit::Stitch* Knit::cell(int c, int r) {
    const int i = grid_.index(c, r);
    return i < 0 ? nullptr : &stitches_[static_cast<size_t>(i)];
}

int Knit::activeFlakes() const {
    return static_cast<int>(
        std::count_if(flakes_.begin(), flakes_.end(), [](const Flake& f) { return f.active; }));
}

void Knit::eachFrame() {
    if (!group_.alive() || game_.gamePhase == phase::endScreen) return;
    // Runs a step only on exact multiples: with 6 frames per step, time 12 steps and time 13 does
    // not.
    if (std::fmod(game_.time, kd::framesPerStep) == 0) step();
}

// One tick of the scene. Later painting covers earlier painting: placeStitches() resets each
// stitch, then come flakes, figure and star. Moving the reset later would wipe the others out.
void Knit::step() {
    ChapterContext& g = game_;
    snowHeight_ = kd::snowBase + kd::snowPerFill * fill_;
    blowWind();
    // One flag per stitch, made anew each step: placeStitches() marks where snow lies and
    // moveFlakes() lands flakes on it.
    std::vector<char> snow(stitches_.size(), 0);
    placeStitches(snow);
    moveOverlays();
    mixMusic(moveFlakes(snow));
    // One flake per step at most: a faster twist is not carried over.
    if (nextTwistMark_ < twist_) {
        spawnFlake(1);
        // The mark is set from the twist reached, not from the old mark. With 10 per flake and a
        // twist of 47, the next mark is 57.
        nextTwistMark_ = twist_ + kd::twistPerFlake;
        g.vibrateLight();
    }
    // Read after moveFlakes(), which may have begun the star stage in this very step.
    const bool starStage = g.gamePhase == kd::snowStar;
    // With at most one flake falling, the count runs on and the figure rocks. Otherwise it is held
    // at 5, which rockFigure() shows as the upright pose.
    happyAnimation_ = activeFlakes() <= 1 && !starStage ? happyAnimation_ + 1 : 5;
    // Only the upright pose needs to wear away, since the count stays at 5 in this stage. A
    // dissolved cell is moved to cell (0, 0), so the list keeps its length.
    if (starStage)
        for (auto& c : happyTextData_)
            if (g.ran(100) < kd::dissolveBelow) c = {0, 0};
    rockFigure();
    if (starStage) {
        lowerStar();
        drawStar();
    }
}

// Draws a new gust for each step. A random point is moved to the nearer edge on one axis: on a
// width of 400, x 150 goes to 0 and x 260 to 400.
void Knit::blowWind() {
    ChapterContext& g = game_;
    Wind& w = wind_;
    w.x = g.ran(0, static_cast<int>(g._W));
    w.y = g.ran(0, static_cast<int>(g._H));
    if (g.ran(100) < kd::toSideBelow)
        w.x = w.x < g._w ? 0 : g._W;
    else
        w.y = w.y < g._h ? 0 : g._H;
    w.diameter = g.ran(kd::diameterMin, kd::diameterMax);
    w.horizontal = g.ran(kd::horizontalMin, kd::horizontalMax) * 0.01;
    w.vertical = g.ran(kd::verticalMin, kd::verticalMax) * 0.01;
    w.strength = g.ran(kd::strengthMin, kd::strengthMax);
}

void Knit::placeStitches(std::vector<char>& snow) {
    const ChapterContext& g = game_;
    const Wind& w = wind_;
    const bool fat = squares_[0].allowedToBeFat;
    for (size_t i = 0; i < stitches_.size(); ++i) {
        Stitch& s = stitches_[i];
        engine::Sprite& sprite = *s.sprite;
        setBand(s, kd::plainBand);
        sprite.x = s.origX;
        sprite.y = s.origY;
        const double d = len(w.x, w.y, s.origX, s.origY);
        if (d < w.diameter / 2) {
            // The argument falls evenly from 1 at the gust's centre to 0 at its rim: with diameter
            // 200, a distance of 50 gives 0.5.
            const double p = smoothenMore(1 - 2 * d / w.diameter);
            // Maps the 0 to 1 share onto -1 to 1, so 0.5 gives no push and 0.75 moves the stitch
            // left by half the strength, before the fall-off.
            sprite.x -= (2 * w.horizontal - 1) * w.strength * p;
            sprite.y -= (2 * w.vertical - 1) * w.strength * p;
            if (s.top >= 0) {
                const engine::Sprite& top = *stitches_[static_cast<size_t>(s.top)].sprite;
                // Turns the stitch towards the one above, which has already been placed in this
                // pass. Straight up is -90 degrees here, so adding 90 gives an upright stitch no
                // turn.
                sprite.rotation = deg(std::atan2(top.y - sprite.y, top.x - sprite.x)) + 90;
            }
        }
        const auto snowOn = [&] {
            setBand(s, kd::snowBand);
            snow[i] = 1;
        };
        // Tests the home position, so wind does not shift the edge of the bank.
        if (s.origY > g._H - snowHeight_) snowOn();
        if (fat) {
            if (s.insideSnowMan) {
                snowOn();
            } else if (s.insideFatSnowMan) {
                for (const Square& sq : squares_) {
                    const double side = sq.at.side;
                    // Each ball's centre and reach move from their empty to their full values as
                    // fill_ goes from 0 to 1, so each landing makes the snowman a little fatter.
                    const double cy = sq.rect->y + lerp(kd::fatTop * side, kd::fatTopFull * side, fill_);
                    const double reach = lerp(sq.at.smallest(), kd::fatReachFull * sq.at.diameter(), fill_);
                    if (len(s.origX, s.origY, sq.rect->x, cy) < reach) snowOn();
                }
            }
        } else {
            // While the squares slide, they only look like snow. The snow flag stays unset, so
            // flakes fall through them and cannot land yet.
            for (const Square& sq : squares_)
                if (strictlyInside(s.origX, s.origY, sq.rect->x, sq.rect->y, sq.at.side))
                    setBand(s, kd::snowBand);
        }
    }
}

void Knit::moveOverlays() {
    ChapterContext& g = game_;
    const int reachY = static_cast<int>(g._h);
    const int reachX = static_cast<int>(std::abs(g._h - g._w));
    const double y = g._h + g.ran(-reachY, reachY);
    const double x = g._w + g.ran(-reachX, reachX);
    const double alpha = kd::overlayAlpha + kd::overlayPulse * std::sin(g.time * kd::overlayPulseRate);
    for (const auto& o : {overlayMulti_, overlayAdd_}) {
        o->x = x;
        o->y = y;
        o->alpha = alpha;
    }
}

// Returns how many flakes were falling at the start of the step.
int Knit::moveFlakes(const std::vector<char>& snow) {
    ChapterContext& g = game_;
    int falling = 0;
    for (Flake& f : flakes_) {
        if (!f.active) continue;
        ++falling;
        // Looks one row below the flake's rounded row: at 4.6 it rounds to 5 and tests row 6. The
        // same cell is painted if it holds no snow, while a flake outside the grid is not drawn
        // and just moves on.
        const int i = grid_.index(f.xNum, static_cast<int>(round(f.yNum)) + 1);
        if (i >= 0 && snow[static_cast<size_t>(i)]) {
            // Added up in double precision: the seventy-first landing, not the seventieth, fills it.
            fill_ = cut(fill_ + kd::fillPerLanding);
            ++landings_;
            // The exact comparison works because cut() stops the sum at 1. Later landings give 1
            // again, so the phase test keeps the stage from beginning twice.
            if (fill_ == 1 && g.gamePhase != kd::snowStar) beginStarStage();
            f.active = false;
        } else if (i >= 0) {
            setBand(stitches_[static_cast<size_t>(i)], kd::snowBand);
        }
        f.yNum += f.speed;
    }
    return falling;
}

// More flakes, more of the knit stem and less of the tree's and the art chapter's; never outside [0, 1].
void Knit::mixMusic(int falling) {
    engine::Audio& audio = game_.audio();
    // Goes only part of the way to the target in each step, so the stem fades. From 0.2 towards
    // 0.6 with a follow of 0.1, the volume becomes 0.24.
    const double v =
        cut(lerp(audio.volume(kd::knitChannel), map(falling, 0, kd::flakesForFull, 0, 1), kd::mixFollow));
    audio.setVolume(kd::knitChannel, v);
    audio.setVolume(kd::mainChannel, cut(kd::otherStemsSum - v));
    audio.setVolume(kd::artChannel, cut(kd::otherStemsSum - v));
}

void Knit::rockFigure() {
    const int beat = happyAnimation_ % 6;
    // From a count of 6 the figure leans left for two steps, stands for one, leans right for two
    // and stands for one.
    const Cells& pose = beat <= 1                  ? happyTextDataLeft_
                        : (beat == 3 || beat == 4) ? happyTextDataRight_
                                                   : happyTextData_;
    // Stitches already showing snow are skipped, so the bank, the snowman and falling flakes hide
    // the figure.
    for (const auto& [c, r] : pose)
        if (Stitch* s = cell(c, r); s && s->sprite->frame() > kd::snowBand.last) setBand(*s, kd::markedBand);
}

void Knit::beginStarStage() {
    game_.vibrate();
    game_.gamePhase = kd::snowStar;
    // Puts the star's centre two rows above row 0: with the star's row at 10 the offset is -12,
    // and at half a row per step the descent takes 24 steps.
    starOffset_ = -grid_.starRow - 2;
    // Starting on the last frame makes the first lowerStar() wrap round to frame 1.
    starFrame_ = kd::starFrames;
}

// A pressed star stops where it is. On arrival the offset becomes exactly 0 and the turning ends
// on the current frame.
void Knit::lowerStar() {
    if (starPressed_) return;
    if (starOffset_ < 0) starOffset_ = std::min(0.0, starOffset_ + 0.5);
    if (starOffset_ != 0) starFrame_ = starFrame_ % kd::starFrames + 1;
}

// Half rows are rounded to whole cells. Cells still above the grid give no stitch and are left
// out, so the star comes in piece by piece.
void Knit::drawStar() {
    const int shift = static_cast<int>(round(starOffset_));
    for (const auto& [c, r] : snowStarData_[static_cast<size_t>(starFrame_ - 1)])
        if (Stitch* s = cell(c, r + shift)) setBand(*s, starPressed_ ? kd::markedBand : kd::snowBand);
}

// Gives the place where the star comes to rest, whatever its present offset, so a press is
// measured from there even during the descent. Without a stitch to ask, it falls back to the
// screen's centre.
engine::Point Knit::centreOnScreen() const {
    const int i = grid_.index(centre_[0], centre_[1]);
    if (i < 0 || static_cast<size_t>(i) >= stitches_.size()) return {game_._w, game_._h};
    return stitches_[static_cast<size_t>(i)].sprite->localToContent({0, 0});
}

void Knit::touch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    // A touch that began in an earlier phase is ignored, so a finger already down when the star
    // stage begins cannot press the star.
    if (!group_.alive() || g.touchStartAtGamePhase != g.gamePhase) return;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            if (g.gamePhase == kd::snowStar) {
                const engine::Point c = centreOnScreen();
                if (len(event.x, event.y, c.x, c.y) < kd::starReach) {
                    starPressed_ = true;
                    // Shows the pressed look at once instead of waiting for the next step.
                    drawStar();
                }
            }
            break;
        case engine::TouchPhase::Moved:
            // The desktop preview has no phone to twist: horizontal drags stand in.
            if (g.simulator()) twist_ += std::abs(event.x - g.touchOldX) * kd::twistPerUnit;
            break;
        case engine::TouchPhase::Ended:
            if (starPressed_) releaseStar();
            break;
        case engine::TouchPhase::Cancelled:
            // A cancelled touch only lets go: the star goes on sinking and the scene does not end.
            starPressed_ = false;
            break;
    }
}

void Knit::releaseStar() {
    ChapterContext& g = game_;
    // Frames beyond the plain band are the marked ones, so the pressed star and what remains of
    // the figure turn to snow before the scene closes.
    for (Stitch& s : stitches_)
        if (s.sprite->frame() > kd::plainBand.last) setBand(s, kd::snowBand);
    // A star released before its centre has come into the grid ends at the screen's centre, unshrunk.
    double x = g._w, y = g._h;
    if (const Stitch* s = cell(centre_[0], centre_[1] + static_cast<int>(round(starOffset_)))) {
        const engine::Point p = s->sprite->localToContent({0, 0});
        x = p.x;
        y = p.y;
        // Shrinks the knit while the star keeps its height on screen: with the star at 200 and a
        // scale of 0.5, the group moves to 100 and the star is again at 100 + 100.
        tweens_.push_back(g.tweens().to(group_,
                                        {{Prop::XScale, kd::shrinkScale},
                                         {Prop::YScale, kd::shrinkScale},
                                         {Prop::X, g._w / 2},
                                         {Prop::Y, y - s->sprite->y * kd::shrinkScale}},
                                        {.time = kd::shrinkMs, .easing = engine::Easing::InOutQuad}));
    }
    g.endScreen(twig::knit, x, y);
}

void Knit::gyro(const engine::GyroscopeEvent& event) {
    // Turns in both directions add up, and readings at or below the threshold count as a phone
    // held still.
    if (std::abs(event.zRotation) > kd::twistAbove) twist_ += std::abs(event.zRotation) * kd::twistPerRadian;
}

void Knit::blink() {
    destroy();
    game_.makeTree();
}

// Tweens are cancelled first, because they still act on the objects removed below. The squares and
// overlays sit on the stage, not in group_, so each is removed by itself. Empty handles are
// skipped, which allows a second call.
void Knit::destroy() {
    for (const auto& t : tweens_) t.cancel();
    tweens_.clear();
    stitches_.clear();
    for (Square& sq : squares_) {
        if (sq.rect) sq.rect->removeSelf();
        sq.rect.reset();
        sq.allowedToBeFat = false;
    }
    for (auto* o : {&overlayMulti_, &overlayAdd_}) {
        if (*o) (*o)->removeSelf();
        o->reset();
    }
    background_.reset();
    wind_ = {};
    flakes_.clear();
    if (group_) group_->removeSelf();
    group_.reset();
}

// A snapshot that changes nothing. The flakes entry also counts those that have landed, since
// moveFlakes() only makes them inactive.
nlohmann::json Knit::stateJson() const {
    return {{"grid", {{"columns", grid_.columns}, {"rows", grid_.rows}, {"starRow", grid_.starRow}}},
            {"fill", fill_},
            {"landings", landings_},
            {"flakes", flakes_.size()},
            {"activeFlakes", activeFlakes()},
            {"twist", twist_},
            {"starOffset", starOffset_},
            {"starFrame", starFrame_},
            {"starPressed", starPressed_},
            {"happyAnimation", happyAnimation_}};
}

}  // namespace vg::scenes

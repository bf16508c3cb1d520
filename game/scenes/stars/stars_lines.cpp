// game/scenes/stars/stars_lines.cpp: painting on the skin: strokes from spot to spot, the rubber line that
// follows the finger, star lines that spring straight, tattoo lines, the hint glows and the outcome check.
#include <algorithm>
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/stars/stars.h"
#include "game/scenes/stars/stars_data.h"

namespace vg::scenes {

namespace sd = stars_data;
using engine::Point;
using engine::Ref;

std::vector<Point> strokeCurve(Point a, Point c, Point b) {
    const double length = len(a.x, a.y, b.x, b.y);
    // A point past any screen (a faulty reading's NaN, a length that overflowed) has no curve to draw.
    if (!std::isfinite(length) || !std::isfinite(c.x) || !std::isfinite(c.y)) return {};
    // One point for about every 12 units: a length of 60 gives 5 points. The lower bound of 2 also
    // keeps the divisor n - 1 below from reaching zero.
    const int n = static_cast<int>(cut(vg::round(length / 12), 2, 10));
    std::vector<Point> points;
    for (int i = 1; i <= n; ++i) {
        const double t = (i - 1.0) / (n - 1.0);
        // p slides along the leg from a to the bend and q along the leg from the bend to b; the
        // point between them at the same t lies on the curve. With a (0, 0), bend (30, 40) and b
        // (60, 0), t = 0.5 gives p (15, 20), q (45, 20) and the point (30, 20), so the curve
        // reaches only half way to the bend.
        const Point p{lerp(a.x, c.x, t), lerp(a.y, c.y, t)};
        const Point q{lerp(c.x, b.x, t), lerp(c.y, b.y, t)};
        points.push_back({lerp(p.x, q.x, t), lerp(p.y, q.y, t)});
    }
    return points;
}

namespace {

// No line (an empty handle) for fewer than two points: there is nothing to draw.
Ref<engine::Line> strokeLine(const Ref<engine::Group>& parent, const std::vector<Point>& points,
                             double width) {
    if (points.size() < 2) return {};
    auto line = engine::newLine(parent, points[0], points[1]);
    for (size_t i = 2; i < points.size(); ++i) line->append(points[i]);
    line->stroke = engine::Paint::picture({std::string(sd::starLine)});
    line->strokeWidth = width;
    line->blendMode = engine::BlendMode::Add;
    return line;
}

// Direction does not matter: 1-14 and 14-1 are the same line, both when addStarLine turns down
// duplicates and when checkOutcome compares with the wanted chain.
bool joins(const StarLine& line, int a, int b) {
    return (line.starA == a && line.starB == b) || (line.starA == b && line.starB == a);
}

void moveTo(const Ref<engine::Circle>& point, Point p) {
    point->x = p.x;
    point->y = p.y;
}

}  // namespace

// Drives one stroke through its phases. strokeStar_ is the state: 0 while no spot has been picked,
// otherwise the star from which the rubber line runs.
void Stars::paintTouch(const engine::TouchEvent& event) {
    const Point at{event.x, event.y};
    switch (event.phase) {
        case engine::TouchPhase::Began:
            pickStrokeStart(at.x, at.y);
            break;
        case engine::TouchPhase::Moved:
            // A finger that came down on bare skin can still start its stroke later, when it
            // passes over a visible star.
            if (strokeStar_ == 0) {
                pickStrokeStart(at.x, at.y);
                break;
            }
            moveTo(paintEndPoint_, at);
            for (const Star& s : star_) {
                if (s.number == strokeStar_) continue;
                const Point p = starPos(s.number);
                if (len(at.x, at.y, p.x, p.y) >= sd::joinReach) continue;
                // A refused pair, already joined or with a hidden star, leaves the stroke as it
                // is, and the search goes on with the next star.
                if (!addStarLine(strokeStar_, s.number, paintMidPoint_->x, paintMidPoint_->y)) continue;
                if (!paintStartPoint_) return;  // the tenth line may have ended the painting
                // The star just reached starts the next stroke, so one drag can chain several
                // lines. The middle point moves onto it as well, or the new rubber line would
                // inherit the bend of the finished one.
                strokeStar_ = s.number;
                moveTo(paintStartPoint_, p);
                moveTo(paintMidPoint_, p);
                moveTo(paintEndPoint_, at);
                break;
            }
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            // The outcome is judged only when the finger lifts, so passing through the right
            // figure in the middle of a longer drag does not count.
            endStroke();
            checkOutcome();
            break;
    }
}

bool Stars::pickStrokeStart(double x, double y) {
    for (const Star& s : star_) {
        const Point p = starPos(s.number);
        // The first visible star within reach in list order wins, not the nearest one.
        if (!s.sprite->isVisible || len(x, y, p.x, p.y) >= sd::strokeStartReach) continue;
        moveTo(paintStartPoint_, p);
        moveTo(paintMidPoint_, p);
        moveTo(paintEndPoint_, {x, y});
        strokeStar_ = s.number;
        return true;
    }
    return false;
}

// Returns to the state without a stroke. The points are checked because they may be gone by the
// time a touch ends. freshStroke_ stays true until addStarLine makes a line, and glowPigments
// reads it to light the starting spot.
void Stars::endStroke() {
    for (auto& point : {paintStartPoint_, paintMidPoint_, paintEndPoint_})
        if (point) moveTo(point, {0, 0});
    strokeStar_ = 0;
    freshStroke_ = true;
}

// Returns false with nothing changed for a joined pair or a hidden star. Otherwise it makes two
// pictures of the line, one on the stage for the sky and a tattoo in the skin group, and starts
// the spring from the stroke's bend to the straight line.
bool Stars::addStarLine(int a, int b, double bendX, double bendY) {
    if (std::any_of(starLines_.begin(), starLines_.end(), [&](const StarLine& l) { return joins(l, a, b); }))
        return false;
    if (!starAt(a).sprite->isVisible || !starAt(b).sprite->isVisible) return false;
    // The new line is not in the list yet, so nine stored lines make this the tenth. Its tweens
    // then last 1 ms, since the rubber stars take over at the end of this call.
    const bool tenth = starLines_.size() + 1 == sd::allSkinLines && game_.gamePhase == sd::phase::paintStars;
    const Point pa = starPos(a), pb = starPos(b);
    const Point mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};

    StarLine line;
    line.starA = a;
    line.starB = b;
    const double side = sd::starLineWidth - 6 * game_.iPadOne;
    line.image = engine::newImage(game_.stage(), {std::string(sd::starLine)}, mid.x, mid.y, side, side);
    line.image->blendMode = engine::BlendMode::Add;
    // Each line counts once at both ends. A spot with four lines is joined to the other four,
    // which is where glowPigments stops hinting at it.
    ++starAt(a).lineNum;
    ++starAt(b).lineNum;

    const std::string tattooFile = "tex/" + game_.skinFolderName + "/" + std::string(sd::tattooLine);
    auto tattoo =
        engine::newImage(skinGroup_, {tattooFile}, mid.x, mid.y, sd::starLineWidth, sd::starLineWidth);
    tattoo->fill.wrapX = tattoo->fill.wrapY = engine::Wrap::Repeat;
    tattoo->blendMode = engine::BlendMode::Multiply;
    skinLine_.push_back(tattoo);

    freshStroke_ = false;
    line.wobbleMid = engine::newCircle(game_.stage(), bendX, bendY, 3);
    line.wobbleMid->isVisible = false;
    line.lifeTime = 1;
    // The line's future place in starLines_, taken before it is appended. The callbacks hold this
    // index rather than a pointer, because a later push_back may move the elements.
    const size_t index = starLines_.size();
    engine::Tweens& tweens = game_.tweens();
    keep(tweens.to(line.wobbleMid, {{engine::Prop::X, mid.x}, {engine::Prop::Y, mid.y}},
                   {.time = tenth ? sd::tenthLineMs : sd::wobbleMs,
                    .easing = engine::Easing::OutElastic,
                    .onComplete = [this, index](const Ref<engine::Node>&) {
                        // The list may have been emptied or shortened before the tween completes.
                        if (index >= starLines_.size()) return;
                        if (auto& m = starLines_[index].wobbleMid) m->removeSelf();
                        starLines_[index].wobbleMid.reset();
                    }}));
    keep(tweens.value([this, index](double v) { starLines_[index].lifeTime = v; }, 1, 0,
                      {.time = tenth ? sd::tenthLineMs : sd::lifeMs, .easing = engine::Easing::OutQuart}));
    if (viewMode_ == "skin") {
        // The tattoo fades in while updateStarLines fades the springing line out. The skin is
        // baked only once the tattoo has reached full strength.
        tattoo->alpha = 0;
        keep(tweens.to(tattoo, {{engine::Prop::Alpha, 1}},
                       {.time = tenth ? sd::tenthLineMs : sd::tattooFadeMs,
                        .easing = engine::Easing::OutQuart,
                        .onComplete = [this](const Ref<engine::Node>&) { bakeSkin(); }}));
    }
    // `line` is moved from here, so the final size and angle are set through the stored element.
    starLines_.push_back(std::move(line));
    StarLine& made = starLines_.back();
    made.image->x = mid.x;
    made.image->y = mid.y;
    made.image->setSize(len(pa.x, pa.y, pb.x, pb.y), side);
    // The angle runs from b to a: ends at (0, 0) and (30, 30) give -135 degrees, which lies along
    // the same line as 45.
    made.image->rotation = deg(std::atan2(pa.y - pb.y, pa.x - pb.x));

    // This comes last, when the line is already stored. startFlummi changes the phase within this
    // call, so a caller must check its state again after a true result. The eighth line only notes
    // the time from which the hint glow is counted.
    if (tenth)
        startFlummi();
    else if (starLines_.size() == sd::hintFromLine)
        eighthLineFrame_ = game_.time;
    return true;
}

// Takes down the previous rubber line and builds a new one on each call, so leaving early when no
// stroke is active also clears the screen of it.
void Stars::drawRubberLine() {
    if (paintCacheLine_) paintCacheLine_->removeSelf();
    paintCacheLine_.reset();
    if (strokeStar_ == 0 || game_.gamePhase != sd::phase::paintStars) return;
    moveTo(paintStartPoint_, starPos(strokeStar_));
    const Point end{paintEndPoint_->x, paintEndPoint_->y};
    // The middle point covers a tenth of its remaining way per call: a gap of 100 shrinks to 90,
    // then 81. This lag bends the line behind a moving finger, and paintTouch hands the same point
    // to addStarLine as the bend to spring from.
    paintMidPoint_->x += 0.1 * ((paintStartPoint_->x + end.x) / 2 - paintMidPoint_->x);
    paintMidPoint_->y += 0.1 * ((paintStartPoint_->y + end.y) / 2 - paintMidPoint_->y);
    if (viewMode_ == "skin") {
        // On the skin the line is drawn from the spot as it currently appears on screen, while the
        // middle point above was worked out from starPos.
        const auto& spot = pigmentSpots_[static_cast<size_t>(strokeStar_ - 1)].spot;
        moveTo(paintStartPoint_, spot->localToContent({0, 0}));
    }
    const Point start{paintStartPoint_->x, paintStartPoint_->y};
    paintCacheLine_ = strokeLine(
        game_.stage(), strokeCurve(start, {paintMidPoint_->x, paintMidPoint_->y}, end), sd::starLineWidth);
}

// A line is in one of two states: while wobbleMid exists, a curve is rebuilt on each call and the
// image stays hidden; afterwards the image is stretched between the stars' current places.
void Stars::updateStarLines() {
    for (StarLine& line : starLines_) {
        if (line.wobbleLine) line.wobbleLine->removeSelf();
        line.wobbleLine.reset();
        const Star& a = starAt(line.starA);
        const Star& b = starAt(line.starB);
        // The smaller star sets the strength. Clamped to 0.25 to 1, it gives a settled alpha
        // between 0.375 and 0.9.
        line.size = cut(std::min(a.size, b.size), 0.25, 1);
        const Point pa = starPos(line.starA), pb = starPos(line.starB);
        if (line.wobbleMid) {
            const Point bend{vg::round(line.wobbleMid->x), vg::round(line.wobbleMid->y)};
            line.wobbleLine =
                strokeLine(game_.stage(), strokeCurve(pa, bend, pb), sd::starLineWidth + 5 * line.lifeTime);
            line.image->isVisible = false;
            if (!line.wobbleLine) continue;
            // Alpha starts at 1 and ends at the settled value of the image, so the sky sees no
            // jump at the handover. On the skin the square root takes it down to 0 instead,
            // leaving the tattoo: a lifeTime of 0.25 halves it.
            double alpha = lerp(0.2 + 0.7 * line.size, 1, line.lifeTime);
            if (viewMode_ == "skin") alpha *= std::sqrt(std::max(line.lifeTime, 0.0));
            line.wobbleLine->alpha = cut(alpha);
            continue;
        }
        line.image->x = (pa.x + pb.x) / 2;
        line.image->y = (pa.y + pb.y) / 2;
        line.image->setSize(len(pa.x, pa.y, pb.x, pb.y), line.image->height());
        line.image->rotation = deg(std::atan2(pa.y - pb.y, pa.x - pb.x));
        line.image->alpha = 0.2 + 0.7 * line.size;
        line.image->isVisible = viewMode_ == "stars";
    }
}

void Stars::glowPigments() {
    for (PigmentSpot& p : pigmentSpots_) p.overlay->alpha = 0;
    // Maps time to a cycle of 480 split into four parts, with p from 0 to just under 4. At the
    // eighth line itself p is 1, so the first glow starts 360 later and lasts 120. The second
    // modulo keeps a negative difference in range.
    const double p = static_cast<double>(
                         ((static_cast<long long>(game_.time - eighthLineFrame_) + 120) % 480 + 480) % 480) /
                     120;
    if (p < 1 && starLines_.size() >= sd::hintFromLine)
        for (size_t i = 0; i < star_.size(); ++i)
            if (star_[i].sprite->isVisible && star_[i].lineNum < 4)
                pigmentSpots_[i].overlay->alpha = smoothenMore(smoothBell(p)) * 0.15;
    // Set after the hints so that it overrides them: the starting spot stays lit until the stroke
    // makes its first line.
    if (paintCacheLine_ && freshStroke_ && strokeStar_ > 0)
        pigmentSpots_[static_cast<size_t>(strokeStar_ - 1)].overlay->alpha = 0.15;
}

void Stars::checkOutcome() {
    // Four lines, all from the list, must be the whole chain, because addStarLine never stores a
    // pair twice.
    if (game_.gamePhase != sd::phase::paintStars || starLines_.size() != sd::rightLineData.size()) return;
    for (const StarLine& line : starLines_)
        if (std::none_of(sd::rightLineData.begin(), sd::rightLineData.end(),
                         [&](const sd::StarPair& r) { return joins(line, r.a, r.b); }))
            return;
    // Both are changed before the eyes close, so another lift of the finger cannot start this
    // again. The callback checks them once more, as the chapter may have been taken down in
    // between.
    viewMode_ = "none";
    game_.gamePhase = phase::none;
    game_.closeEyes(sd::closeEyesMs, [this] {
        if (built() && viewMode_ == "none") showFishies();
    });
}

}  // namespace vg::scenes

// game/main/intro/intro_spots.cpp: the spot test after a stroke: strokes that cover every spot of a chapter,
// and stray nowhere far from them, enter that chapter.
#include <algorithm>
#include <cmath>

#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace id = intro_data;
using engine::Point;

// Turns the named set's offsets into screen positions around the picture's present centre, so the
// spots move with it. An unknown name gives no centres, which compareLine treats as no match.
PlacedSpots Intro::createSpots(std::string_view name) const {
    const Game& g = game_;
    const Point centre{g.rotoImage->x, g.rotoImage->y};
    PlacedSpots placed;
    if (name == id::finalSpotsName) {
        placed.inner = id::finalSpotsInner;
        placed.outer = id::finalSpotsOuter;
        for (const Point& p : finalSpots_) placed.centres.push_back({centre.x + p.x, centre.y + p.y});
        return placed;
    }
    for (const id::SpotSet& set : id::spotData) {
        if (set.name != name) continue;
        placed.inner = set.inner;
        placed.outer = set.outer;
        for (const auto& spot : set.spots) {
            // The first empty entry ends the set's list, so spots must be filled in from the
            // front.
            if (!spot) break;
            Point offset{spot->dx, spot->dy};
            // The skin's spot is the fourth star of the skin chapter's sky.
            if (name == "skin" && g.starPositions.size() >= id::skinStar) {
                // Star positions are measured on the screen, so the centre is taken off to get an
                // offset like the others: a star at 300 with _w = 240 gives 60. With too few stars
                // listed, the table's own offset stands.
                const StarPosition& star = g.starPositions[id::skinStar - 1];
                offset = {star.x - g._w, star.y - g._h};
            }
            placed.centres.push_back({centre.x + offset.x, centre.y + offset.y});
        }
    }
    return placed;
}

// Joins the strokes into one list of points. A fast stroke leaves wide gaps that could leap over a
// spot, so steps longer than gapFill get three points between: from 0 to 80 these are 20, 40 and
// 60. They go at the end, as compareLine does not depend on order.
std::vector<Point> Intro::gatherStrokePoints() const {
    std::vector<Point> points, fill;
    for (const auto& list : game_.recordedPoints) {
        for (size_t k = 0; k < list.size(); ++k) {
            points.push_back(list[k]);
            if (k == 0) continue;
            const Point a = list[k - 1], b = list[k];
            if (len(a.x, a.y, b.x, b.y) <= id::gapFill) continue;
            for (double t : {0.25, 0.5, 0.75}) fill.push_back({lerp(a.x, b.x, t), lerp(a.y, b.y, t)});
        }
    }
    points.insert(points.end(), fill.begin(), fill.end());
    return points;
}

// Judges the strokes both ways: whether the spots were reached and whether a point strayed.
// Filled-in points count in both tests.
LineMatch Intro::compareLine(std::string_view name) const {
    const PlacedSpots spots = createSpots(name);
    const std::vector<Point> points = gatherStrokePoints();
    LineMatch match;
    // Without this, an empty set would pass as fully hit, since a test over no spots is true.
    if (spots.centres.empty()) return match;
    // One point closer than inner is enough for a spot, and one point may serve several. With no
    // points recorded, no spot is hit.
    match.allHit = std::all_of(spots.centres.begin(), spots.centres.end(), [&](const SpotCircle& c) {
        return std::any_of(points.begin(), points.end(),
                           [&](const Point& p) { return len(p.x, p.y, c.x, c.y) < spots.inner; });
    });
    // A single point at least outer away from every spot marks the drawing as strayed, however
    // well the rest fits.
    match.tooFar = std::any_of(points.begin(), points.end(), [&](const Point& p) {
        return std::all_of(spots.centres.begin(), spots.centres.end(),
                           [&](const SpotCircle& c) { return len(p.x, p.y, c.x, c.y) >= spots.outer; });
    });
    return match;
}

// Despite its name this gates more than the skin chapter: checkDrawing lets only the berg_screen
// set through while it is false.
bool Intro::skinPossible() const {
    const auto& possible = game_.js.endsPossible;
    return std::find(possible.begin(), possible.end(), id::unlockingEnding) != possible.end();
}

// The running set's style decides which spots are tried, so the same drawing can open a chapter on
// one set and do nothing on another.
void Intro::checkDrawing() {
    Game& g = game_;
    // Set 0 has no row: nothing to read before the intro runs.
    if (g.twig != twig::main || currentSet_ < 1 || currentSet_ > id::setCount) return;
    const std::string_view style = runningSet().style;
    if (!skinPossible() && style != "berg_screen") return;

    if (style == id::finalSpotsStyle) {
        // Drawing over every blossom, a dot on each, opens the game's close.
        if (!g.finalMode && compareLine(id::finalSpotsName).opens() &&
            g.startDots.size() >= id::finalSpotsDots)
            startFinal();
    } else if (style == "display.5") {
        if (compareLine("art").opens()) g.switchScene("art");
    } else if (style == "berg_screen") {
        if (compareLine("pyramid").opens()) {
            // The tallest living line, but at least smallestSun, goes into staffelStub before the
            // scene is switched, so the value is in place by then. Lines of 40 and 90 hand over 90
            // if smallestSun is lower.
            double tallest = id::smallestSun;
            for (const auto* lines : {&g.stroke, &g.strokeI, &g.strokeO})
                for (const auto& line : *lines)
                    if (line.alive()) tallest = std::max(tallest, line->contentBounds().height());
            g.staffelStub = tallest;
            g.switchScene("pyramid");
        }
    } else if (style == "window") {
        if (compareLine("calendar").opens()) g.switchScene("calendar");
    } else if (style == "stars") {
        // The signs go while the eyes are closed, so the chapter opens on its own sky.
        if (compareLine("skin").opens()) g.switchScene("skin", true, [this] { removeStarSprites(); });
    } else if (style == "mountain_inverse") {
        if (compareLine("tear").opens()) g.switchScene("tear");
    }
    // The window set has two spot sets, so this second test stands outside the chain above.
    if (style == "window" && compareLine("chat").opens()) {
        if (!g.startDots.empty()) {
            // Here staffelStub holds the first dot's offset from the screen centre, not a single
            // height as for the pyramid. Without dots it keeps its former value.
            const engine::Image& dot = *g.startDots.front();
            g.staffelStub = std::vector<double>{dot.x - g._w, dot.y - g._h};
        }
        g.switchScene("chat");
    }
}

// Completes a tap by showing its dot and recording it as a point. Both lists must have an entry,
// since the last dot is matched with the last recorded stroke.
void Intro::finishTap() {
    Game& g = game_;
    if (g.startDots.empty() || g.recordedPoints.empty()) return;
    const engine::Ref<engine::Image>& dot = g.startDots.back();
    dot->isVisible = true;
    g.runtime().tweens().to(
        dot, {{engine::Prop::XScale, g.ran(100, 120) * 0.01}, {engine::Prop::YScale, g.ran(100, 120) * 0.01}},
        {.time = id::tapDotMs, .easing = engine::Easing::OutExpo});
    // Lets a tap count as drawing, so that compareLine can find a spot hit by a dot alone.
    g.recordedPoints.back().push_back({round(dot->x), round(dot->y)});
    if (g.twig == twig::main && g.gamePhase == phase::mainTree) {
        // Channel 1 grows quieter with each dot: full at none, about 0.66 at 10 and 0.35 from 19
        // on, where the clamp holds it.
        const double quiet = map(static_cast<double>(g.startDots.size()), 0, 19, 1, 0.35);
        g.audio().fade(1, cut(quiet, 0.35, 1), 100);
    }
}

}  // namespace vg

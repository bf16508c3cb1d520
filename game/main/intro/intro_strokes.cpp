// game/main/intro/intro_strokes.cpp: the red brush: a centre line between two edge lines whose spread follows
// the finger's speed and force, caps, start dots, bleeding ink, and the stroke protocol of every set.
#include <cmath>

#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/main/shell/scene_switch.h"
#include "game/misc/engine/clear.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace id = intro_data;
using engine::Point;

namespace {

// Turns finger movement into brush strokes and keeps their points for the protocol. A call of
// makeStroke with isStart adds a dot, three lines, three caps and a point list; calls without it
// extend the newest of these. The lists in the game object therefore have to grow and empty
// together, with three caps to each stroke. inkBleed makes the shed drops run, and removeStrokes
// clears the pictures before it passes the points to recordStrokes.
constexpr engine::Color ink{0.85, 0, 0, 1};

// The line begins as a hidden stub one unit long and is shown at the first move. Its "len" sums
// the finger's path, which touchEnded reads to tell a tap from a stroke.
engine::Ref<engine::Line> brushLine(const engine::Ref<engine::Group>& parent, double x, double y) {
    auto line = engine::newLine(parent, {x, y}, {x, y + 1});
    line->stroke = engine::Paint::picture(engine::PictureSource{std::string(id::strokeTexture)});
    line->stroke.color = ink;
    line->strokeWidth = id::strokeWidth;
    line->isVisible = false;
    line->userValues["len"] = 0;
    return line;
}

// The heading in degrees, 0 along positive x: from {0, 0} to {0, 10} it is 90.
double direction(Point from, Point to) {
    return deg(std::atan2(to.y - from.y, to.x - from.x));
}

}  // namespace

// An empty isStart extends the current stroke and any value begins a new one, even false. The
// value itself only decides whether the start dot shows in final mode.
void Intro::makeStroke(double x, double y, std::optional<bool> isStart) {
    Game& g = game_;
    if (!g.finalMode && g.touchStartAtGamePhase != g.gamePhase) return;
    if (currentSet_ == id::setCount) return;
    const engine::Ref<engine::Group>& stage = g.rotoGroup;
    if (isStart) {
        auto dot = engine::newImage(stage, engine::PictureSource{std::string(id::startDotPicture)}, x, y,
                                    id::startDotSize, id::startDotSize);
        dot->rotation = g.ran(360);
        dot->xScale = g.ran(100, 120) * 0.01 * 0.1;
        dot->yScale = g.ran(100, 120) * 0.01 * 0.1;
        dot->setFillColor(ink);
        dot->isVisible = g.finalMode && *isStart;
        if (dot->isVisible) dot->xScale = dot->yScale = 1;
        g.startDots.push_back(dot);
        g.stroke.push_back(brushLine(stage, x, y));
        g.strokeO.push_back(brushLine(stage, x, y));
        g.strokeI.push_back(brushLine(stage, x, y));
        // Zero edges tell the first real movement to take its edge points unblended, so a new
        // stroke isn't pulled towards the end of the previous one.
        outerEdgePoint_ = innerEdgePoint_ = {0, 0};
        // Cells 1, 2 and 3 become the outer, centre and inner cap. The code below finds them by
        // counting back from the end of endStroke, so this order must hold.
        for (int cell = 1; cell <= 3; ++cell) {
            auto cap = engine::newSprite(stage, g.strokeEndSheet, {{"cap", {cell}, 1000, 0}});
            cap->x = x;
            cap->y = y;
            cap->xScale = 0.85;
            cap->yScale = g.ran(50, 85) * 0.01;
            cap->anchorY = 0.51;
            cap->setFillColor(ink);
            cap->isVisible = false;
            g.endStroke.push_back(cap);
        }
        g.recordedPoints.push_back({{x, y}});
    } else if (!g.stroke.empty() && !g.strokeO.empty() && !g.strokeI.empty() && !g.recordedPoints.empty()) {
        if (!g.stroke.back()->isVisible) {
            g.stroke.back()->isVisible = g.strokeO.back()->isVisible = g.strokeI.back()->isVisible = true;
            for (size_t k = g.endStroke.size() >= 3 ? g.endStroke.size() - 3 : 0; k < g.endStroke.size(); ++k)
                g.endStroke[k]->isVisible = true;
        }
        g.recordedPoints.back().push_back({round(x), round(y)});
    } else {
        return;  // the stroke this move belonged to is gone, or its edges went with a set's transition
    }

    const Point here{x, y}, last = lastStrokePoint_;
    const double d = len(last.x, last.y, x, y);
    g.stroke.back()->userValues["len"] += d;
    // Slow movement gives a broad brush and fast movement a narrow one. With no pressure, d = 3
    // gives 50 * 0.9 = 45, d = 10 gives 36 * 0.9 = 32.4, and from d = 15.5 on it stays at 25 * 0.9
    // = 22.5.
    brushTarget_ = (cut(50 - (d - 3) * 2, 25, 50) + g.pressure * 0.5) * 0.9;
    // Each step closes 30% of the gap, so the width changes gradually: from 40 with a target of 30
    // it goes to 37.
    brushWidth_ -= (brushWidth_ - brushTarget_) * 0.3;
    if (!g.finalMode && !isStart && g.ran(100) < 20) shedBleedDrop(x, y + 4);

    // A start at the last point has d = 0, which would divide by zero below, so it adds no line
    // points.
    if (d != 0) {
        // Points across the movement, to either side by the brush's spread (a narrow brush swaps the sides).
        const double f = 10 / d * (brushWidth_ - 25) / 25;
        // Dividing by d cancels the step's length, leaving an offset of 10 * (brushWidth_ - 25) /
        // 25. A move of 10 to positive x at width 50 has f = 1 and puts the edges at y + 10 and y
        // - 10; at width 25 they meet on the centre line.
        const Point outer{x - (y - last.y) * f, y + (x - last.x) * f};
        const Point inner{x + (y - last.y) * f, y - (x - last.x) * f};
        const Point oldOuter = outerEdgePoint_, oldInner = innerEdgePoint_;
        if (outerEdgePoint_.x + outerEdgePoint_.y == 0) {
            outerEdgePoint_ = outer;
            innerEdgePoint_ = inner;
        } else {
            outerEdgePoint_ = {lerp(outerEdgePoint_.x, outer.x, 0.8), lerp(outerEdgePoint_.y, outer.y, 0.8)};
            innerEdgePoint_ = {lerp(innerEdgePoint_.x, inner.x, 0.8), lerp(innerEdgePoint_.y, inner.y, 0.8)};
        }
        g.stroke.back()->append(here);
        g.strokeO.back()->append(outerEdgePoint_);
        g.strokeI.back()->append(innerEdgePoint_);
        if (g.endStroke.size() >= 3) {
            engine::Sprite& outerCap = *g.endStroke[g.endStroke.size() - 3];
            engine::Sprite& centreCap = *g.endStroke[g.endStroke.size() - 2];
            engine::Sprite& innerCap = *g.endStroke[g.endStroke.size() - 1];
            outerCap.x = outerEdgePoint_.x;
            outerCap.y = outerEdgePoint_.y;
            // The edge caps look back along their path and add 90, the centre cap looks forward
            // and subtracts 90. Moving along positive x that is 270 and -90, the same turn.
            outerCap.rotation = direction(outerEdgePoint_, oldOuter) + 90;
            centreCap.x = x;
            centreCap.y = y;
            centreCap.rotation = direction(last, here) - 90;
            innerCap.x = innerEdgePoint_.x;
            innerCap.y = innerEdgePoint_.y;
            innerCap.rotation = direction(innerEdgePoint_, oldInner) + 90;
        }
    }
    lastStrokePoint_ = here;
    g.grainFg->toFront();
}

void Intro::shedBleedDrop(double x, double y) {
    Game& g = game_;
    auto drop = engine::newCircle(g.rotoGroup, x, y, id::bleedRadius);
    drop->setFillColor(ink);
    drop->xScale = drop->yScale = g.ran(30, 100) * 0.01;
    drop->userValues["isLeader"] = 1;
    g.strokeBleed.push_back(drop);
}

void Intro::inkBleed() {
    Game& g = game_;
    if (g.finalMode || g.gamePhase == phase::prewarm || g.gamePhase == phase::tree) return;
    // The count is taken first because the loop appends traces to this same list; they must not be
    // visited in the pass that made them.
    const size_t leaders = g.strokeBleed.size();
    for (size_t k = 0; k < leaders; ++k) {
        engine::Circle& drop = *g.strokeBleed[k];
        if (drop.userValues["isLeader"] == 0) continue;
        auto trace = engine::newCircle(g.rotoGroup, drop.x, drop.y, drop.width());
        trace->setFillColor(ink);
        trace->xScale = drop.xScale;
        trace->yScale = drop.yScale;
        trace->userValues["isLeader"] = 0;
        g.strokeBleed.push_back(trace);
        const double s = drop.xScale;
        drop.x += g.ran(-10, 10) * 0.1 * s;
        // Large drops fall faster: scale 1 moves 3.6 down, scale 0.5 moves 0.6, and the smallest
        // still move 0.5.
        drop.y += cut(6 * (s - 0.4), 0.5, 10);
        drop.xScale *= 0.95;
        drop.yScale *= 0.95;
        // The limit is drawn anew on each pass, from 0.2 to 0.5, so drops stop at different sizes.
        // A stopped drop stays in the list as a still mark.
        if (drop.xScale < g.ran(2, 5) * 0.1) drop.userValues["isLeader"] = 0;
    }
    g.grainFg->toFront();
}

void Intro::removeStrokes() {
    Game& g = game_;
    clear(g.strokeBleed);
    clear(g.stroke);
    clear(g.strokeI);
    clear(g.strokeO);
    clear(g.startDots);
    clear(g.endStroke);
    if (!g.finalMode && !g.recordedPoints.empty() && g.gamePhase != phase::prewarm &&
        g.gamePhase != phase::mainTree)
        recordStrokes();
    // Emptied last, because recordStrokes reads these points.
    g.recordedPoints.clear();
}

void Intro::recordStrokes() {
    Game& g = game_;
    std::string phaseName = g.gamePhase;
    if (phaseName == "calendar") phaseName = "main_window";
    // During a switch the phase name doesn't say which chapter was drawn on, so the name kept by
    // the shell is filed.
    if (phaseName == "switching") phaseName = g.shell().gamePhaseForStrokeProtocoll;
    g.js.strokeProtocoll.push_back({phaseName, !g.rotoImage->isVisible, g.recordedPoints});
    g.saveProgress(ProgressField::StrokeProtocoll);
}

int Intro::pointCount() const {
    size_t n = 0;
    for (const auto& list : game_.recordedPoints) n += list.size();
    return static_cast<int>(n);
}

}  // namespace vg

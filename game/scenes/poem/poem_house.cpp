// game/scenes/poem/poem_house.cpp: the house hidden in the poem's grid: built from the model, projected in
// perspective, its hidden corners found, drawn into the cells as line and corner glyphs, turned and snapped,
// its lit corners flickering, and the roof the yellow page writes in red.
#include "game/scenes/poem/poem_house.h"

#include <algorithm>
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/poem/poem.h"
#include "game/scenes/poem/poem_data.h"

namespace vg::scenes {

namespace pd = poem_data;
namespace fr = poem_data::frame;

// Turns the model into numbered corners, edges and faces, then shows them as glyphs in the letter
// grid. Dragging and snapping move only the view's targets; projecting eases the view, places the
// corners and settles what is hidden, so it has to come before drawing or asking for the roof.
// Drawing puts frames into the cells, and the lighting and the arming then recognise a lit corner
// by its frame. All corner and edge numbers start at 1.
House buildHouse(const ModelDataCube& model) {
    House house;
    for (const ModelPoint& p : model.points) house.corners.push_back({.x = p.x, .y = p.y, .z = p.z});
    const auto hidden = [&](int number) {
        return std::find(model.hiddenEdges.begin(), model.hiddenEdges.end(), number) !=
               model.hiddenEdges.end();
    };
    for (size_t f = 0; f < model.faces.size(); ++f) {
        const std::vector<int>& face = model.faces[f];
        for (size_t k = 0; k < face.size(); ++k) {
            const int a = face[k], b = face[(k + 1) % face.size()];
            // A face that walked this side the other way already made its edge.
            const bool walked = std::any_of(house.edges.begin(), house.edges.end(),
                                            [&](const HouseEdge& e) { return e.ca == b && e.cb == a; });
            if (walked) continue;
            // Only edges that are kept count, and the model's hidden edges refer to these numbers,
            // so the order of the faces matters. Faces 1-2-3 and 3-2-4 give edges 1-2, 2-3, 3-1,
            // 2-4 and 4-3; the repeated 3-2 gets no number.
            const int number = static_cast<int>(house.edges.size()) + 1;
            house.edges.push_back({.ca = a, .cb = b, .ignore = hidden(number)});
        }
        house.faces.push_back({.index = static_cast<int>(f) + 1, .corners = face});
    }
    return house;
}

double houseScale(double W, int iPadOne) {
    return W == 410 ? 1.05 : 1.08 + 0.02 * iPadOne;
}

engine::Point House::onScreen(int number) const {
    // X and Y are offsets from the centre as last projected, so they are stale until projectHouse
    // has run for the current view.
    const HouseCorner& c = corner(number);
    return {centre.x + c.X, centre.y + c.Y};
}

bool insideOutline(const std::array<engine::Point, 4>& outline, engine::Point p) {
    const bool triangle = outline[2].x == outline[3].x && outline[2].y == outline[3].y;
    // The repeated corner would make a side of no length, whose product of 0 counts as positive
    // and would spoil the test for the other winding.
    const int n = triangle ? 3 : 4;
    int positive = 0;
    for (int k = 0; k < n; ++k) {
        const engine::Point a = outline[static_cast<size_t>(k)];
        const engine::Point b = outline[static_cast<size_t>((k + 1) % n)];
        // The sign tells on which side of the edge p lies; in a convex outline an inside point has
        // the same sign for all sides. In a square from 0 to 10, (5, 5) scores 4 of 4, but (15, 5)
        // scores 3 and is outside.
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross >= 0) ++positive;
    }
    return positive == 0 || positive == n;
}

bool insideTriangle(const std::array<engine::Point, 3>& t, engine::Point p) {
    return insideOutline({t[0], t[1], t[2], t[2]}, p);
}

namespace {

void findHidden(House& house) {
    for (size_t i = 0; i < house.corners.size(); ++i) {
        HouseCorner& c = house.corners[i];
        const int number = static_cast<int>(i) + 1;
        c.visible = std::none_of(house.faces.begin(), house.faces.end(), [&](const HouseFace& face) {
            if (face.corners.size() < 3) return false;
            // A corner lies on the outline of its own faces, so they must not be allowed to cover
            // it.
            if (std::find(face.corners.begin(), face.corners.end(), number) != face.corners.end())
                return false;
            return face.depth > c.depth && insideOutline(face.outline, {c.X, c.Y});
        });
    }
    // An edge disappears as a whole when either end is hidden; it is not cut where a face crosses
    // it.
    for (HouseEdge& e : house.edges)
        e.visible = !e.ignore && house.corner(e.ca).visible && house.corner(e.cb).visible;
}

}  // namespace

void projectHouse(House& house, const PoemGrid& grid, bool turning) {
    HouseView& v = house.view;
    if (turning) {
        // Covers 0.3 of the remaining way per call: from 0 towards 1 the view passes 0.3, 0.51 and
        // 0.657.
        v.yaw += (v.yawTarget - v.yaw) * pd::viewEase;
        v.pitch += (v.pitchTarget - v.pitch) * pd::viewEase;
    }
    const double a = v.yaw * _pi / 2, b = v.pitch * _pi / 2;
    const double d = perspectiveDistance(pd::houseZoom);
    // Lowers the house by two rows when seen level, and by less as it tips. It is added after the
    // perspective, so depth is unaffected.
    const double shift = 2 * grid.rowHeight() * std::cos(b);
    for (HouseCorner& c : house.corners) {
        const double x1 = (c.x * std::cos(a) + c.z * std::sin(a)) * house.scale;
        // The model's y grows upwards and the screen's downwards, hence the minus. At yaw and
        // pitch 0 this is simply -y times the scale.
        const double y1 =
            (-c.y * std::cos(b) + c.z * std::sin(b) * std::cos(a) - c.x * std::sin(b) * std::sin(a)) *
            house.scale;
        const double z1 =
            (c.y * std::sin(b) + c.z * std::cos(b) * std::cos(a) - c.x * std::cos(b) * std::sin(a)) *
            house.scale;
        // Nearer corners, with a larger z1, spread further from the centre. A z1 equal to d would
        // divide by zero, so the scaled house must stay in front of that distance.
        c.X = d * x1 / (d - z1);
        c.Y = d * y1 / (d - z1) + shift;
        c.depth = z1;
    }
    for (HouseFace& face : house.faces) {
        if (face.corners.empty()) continue;
        double depth = 0;
        // Stopping at the last corner fills a triangle's fourth place with its third corner, the
        // sign by which insideOutline knows a triangle.
        for (size_t k = 0; k < 4; ++k) {
            const HouseCorner& c = house.corner(face.corners[std::min(k, face.corners.size() - 1)]);
            face.outline[k] = {c.X, c.Y};
        }
        for (const int n : face.corners) depth += house.corner(n).depth;
        face.depth = depth / static_cast<double>(face.corners.size());
    }
    findHidden(house);
}

namespace {

// A horizontal line's glyph shows it in the lower or upper part of a cell it passes off-centre; a vertical
// one in the left or right part.
int offCentreGlyph(int glyph, const PoemCell& cell, double tx, double ty, double quarter) {
    if (glyph == fr::lineHorizontal) {
        // A cell whose centre is above the line has the line in its lower part. With a quarter of
        // 6.5, a cell at y = 100 and a line at 108 give the lower glyph, a line at 105 the plain
        // one.
        if (cell.y < ty - quarter) return fr::lineLower;
        if (cell.y > ty + quarter) return fr::lineUpper;
    } else if (glyph == fr::lineVertical) {
        if (cell.x < tx - quarter) return fr::lineRight;
        if (cell.x > tx + quarter) return fr::lineLeft;
    }
    return glyph;
}

}  // namespace

void drawHouse(const House& house, PoemGrid& grid, bool paint) {
    const double w = std::floor(grid.W / grid.columns);
    for (const HouseEdge& edge : house.edges) {
        if (!edge.visible) continue;
        const HouseCorner &a = house.corner(edge.ca), &b = house.corner(edge.cb);
        // One step per cell width along the longer axis. An edge 100 wide with w = 26 gives 3.85,
        // so three points are drawn, and an edge shorter than a cell gives none.
        const double m = std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y)) / w;
        const int glyph = lineGlyph(deg(std::atan2(a.X - b.X, a.Y - b.Y)));
        for (int i = 1; i <= m; ++i) {
            const double t = i / m;
            const double tx = house.centre.x + a.X * t + b.X * (1 - t);
            const double ty = house.centre.y + a.Y * t + b.Y * (1 - t);
            PoemCell* cell = grid.firstCellNear(tx, ty, w / 2, w / 2);
            if (!cell) continue;
            const int shown = offCentreGlyph(glyph, *cell, tx, ty, w / 4);
            // Only the shown frame changes, not willBe, so the next catch-up returns the cell to
            // its text and the lines have to be drawn again.
            if (!paint) {
                cell->show(shown);
            } else if (!cell->empty()) {
                cell->show(shown + fr::inkLineStep);
                cell->shouldBeRevealed = false;
            } else {
                cell->shouldBeRevealed = true;
            }
        }
    }
    // Corners come after the lines so that their glyphs replace the line ends in the same cells.
    for (size_t i = 0; i < house.corners.size(); ++i) {
        const HouseCorner& c = house.corners[i];
        if (!c.visible) continue;
        PoemCell* cell = grid.firstCellNear(house.centre.x + c.X, house.centre.y + c.Y,
                                            grid.columnWidth() / 2, grid.rowHeight() / 2);
        if (!cell) continue;
        if (!paint)
            cell->show(static_cast<int>(i) + 1 >= pd::firstLitCorner ? fr::litCorner : fr::corner);
        else if (!cell->empty())
            cell->show(fr::inkCorner);
    }
}

void dragHouse(HouseView& view, double dx, double dy) {
    double k = 1;
    // Only movement further away from level is resisted. At a target of 0.6 the factor is 0.5, so
    // dragging down by 50 adds 0.1 instead of 0.2; dragging back keeps full speed.
    if (view.pitchTarget > pd::resistFrom && dy > 0)
        k = map(view.pitchTarget, pd::resistFrom, pd::resistTo, 1, 0);
    else if (view.pitchTarget < -pd::resistFrom && dy < 0)
        k = map(view.pitchTarget, -pd::resistFrom, -pd::resistTo, 1, 0);
    view.yawTarget += dx * pd::dragTurn;
    view.pitchTarget = cut(view.pitchTarget + dy * pd::dragTurn * k, -1, 1);
}

void snapHouse(HouseView& view, bool litCornerShows) {
    // Exactly between two quarter turns neither is nearer, so the yaw is left alone.
    const bool halfway = floorMod(view.yawTarget, 1) == 0.5;
    if (litCornerShows && view.pitchTarget > -pd::snapPitchWithin && view.pitchTarget < pd::snapPitchWithin &&
        !halfway) {
        view.pitchTarget = lerp(view.pitchTarget, 0, pd::snapEase);
        // A yaw target of 1.2 moves to 1.14, then on towards 1. The view itself follows when the
        // house is next projected with turning on.
        view.yawTarget = lerp(view.yawTarget, round(view.yawTarget), pd::snapEase);
    }
    view.pitchTarget = lerp(view.pitchTarget, 0, pd::snapEase);
}

double litCornerBrightness(const HouseView& view) {
    // Squaring makes front and back equally bright: yaw 0 and 2 both give 1, yaw 0.5 gives 0.5 and
    // yaw 1 gives 0.
    const double facing = std::cos(view.yaw * _pi / 2) * std::cos(view.pitch * _pi / 2);
    return facing * facing;
}

std::array<engine::Point, 3> roofTriangle(const House& house, int roofFace) {
    const auto face = std::find_if(house.faces.begin(), house.faces.end(),
                                   [&](const HouseFace& f) { return f.index == roofFace; });
    std::array<engine::Point, 3> t{};
    // An unknown face yields three points at 0, 0 rather than an error.
    if (face == house.faces.end() || face->corners.size() < 3) return t;
    for (size_t k = 0; k < 3; ++k) t[k] = house.onScreen(face->corners[k]);
    // Pulled in towards its middle, the roof keeps to the cells under the drawn roof whichever way the house
    // was last turned.
    const engine::Point middle{(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3};
    for (engine::Point& p : t) {
        const double d = len(p.x, p.y, middle.x, middle.y);
        // Moving such a corner by the full inset would carry it past the middle, or divide by zero
        // when it lies there. From 40 away, a corner moves a quarter of the way.
        if (d <= pd::roofInset) {
            p = middle;
            continue;
        }
        p.x += (middle.x - p.x) * pd::roofInset / d;
        p.y += (middle.y - p.y) * pd::roofInset / d;
    }
    return t;
}

void Poem::lightHouse() {
    ChapterContext& g = game_;
    const double lit = litCornerBrightness(house_.view);
    for (PoemCell& cell : grid_.cells) {
        if (cell.frame <= fr::lastLight) {
            // Only about a fifth of the text is reset per call and the rest keeps its opacity, so
            // text lit up by arming dims gradually.
            if (g.ran(1, 10) <= 2) cell.setOpacity(0.5);
        } else if (cell.frame == fr::litCorner) {
            cell.setOpacity(lit * g.ran(90, 110) / 100.0);
        } else {
            cell.setOpacity(1);
        }
    }
    // A sparkle over twenty random cells, in which one may come up twice. Lit corners are left out
    // because armAt reads their opacity.
    for (int k = 0; k < 20; ++k) {
        PoemCell& cell = grid_.cell(g.ran(1, static_cast<int>(grid_.cells.size())));
        if (cell.frame <= fr::lastLight)
            cell.setOpacity(g.ran(50, 60) / 100.0);
        else if (cell.frame != fr::litCorner)
            cell.setOpacity(g.ran(90, 100) / 100.0);
    }
}

void Poem::armAt(double x, double y) {
    // Relies on the opacity set by lightHouse: at yaw 0.5 and pitch 0 a lit corner has at least
    // 0.45 and can be pressed, at yaw 0.75 about 0.15 and cannot.
    const bool near = std::any_of(grid_.cells.begin(), grid_.cells.end(), [&](const PoemCell& cell) {
        return cell.frame == fr::litCorner && len(cell.x, cell.y, x, y) < pd::armReach &&
               cell.opacity() > pd::armBrightness;
    });
    if (!near) return;
    // The whole text lights up while the finger rests on the corner.
    for (PoemCell& cell : grid_.cells) cell.setOpacity(1);
    armed_ = true;
}

}  // namespace vg::scenes

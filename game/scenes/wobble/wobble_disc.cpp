// game/scenes/wobble/wobble_disc.cpp: the disc that wobbles around a controller dragged at half the finger's
// speed and calms near the dead point, then the spiral of dashes that drift home into an asterisk.
#include <algorithm>
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/wobble/wobble.h"
#include "game/scenes/wobble/wobble_data.h"

namespace vg::scenes {

namespace wd = wobble_data;
using engine::Prop;

namespace {

// The turn from a to b the shorter way round, in degrees from -180 to 180.
double shorterTurn(double a, double b) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
    // is enough: from 170 to -170 gives -340, which becomes 20.
    const double d = std::fmod(b - a, 360.0);
    return d > 180 ? d - 360 : (d < -180 ? d + 360 : d);
}

// Zero degrees points along positive x. Dashes are taller than wide, so callers add 90 to lay the
// long side along the direction.
double angleTo(double fromX, double fromY, double toX, double toY) {
    return deg(std::atan2(toY - fromY, toX - fromX));
}

}  // namespace

// Both meshes are made from one index list, so this count holds for either: 21 by 21 cells of two
// triangles make 882. Before the disc is built it is 0.
size_t Wobble::triangleCount() const {
    return wobbleMesh_.mesh ? wobbleMesh_.mesh->indices.size() / 3 : 0;
}

// Called when the field's zoom ends. It bends a square grid into a round one, makes two meshes
// from the same points and leaves the controller resting on a provisional dead point until the
// first touch picks the real one.
void Wobble::buildDisc() {
    ChapterContext& g = game_;
    destroy();
    g.gamePhase = wd::phase::wobble;
    // The square's rings of corners become circles: each corner keeps its direction from the centre and
    // takes its larger axis offset as its distance.
    const int n = wd::meshCells;
    // The cell count must stay odd: with 21 cells no corner falls on the centre, where the
    // division by e below would be 0 / 0.
    const double half = wd::meshSize / 2, cell = wd::meshSize / n;
    std::vector<int> corner;  // the vertex of corner (i, j) at i * (n + 1) + j
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const double dx = -half + i * cell, dy = -half + j * cell;
            // m is the distance the corner shall have and e the one it has. The square's corner at
            // (-150, -150) has m = 150 and e = 212.1, so it moves in to (-106.1, -106.1), exactly
            // 150 from the centre.
            const double m = std::max(std::abs(dx), std::abs(dy)), e = std::hypot(dx, dy);
            const double x = g._w + dx * m / e, y = g._h + dy * m / e;
            // A corner that lands on a point already made shares its vertex.
            const auto known = std::find_if(meshPoints_.begin(), meshPoints_.end(), [&](const MeshPoint& p) {
                return std::abs(p.origX - x) < 0.0001 && std::abs(p.origY - y) < 0.0001;
            });
            if (known != meshPoints_.end()) {
                corner.push_back(known->index);
                continue;
            }
            // The orig pair stays fixed as the rest shape, discFrame recomputes the target pair
            // from it, and x and y chase the target. Starting them equal keeps the disc still at
            // first.
            MeshPoint p{.origX = x, .origY = y, .targetX = x, .targetY = y, .x = x, .y = y};
            // The index must equal the point's place in meshPoints_, because the vertex list is
            // filled in that order and discFrame writes back through the index.
            p.index = static_cast<int>(meshPoints_.size());
            corner.push_back(p.index);
            meshPoints_.push_back(p);
        }
    }
    // Cells column by column, each as two triangles.
    std::vector<int> indices;
    auto at = [&](int i, int j) { return corner[static_cast<size_t>(i * (n + 1) + j)]; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j), at(i, j + 1),
                                           at(i + 1, j + 1)});
    std::vector<engine::Point> vertices, uvs;
    for (const MeshPoint& p : meshPoints_) {
        vertices.push_back({p.x - g._w, p.y - g._h});
        // Taken from the rounded rest position, so the picture lies undistorted while the disc is
        // at rest: the left rim gets u = 0 and the centre 0.5.
        uvs.push_back({(p.origX - g._w + half) / wd::meshSize, (p.origY - g._h + half) / wd::meshSize});
    }
    // The meshes sit at the screen's centre so that they grow about it.
    auto make = [&](DiscMesh& m, std::string_view picture, engine::BlendMode blend, double alpha,
                    double grey) {
        m.mesh = engine::newMesh(g.stage(), g._w, g._h, engine::Mesh::Mode::Indexed, vertices, uvs, indices);
        m.mesh->fill = engine::Paint::picture(wd::resource(picture));
        m.mesh->blendMode = blend;
        m.mesh->alpha = alpha;
        // Both meshes begin white; discFrame then eases the colour towards grey, a tenth of the
        // remaining difference each frame.
        m.color = {1, 1, 1};
        m.grey = grey;
    };
    // Mind the names: wobbleMeshInner_ carries outerPicture, the same one the zoom ended on, and
    // wobbleMesh_ carries innerPicture.
    make(wobbleMeshInner_, wd::outerPicture, engine::BlendMode::Add, 1, 1);
    make(wobbleMesh_, wd::innerPicture, engine::BlendMode::Multiply, wd::meshAlpha, wd::innerGrey);
    dead_ = {wd::deadInset, wd::deadInset};
    deadSet_ = false;
    controllerTargetX_ = controllerX_ = dead_.x;
    controllerTargetY_ = controllerY_ = dead_.y;
    strength_ = 1;
}

// Turns the controller's distance from the dead point into a strength e, lets the controller
// circle by it, and bends every mesh point accordingly. It does nothing until the first touch has
// set the dead point.
void Wobble::discFrame() {
    ChapterContext& g = game_;
    if (!deadSet_ || !wobbleMesh_.mesh) return;
    const double toDead = len(controllerX_, controllerY_, dead_.x, dead_.y);
    // e is 0 within about 26 units of the dead point, 0.425 at 100 and 1 from 200 on. At 0 the
    // circling stops and each target equals its rest position, so the disc lies flat.
    const double e = cut(map(toDead, 0, 200, -0.15, 1));
    // A controller dragged off the screen is not stopped at once but drawn back by 0.3 of the
    // excess each frame: -10 becomes -7.
    controllerTargetX_ = lerp(controllerTargetX_, cut(controllerTargetX_, 0, g._W), 0.3);
    controllerTargetY_ = lerp(controllerTargetY_, cut(controllerTargetY_, 0, g._H), 0.3);
    controllerX_ = controllerTargetX_ + wd::circling * e * std::sin(0.01 * g.time);
    controllerY_ = controllerTargetY_ + wd::circling * e * std::cos(0.01 * g.time);

    const double s = strength_;
    // The controller's offset from the dead point, carried over to the disc's centre: on the dead
    // point itself, the bending starts from the middle of the disc.
    const double cx = controllerX_ + g._w - dead_.x, cy = controllerY_ + g._h - dead_.y;
    for (MeshPoint& p : meshPoints_) {
        // With s and e at 1, a point 100 units from the controller has q = 0.5 and its x falls
        // onto the centre line; at 200 units q = 1 and x is mirrored to the other side.
        const double q = len(cx, cy, p.origX, p.origY) * 0.005 * s * e;
        p.targetX = g._w + std::cos(_pi * q) * (p.origX - g._w);
        p.targetY = g._h + (0.6 * s * e + std::cos(0.4 * q)) * (p.origY - g._h);
        // Each frame covers a tenth of the way to the target, so the mesh trails behind the
        // controller and sudden jumps are smoothed out.
        p.x += (p.targetX - p.x) * 0.1;
        p.y += (p.targetY - p.y) * 0.1;
    }
    wobbleMesh_.grey = lerp(map(controllerX_, 0, g._W, 0.6, 0.8), 1, 1 - e);
    wobbleMeshInner_.grey = 0.9 + 0.1 * e;
    for (DiscMesh* m : {&wobbleMesh_, &wobbleMeshInner_}) {
        for (const MeshPoint& p : meshPoints_)
            m->mesh->vertices[static_cast<size_t>(p.index)] = {p.x - g._w, p.y - g._h};
        for (double& c : m->color) c += (m->grey - c) * 0.1;
        m->mesh->fill.color = {m->color[0], m->color[1], m->color[2], 1};
    }
    // The mesh can go on moving after the spiral has begun, but the ticks end with the wobble
    // phase.
    if (g.gamePhase == wd::phase::wobble) discTicks(toDead);
}

// Ticks come faster and harder as the controller nears the dead point.
void Wobble::discTicks(double distance) {
    ChapterContext& g = game_;
    // Measured in the same unit as g.time: 200 units away gives 30, and anything nearer than about
    // 33 gives the lower limit of 5.
    const double interval = cut(0.15 * distance, 5, 100);
    // A new interval is taken only while the controller is farther from the tick anchor than that
    // interval; otherwise the last one stays in force, and with none set yet there is no tick.
    if (len(controllerX_, controllerY_, tickAnchorX_, tickAnchorY_) > interval) tickInterval_ = interval;
    if (!tickInterval_ || g.time - lastTickFrame_ <= *tickInterval_) return;
    lastTickFrame_ = g.time;
    // Heavy needs an interval of exactly 5, the lower limit; medium reaches out to a distance of
    // 100, light lies beyond.
    g.vibrate(*tickInterval_ > 15 ? Pulse::Light : *tickInterval_ > 5 ? Pulse::Medium : Pulse::Heavy);
}

void Wobble::touchDisc(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    using engine::TouchPhase;
    if (event.pressure) strength_ = map(*event.pressure, 0, 5, 0.93, 1.07);
    // Half the finger's movement since the last event. On the first touch this is overwritten
    // below, where the controller jumps straight to the finger.
    controllerTargetX_ += (event.x - g.touchOldX) * 0.5;
    controllerTargetY_ += (event.y - g.touchOldY) * 0.5;
    if (event.phase == TouchPhase::Began && !deadSet_) {
        // 100 units in from the corner diagonally opposite the first touch.
        const double in = wd::deadInset;
        if (event.x > g._w && event.y > g._h) {
            dead_ = {in, in};
        } else if (event.x > g._w && event.y < g._h) {
            dead_ = {in, g._H - in};
        } else if (event.x < g._w && event.y < g._h) {
            dead_ = {g._W - in, g._H - in};
        } else {
            // Reached by the lower left quarter and also by a touch exactly on either centre line,
            // since the tests above are strict.
            dead_ = {g._W - in, in};
        }
        deadSet_ = true;
        controllerTargetX_ = event.x;
        controllerTargetY_ = event.y;
    } else if (event.phase == TouchPhase::Ended && deadSet_ &&
               cut(map(len(controllerX_, controllerY_, dead_.x, dead_.y), 0, 150, -0.3, 1)) <
                   wd::spiralRelease) {
        // Putting the target on the dead point brings e down to 0, so the disc calms to its flat
        // shape while it grows.
        controllerTargetX_ = dead_.x;
        controllerTargetY_ = dead_.y;
        startSpiral();
        g.switchMusic(wd::music, wd::musicSpiral);
    }
}

void Wobble::startSpiral() {
    ChapterContext& g = game_;
    g.gamePhase = wd::phase::wobbleToCircles;
    const engine::TweenOptions grow{.time = wd::spiralMs, .easing = engine::Easing::InOutQuart};
    zoomTweens_.push_back(g.tweens().to(wobbleMeshInner_.mesh,
                                        {{Prop::XScale, wd::meshZoom}, {Prop::YScale, wd::meshZoom}}, grow));
    engine::TweenOptions last = grow;
    // Both meshes grow for the same time, so one callback is enough. It checks node and phase
    // first, because the chapter may have moved on before the tween ends.
    last.onComplete = [this](engine::Ref<engine::Node> node) {
        if (node.alive() && game_.gamePhase == wd::phase::wobbleToCircles)
            game_.gamePhase = wd::phase::circles;
    };
    zoomTweens_.push_back(
        g.tweens().to(wobbleMesh_.mesh, {{Prop::XScale, wd::meshZoom}, {Prop::YScale, wd::meshZoom}}, last));

    dashGroup_ = engine::newGroup(g.stage());
    // One eighth is the inverse of meshZoom: the group reaches full size as the disc reaches eight
    // times its own.
    dashGroup_->xScale = dashGroup_->yScale = wd::dashGroupStart;
    // A group scales about its origin, so this shift keeps the screen's centre in place: 0.125 *
    // _w + 0.875 * _w = _w. Scale and position share one easing, so it holds all through the
    // tween.
    dashGroup_->x = (1 - wd::dashGroupStart) * g._w;
    dashGroup_->y = (1 - wd::dashGroupStart) * g._h;
    dashGroup_->alpha = 0;
    zoomTweens_.push_back(g.tweens().to(
        dashGroup_, {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::X, 0}, {Prop::Y, 0}, {Prop::Alpha, 1}},
        grow));
    makeDashes();
}

// Works in three passes that must keep their order: lay the spiral, move the first six dashes onto
// the asterisk, then record every home before scattering the dashes around it. It needs dashGroup_
// to exist.
void Wobble::makeDashes() {
    ChapterContext& g = game_;
    dashes_.clear();
    auto add = [&](double x, double y) {
        Dash d;
        d.node = engine::RoundedRect::make(wd::dashWidth, wd::dashHeight, wd::dashRadius);
        d.node->x = x;
        d.node->y = y;
        // Alpha only stores the shade for now; the last pass turns 0.03 to 0.2 into greys of 0.97
        // to 0.8 and makes the dash opaque.
        d.node->alpha = g.ran(3, 20) / 100.0;
        d.node->rotation = angleTo(g._w, g._h, x, y) + 90;
        dashes_.push_back(std::move(d));
    };
    // A walker spirals out from just below the centre, leaving a dash every 20 units.
    double wx = g._w, wy = g._h + 5;
    // This dash must be there before the loop, which measures from the last one.
    add(wx, wy);
    for (int i = 1; i <= wd::walkerSteps; ++i) {
        // The heading turns by 0.05 radians a step, about 126 steps a round, while the step grows
        // from 0 to about 20 units. That widens the spiral to roughly 400 units from the centre.
        wx += std::sin(0.05 * i) * (i - 1) / 99;
        wy += std::cos(0.05 * i) * (i - 1) / 99;
        const engine::RoundedRect& last = *dashes_.back().node;
        if (len(wx, wy, last.x, last.y) > wd::dashApart) add(wx, wy);
    }
    for (size_t k = 0; k < wd::asterisk.size() && k < dashes_.size(); ++k) {
        engine::RoundedRect& d = *dashes_[k].node;
        d.x = g._w + wd::asterisk[k].dx;
        d.y = g._h + wd::asterisk[k].dy;
        d.rotation = wd::asterisk[k].rotation;
        d.alpha = 0;
    }
    for (size_t k = 0; k < dashes_.size(); ++k) {
        Dash& d = dashes_[k];
        engine::RoundedRect& node = *d.node;
        d.origX = node.x;
        d.origY = node.y;
        d.origR = node.rotation;
        // At most 0.25, so no dash passes the 0.5 test in dashFrame until a touch has raised its
        // value.
        d.wantsHome = std::pow(g.ran(100) * 0.005, 2);
        d.fastness = std::pow(g.ran(70, 120) * 0.01, 2);
        node.rotation = g.ran(-180, 180);
        node.x += g.ran(-60, 60);
        node.y += g.ran(-60, 60);
        // The asterisk is white, the spiral greys.
        node.setFillColor(1 - node.alpha);
        node.alpha = 1;
        dashGroup_->insert(d.node);
        // Only every twentieth dash gets a value here; for the others didTak stays unset and
        // dashFrame gives no ticks.
        if ((k + 1) % wd::tickEvery == 0) d.didTak = false;
    }
}

void Wobble::dashFrame() {
    ChapterContext& g = game_;
    for (size_t k = 0; k < dashes_.size(); ++k) {
        Dash& d = dashes_[k];
        engine::RoundedRect& node = *d.node;
        const double n = static_cast<double>(k + 1);
        // A faint steady pull plus one that swells and ebbs. Adding the dash's number shifts the
        // phase by a radian from one to the next, so they drift home in turns instead of all
        // together.
        double pull = (d.wantsHome * 0.002 +
                       d.wantsHome * 0.03 * smoothenMore(0.5 * std::sin(0.5 * g.time + n) + 0.5)) *
                      d.fastness;
        if (k < wd::asteriskDashes && d.wantsHome > 0.5) pull += 0.01;
        const double wasX = node.x, wasY = node.y;
        // Sets how far the rotation has turned to its home angle: fully within 0.5 units, half at
        // 7.5, and only about 7 percent at 100.
        const double dist = len(node.x, node.y, d.origX, d.origY);
        const double along = angleTo(node.x, node.y, d.origX, d.origY) + 90;
        node.x += (d.origX - node.x) * pull;
        node.y += (d.origY - node.y) * pull;
        // Pointing along its way while far off, upright at home; turning the shorter way.
        node.rotation = along + shorterTurn(along, d.origR) * cut(7 / (dist + 6.5));
        if (d.anchorTarget) node.anchorY += (*d.anchorTarget - node.anchorY) * 0.3;
        // Ticks once when the dash moves more than 1 unit in a frame, then waits until it has
        // slowed below 1 before it can tick again.
        if (d.didTak) {
            const double moved = len(wasX, wasY, node.x, node.y);
            if (!*d.didTak && moved > 1) {
                g.vibrate(moved > 1.7 ? Pulse::Medium : Pulse::Light);
                d.didTak = true;
            } else if (*d.didTak && moved < 1) {
                d.didTak = false;
            }
        }
    }
}

void Wobble::touchSpiral(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    using engine::TouchPhase;
    if (event.x != g.touchOldX || event.y != g.touchOldY) {
        const double dx = event.x - g.touchOldX, dy = event.y - g.touchOldY;
        for (size_t k = 0; k < dashes_.size(); ++k) {
            Dash& d = dashes_[k];
            const double dist = len(event.x, event.y, d.node->x, d.node->y);
            if (dist >= wd::dashReach) continue;
            // A dash 25 units from the finger follows 0.75 of its movement, one at the edge of the
            // reach hardly at all.
            const double f = cut((wd::dashReach - dist) / wd::dashReach);
            d.node->x += dx * f;
            d.node->y += dy * f;
            // A touched asterisk dash gets the full wish at once, which also earns it the extra
            // pull in dashFrame; the others creep towards 2 by at most 5 percent an event.
            d.wantsHome = k < wd::asteriskDashes ? 1 : lerp(d.wantsHome, 2, f * 0.05);
        }
    }
    const size_t six = std::min<size_t>(wd::asteriskDashes, dashes_.size());
    auto anchorAll = [&](double target) {
        for (size_t k = 0; k < six; ++k) dashes_[k].anchorTarget = target;
    };
    if (event.phase == TouchPhase::Began) {
        double distances = 0, turns = 0;
        for (size_t k = 0; k < six; ++k) {
            const Dash& d = dashes_[k];
            distances += len(event.x, event.y, d.node->x, d.node->y);
            turns += std::abs(shorterTurn(d.node->rotation, d.origR));
        }
        // A press counts only if the finger is near the centre and the six dashes have all but
        // settled into the asterisk.
        if (distances < wd::pressDistances && turns < wd::pressTurns) anchorAll(wd::pressedAnchor);
    } else if (event.phase == TouchPhase::Moved) {
        // Sliding more than 10 units from where the touch began takes the press back, so the
        // release no longer ends the chapter.
        if (len(event.x, event.y, event.xStart, event.yStart) > wd::pressSlide) anchorAll(wd::restingAnchor);
    } else if (event.phase == TouchPhase::Ended && six > 0 && dashes_[0].anchorTarget &&
               *dashes_[0].anchorTarget > 0.6) {
        anchorAll(wd::restingAnchor);
        // The darkening lives in the dash group and is sent behind the dashes. Its own alpha fades
        // to 1, but the fill's 0.12 keeps it faint.
        g.contrastBg = engine::newRect(dashGroup_, g._w, g._h, g._W, g._H);
        g.contrastBg->setFillColor(engine::Color{0, 0, 0, wd::contrastAlpha});
        g.contrastBg->alpha = 0;
        g.contrastBg->toBack();
        g.tweens().to(g.contrastBg, {{Prop::Alpha, 1}}, {.time = wd::contrastFadeMs});
        g.endScreen(wd::ending);
    }
}

}  // namespace vg::scenes

// game/scenes/pyramid/pyramid_sky.cpp: the pyramid world's day and season cycle on the screen: the colours of
// sky, ground and sun, the signs, the sun giving way to the special star, the flakes, and the paper's grain.
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/pyramid/pyramid.h"

namespace vg::scenes {

namespace pd = pyramid_data;
namespace pc = pyramid_cycle;

// The base scheme goes straight onto the sky, sun, ground and horizon, with no fade or reddening.
// eachFrame then runs at once, so the frame's own rules apply on top of these starting colours.
void Pyramid::changeVisualMode() {
    const pd::Scheme& base = pd::scheme(pd::baseScheme);
    world_.paper->blendMode = engine::BlendMode::Screen;
    world_.sky->setFillColor(shade(base.sky));
    tint(*world_.sun, base.sun);
    world_.ground->setFillColor(shade(base.sand));
    tint(*world_.horizon, base.sand);
    setAlpha(*world_.paper, base.paperAlpha);
    eachFrame();
}

// Starts again from colors_.plain on each call, so reddening and fade never pile up from frame to
// frame. The result goes into colors_.shown, which coverWithPaper and moveFlakes read; they need
// this to have run first to match the sky.
void Pyramid::colourWorld() {
    pc::Colors c = pc::reddened(colors_.plain, camera_.yaw);
    // fade_ keeps growing past 1, which is why other methods test fade_ < 1 before they use
    // finalFade_: that value stops being updated once the fade is over.
    fade_ += 1 / pd::fadeInFrames;
    if (fade_ < 1) {
        // A sine ease that rises fast and lands softly: a fade_ of 0.5 already gives about 0.71.
        finalFade_ = std::sin(fade_ * _pi / 2);
        c = pc::fadedIn(c, finalFade_);
    }
    colors_.shown = c;
    // Sky and ground both use the sun's colour as one end of their gradient, so the two blend
    // through a shared tone.
    world_.sky->fill = engine::Paint::gradient(shade(c.sky), shade(c.sun));
    world_.ground->fill = engine::Paint::gradient(shade(c.sun), shade(c.sand));
    tint(*world_.floor, c.sun);
    tint(*world_.sun, c.sun);
    tint(*world_.manImage, c.sun);
}

void Pyramid::showSigns() {
    const double yaw = camera_.yaw;
    for (int i = 1; i <= 4; ++i) {
        const Sign& s = world_.signs[static_cast<size_t>(i - 1)];
        // From the special star on, the signs keep the last daylight they had.
        if (yaw < 10) tint(*s.sprite, colors_.plain.sun);
        const double size = smoothenMore(pc::signSize(i, yaw));
        // Sign and halo share one size and vanish together below 0.01, so neither is drawn at a
        // scale of almost nothing.
        s.sprite->isVisible = s.halo->isVisible = size >= 0.01;
        s.sprite->xScale = s.sprite->yScale = s.halo->xScale = s.halo->yScale = size;
    }
}

// Yaw splits the cycle in three: the sun below 10, the special star from 10 up to 15, and neither
// from 15 on.
void Pyramid::showSunOrStar() {
    PyramidWorld& w = world_;
    const double yaw = camera_.yaw;
    if (yaw < 10) {
        w.specialStar->isVisible = false;
        w.sun->isVisible = true;
        w.sunshine->x = w.sun->x;
        w.sunshine->y = w.sun->y;
        // After the fade-in the glow is full at even yaws and gone at odd ones, when
        // placeSunAndGround has the sun at its lowest. During the fade-in the sum can pass 1, and
        // setAlpha cuts it.
        setAlpha(*w.sunshine, fade_ < 1 ? finalFade_ + 0.5 : std::abs(std::cos(yaw * _pi / 2)));
    } else if (yaw < 15) {
        // The sun's visibility doubles as the memory of the crossing. It is still shown on the
        // first frame of the star and hidden below, so the boom and the vibration come once; going
        // back under yaw 10 arms them again.
        if (w.sun->isVisible) {
            game_.vibrate();
            game_.makeEndPossible("skin");
            game_.playSoundEffect(std::string(pd::boom));
            for (const Sign& s : w.signs) {
                s.sprite->setFrame(1);
                s.sprite->rotation = 0;
            }
        }
        w.specialStar->isVisible = true;
        w.sun->isVisible = false;
        w.sunshine->x = w.specialStar->x;
        w.sunshine->y = w.specialStar->y;
        setAlpha(*w.sunshine, map(yaw, 10, 15, 1, 0.2));
    } else {
        w.specialStar->isVisible = w.sun->isVisible = false;
    }
    if (w.facade)
        if (const auto row = pc::facadeRow(yaw)) w.facade->fill.y = *row;
    // The floor's picture repeats, so this offset may grow without end as the yaw does.
    w.floor->fill.x = 2.5 * yaw;
}

void Pyramid::placeSunAndGround() {
    PyramidWorld& w = world_;
    ModelMarker* far = pointNumber(w, pd::sunPoint1);
    ModelMarker* near = pointNumber(w, pd::sunPoint2);
    if (far && near) {
        // The sun sets at every odd yaw; the new height shows from the next projection on.
        far->yy = near->yy = w.points[pd::sunPoint1 - 1].startYY + 100 * std::cos(camera_.yaw * _pi) - 100;
        const ModelMarker& at = far->z < 0 ? *far : *near;
        // A marker's place can be copied as it is, because the sun hangs in the same group as the
        // model.
        w.sun->x = at.x;
        w.sun->y = at.y;
    }
    w.sunshine->xScale = w.sunshine->yScale = 1 + 0.2 * w.sun->xScale;

    const double h = game_._h;
    if (w.ground->height() == 0)
        if (const ModelMarker* line = pointNumber(w, pd::groundPoint)) {
            // makeGround leaves the height at 0 as the sign that it is not yet measured. The first
            // projected ground point sets it, after which the floor line stays fixed and pitch
            // changes just the scale.
            w.ground->setSize(w.ground->width(), h - line->y);
            floorLine_ = h - w.ground->height();
            w.floor->y = floorLine_;
        }
    // The lean is zero at the resting pitch. A lean of 0.2 shrinks the ground to 0.7 of its
    // height; the cut holds the tangent in bounds near a right angle.
    const double lean = std::tan(camera_.pitch - pd::restPitch);
    w.ground->yScale = 1 - 1.5 * cut(lean, -1000, 1000);
    // The ground is anchored at its bottom edge, so its scaled height gives the top edge on which
    // the horizon must sit.
    w.horizon->y = h - w.ground->height() * w.ground->yScale;
    w.horizon->yScale = cut(std::abs(lean) * 0.3, 0.001, 1);
}

void Pyramid::coverWithPaper() {
    double alpha = pc::paperAlpha(colors_.blend);
    if (fade_ < 1) {
        const double f = finalFade_;
        // During the fade-in the opacity slides from the fade-in scheme's paper to that of the
        // blend's first scheme, replacing the value worked out above.
        alpha =
            pd::scheme(colors_.blend.a).paperAlpha * f + pd::scheme(pd::fadeInScheme).paperAlpha * (1 - f);
        const pd::Rgb& sun = colors_.shown.sun;
        // The sun comes up red: its red falls with the plain clock, green and blue rise along the sine.
        tint(*world_.sun, {lerp(sun.r, 0.8, 1 - fade_), lerp(sun.g, 0.1, 1 - f), lerp(sun.b, 0.1, 1 - f)});
        // Each frame closes up to 0.3 of the gap between the sun's scale and 1, so the starting
        // scale given to makePyramidWorld melts away.
        world_.sun->xScale = world_.sun->yScale = lerp(world_.sun->xScale, 1, 0.3 * f);
    }
    setAlpha(*world_.paper, alpha);
    setAlpha(*world_.paperPlus, 2 * alpha);
}

void Pyramid::moveFlakes() {
    const double yaw = camera_.yaw, time = game_.time;
    // A push for the opening moments: 0.5 at time 0, 0.125 at 60 and nothing from 120 on.
    const double early = 0.5 * std::pow(cut(120 - time, 0, 120) / 120, 2);
    const double petals = cut(map(yaw, 2, 10, 1, 0)), snow = cut(map(yaw, 6, 10, 0, 1));
    // Flakes follow the model's own points in both lists, so the walk starts where the cube's
    // points end.
    for (size_t i = cube_.points.size(); i < world_.model.markers.size() && i < world_.points.size(); ++i) {
        ModelMarker& m = world_.model.markers[i];
        const PointInfo& info = world_.points[i];
        auto& flake = *m.node.as<engine::Image>();
        // The sky joined the group after the flakes and would cover them if they were not brought
        // forward.
        flake.toFront();
        // Height comes from the starting height and the yaw, not from the last frame, so turning
        // back lifts the flakes again. With a fallSpeed of 10, yaw 3 puts a flake 100 below its
        // start.
        const double fall = info.startYY - 10 * info.fallSpeed * (yaw - 2);
        if (info.belongsTo == PointRole::Petal) {
            flake.rotation += info.fallSpeed * early * 0.1;
            setAlpha(flake, m.z * 0.0005 * petals);
            m.yy = fall + 5 * info.fallSpeed * early - 0.02 * time;
            tint(flake, colors_.shown.sun);
        } else {
            // Snow with z up to 20 is invisible; at z 120 the factor is 0.2 before the season's
            // share is applied.
            setAlpha(flake, std::pow(cut(m.z - 20, 0, 1000), 2) * 0.00002 * snow);
            m.yy = fall - 0.04 * time;
            flake.rotation = 0.2 * m.yy + info.startRotation;
            tint(flake, colors_.shown.pyramid);
        }
    }
}

void Pyramid::boil() {
    for (engine::Rect* paper : {world_.paper.get(), world_.paperPlus.get()}) {
        paper->fill.x = game_.ran(0, 1000) / 1000.0;
        paper->fill.y = game_.ran(0, 1000) / 1000.0;
    }
    for (int i = 1; i <= 4; ++i) {
        engine::Sprite& sign = *world_.signs[static_cast<size_t>(i - 1)].sprite;
        // A sign may fall back at once but climbs toward its star one drawing at a time.
        sign.setFrame(std::clamp(pc::signTargetFrame(i, camera_.yaw), 1, sign.frame() + 1));
        // On its last frame a sign spins to any angle; on earlier ones it trembles by less than a
        // degree around a slightly shifting anchor.
        if (sign.frame() == pd::signFrames) {
            sign.rotation = game_.ran(1, 360);
        } else {
            sign.rotation = game_.ran(-8, 8) / 10.0;
            sign.anchorX = game_.ran(490, 510) / 1000.0;
            sign.anchorY = game_.ran(490, 510) / 1000.0;
        }
    }
    engine::Image& star = *world_.specialStar;
    if (star.isVisible) {
        // j falls from 1 at yaw 10 to 0 at yaw 11, so the star bursts in with 1.5 added to its
        // scale and then settles near 1.
        const double j = 1 - std::cos(cut(map(camera_.yaw, 10, 11, 1, 0)) * _pi / 2);
        star.rotation = game_.ran(-30, 30);
        star.alpha = game_.ran(90, 100) / 100.0;
        star.xScale = game_.ran(95, 105) / 100.0 + 1.5 * j;
        star.yScale = game_.ran(95, 105) / 100.0 + 1.5 * j;
    }
    world_.sun->rotation = game_.ran(1, 360);
}

}  // namespace vg::scenes

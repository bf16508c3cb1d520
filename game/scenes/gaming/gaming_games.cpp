// game/scenes/gaming/gaming_games.cpp: the four games the volume buttons play, pong, tetris, asteroids and
// the rocket landing, their collisions, and the end star that closes the chapter.
#include <algorithm>
#include <cmath>

#include "engine/device/services.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/gaming/gaming.h"

namespace vg::scenes {

namespace gd = gaming_data;
using engine::BodyType;
using engine::Easing;
using engine::Prop;

namespace {

engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}

// The remainder that stays between 0 and m also below zero, as the turns and counters need.
double floorMod(double x, double m) {
    // Rounding down instead of toward zero keeps the result positive: -90 with m 360 gives -90 +
    // 360 = 270, where std::fmod would return -90.
    return x - m * std::floor(x / m);
}

// The engine may report a pair in either order, so both orders are tried.
bool named(const engine::Collision& e, std::string_view a, std::string_view b) {
    return (e.name1() == a && e.name2() == b) || (e.name1() == b && e.name2() == a);
}

// The object of the pair that carries `name` (the first one when both do).
engine::Ref<engine::Node> carrying(const engine::Collision& e, std::string_view name) {
    return e.name1() == name ? e.object1 : e.object2;
}

}  // namespace

// ---- Pong ----

void Gaming::startPong() {
    ChapterContext& g = game_;
    // The hand-off list supplies the opening picture: entries 0 and 1 are the demo paddle's
    // centre, 2 and 3 the ball's, 4 the paddle's drawn width and 5 the height that both start
    // from.
    g.gamePhase = gd::phase::pong;
    const std::vector<double>& h = handOff_;
    const engine::TweenOptions shrink{.time = gd::shrinkMs, .easing = Easing::OutSine};

    ball_ = engine::newRect(group_, h[2], h[3], gd::ballSize, gd::ballSize);
    ball_->name = gd::name::ball;
    // No friction and full bounce let the ball keep its speed at each contact. With gravity off
    // and rotation fixed, its path changes only through bounces and the corrections in pongStep()
    // and collision().
    engine::Fixture ballFixture{.friction = 0, .bounce = 1};
    ballFixture.filter.group = gd::paddleGroup;
    ballBody_ = g.physics.addBody(
        ball_,
        {.fixtures = {ballFixture}, .fixedRotation = true, .sleepingAllowed = false, .gravityScale = 0});
    // Only the pictures shrink from the cut-outs' sizes; the bodies have their own from the start.
    ball_->setSize(h[5] - 5, h[5] - 5);
    g.tweens().to(ball_, {{Prop::Width, gd::ballSize}, {Prop::Height, gd::ballSize}}, shrink);

    demoPaddle_ = engine::newRect(group_, h[0], h[1], gd::paddleWidth, gd::paddleHeight);
    g.physics.addBody(demoPaddle_, {.type = BodyType::Static});
    demoPaddle_->setSize(h[4] - 5, h[5] - 5);
    g.tweens().to(demoPaddle_, {{Prop::Width, gd::paddleWidth}, {Prop::Height, gd::paddleHeight}}, shrink);

    // Needs both the ball's body and the demo paddle, because the launch is aimed at the paddle's
    // position.
    launchBall();
    // The home indicator's strip, where a phone's safe area ends above the screen's bottom.
    if (vg::round(g._H * 0.2) != vg::round(g._H1 * 0.2)) {
        // The test above compares fifths of the two heights after rounding, so a difference of a
        // unit or so normally counts as none.
        bottomBar_ = engine::newRect(group_, g._w, g._H, gd::bottomBarWidth, gd::bottomBarHeight);
        bottomBar_->setFillColor(0);
    }
}

// From the ball's start straight at the demo paddle's right half, so that it bounces up to the player.
void Gaming::launchBall() {
    ChapterContext& g = game_;
    ballBody_.setTransform({handOff_[2], handOff_[3]}, 0);
    // The aim lies 30 to 50 units right of the demo paddle's centre, and the paddle reaches 50 to
    // that side.
    const double aim = demoPaddle_->x + gd::aimPast - g.ran(-gd::aimSpread, gd::aimSpread);
    // Fall time fixes the sideways speed. With the ball at (96, 214) and the paddle at y 532 the
    // fall takes 318 / 400 = 0.795 s; an aim at x 232 then needs 136 / 0.795, about 171 units per
    // second.
    const double seconds = (demoPaddle_->y - handOff_[3]) / gd::ballFall;
    ballBody_.setLinearVelocity((aim - handOff_[2]) / seconds, gd::ballFall);
}

// Moves both rope ends and the wished position by the same step, which keeps the paddle's wish
// centred between its anchors. The whole press is dropped if either anchor would reach the
// screen's edge: with anchors at 142 and 242 on a width of 384, three steps right are taken (242
// to 362) and the fourth is refused.
void Gaming::pongMove(bool down) {
    const double step = down ? -gd::pongStep : gd::pongStep;
    if (rightAnchor_.node->x + step >= game_._W || leftAnchor_.node->x + step <= 0) return;
    rightAnchor_.node->x += step;
    leftAnchor_.node->x += step;
    wishX_ += step;
}

// Run per frame while the ball lives. It ends the game by position alone: a ball far above the
// player's paddle is served again, and one that leaves through the bottom starts tetris.
void Gaming::pongStep() {
    ChapterContext& g = game_;
    if (!ball_.alive()) return;
    const engine::Point v = ballBody_.linearVelocity();
    // Only a falling or resting ball is sped up. A rising one has a negative v.y and is left
    // alone, so its bounce toward the player isn't reversed.
    if (v.y >= 0 && v.y < gd::ballSlowest) ballBody_.setLinearVelocity(v.x, gd::ballSlowest);
    if (ball_->y < gd::missedAbove)
        launchBall();
    else if (ball_->y > g._H + gd::passedBelow)
        startTetris();
}

// ---- Tetris ----

void Gaming::startTetris() {
    ChapterContext& g = game_;
    // Once the ball is gone, the alive check in pongStep() keeps this transition from running
    // twice.
    ballBody_.remove();
    ball_->removeSelf();
    g.gamePhase = gd::phase::tetris;
    // The counter drives all of tetris: above zero the bar falls, and from -120 up to zero it
    // recovers from a hit.
    dropCounter_ = 0;
    after(gd::demoPaddleGoesMs, [this] {
        if (demoPaddle_) demoPaddle_->removeSelf();
    });
    const double top = paddle_->y + gd::wellTop;
    // Sensors report contacts without pushing back, so the well can't stop or shove the bar; the
    // reaction to a hit comes from collision() and tetrisDrop().
    const auto sensor = [&](const engine::Ref<engine::Rect>& node, std::optional<engine::BodyShape> shape) {
        node->name = gd::name::cube;
        engine::Fixture f{.shape = std::move(shape)};
        return g.physics.addBody(node, {.fixtures = {f}, .sensor = true, .gravityScale = 0});
    };
    cubes_.clear();
    // The list must keep the order of tetrisCubeData, because tetrisDrop() looks up a cell by its
    // index there. The floor is appended after the cells for the same reason.
    for (size_t i = 0; i < gd::tetrisCubeData.size(); ++i) {
        const gd::Cell c = gd::tetrisCubeData[i];
        auto node = engine::newRect(group_, g._w + gd::cell * c.column + gd::wellLeft, top + gd::cell * c.row,
                                    gd::cell, gd::cell);
        node->isVisible = false;
        // A circle of radius 8 in a 20-unit cell leaves room for the bar: an upright bar reaches
        // 10 units from the slot's middle, while the neighbours' circles begin 12 units from it.
        cubes_.push_back({node, sensor(node, engine::CircleShape{gd::cubeRadius})});
        // The well builds up from its bottom row.
        after((gd::tetrisCubeData.size() - 1 - i) * gd::cubeShowStepMs, [node] { node->isVisible = true; });
    }
    // The last cell lies in row 6, so the floor sits in row 7, 140 units below the well's top. It
    // is as wide as the screen, so a bar that comes down beside the cells still hits something.
    const double floorY = top + gd::cell * (gd::tetrisCubeData.back().row + 1);
    auto floor = engine::newRect(group_, g._w, floorY, g._W, gd::cell);
    floor->setFillColor({1, 1, 1, 0});
    cubes_.push_back({floor, sensor(floor, std::nullopt)});
}

// Every move turns the bar a quarter, so whichever way it reaches the slot's column it stands upright there.
void Gaming::tetrisMove(bool down) {
    // The limits use the bar's real position while it exists, not the wished one. The reach of 90
    // covers half the bar's length (50) and two steps of 20.
    const double x = paddle_.alive() ? paddle_->x : wishX_;
    if (down && !(x - gd::tetrisReach > 0)) return;
    if (!down && !(x + gd::tetrisReach < game_._W)) return;
    // One column and one quarter turn go together. A bar that starts level in the middle is in
    // column 3, and pong's steps of 40 shift it by two columns, so column 4 is an odd number of
    // moves away and the bar arrives at 90 or 270 degrees.
    wishX_ += down ? -gd::tetrisStep : gd::tetrisStep;
    wishRotation_ += down ? -gd::tetrisTurn : gd::tetrisTurn;
}

// Advances the counter by one per frame and derives the bar's wished height from it: falling in
// pulses, or rising back to startY_ after a hit. Reaching the right depth in the slot's column
// ends the game.
void Gaming::tetrisDrop() {
    ChapterContext& g = game_;
    dropCounter_ += 1;
    if (dropCounter_ > 0) {
        // The fourth power of the sine makes the bar rest, drop and rest again every 80 frames.
        // Its mean is 3/8, so a pulse adds 8/3 * 80 * 3/8 = 80 units, or four cells.
        wishY_ += gd::dropPerPulse * std::pow(std::sin(dropCounter_ * _pi / gd::pulseFrames), 4);
        // The cell in row 3 marks the depth. With its centre there, 60 below the well's top, an
        // upright bar ends at 110, just short of the bottom row's circles, which begin at 112.
        const double slotY = cubes_[gd::slotDepthCube].node->y;
        // Columns, not positions, so that a screen with a half-unit middle still finds the slot.
        const double column = std::round((wishX_ - (g._w + gd::wellLeft)) / gd::cell);
        // The column test matters as much as the depth: beside the slot the bar may pass this
        // height too, and then it has to go on until it touches something.
        if (wishY_ >= slotY && column == gd::slotColumn) {
            startAsteroids();
            return;
        }
    } else {
        // A hit sets the counter to -120. The quotient is -0.5 there, 0 at -90 and 1 at -30, which
        // gives a pause at the hit, a rise over 60 frames and a short wait at the top before
        // falling resumes.
        const double f = smoothenMore(cut((dropCounter_ + gd::riseFrom) / gd::riseFrames));
        wishY_ = lerp(hitY_, startY_, f);
    }
    if (dropCounter_ <= gd::blinkUntil) {
        // After a hit the well is already hidden. It shows at counts -90, -30 and 30 and hides at
        // -60 and 0, so the last switch leaves it visible. The exact comparisons work because the
        // counter holds whole numbers.
        const double beat = floorMod(dropCounter_ + gd::blinkShift, gd::blinkFrames);
        if (beat == gd::blinkOn) showCubes(true);
        if (beat == 0) showCubes(false);
    }
}

// The floor is switched along with the cells but has a fully transparent fill, so it never shows.
void Gaming::showCubes(bool shown) {
    for (Piece& p : cubes_)
        if (p.node.alive()) p.node->isVisible = shown;
}

// Puts the rope ends on the bar's wished place rather than its current one. Lying flat, they sit
// at its two ends; at 180 degrees left and right swap sides. Standing, both are on its left side,
// one at the top and one at the bottom.
void Gaming::tetrisAnchors() {
    const double x = wishX_, y = wishY_;
    const double half = gd::paddleWidth / 2, low = gd::paddleHeight / 2;
    engine::Ref<engine::Circle>& r = rightAnchor_.node;
    engine::Ref<engine::Circle>& l = leftAnchor_.node;
    // Turns to the left make the wish negative, and floorMod folds -90 into 270. An angle that
    // isn't a multiple of 90 would leave the anchors where they were.
    switch (static_cast<int>(floorMod(wishRotation_, 360))) {
        case 0:
            r->x = x + half, r->y = y + low, l->x = x - half, l->y = y + low;
            break;
        case 90:
            r->x = x - low, r->y = y - half, l->x = x - low, l->y = y + half;
            break;
        case 180:
            r->x = x - half, r->y = y + low, l->x = x + half, l->y = y + low;
            break;
        case 270:
            r->x = x - low, r->y = y + half, l->x = x - low, l->y = y - half;
            break;
        default:
            break;
    }
}

// ---- Asteroids ----

void Gaming::startAsteroids() {
    ChapterContext& g = game_;
    g.gamePhase = gd::phase::asteroids;
    const double y = (paddle_.alive() ? paddle_->y : wishY_) - gd::shipAbove;
    ship_ = engine::newImage(group_, resource(gd::shipPicture), g._w, y, gd::shipWidth, gd::shipHeight);
    ship_->name = gd::name::ship;
    // The ship waits hidden, and as a sensor, in the bar's place. The first press in
    // asteroidsMove() normally swaps the two.
    ship_->isVisible = false;
    std::vector<engine::Fixture> parts;
    for (const gd::ShipPart& part : gd::shipParts)
        parts.push_back(
            {.shape = engine::PolygonShape{{part.points.begin(), part.points.begin() + part.count}},
             .friction = part.friction});
    // Fixed rotation keeps contacts and recoil from spinning the ship; its angle is written
    // directly in spaceStep() until the rocket phase frees it.
    shipBody_ = g.physics.addBody(ship_, {.fixtures = parts,
                                          .sensor = true,
                                          .fixedRotation = true,
                                          .bullet = true,
                                          .sleepingAllowed = false,
                                          .gravityScale = 0,
                                          .linearDamping = gd::shipDamping});
    shipWish_ = 0;
    touchesGround_ = finalTime_ = 0;
    // The walls are absent throughout asteroids; startRocket() gives the same node a new, larger
    // frame.
    wallBody_.remove();

    rocks_.clear();
    auto big = engine::newImage(group_, resource(gd::bigRockPicture), g._w, gd::bigRockStartY, gd::rockSize,
                                gd::rockSize);
    big->name = gd::name::rock;
    engine::Body body = g.physics.addBody(
        big, {.fixtures = {{.shape = engine::CircleShape{gd::bigRockRadius}, .density = gd::rockDensity}},
              .sleepingAllowed = false,
              .gravityScale = 0,
              .linearDamping = gd::rockDamping,
              .angularDamping = gd::rockAngularDamping});
    body.setAngularVelocity(gd::bigRockTurn);
    rocks_.push_back({big, body});

    // If the bar ended more than 100 units above the middle, the ship doesn't wait for a press: it
    // is placed 100 below the middle, shown, made solid, and the bar and well go at once.
    if (ship_->y < g._h - gd::shipHighUp) {
        shipBody_.setTransform({g._w, g._h + gd::shipHigh}, 0);
        ship_->isVisible = true;
        shipBody_.setSensor(false);
        removePaddleAndWell();
    }
}

// Bodies go before their nodes. Once the paddle is gone, spaceStep() starts extending the rope
// lines to the anchors, and emptying cubes_ drops the handles to the removed cells.
void Gaming::removePaddleAndWell() {
    paddleBody_.remove();
    if (paddle_) paddle_->removeSelf();
    for (Piece& p : cubes_) {
        p.body.remove();
        p.node->removeSelf();
    }
    cubes_.clear();
}

// A press turns the ship and fires a shot at the same time. Presses are ignored from the last
// rock's break until the rocket starts, since endCountdown_ is nonzero then.
void Gaming::asteroidsMove(bool down) {
    ChapterContext& g = game_;
    if (endCountdown_ != 0 || !ship_.alive()) return;
    g.playSoundEffect(std::string(gd::shotSound));
    if (!ship_->isVisible) {
        ship_->isVisible = true;
        removePaddleAndWell();
        // The hull becomes solid only after the bar and well have been removed. The phase is
        // checked again because the delay could outlast asteroids.
        after(gd::solidAfterMs, [this] {
            if (game_.gamePhase == gd::phase::asteroids) shipBody_.setSensor(false);
        });
    }
    // Only the wish changes here, so the shot below leaves along the angle the ship has now,
    // before this press turns it. Sixteen presses one way make a full turn.
    shipWish_ += down ? -gd::shipTurn : gd::shipTurn;
    const double a = rad(ship_->rotation);
    // Angle 0 points up, so forward is (sin a, -cos a). At 90 ahead, the 20-unit bullet covers 80
    // to 100 from the ship's centre and starts right at the tip of the hull.
    auto bullet = engine::newRect(group_, ship_->x + gd::bulletAhead * std::sin(a),
                                  ship_->y - gd::bulletAhead * std::cos(a), gd::cell, gd::cell);
    bullet->rotation = ship_->rotation;
    bullet->name = gd::name::bullet;
    engine::Body shot = g.physics.addBody(bullet, {.fixtures = {{.density = gd::bulletDensity}},
                                                   .gravityScale = 0,
                                                   .angularDamping = gd::bulletAngularDamping});
    // The recoil pushes the ship opposite to the shot; the pull toward the middle in spaceStep()
    // brings it back.
    shipBody_.applyLinearImpulse(-gd::shipKick * std::sin(a), gd::shipKick * std::cos(a));
    shot.applyLinearImpulse(gd::bulletKick * std::sin(a), -gd::bulletKick * std::cos(a));
    // The bullet and its timer are the chapter's, so that leaving takes both.
    shots_.push_back({bullet, game_.timers().after(gd::bulletLifeMs, [this, bullet] { dropShot(bullet); })});
}

// Called by the bullet's own timer or by a hit, whichever comes first. The entry leaves shots_
// with the bullet, so a later call for the same node finds nothing to do.
void Gaming::dropShot(const engine::Ref<engine::Node>& node) {
    std::erase_if(shots_, [&](const Timed& t) {
        if (t.node != node) return false;
        t.timer.cancel();
        game_.physics.bodyOf(*node).remove();
        node->removeSelf();
        return true;
    });
}

// Shared by asteroids and the rocket: the ropes hold the ship by nose and tail, and the rocks drift home.
void Gaming::spaceStep() {
    ChapterContext& g = game_;
    const bool asteroids = g.gamePhase == gd::phase::asteroids;
    // During the countdown this block is skipped, so the ship gets no pull and the anchors stay
    // where they were.
    if (ship_.alive() && ship_->isVisible && endCountdown_ == 0) {
        const double a = rad(ship_->rotation);
        const engine::Point nose{std::sin(a) * gd::noseAhead, -std::cos(a) * gd::noseAhead};
        rightAnchor_.node->x = ship_->x + nose.x, rightAnchor_.node->y = ship_->y + nose.y;
        leftAnchor_.node->x = ship_->x - nose.x, leftAnchor_.node->y = ship_->y - nose.y;
        if (asteroids) {
            // The pull grows with the distance, like a spring to the screen's middle, and the
            // ship's damping settles it.
            shipBody_.applyForce((g._w - ship_->x) * gd::centrePull, (g._h - ship_->y) * gd::centrePull);
            // Each frame covers 0.3 of the remaining turn: after a press of 22.5 degrees, 15.75
            // are left after one frame and about 11 after two.
            ship_->rotation = lerp(ship_->rotation, shipWish_, gd::shipEase);
        } else {
            // The rocket is drawn only sideways to the middle. Its height is left to gravity and
            // the boosts, and its angle to the angular impulses of rocketMove().
            shipBody_.applyForce((g._w - ship_->x) * gd::rocketPull, 0);
        }
    }
    if (!paddle_.alive()) {
        tempChainL_->append({leftAnchor_.node->x, leftAnchor_.node->y});
        tempChainR_->append({rightAnchor_.node->x, rightAnchor_.node->y});
    }
    // One resting place for each fragment: lower left, right at mid-height and upper left.
    const std::array<engine::Point, 3> targets{{{100, g._H - 100}, {g._W - 100, g._h}, {100, 100}}};
    for (size_t i = 0; i < rocks_.size(); ++i) {
        Rock& r = rocks_[i];
        if (!r.node.alive()) continue;
        // The big rock keeps entry 0 after it breaks, without a body, hence the check. The
        // fragments follow from entry 1, which is why their target is i - 1.
        if (i == 0) {
            if (r.body)
                r.body.applyForce((g._w - r.node->x) * gd::centrePull,
                                  (gd::bigRockHomeY - r.node->y) * gd::centrePull);
        } else if (r.node->isVisible) {
            const engine::Point t = targets[i - 1];
            r.body.applyForce((t.x - r.node->x) * gd::smallRockPull, (t.y - r.node->y) * gd::smallRockPull);
        }
    }
    // The flag was read at the top, but the phase is read afresh on the next line: when the
    // countdown ends here and starts the rocket, rocketStep() already runs in this frame.
    if (asteroids && endCountdown_ > 0) countdownStep();
    if (g.gamePhase == gd::phase::rocket) rocketStep();
}

// Splits the big rock into three, or removes a fragment and starts the countdown after the last
// one. The bullet is hidden at once, so collision() ignores its further contacts, while bodies are
// created and destroyed only after a short delay, outside the collision callback.
void Gaming::rockHit(size_t index, const engine::Ref<engine::Node>& bullet) {
    ChapterContext& g = game_;
    bullet->isVisible = false;
    g.vibrate();
    const auto bulletGoes = [this, bullet] { dropShot(bullet); };
    if (index == 0) {
        after(gd::hitDelayMs, [this, bulletGoes] {
            // Two bullets may strike the big rock within the delay. The first callback brings the
            // list to four entries, so the second stops here, and its hidden bullet goes when its
            // own timer runs out.
            if (game_.gamePhase != gd::phase::asteroids || rocks_.size() != 1) return;
            ChapterContext& g = game_;
            // A copy: the fragments join the same list.
            Rock big = rocks_[0];
            big.node->isVisible = false;
            big.body.remove();
            bulletGoes();
            const engine::Point from{big.node->x, big.node->y};
            for (size_t k = 0; k < gd::fragmentOffsets.size(); ++k) {
                const engine::Point at{from.x + gd::fragmentOffsets[k].x, from.y + gd::fragmentOffsets[k].y};
                auto node = engine::newImage(group_, resource(gd::smallRockPicture), at.x, at.y, gd::rockSize,
                                             gd::rockSize);
                node->name = gd::name::rock;
                // The fragments have a radius of 40 but start only 40 or so apart, so they
                // overlap. As sensors they can drift apart without being thrown, and bullets can
                // already hit them.
                engine::Body body =
                    g.physics.addBody(node, {.fixtures = {{.shape = engine::CircleShape{gd::smallRockRadius},
                                                           .density = gd::rockDensity}},
                                             .sensor = true,
                                             .sleepingAllowed = false,
                                             .gravityScale = 0,
                                             .linearDamping = gd::rockDamping,
                                             .angularDamping = gd::rockAngularDamping});
                // The push follows the offset from the big rock's centre: the fragment at (-20,
                // 20) gets (-10, 4). Since the force acts off its own centre it would also spin
                // it, but the next line sets the spin outright.
                body.applyForce((at.x - from.x) * gd::fragmentPushX, (at.y - from.y) * gd::fragmentPushY,
                                from);
                body.setAngularVelocity(gd::fragmentTurns[k]);
                rocks_.push_back({node, body});
            }
            after(gd::rocksSolidMs, [this] {
                if (game_.gamePhase != gd::phase::asteroids) return;
                for (size_t k = 1; k < rocks_.size(); ++k)
                    if (rocks_[k].node->isVisible) rocks_[k].body.setSensor(false);
            });
            spawnDebris(4, big);
        });
        return;
    }
    Rock& rock = rocks_[index];
    rock.node->isVisible = false;
    // The broken fragment keeps its body until startRocket(), but hidden and as a sensor it no
    // longer blocks anything or counts as a target.
    rock.body.setSensor(true);
    after(gd::hitDelayMs, [this, index, bulletGoes] {
        // This check also protects the index, since startRocket() changes the phase and empties
        // rocks_.
        if (game_.gamePhase != gd::phase::asteroids) return;
        spawnDebris(12, rocks_[index]);
        bulletGoes();
        if (visibleRocks() == 0) {
            // A nonzero value starts the countdown, stops further shots and suspends the ship's
            // pull, so the ship is halted as well.
            endCountdown_ = 1;
            shipBody_.setLinearVelocity(0, 0);
        }
    });
}

// The big rock's four pieces keep their places whatever its turn; a small rock's twelve turn with it.
void Gaming::spawnDebris(int count, const Rock& rock) {
    ChapterContext& g = game_;
    if (g.gamePhase != gd::phase::asteroids) return;
    const double x = rock.node->x, y = rock.node->y, b = rock.node->rotation;
    std::vector<engine::Point> places;
    if (count == 4) {
        for (const engine::Point& p : gd::bigRockDebris) places.push_back({x + p.x, y + p.y});
    } else {
        const auto toward = [&](double distance, double d) {
            // Angle 0 points down the screen. With b at 0, the far piece at 25 degrees lies at
            // about (13.4, 28.7) from the centre and the near one at 45 degrees at (9.9, 9.9).
            return engine::Point{x + distance * std::sin(rad(d)), y + distance * std::cos(rad(d))};
        };
        for (double d : gd::smallRockDebrisFar) places.push_back(toward(gd::debrisFar, b + d));
        for (double d : gd::smallRockDebrisNear) places.push_back(toward(gd::debrisNear, b + d));
    }
    for (const engine::Point& p : places) {
        auto node = engine::newRect(group_, p.x, p.y, gd::debrisSize, gd::debrisSize);
        node->rotation = b;
        engine::Body body = g.physics.addBody(node, {.fixtures = {{.density = gd::debrisDensity}},
                                                     .gravityScale = 0,
                                                     .linearDamping = gd::debrisDamping,
                                                     .angularDamping = gd::debrisAngularDamping});
        // Separate random factors for x and y vary both speed and direction, while the sign of the
        // offset keeps the push outward. A piece 50 to the side gets at most 50 * 40 * 0.0001 =
        // 0.2 that way; a factor of 0 gives no push on that axis.
        const int k1 = g.ran(0, gd::debrisPushMax), k2 = g.ran(0, gd::debrisPushMax);
        body.applyForce((p.x - x) * k1 * gd::debrisPush, (p.y - y) * k2 * gd::debrisPush);
        body.setAngularVelocity(g.ran(-gd::debrisTurnMax, gd::debrisTurnMax));
        debris_.push_back({node, body});
    }
}

// The broken rocks flicker back as debris while the ship turns into the rocket, then the rocket starts.
void Gaming::countdownStep() {
    // From 1 to 134 the beats fall as follows: debris hidden and rocket shown at 16, debris and
    // ship shown at 46, then the same again at 76 and 106. At 135 the rocket phase begins.
    const double beat = floorMod(endCountdown_, gd::countdownCycle);
    const auto showDebris = [this](bool shown) {
        for (Piece& p : debris_)
            if (p.node.alive()) p.node->isVisible = shown;
    };
    if (beat == gd::countdownShow) {
        showDebris(true);
        ship_->fill = engine::Paint::picture(resource(gd::shipPicture));
    }
    if (beat == gd::countdownHide) {
        showDebris(false);
        ship_->fill = engine::Paint::picture(resource(gd::rocketPicture));
    }
    endCountdown_ += 1;
    if (endCountdown_ >= gd::countdownEnd) {
        startRocket();
        // Back at zero, the value lets spaceStep() move the ship and the rope ends again.
        endCountdown_ = 0;
    }
}

// ---- Rocket ----

void Gaming::startRocket() {
    ChapterContext& g = game_;
    g.gamePhase = gd::phase::rocket;
    for (Rock& r : rocks_) {
        r.body.remove();
        r.node->removeSelf();
    }
    rocks_.clear();
    for (Piece& p : debris_) {
        p.body.remove();
        p.node->removeSelf();
    }
    debris_.clear();

    // The chain's points are relative to the node's centre, so screen positions are shifted by the
    // middle. The closed frame runs from -_w to 3 * _w across, for a middle of 192 from -192 to
    // 576, and likewise in height.
    const auto at = [&](double x, double y) { return engine::Point{x - g._w, y - g._h}; };
    engine::Fixture f{
        .shape = engine::ChainShape{
            {at(-g._w, -g._h), at(3 * g._w, -g._h), at(3 * g._w, 3 * g._h), at(-g._w, 3 * g._h)}, true}};
    wallBody_ = g.physics.addBody(walls_, {.type = BodyType::Static, .fixtures = {f}});

    ship_->isVisible = true;
    ship_->fill = engine::Paint::picture(resource(gd::rocketPicture));
    shipBody_.setSensor(false);
    // Negative gravity first lifts the rocket. rocketStep() adds 0.02 per frame, so the pull is
    // zero after 25 frames and full after 50.
    shipBody_.setGravityScale(gd::rocketRiseGravity);
    shipBody_.setLinearDamping(gd::rocketDamping);
    shipBody_.setAngularDamping(gd::rocketAngularDamping);
    // From here on the physics turns the ship, which the angular impulses and tipping over on
    // landing depend on.
    shipBody_.setFixedRotation(false);
    shipBody_.setLinearVelocity(0, gd::rocketLaunch);

    const auto slab = [&](double w, double h) {
        auto node = engine::newRect(group_, g._w, g._H + gd::groundBelow, w, h);
        // The wide ground and the raised base share one name, so touching either counts as
        // standing on the ground.
        node->name = gd::name::ground;
        g.physics.addBody(node, {.type = BodyType::Static});
        g.tweens().to(node, {{Prop::Y, g._H}}, {.easing = Easing::OutSine});
        return node;
    };
    rocketGround_ = slab(gd::cell * g._W, gd::groundHeight);
    rocketBase_ = slab(gd::baseWidth, gd::baseHeight);
}

// Each press both lifts and tilts the rocket, so flying straight takes presses on alternating
// sides. In the air the push follows the nose; with any ground contact it goes straight up, so a
// tilted rocket can still lift off.
void Gaming::rocketMove(bool down) {
    ChapterContext& g = game_;
    if (!ship_.alive()) return;
    g.playSoundEffect(std::string(gd::boostSound));
    const double s = down ? -1 : 1;
    const double a = rad(ship_->rotation);
    if (touchesGround_ == 0)
        shipBody_.applyLinearImpulse(gd::boostKick * std::sin(a), -gd::boostKick * std::cos(a));
    else
        shipBody_.applyLinearImpulse(0, -gd::boostKick);
    shipBody_.applyAngularImpulse(s);

    // The flame sits on the side that explains the turn. Upright and with `down`, the angle is -24
    // degrees, which puts it about 45 to the right and 100 below the centre while the ship turns
    // left.
    const double f = rad(ship_->rotation + gd::flameTilt * s);
    auto flame = engine::newSprite(group_, boostSheet_, {{"boost", {1, 2, 3, 4, 5, 6}, gd::flameMs, 1}});
    flame->x = ship_->x - gd::flameBehind * std::sin(f);
    flame->y = ship_->y + gd::flameBehind * std::cos(f);
    flame->rotation = ship_->rotation;
    flame->play();
    engine::Ref<engine::Node> node = flame;
    flames_.push_back({node, g.timers().after(gd::flameMs, [this, node] {
                           std::erase_if(flames_, [&](const Timed& t) { return t.node == node; });
                           node->removeSelf();
                       })});
}

void Gaming::rocketStep() {
    if (!shipBody_) return;
    shipBody_.setGravityScale(std::min(shipBody_.gravityScale() + gd::rocketGravityStep, gd::rocketGravity));
    // Folding the angle into 0 to 360 needs the test at both ends: a lean of -0.5 degrees becomes
    // 359.5 and still counts as upright.
    const double turn = floorMod(ship_->rotation, 360);
    const bool upright = turn < gd::uprightWithin || turn > 360 - gd::uprightWithin;
    // Landing takes ten frames in a row with at least two contacts and an upright hull; one frame
    // that fails starts the count again, so brushing the ground isn't enough.
    finalTime_ = touchesGround_ >= gd::landedContacts && upright ? finalTime_ + 1 : 0;
    if (finalTime_ >= gd::landedFrames) land();
}

void Gaming::land() {
    ChapterContext& g = game_;
    // Leaving the rocket phase stops rocketStep(), so the landing happens once, and collision() no
    // longer changes the contact count when the bodies below go.
    g.gamePhase = gd::phase::waitForEnd;
    for (Marker* m : {&plus_, &minus_}) {
        g.tweens().to(m->node, {{Prop::Alpha, 0}}, {.time = gd::markersFadeMs, .easing = Easing::InOutSine});
    }
    const engine::TweenOptions sink{.time = gd::sinkMs, .easing = Easing::InOutSine};
    for (const engine::Ref<engine::Node>& n :
         {engine::Ref<engine::Node>(ship_), engine::Ref<engine::Node>(rocketBase_),
          engine::Ref<engine::Node>(rocketGround_)}) {
        // Without its body, the node is moved by the tween alone. Ship, base and ground sink by
        // the same distance with the same timing, so the rocket appears to stay standing on its
        // base while the star comes down.
        g.physics.bodyOf(*n).remove();
        g.tweens().to(n, {{Prop::Y, n->y + g._H}}, sink);
    }
    endStar_ =
        engine::newImage(group_, resource(gd::starPicture), g._w, gd::starStartY, gd::starSize, gd::starSize);
    starPushed_ = false;
    g.tweens().to(endStar_, {{Prop::Y, g._h}}, sink);
}

// ---- The end star ----

void Gaming::starPulse() {
    if (!endStar_.alive() || game_.gamePhase != gd::phase::waitForEnd) return;
    // The scale swings between 0.70 and 0.80.
    endStar_->xScale = endStar_->yScale =
        gd::starPulse + gd::starPulseSize * std::sin(game_.time * gd::starPulseRate);
}

void Gaming::pressStar(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    if (g.gamePhase != gd::phase::waitForEnd || !endStar_.alive()) return;
    // The touch is measured from the screen's middle, where the star comes to rest, not from the
    // star itself. Hence the first condition: it must be within 50 units of its goal before it can
    // be pressed.
    if (endStar_->y > g._h - gd::starNearlyThere && len(event.x, event.y, g._w, g._h) < gd::starReach) {
        starPushed_ = true;
        endStar_->setFillColor(gd::starPressed);
    }
}

// Takes back a press without ending the chapter.
void Gaming::disarmStar() {
    if (!starPushed_) return;
    starPushed_ = false;
    if (endStar_.alive()) endStar_->setFillColor(1);
}

void Gaming::releaseStar() {
    ChapterContext& g = game_;
    starPushed_ = false;
    endStar_->setFillColor(1);
    g.tweens().to(endStar_, {{Prop::XScale, gd::starShrink}, {Prop::YScale, gd::starShrink}},
                  {.time = gd::starShrinkMs, .easing = Easing::InOutSine});
    // Only Android gets its volume level back here, 2.2 seconds after the chapter's end has been
    // requested.
    if (g.android) after(gd::androidRestoreMs, [this] { game_.device().volume.set(entryLevel_); });
    g.endScreen(twig::gaming);
}

// ---- Collisions ----

void Gaming::collision(const engine::Collision& e) {
    ChapterContext& g = game_;
    if (!group_.alive()) return;
    const bool began = e.phase == engine::CollisionPhase::Began;
    const std::string& phase = g.gamePhase;
    if (began && named(e, gd::name::ball, gd::name::paddle)) {
        g.vibrate();
        const engine::Point v = ballBody_.linearVelocity();
        // A nearly vertical ball could bounce between the two paddles forever, so it gets a
        // sideways speed of 70. This applies at the player's paddle only, since the demo paddle
        // isn't given this name.
        if (std::abs(v.x) < gd::ballStraight) ballBody_.setLinearVelocity(gd::ballSideways, v.y);
        g.playSoundEffect(std::string(gd::bounceSound));
    } else if (began && named(e, gd::name::paddle, gd::name::cube) && dropCounter_ > 0 &&
               phase == gd::phase::tetris) {
        g.vibrate();
        g.playSoundEffect(std::string(gd::crashSound));
        // tetrisDrop() rises from this height. Setting the counter below zero also makes the
        // condition above fail for the other cells touched by the same bar until it falls again.
        hitY_ = paddle_->y;
        dropCounter_ = gd::hitCount;
        showCubes(false);
    } else if (began && named(e, gd::name::bullet, gd::name::rock) && phase == gd::phase::asteroids) {
        const engine::Ref<engine::Node> rock = carrying(e, gd::name::rock);
        const engine::Ref<engine::Node> bullet = carrying(e, gd::name::bullet);
        // Hidden objects keep their bodies for a moment, so visibility decides whether a hit still
        // counts. This stops one bullet from breaking two rocks.
        if (!rock->isVisible || !bullet->isVisible) return;
        for (size_t i = 0; i < rocks_.size(); ++i)
            if (rocks_[i].node == rock) rockHit(i, bullet);
    } else if (named(e, gd::name::ship, gd::name::ground) && phase == gd::phase::rocket) {
        // Ends of contacts are needed here as well as beginnings, so that the number always tells
        // how many contacts are open; rocketMove() and rocketStep() both rely on it.
        touchesGround_ += began ? 1 : -1;
    }
}

}  // namespace vg::scenes

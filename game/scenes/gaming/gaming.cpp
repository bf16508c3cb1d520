// game/scenes/gaming/gaming.cpp: the gaming chapter's scene: the markers beside the volume buttons, the two
// ropes and the paddle they carry, the reading of the buttons through the system level, and the teardown.
#include "game/scenes/gaming/gaming.h"

#include <cmath>

#include "engine/device/services.h"
#include "engine/render/renderer.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"

namespace vg::scenes {

namespace gd = gaming_data;
using engine::Easing;
using engine::Prop;

namespace {

engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}

// The values are matched to the fields of gd::MarkerDevice by position, so their order here has to
// follow the order there.
gd::MarkerDevice markerDevice(ChapterContext& g) {
    const engine::DeviceInfo& info = g.device().info;
    return {g._W,
            g._H,
            g._H0,
            g._H1,
            1 / g.view().imageScale(),
            info.model,
            info.hardwareId,
            info.pixelWidth,
            info.pixelHeight};
}

}  // namespace

// The marker places are worked out once, for the whole life of the object. The key listener is
// registered here too, before start has made anything, so keyDown has to check for itself whether
// the chapter is running.
Gaming::Gaming(ChapterContext& game) : game_(game), heads_(gd::volumeHeads(markerDevice(game))) {
    game_.listenForKeys([this](const engine::KeyEvent& event) { keyDown(event); });
}

// The arrow keys stand in for the volume buttons, left for down and right for up. Only the Down
// phase counts, or releasing the key would press a second time.
void Gaming::keyDown(const engine::KeyEvent& event) {
    if (event.phase != engine::KeyPhase::Down || game_.twig != twig::gaming || !group_.alive()) return;
    if (event.keyName == "left") pressVolume(true);
    if (event.keyName == "right") pressVolume(false);
}

// Delayed work runs only if the chapter is still on and its group still alive when the time comes.
// The handle is kept so that destroy can cancel what is pending.
void Gaming::after(double ms, std::function<void()> fn) {
    timers_.push_back(game_.timers().after(ms, [this, fn = std::move(fn)] {
        if (game_.twig == twig::gaming && group_.alive()) fn();
    }));
}

// The order matters: the ropes are tied between the markers and the paddle's anchors, so both have
// to exist before makeRopes. The game itself starts last, when all of these are in place.
void Gaming::start() {
    ChapterContext& g = game_;
    g.stageRoot().background = {0, 0, 0, 1};
    group_ = engine::newGroup(g.stage());
    timers_.clear();
    makeMarkers();
    readHandOff();
    makePaddle();
    makeWalls();
    boostSheet_ = engine::newImageSheet(resource(gd::boostSheet), gd::boostFrame, gd::boostFrame,
                                        gd::boostSheetWidth, gd::boostSheetHeight, gd::boostFrames);
    makeRopes();
    setLevels();
    endCountdown_ = 0;
    startPong();
}

void Gaming::makeMarkers() {
    ChapterContext& g = game_;
    if (g.android) {
        // Android gets two signs near the middle of the screen and no separate icon, so code that
        // touches a marker's icon has to stay off Android.
        const auto sign = [&](std::string_view picture, double x) {
            auto node = engine::newImage(group_, resource(picture), x, g._H0 + gd::androidSignY,
                                         gd::androidSignSize, gd::androidSignSize);
            node->setFillColor(gd::markerGrey);
            return Marker{node, {}, {}};
        };
        plus_ = sign(gd::plusSign, g._w + gd::androidSignDx);
        minus_ = sign(gd::minusSign, g._w - gd::androidSignDx);
        return;
    }
    // Elsewhere each marker is a grey bar at the height of its button, with a black sign as a
    // second node.
    const auto bar = [&](std::string_view picture, double y) {
        auto node = engine::newRect(group_, heads_.x, y, gd::markerWidth, heads_.height);
        node->setFillColor(gd::markerGrey);
        auto icon =
            engine::newImage(group_, resource(picture), heads_.x, y, gd::iosSignSize, gd::iosSignSize);
        icon->setFillColor(0);
        // Just outside the screen, until a hint slides it in.
        icon->anchorX = markerOnLeft() ? 1 : 0;
        return Marker{node, icon, {}};
    };
    plus_ = bar(gd::plusSign, heads_.y1);
    minus_ = bar(gd::minusSign, heads_.y2);
}

// The art chapter hands over where its two cut-outs lay: the demo paddle's centre, the ball's centre and
// their widths. The clamps write back into the shared value, which later readers see.
void Gaming::readHandOff() {
    ChapterContext& g = game_;
    // Null when the shared value holds something other than a list of numbers, which is then
    // treated like a list that is too short.
    const auto* list = std::get_if<std::vector<double>>(&g.staffelStub);
    // A shorter list would leave the ball or a width unread: the whole default stands in.
    if (!list || list->size() < 6) {
        // The default needs at least six entries as well, since everything below reads that many.
        // Its paddle is centred for the screen at hand.
        std::vector<double> fallback(gd::defaultHandOff.begin(), gd::defaultHandOff.end());
        fallback[0] = g._w;
        g.staffelStub = std::move(fallback);
    }
    // Fetched anew, because the assignment above may have replaced what list pointed to.
    auto& stub = *std::get_if<std::vector<double>>(&g.staffelStub);
    // The paddle's centre is kept in the lower half and the ball's in the upper, at least 30 apart
    // in height: _h + 10 against _h - 20. The two widths pass unclamped.
    stub[0] = cut(stub[0], 30, g._W - 30);
    stub[1] = cut(stub[1], g._h + 10, g._H - 30);
    stub[2] = cut(stub[2], 20, g._W - 20);
    stub[3] = cut(stub[3], 20, g._h - 20);
    handOff_.assign(stub.begin(), stub.begin() + 6);
}

void Gaming::makePaddle() {
    ChapterContext& g = game_;
    paddle_ = engine::newRect(group_, g._w, g._H0 + gd::paddleTop, gd::paddleWidth, gd::paddleHeight);
    paddle_->name = gd::name::paddle;
    // The fade also holds back the buttons: ropeLines copies this alpha to the markers, and off
    // Android pressVolume ignores presses until they are visible enough.
    paddle_->alpha = 0;
    g.tweens().to(paddle_, {{Prop::Alpha, 1}}, {.time = gd::paddleFadeMs, .easing = Easing::OutSine});
    engine::Fixture f;
    f.filter.group = gd::paddleGroup;
    // Kinematic, so neither the ball nor the ropes can push the paddle; it goes only where the
    // code puts it.
    paddleBody_ = g.physics.addBody(paddle_, {.type = engine::BodyType::Kinematic, .fixtures = {f}});
    // The wish values are the targets the game steers by. eachFrame writes the height straight to
    // the paddle, while hangPaddle decides how far the other two apply.
    startY_ = wishY_ = paddle_->y;
    wishX_ = paddle_->x;
    wishRotation_ = 0;
    hitY_ = startY_;

    // An anchor is an invisible point at a lower corner of the paddle. It has no body; eachFrame
    // hands its place to the joint that makeRope ties to the rope's last bead.
    const auto anchor = [&](double dx) {
        auto node =
            engine::newCircle(group_, paddle_->x + dx, paddle_->y + gd::paddleHeight / 2, gd::beadRadius);
        node->setFillColor({1, 0, 0, 1});
        node->isVisible = false;
        return Anchor{node, {}};
    };
    rightAnchor_ = anchor(gd::paddleWidth / 2);
    leftAnchor_ = anchor(-gd::paddleWidth / 2);
}

void Gaming::makeWalls() {
    ChapterContext& g = game_;
    walls_ = engine::newRect(group_, g._w, g._h, g._W + 4, g._H + 4);
    walls_->isVisible = false;
    // Turns screen coordinates into ones counted from the rectangle's centre, which the chain
    // needs: the screen's left edge, 0, becomes -_w.
    const auto at = [&](double x, double y) { return engine::Point{x - g._w, y - g._h}; };
    engine::Fixture f;
    f.shape = engine::ChainShape{{at(0, gd::wallTop), at(g._W, gd::wallTop), at(g._W, g._H + gd::wallBelow),
                                  at(0, g._H + gd::wallBelow)},
                                 true};
    // Without friction a ball grazing a wall keeps its speed along it.
    f.friction = 0;
    f.filter = {gd::wallCategory, gd::wallMask, 0};
    wallBody_ = g.physics.addBody(walls_, {.type = engine::BodyType::Static, .fixtures = {f}});
}

void Gaming::makeRopes() {
    makeRope(rightRope_, plus_, rightAnchor_);
    makeRope(leftRope_, minus_, leftAnchor_);
}

// Fifteen beads on a sagging parabola from the marker to the paddle's corner, each tied to the one before and
// the two ends held by touch joints: the marker's never moves, the anchor's follows the game.
void Gaming::makeRope(std::vector<Bead>& rope, Marker& marker, Anchor& anchor) {
    ChapterContext& g = game_;
    // Shifts the rope's top inward from the marker, to the left when the markers are on the right
    // side.
    const double o = heads_.x > g._w ? -gd::ropeInset : gd::ropeInset;
    const engine::Point top{marker.node->x + o, marker.node->y};
    const engine::Point end{anchor.node->x, anchor.node->y};
    rope.clear();
    for (int i = 1; i <= gd::beads; ++i) {
        // Runs from exactly 0 at the marker to exactly 1 at the paddle. The sag below is therefore
        // 0 at both ends, three quarters of its depth at t = 0.25 and full in the middle.
        const double t = (i - 1) / double(gd::beads - 1);
        const double sag = gd::ropeSag * g._W * (1 - std::pow(2 * t - 1, 2));
        auto node =
            engine::newCircle(group_, lerp(top.x, end.x, t), lerp(top.y, end.y, t) + sag, gd::beadRadius);
        node->setFillColor({1, 1, 1, 0});
        engine::Fixture f;
        f.shape = engine::CircleShape{gd::beadRadius};
        // The mask admits only the walls' category, so the beads pass through one another.
        f.filter = {gd::beadCategory, gd::wallCategory, 0};
        // Damping rises along the rope up to 1 at the last bead, which calms the end the paddle
        // hangs from. The smoothed place starts at the real one, so the first lines do not sweep
        // in from the corner.
        Bead bead{node,
                  g.physics.addBody(node, {.fixtures = {f},
                                           .gravityScale = gd::beadGravityScale,
                                           .linearDamping = i / double(gd::beads)}),
                  node->x,
                  node->y,
                  {}};
        if (i > 1) {
            // This reference holds only until push_back below, which may move the beads in memory.
            const Bead& before = rope.back();
            bead.joint = g.physics.distance(before.body, bead.body, {before.node->x, before.node->y},
                                            {node->x, node->y});
        }
        rope.push_back(std::move(bead));
    }
    anchor.joint = g.physics.touch(rope.back().body, end);
    // Sets how stiffly the rope's end follows its moving anchor; the marker's joint keeps its
    // default.
    anchor.joint.setFrequency(gd::anchorFrequency);
    marker.joint = g.physics.touch(rope.front().body, top);
}

void Gaming::setLevels() {
    ChapterContext& g = game_;
    engine::HardwareVolume& volume = g.device().volume;
    // The level found on entry is kept apart from the one held during the chapter, because destroy
    // has to give the former back.
    chapterLevel_ = entryLevel_ = volume.level();
    if (g.simulator()) return;
    if (g.android) {
        g.gamingVolumeF = volume.level();
        volume.set(gd::androidLevel);
        chapterLevel_ = gd::androidLevel;
        return;
    }
    // Held away from the extremes, since a level already at its top could not rise on a press and
    // the press would go unseen.
    const double kept = cut(volume.level(), gd::lowestLevel, gd::highestLevel);
    if (kept != volume.level()) {
        volume.set(kept);
        chapterLevel_ = kept;
    }
}

void Gaming::eachFrame() {
    if (!group_.alive()) return;
    ChapterContext& g = game_;
    for (auto* rope : {&leftRope_, &rightRope_})
        for (Bead& b : *rope) {
            // Each frame the drawn place covers a fixed share of the gap to the real bead, which
            // filters out the jitter of the physics.
            b.slowX = lerp(b.slowX, b.node->x, gd::smoothing);
            b.slowY = lerp(b.slowY, b.node->y, gd::smoothing);
        }
    rightAnchor_.joint.setTarget({rightAnchor_.node->x, rightAnchor_.node->y});
    leftAnchor_.joint.setTarget({leftAnchor_.node->x, leftAnchor_.node->y});
    // Has to run before hangPaddle, which appends the last point to the lines made here.
    ropeLines();
    hangPaddle();
    if (g.gamePhase == gd::phase::tetris) tetrisDrop();
    // The height takes effect at once, without easing, and after tetrisDrop has had its turn.
    if (paddle_.alive()) paddle_->y = wishY_;
    starPulse();
    if (!g.simulator()) readButtons();
    // The phase is tested afresh at each step, so if a call above changes it, the steps below
    // already go by the new one.
    if (g.gamePhase == gd::phase::pong) pongStep();
    if (g.gamePhase == gd::phase::tetris) tetrisAnchors();
    if (g.gamePhase == gd::phase::asteroids || g.gamePhase == gd::phase::rocket) spaceStep();
}

void Gaming::ropeLines() {
    if (paddle_.alive()) minus_.node->alpha = paddle_->alpha;
    // The lines are built anew every frame, so last frame's must go first or they would pile up in
    // the group.
    if (tempChainL_) tempChainL_->removeSelf();
    tempChainL_ = ropeLine(minus_, leftRope_);
    if (tempChainR_) tempChainR_->removeSelf();
    tempChainR_ = ropeLine(plus_, rightRope_);
    // The minus marker's alpha leads the other three. Once the paddle is gone it keeps its last
    // value, and they keep it too.
    plus_.node->alpha = tempChainL_->alpha = tempChainR_->alpha = minus_.node->alpha;
}

// The smoothed beads joined by a curve: between two beads three points bend the line outward, continuing
// the direction of the span before, so the rope reads as one soft line.
engine::Ref<engine::Line> Gaming::ropeLine(const Marker& marker, const std::vector<Bead>& rope) {
    // Counts the beads from 1, as the loops here do.
    const auto slow = [&](int i) { return engine::Point{rope[i - 1].slowX, rope[i - 1].slowY}; };
    auto line = engine::newLine(group_, {marker.node->x, marker.node->y}, slow(1));
    line->stroke = engine::Paint::picture(resource(gd::ropeStroke));
    line->stroke.color = engine::Color::grey(gd::lineGrey);
    line->strokeWidth = gd::lineWidth;
    line->toBack();
    // Stops one bead short of the end, because hangPaddle closes the line at the paddle.
    for (int i = 2; i <= gd::beads - 1; ++i) {
        // The curve needs a bead two places back, which the span ending at bead 2 does not have;
        // that one stays straight.
        if (i > 2)
            for (int k = 1; k <= 3; ++k) {
                const double f = k / 4.0;
                const engine::Point a = slow(i - 2), b = slow(i + 1), c = slow(i - 1), d = slow(i);
                const engine::Point p{lerp(a.x, b.x, f), lerp(a.y, b.y, f)};
                const engine::Point q{lerp(c.x, d.x, f), lerp(c.y, d.y, f)};
                const double bend = k == 2 ? gd::curveBendMiddle : gd::curveBend;
                // p lies on the wide chord between the outer neighbours and q on the span itself,
                // so q is pushed away from the chord. With p at height 0 and q at 10, a bend of
                // 0.1 would give 11; on a straight rope the point stays on the line.
                line->append({q.x + bend * (q.x - p.x), q.y + bend * (q.y - p.y)});
            }
        line->append(slow(i));
    }
    return line;
}

// Level, the paddle hangs between its ropes' ends and swings after them; turned, it stands where it is
// steered.
void Gaming::hangPaddle() {
    if (!paddle_.alive()) return;
    const Bead& l = leftRope_.back();
    const Bead& r = rightRope_.back();
    // True for 0, 180 and their multiples, negative ones included: the paddle lies level and x is
    // the midpoint of the rope ends, 140 for ends at 100 and 180.
    if (std::fmod(wishRotation_, 180) == 0) {
        tempChainL_->append({l.slowX, leftAnchor_.node->y});
        tempChainR_->append({r.slowX, rightAnchor_.node->y});
        paddle_->x = (l.slowX + r.slowX) / 2;
    } else {
        tempChainL_->append({leftAnchor_.node->x, leftAnchor_.node->y});
        tempChainR_->append({rightAnchor_.node->x, rightAnchor_.node->y});
        paddle_->x = wishX_;
    }
    // The turn is eased, covering a share of what is left each frame, while the test above goes by
    // the wished angle and switches at once.
    paddle_->rotation = lerp(paddle_->rotation, wishRotation_, gd::paddleTurn);
}

// iOS: the level is put back after every press, so that each press shows as a change; a change is taken
// once and the latch opens again only when the level is back. Android cannot hold the level back: it drifts
// with the presses.
void Gaming::readButtons() {
    ChapterContext& g = game_;
    engine::HardwareVolume& volume = g.device().volume;
    const double level = volume.level();
    if (g.android) {
        if (level == chapterLevel_) return;
        // A change seen early, such as the one setLevels causes itself, only moves the reference
        // level and is not taken as a press.
        if (g.twigTime > gd::androidSettleTwigTime) pressVolume(!(chapterLevel_ < level));
        chapterLevel_ = level;
        return;
    }
    // Compared with a tolerance, because the system may not report exactly the level that was set.
    if (std::abs(level - chapterLevel_) < gd::latchTolerance) {
        pressLatch_ = true;
        return;
    }
    // Say 0.5 is held and 0.56 is read: the first frame presses and closes the latch, later frames
    // at 0.56 only set the level again, and the next press counts once 0.5 is back.
    if (pressLatch_) {
        pressLatch_ = false;
        pressVolume(!(g.oldVolume < level));
    }
    volume.set(chapterLevel_);
}

void Gaming::pressVolume(bool down) {
    if (!group_.alive()) return;
    ChapterContext& g = game_;
    if (!g.android) {
        // Puts any open hint back at once, even if the press itself is then ignored below.
        for (Marker* m : {&plus_, &minus_}) {
            m->node->setSize(gd::markerWidth, heads_.height);
            m->icon->anchorX = markerOnLeft() ? 1 : 0;
        }
        if (minus_.node->alpha < gd::markersShown) return;
    }
    markerFeedback(down);
    // A reference, not a copy: a move that changes the phase is seen by the tests after it.
    const std::string& phase = g.gamePhase;
    if (phase == gd::phase::pong) pongMove(down);
    if (phase == gd::phase::tetris) tetrisMove(down);
    if (phase == gd::phase::asteroids) asteroidsMove(down);
    if (phase == gd::phase::rocket) rocketMove(down);
}

void Gaming::markerFeedback(bool down) {
    ChapterContext& g = game_;
    Marker& pressed = down ? minus_ : plus_;
    if (g.android) {
        pressed.node->xScale = pressed.node->yScale = gd::pressedScale;
    } else {
        // An earlier return tween still running would pull the bar back while it is being shown
        // pressed.
        g.tweens().cancel(pressed.node.get());
        pressed.node->anchorX = markerOnLeft() ? gd::pressedAnchorLeft : gd::pressedAnchorRight;
    }
    // Both markers are sent back to rest, not just the pressed one; the delay leaves the pressed
    // look visible for a moment.
    for (Marker* m : {&plus_, &minus_}) {
        if (g.android)
            g.tweens().to(m->node, {{Prop::XScale, 1}, {Prop::YScale, 1}},
                          {.time = gd::releaseMs, .delay = gd::releaseDelayMs});
        else
            g.tweens().to(m->node, {{Prop::AnchorX, 0.5}},
                          {.time = gd::releaseMs, .delay = gd::releaseDelayMs});
    }
}

// The bar widens into the screen and its sign slides onto it, then both go back.
void Gaming::showMarkerHint(Marker& marker) {
    if (game_.android) return;
    engine::Tweens& tweens = game_.tweens();
    // Clears what an earlier tap started, so that repeated taps do not leave tweens pulling
    // against each other.
    tweens.cancel(marker.node.get());
    tweens.cancel(marker.icon.get());
    // The sign's anchor is its far edge on the left side and its near edge on the right, which
    // keeps it outside; 1 - hidden flips it inward.
    const double hidden = markerOnLeft() ? 1 : 0;
    const engine::TweenOptions out{.time = gd::hintMs, .easing = Easing::InOutSine};
    const engine::TweenOptions back{.time = gd::hintMs, .delay = gd::hintHoldMs, .easing = Easing::InOutSine};
    tweens.to(marker.node, {{Prop::Width, gd::hintWidth}}, out);
    tweens.to(marker.icon, {{Prop::AnchorX, 1 - hidden}}, out);
    tweens.to(marker.node, {{Prop::Width, gd::markerWidth}}, back);
    tweens.to(marker.icon, {{Prop::AnchorX, hidden}}, back);
}

void Gaming::touch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    // A touch that began in an earlier phase is ignored for the rest of its life, so a finger
    // still down from one game cannot act in the next.
    if (!group_.alive() || g.touchStartAtGamePhase != g.gamePhase) return;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            pressStar(event);
            if (g.gamePhase != gd::phase::pong) break;
            if (len(event.x, event.y, minus_.node->x, minus_.node->y) < gd::hintReach)
                showMarkerHint(minus_);
            else if (len(event.x, event.y, plus_.node->x, plus_.node->y) < gd::hintReach)
                showMarkerHint(plus_);
            break;
        case engine::TouchPhase::Moved:
            // On the simulator, dragging pushes every bead, in the way gyro does with the phone's
            // own rotation.
            if (!g.simulator()) break;
            for (auto* rope : {&leftRope_, &rightRope_})
                for (Bead& b : *rope)
                    b.body.applyForce(gd::dragPush * (event.x - g.touchOldX),
                                      gd::dragPush * (event.y - g.touchOldY));
            break;
        case engine::TouchPhase::Ended:
            if (starPushed_) releaseStar();
            break;
        case engine::TouchPhase::Cancelled:
            // A touch the system breaks off disarms the star and does not release it, unlike a
            // finger lifted normally.
            disarmStar();
            break;
    }
}

void Gaming::gyro(const engine::GyroscopeEvent& event) {
    if (!group_.alive()) return;
    // Turning about the vertical axis pushes the beads sideways, and turning about the horizontal
    // axis pushes them up or down.
    for (auto* rope : {&leftRope_, &rightRope_})
        for (Bead& b : *rope)
            b.body.applyForce(event.yRotation * gd::gyroPush, event.xRotation * gd::gyroPush);
}

// The teardown comes first, so the player's volume is given back before the tree is built.
void Gaming::blink() {
    destroy();
    game_.makeTree();
}

void Gaming::destroy() {
    ChapterContext& g = game_;
    // Only with a group present, so calling this before start or a second time leaves the phone's
    // volume alone.
    if (group_) g.device().volume.set(entryLevel_);
    for (const auto& t : timers_) t.cancel();
    timers_.clear();
    // Shots and flames carry timers of their own outside timers_, so they are cancelled
    // separately.
    for (auto* list : {&shots_, &flames_})
        for (const Timed& t : *list) t.timer.cancel();
    shots_.clear();
    flames_.clear();
    // Joints before the bodies they hold, then the body of every object the chapter made.
    for (auto* anchor : {&leftAnchor_, &rightAnchor_}) anchor->joint.remove();
    for (auto* marker : {&plus_, &minus_}) marker->joint.remove();
    for (auto* rope : {&leftRope_, &rightRope_})
        for (Bead& b : *rope) b.joint.remove();
    // Bodies are found through the group's direct children, so this has to happen while the group
    // still holds them.
    if (group_)
        for (const auto& child : group_->children()) g.physics.bodyOf(*child).remove();
    leftRope_.clear();
    rightRope_.clear();
    cubes_.clear();
    debris_.clear();
    rocks_.clear();
    if (group_) group_->removeSelf();
    // Other methods ask group_ and the nodes whether they are alive, so letting go of the handles
    // turns late calls into no-ops.
    group_.reset();
    paddle_.reset();
    ball_.reset();
    demoPaddle_.reset();
    bottomBar_.reset();
    ship_.reset();
    rocketGround_.reset();
    rocketBase_.reset();
    endStar_.reset();
    tempChainL_.reset();
    tempChainR_.reset();
    walls_.reset();
    boostSheet_.reset();
    starPushed_ = false;
}

int Gaming::visibleRocks() const {
    int n = 0;
    // alive() is asked first, so a rock whose node is gone is not read; each true adds 1.
    for (const Rock& r : rocks_) n += r.node.alive() && r.node->isVisible;
    return n;
}

// Uses the same test as visibleRocks, so the list's length equals that count.
std::vector<engine::Point> Gaming::rocksShown() const {
    std::vector<engine::Point> places;
    for (const Rock& r : rocks_)
        if (r.node.alive() && r.node->isVisible) places.push_back({r.node->x, r.node->y});
    return places;
}

// Gives null while the chapter is not running. The keys below the fixed ones appear only for
// objects that are alive, so a reader has to check for them; their arrays are read by position.
nlohmann::json Gaming::stateJson() const {
    if (!group_.alive()) return nullptr;
    nlohmann::json j{{"wishX", wishX_},
                     {"wishY", wishY_},
                     {"wishRotation", wishRotation_},
                     {"dropCounter", dropCounter_},
                     {"endCountdown", endCountdown_},
                     {"visibleRocks", visibleRocks()},
                     {"bullets", shots_.size()},
                     {"touchesGround", touchesGround_},
                     {"chapterLevel", chapterLevel_},
                     {"entryLevel", entryLevel_},
                     {"pressLatch", pressLatch_},
                     {"handOff", handOff_}};
    if (paddle_.alive()) j["paddle"] = {paddle_->x, paddle_->y, paddle_->rotation};
    if (ball_.alive()) j["ball"] = {ball_->x, ball_->y};
    if (ship_.alive()) j["ship"] = {ship_->x, ship_->y, ship_->rotation, ship_->isVisible};
    if (endStar_.alive()) j["endStar"] = {endStar_->x, endStar_->y, endStar_->xScale};
    return j;
}

}  // namespace vg::scenes

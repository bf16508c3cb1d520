// game/scenes/art/art_cycle.cpp: the ball and the hole, the tap on the ball that runs the cycle of styles,
// the ball's flight through the doodla picture with its ink trail and marks, its rest, and the comic window
// that opens when it drops into the hole.
#include <algorithm>
#include <cmath>

#include "game/misc/engine/math.h"
#include "game/scenes/art/art.h"
#include "game/scenes/art/art_data.h"
#include "game/scenes/art/art_fill.h"

namespace vg::scenes {

namespace ad = art_data;
using engine::Point;
using engine::Prop;

namespace {

// Returns a pointer into the constant cycle table, so it stays valid. Names outside the table,
// such as "blobo", give null. styleOfTheCycle tests for that, but doodla and addInkMark
// dereference the result at once, so the "doodla" row must keep its name.
const ad::CycleStyle* cycleStyle(std::string_view name) {
    for (const ad::CycleStyle& s : ad::cycleData)
        if (s.name == name) return &s;
    return nullptr;
}

// Either body may come first in a collision event, so both orders count as a match.
bool involves(const engine::Collision& e, std::string_view a, std::string_view b) {
    return (e.name1() == a && e.name2() == b) || (e.name1() == b && e.name2() == a);
}

}  // namespace

// Maps the ball's own origin to screen coordinates, which holds whether the ball stands on the
// stage or inside the scaled group. Touches are measured against this point and the aperture opens
// from it.
Point Art::ballOnScreen() const {
    return ball_->localToContent({0, 0});
}

void Art::setSheet(const engine::Ref<engine::Rect>& node, std::string_view sheet) {
    if (node.alive()) node->fill = engine::Paint::picture(resource(sheet));
}

// The 2048 sheets show the ball and the hole through a window of the sheet drawn 1.5 base widths square.
void Art::setBallWindow(double y) {
    // With a base width of 384 this is 384 * 1.5 / 75 = 7.68: the sheet is drawn 7.68 times the
    // ball's size.
    const double s = game_.baseW * ad::windowScale / ad::ballSize;
    setWindow(ball_->fill, s, s, ad::windowX, y);
}

// Takes a place in group units but leaves the node on the stage, scaled to match.
// ballAndHoleIntoGroup later puts it back into the group.
engine::Ref<engine::Rect> Art::makeWindowed(Point place, double size, double windowY) {
    auto node = engine::newRect(artGroup_, place.x, place.y, size, size);
    // Must be read while the node is still a child of artGroup_, because the group's position and
    // scale no longer apply after the insert below.
    const Point screen = node->localToContent({0, 0});
    // On the stage where it will stand once the painting has zoomed to the middle of the screen.
    game_.stage()->insert(node);
    node->x = screen.x;
    // Swaps the group's present y for _h, so the node stands where it would if the group's origin
    // were already at that height.
    node->y = screen.y + game_._h - artGroup_->y;
    node->xScale = node->yScale = targetScale_;
    artGroup_->toFront();
    setSheet(node, ad::bloboSheet);
    const double s = game_.baseW * ad::windowScale / size;
    setWindow(node->fill, s, s, ad::windowX, windowY);
    return node;
}

// Can be called again: a live ball or hole is kept and only has its window and trail marks reset,
// while one that is gone is built anew with its body.
void Art::makeBallAndHole() {
    ChapterContext& g = game_;
    const double scale = artGroup_->xScale;
    // The group borrows its final scale so that makeWindowed reads positions as they will be after
    // the zoom. The old scale is put back at the end, so an early return in between would leave
    // the painting at the wrong size.
    artGroup_->xScale = artGroup_->yScale = targetScale_;
    const double inset = ad::tabletInset * g.iPadOne;
    if (!ball_.alive()) {
        ballInGroup_ = {-ad::placeX * g._W + inset, -ad::placeY * g._H + inset};
        ball_ = makeWindowed(ballInGroup_, ad::ballSize, ad::ballWindowY);
        ball_->name = "ball";
        rangBell_ = false;
        ballBody_ = g.physics.addBody(ball_, {.type = engine::BodyType::Static,
                                              .fixtures = {{.shape = engine::CircleShape{ad::ballRadius},
                                                            .density = ad::ballDensity,
                                                            .friction = ad::ballFriction,
                                                            .bounce = ad::ballBounce}},
                                              .sensor = true});
        // The start value of 123 lies far above restSpeed, so restFrame cannot call the ball still
        // until real samples have replaced all of these.
        speeds_.fill(ad::startSpeed);
    }
    setBallWindow(ad::ballWindowY);
    // Uses the coordinates of the ball's current parent, so the call from doodla takes the
    // position afresh just before the trail starts.
    lastTrail_ = {ball_->x, ball_->y};
    lastDeco_ = {0, 0};
    if (!hole_.alive()) {
        holeInGroup_ = {ad::placeX * g._W - inset, ad::placeY * g._H - inset};
        hole_ = makeWindowed(holeInGroup_, ad::holeSize, ad::holeWindowY);
        hole_->name = "hole";
        holeBody_ = g.physics.addBody(
            hole_, {.type = engine::BodyType::Static,
                    .fixtures = {{.shape = engine::CircleShape{ad::holeRadius},
                                  .bounce = ad::holeBounce,
                                  .filter = {.category = ad::cutoutCategory, .mask = ad::cutoutMask}}}});
    } else {
        const double s = g.baseW * ad::windowScale / ad::holeSize;
        setWindow(hole_->fill, s, s, ad::windowX, ad::holeWindowY);
    }
    artGroup_->xScale = artGroup_->yScale = scale;
}

// Moves both nodes from the stage to their stored places in the group. Their scale returns to 1
// because the group's own scale now applies to them; keeping targetScale_ would shrink them twice.
void Art::ballAndHoleIntoGroup() {
    for (auto [node, place] : {std::pair{ball_, ballInGroup_}, std::pair{hole_, holeInGroup_}}) {
        if (!node.alive()) continue;
        artGroup_->insert(0, node);
        node->x = place.x;
        node->y = place.y;
        node->xScale = node->yScale = 1;
    }
    // Keeps the hole beneath the ball.
    if (hole_.alive()) hole_->toBack();
    // Both bodies stay sensors, which report contacts without blocking, until doodla makes them
    // solid.
    ballBody_.setSensor(true);
    holeBody_.setSensor(true);
}

void Art::styleOfTheCycle(const std::string& style) {
    const ad::CycleStyle* look = cycleStyle(style);
    if (!look) return;
    // The last style also starts the physics, so it takes its own path; the other styles only
    // change pictures and colours.
    if (style == "doodla") return doodla(look->sheet);
    setSheet(ball_, look->sheet);
    setSheet(hole_, look->sheet);
    for (Cutout& c : stijlMain_) setSheet(c.image, look->sheet);
    bg_->setFillColor(look->bg);
    if (style == "snipwell" && calendarHint_.alive()) calendarHint_->isVisible = false;
}

void Art::doodla(std::string_view sheet) {
    setSheet(ball_, sheet);
    setSheet(hole_, sheet);
    // Comes after the new sheets so that the windows are set on the new fills.
    makeBallAndHole();
    if (calendarHint_) calendarHint_->removeSelf();
    calendarHint_.reset();

    // Each trail line begins as a stub one unit long at the ball, and trailFrame appends the rest.
    const Point at{ball_->x, ball_->y};
    for (auto* trail : {&shwife1_, &shwife2_}) {
        *trail = engine::newLine(artGroup_, at, {at.x, at.y - 1});
        (*trail)->strokeWidth = ad::trailLineWidth;
        (*trail)->stroke = engine::Paint::picture(resource(ad::strokePicture));
        (*trail)->stroke.color = ad::trailColor;
        (*trail)->toBack();
    }
    bg_->setFillColor(cycleStyle("doodla")->bg);

    ballBody_.setType(engine::BodyType::Dynamic);
    ballBody_.setLinearDamping(ad::ballDamping);
    ballBody_.setAngularDamping(ad::ballAngularDamping);
    ballBody_.setGravityScale(ad::ballGravityScale);
    ball_->xScale = ball_->yScale = ball_->alpha = 1;
    // y grows downward, so the ball sets off up and to the right before gravity bends its path.
    ballBody_.setLinearVelocity(ad::launchVelocity.x, ad::launchVelocity.y);
    ballBody_.setBullet(true);
    ballBody_.setSensor(false);
    holeBody_.setSensor(false);

    // A cut-out still held lets go before the cut-outs turn into fixed obstacles.
    letGo();
    for (Cutout& c : stijlMain_) {
        setSheet(c.image, sheet);
        c.image->blendMode = engine::BlendMode::Multiply;
        if (!c.body) continue;
        c.body.setSensor(false);
        c.body.setType(engine::BodyType::Static);
    }
}

// First step of the tap: a touch within 30 screen units of the ball's centre arms it and shows the
// ready picture. ballMoved can disarm it, and ballTap acts only while it is armed.
void Art::ballBegan(const engine::TouchEvent& event) {
    if (artStyle_ != "blobo" || !ball_.alive()) return;
    const Point b = ballOnScreen();
    if (len(event.x, event.y, b.x, b.y) >= ad::ballReach) return;
    ballReady_ = true;
    setBallWindow(ad::readyWindowY);
}

void Art::ballMoved(const engine::TouchEvent& event) {
    if (!ballReady_ || !ball_.alive()) return;
    const Point b = ballOnScreen();
    if (len(event.x, event.y, b.x, b.y) <= ad::ballReach) return;
    // Sliding back onto the ball does not arm it again; that takes a new touch.
    ballReady_ = false;
    setBallWindow(ad::ballWindowY);
}

void Art::ballTap() {
    if (artStyle_ != "blobo" || !ballReady_ || !ball_.alive()) return;
    ballReady_ = false;
    setBallWindow(ad::ballWindowY);
    const Point b = ballOnScreen();
    game_.apertureTransition(b.x, b.y, ad::cycleApertureMs);
    setArtStyle(std::string(ad::cycleData[0].name));
    for (size_t i = 1; i < ad::cycleData.size(); ++i) {
        // The later styles follow at 300, 600 and 900 ms. Each aperture runs 450 ms, so the next
        // one opens before the last has finished.
        after(ad::cycleStepMs * static_cast<double>(i), [this, i] {
            // The ball may have been removed while the timer was waiting.
            if (!ball_.alive()) return;
            // Each capture shows the look before it changes, so the new one opens from the ball.
            const Point at = ballOnScreen();
            game_.apertureTransition(at.x, at.y, ad::cycleApertureMs);
            setArtStyle(std::string(ad::cycleData[i].name));
        });
    }
}

void Art::removeTrail() {
    for (auto* trail : {&shwife1_, &shwife2_}) {
        if (*trail) (*trail)->removeSelf();
        trail->reset();
    }
}

void Art::trailFrame() {
    if (!shwife1_.alive() || !ball_.alive()) return;
    const double x = ball_->x, y = ball_->y;
    if (len(x, y, lastDeco_.x, lastDeco_.y) > ad::markEvery) {
        // Moves on even when the draw below fails, so a missed mark leaves a gap of over 100 units
        // instead of being tried again on the next frame.
        lastDeco_ = {x, y};
        if (game_.ran(1, 100) < ad::markChance) {
            addInkMark(x, y);
            ball_->toFront();
        }
    }
    const double d = len(lastTrail_.x, lastTrail_.y, x, y);
    // Besides spacing the points, this keeps d above zero for the division below.
    if (d <= ad::trailEvery) return;
    // Faster movement widens the trail: a step of 5 aims at 0.5, and from 0 the width goes 30
    // percent of the way, to 0.15.
    trailWidth_ = lerp(trailWidth_, cut(0.1 * d, 0, 1), ad::trailEase);
    // Dividing by d makes the sideways offset independent of step length, apart from the tremble.
    // For a step of (3, 4) with width 0.5, k is 0.2 and the two lines pass at (-0.8, 0.6) and
    // (0.8, -0.6) from the ball.
    const double k = ad::trailSide / d * trailWidth_ + game_.ran(-50, 50) * ad::trailTremble;
    const double dx = x - lastTrail_.x, dy = y - lastTrail_.y;
    shwife1_->append({x - dy * k, y + dx * k});
    shwife2_->append({x + dy * k, y - dx * k});
    lastTrail_ = {x, y};
}

void Art::addInkMark(double x, double y) {
    if (y > game_._H + ad::markBelowScreen) return;
    auto mark = engine::newRect(artGroup_, x, y, ad::markW, ad::markH);
    mark->fill = engine::Paint::picture(resource(cycleStyle("doodla")->sheet));
    mark->fill.color = {0, 0, 0, 1};
    deco_.push_back(mark);
    // Counted after the push, so the first mark has n = 1 and a window offset of -0.35, and the
    // ninth wraps to n = 0 and -0.45.
    const double n = static_cast<double>(deco_.size() % ad::markPictures);
    setWindow(mark->fill, game_.baseW / ad::markW, game_.baseW / ad::markH, ad::markWindowX, (n - 4.5) * 0.1);
    const double s = game_.ran(12, 17) / 10.0;
    mark->xScale = 0.1;
    mark->yScale = s;
    // Relies on trailFrame calling this before it advances lastTrail_; otherwise both differences
    // would be zero and the direction lost.
    mark->rotation = deg(std::atan2(lastTrail_.y - ball_->y, lastTrail_.x - ball_->x)) + 90;
    game_.tweens().to(mark, {{Prop::XScale, s}}, {.time = ad::markGrowMs, .easing = engine::Easing::OutQuad});
}

void Art::restFrame() {
    if (!ballBody_ || ballBody_.type() != engine::BodyType::Dynamic || rangBell_) return;
    const Point v = ballBody_.linearVelocity();
    // Brings the oldest speed to the end, where the next line overwrites it, so the array holds
    // the latest samples.
    std::rotate(speeds_.begin(), speeds_.begin() + 1, speeds_.end());
    speeds_.back() = std::hypot(v.x, v.y);
    const bool still =
        std::all_of(speeds_.begin(), speeds_.end(), [](double s) { return s < ad::restSpeed; });
    // ball_->y is in group units, so the screen distance _h is divided by the group's scale: at
    // 0.5 it counts double.
    const bool fallen = ball_->y > game_._h / artGroup_->xScale + ad::fallenBelow;
    if (!still && !fallen) return;
    // Going static also makes the check at the top fail from now on, so the picture is framed
    // once.
    ballBody_.setType(engine::BodyType::Static);
    framePicture();
    game_.gamePhase = "shred";
    game_.tweens().to(frameGroup_,
                      {{Prop::XScale, ad::framedScale},
                       {Prop::YScale, ad::framedScale},
                       {Prop::Y, ad::framedY * game_._H},
                       {Prop::X, game_._w}},
                      {.time = ad::frameMs, .delay = ad::frameDelayMs, .easing = engine::Easing::InOutQuad});
}

void Art::ballCollision(const engine::Collision& event) {
    if (artStyle_ != "doodla" || !ball_.alive()) return;
    if (event.phase == engine::CollisionPhase::Began && involves(event, "ball", "hole")) {
        // Only the first drop into the hole opens the comic window.
        if (!rangBell_) ballInHole();
        return;
    }
    if (event.phase != engine::CollisionPhase::Ended || (event.name1() != "ball" && event.name2() != "ball"))
        return;
    const Point noted{ball_->x, ball_->y};
    // The position is copied as the contact ends; how far the ball has moved 10 ms later gives the
    // strength and direction of the rebound.
    after(ad::squashMs, [this, noted] {
        if (!ball_.alive() || ballBody_.type() != engine::BodyType::Dynamic) return;
        const double d = len(ball_->x, ball_->y, noted.x, noted.y);
        if (d <= ad::squashFrom) return;
        // A move of 25 units gives 1.25 wide and 0.8 high, which keeps the area. The stretch stops
        // at 1.7, and the added 90 degrees lays it across the path.
        ball_->xScale = 1 + cut(ad::squashPerUnit * d, 0, ad::squashMost);
        ball_->yScale = 1 / ball_->xScale;
        ball_->rotation = deg(std::atan2(noted.y - ball_->y, noted.x - ball_->x)) + 90;
        game_.tweens().to(ball_, {{Prop::XScale, 1}, {Prop::YScale, 1}},
                          {.time = ad::squashBackMs, .easing = engine::Easing::InOutSine});
    });
}

void Art::ballInHole() {
    // Set first: it stops restFrame from framing the picture and a second drop from opening
    // another window.
    rangBell_ = true;
    after(ad::holeFallMs, [this] { holeBody_.remove(); });
    // Shifts the anchor by 0.005 per unit of distance: a ball 40 units to the left gives 0.3, and
    // the elastic tween then swings the hole back to 0.5.
    hole_->anchorX = 0.5 + ad::holeNudge * (ball_->x - hole_->x);
    hole_->anchorY = 0.5 + ad::holeNudge * (ball_->y - hole_->y);
    game_.tweens().to(hole_, {{Prop::AnchorX, 0.5}, {Prop::AnchorY, 0.5}},
                      {.easing = engine::Easing::OutElastic});
    game_.tweens().to(hole_, {{Prop::Alpha, 0}}, {.time = ad::holeFadeMs, .delay = ad::holeFadeDelayMs});
    game_.staffelStub = comicHandOff();
    after(1, [this] { openComicWindow(); });
}

// The order is fixed: x and y of cut-outs 1 to 4 on screen, then their four rotations, then the
// on-screen width of cut-out 1, thirteen numbers in all. All four cut-outs must exist.
std::vector<double> Art::comicHandOff() const {
    std::vector<double> stub;
    for (int i = 1; i <= 4; ++i) {
        const Point p = cutoutOnScreen(i);
        stub.insert(stub.end(), {p.x, p.y});
    }
    for (int i = 1; i <= 4; ++i) stub.push_back(cutout(i)->rotation);
    stub.push_back(cutout(1)->width() * artGroup_->xScale);
    return stub;
}

void Art::openComicWindow() {
    ChapterContext& g = game_;
    g.gamePhase = "lookComic";
    g.switchMusic("comic");
    comicGroup_ = engine::newGroup(g.stage());
    // Copying the painting's position and scale lets the hole's and cut-outs' coordinates be used
    // in this group unchanged.
    comicGroup_->x = artGroup_->x;
    comicGroup_->y = artGroup_->y;
    comicGroup_->xScale = artGroup_->xScale;
    comicGroup_->yScale = artGroup_->yScale;
    engine::Mask mask{resource(ad::circleMask)};
    mask.scaleX = mask.scaleY = ad::comicWindowStart / g._W;
    mask.x = hole_->x;
    mask.y = hole_->y;
    // Starts on the mask itself, so the window stays over the hole until a touch moves the target.
    maskTarget_ = {mask.x, mask.y};
    comicGroup_->mask = mask;
    comicBg_ = engine::newRect(comicGroup_, 0, 0, g._W + 4, g._H + 4);
    comicBg_->setFillColor(ad::comicYellow);
    // Brings the mask picture's side to _W + _H, which is longer than the screen's diagonal.
    const double grown = (g._W + g._H) / ad::maskSize;
    g.tweens().to(comicGroup_, {{Prop::MaskScaleX, grown}, {Prop::MaskScaleY, grown}},
                  {.time = ad::comicGrowMs, .easing = engine::Easing::InExpo});
    g.staffelStub = comicHandOff();
    after(ad::comicExitMs, [this] {
        destroy();
        game_.switchScene("comic", true, [this] { destroy(); });
    });
    // The comic picture cut as the painting was cut at the start.
    for (const Cutout& c : stijlMain_) {
        auto panel =
            engine::newRect(comicGroup_, c.image->x, c.image->y, c.image->width(), c.image->height());
        panel->rotation = c.image->rotation;
        panel->fill = engine::Paint::picture(resource(ad::comicSheet));
        const double base = g.baseW;
        // The panel stands where the cut-out is now but shows the part of the picture from its
        // original place, so moved cut-outs give a jumbled comic. A cut-out 0.53 base widths wide
        // gets a fill scale of about 1.89.
        setWindow(panel->fill, base / c.image->width(), base / c.image->height(), c.origX / base,
                  c.origY / base);
        comicMain_.push_back(panel);
    }
}

// Lifting the finger leaves the last target in force. The point is converted because the mask's
// position is in the group's own coordinates.
void Art::comicTouch(const engine::TouchEvent& event) {
    if (!comicGroup_.alive()) return;
    if (event.phase == engine::TouchPhase::Began || event.phase == engine::TouchPhase::Moved)
        maskTarget_ = comicGroup_->contentToLocal({event.x, event.y});
}

void Art::comicFrame() {
    if (!comicGroup_.alive() || !comicGroup_->mask) return;
    engine::Mask& m = *comicGroup_->mask;
    // Covers 30 percent of the remaining distance per call, so 100 units become 70, then 49. The
    // pace therefore depends on the frame rate.
    m.x += ad::comicFollow * (maskTarget_.x - m.x);
    m.y += ad::comicFollow * (maskTarget_.y - m.y);
}

}  // namespace vg::scenes

// game/scenes/art/art.cpp: the art chapter's module: start, the dispatch of frames, touches and contacts by
// phase, the music that swells through every phase, and the one teardown for everything the chapter made.
#include "game/scenes/art/art.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "game/misc/engine/math.h"
#include "game/scenes/art/art_data.h"

namespace vg::scenes {

namespace ad = art_data;

void Art::start() {
    game_.gamePhase = "quadrix";
    artStyle_ = "quadrix";
    ripTarget_ = RipTarget::None;
    pickCandidates_.clear();
    heldPiece_ = 0;
    twoFingerAngle_ = 0;
    bloboFrames_ = 0;
    trailWidth_ = 0;
    shredPull_ = pullSinceTick_ = 0;
    ballReady_ = rangBell_ = false;
    // The strip count follows the screen width, rounded to whole strips.
    shredColumns_ = static_cast<int>(vg::round(game_._W / ad::stripWidth));
    buildPainting();
}

bool Art::running() const {
    return game_.twig == "art";
}

// Delayed work goes through here so that it is dropped once another chapter runs, and so that
// destroy() can cancel it. The handles pile up until then.
void Art::after(double ms, std::function<void()> fn) {
    artTimers_.push_back(game_.timers().after(ms, [this, fn = std::move(fn)] {
        if (running()) fn();
    }));
}

void Art::eachFrame() {
    // Either group keeps the frames coming, whereas touch() and collision() need the painting's
    // group.
    if (!artGroup_.alive() && !comicGroup_.alive()) return;
    const std::string& phase = game_.gamePhase;
    if (phase == "quadrix" || phase == "sheets") {
        // Two separate tests, so the second sees a style that the first call may have changed.
        if (artStyle_ == "blobo") bloboFrame();
        if (artStyle_ == "doodla") {
            trailFrame();
            restFrame();
        }
    } else if (phase == "shred") {
        shredFrame();
    } else if (phase == "lookComic") {
        comicFrame();
    }
    pullTicks();
    musicLevels();
}

// The art stem swells from 0.5 to 1 and back while the main stem falls and rises against it; each phase
// change holds the levels for 900 ms and starts the swell again.
void Art::musicLevels() {
    if (game_.gamePhase == "endScreen" || game_.twigTime <= ad::musicHoldTwigTime) return;
    // The negated cosine starts the swell at its low end: cosine 1 gives art 0.5 and main 1,
    // cosine 0 gives 0.75 each, cosine -1 gives art 1 and main 0.5. The two volumes always add up
    // to 1.5.
    const double art = map(-std::cos(game_.twigTime * ad::musicSwellRate), -1, 1, 0.5, 1);
    game_.audio().setVolume(ad::artChannel, art);
    game_.audio().setVolume(ad::mainChannel, 1.5 - art);
}

void Art::touch(const engine::TouchEvent& event) {
    if (!artGroup_.alive()) return;
    // Comes before the phase test below, so a cancelled touch lets go of its piece even if the
    // phase has changed since it began.
    if (event.phase == engine::TouchPhase::Cancelled) {
        ballReady_ = false;
        cancelHold();
    }
    // A finger that went down in one phase has no say in the next; it must be lifted and set down
    // again.
    if (game_.touchStartAtGamePhase != game_.gamePhase) return;
    const std::string& phase = game_.gamePhase;
    if (phase == "quadrix" || phase == "sheets")
        paintingTouch(event);
    else if (phase == "shred")
        shredTouch(event);
    else if (phase == "lookComic")
        comicTouch(event);
}

void Art::paintingTouch(const engine::TouchEvent& event) {
    const std::vector<int>& fingers = game_.touchId;
    // Fingers are told apart by their place in touchId: the front one carries and rips, the second
    // one turns.
    const bool first = !fingers.empty() && fingers.front() == event.id;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            if (fingers.size() == 1) {
                pickBegan(event);
                ballBegan(event);
            } else if (fingers.size() >= 2 && fingers[1] == event.id) {
                secondFingerBegan(event);
            }
            // Any finger may start a rip, even a third one, but only the first finger's movement
            // goes on to ripMoved().
            if (artStyle_ == "quadrix") ripBegan(event);
            break;
        case engine::TouchPhase::Moved:
            // Gets the movement of every finger, with the flag to tell the first from the others.
            heldMoved(event, first);
            if (first) {
                ballMoved(event);
                fingerCircleMoved(event);
                if (artStyle_ == "quadrix") ripMoved(event);
            } else if (fingers.size() == 2 && fingers[1] == event.id) {
                turnHeld(event);
            }
            break;
        case engine::TouchPhase::Ended:
            // With three or more fingers listed, lifting one releases nothing.
            if (fingers.size() <= 1)
                releaseAll();
            else if (fingers.size() == 2)
                releaseSome();
            ballTap();
            // Both exits from the ripped painting are tested only when a finger lifts, and only
            // while there are cut-outs. The style is read once, so the movie test still runs after
            // a change to blobo.
            if (artStyle_ == "quadrix" && !stijlMain_.empty()) {
                if (bloboTest()) {
                    setArtStyle("blobo");
                    makeBallAndHole();
                }
                if (movieTest()) exitToMovie();
            }
            break;
        case engine::TouchPhase::Cancelled:
            break;
    }
}

void Art::collision(const engine::Collision& event) {
    // In the quadrix phase contacts count for nothing, neither for picking nor for the ball.
    if (!artGroup_.alive() || game_.gamePhase == "quadrix") return;
    // The two names may come in either order, so both are checked for each role.
    const bool finger = event.name1() == "touchCircle" || event.name2() == "touchCircle";
    const bool cutout = event.name1() == "main" || event.name2() == "main";
    if (finger && cutout && event.phase == engine::CollisionPhase::Began) proposePick(event);
    // Every contact is passed on, including those just proposed as a pick.
    ballCollision(event);
}

void Art::blink() {
    destroy();
    game_.makeTree();
}

// Removes the painting with its rips and covers; safe to run twice and on a chapter that never started.
void Art::clearPainting() {
    engine::clear(deco_);
    for (Cutout& c : stijlMain_) {
        // The body goes before the image it moves, here as for the strips in clearFrame().
        c.body.remove();
        if (c.image) c.image->removeSelf();
    }
    stijlMain_.clear();
    engine::clear(blackLine_);
    // A cover that was never made is skipped. One that exists must have its cover and snapshot;
    // only subtractRect may be missing.
    for (std::optional<Cover>* cover : {&topCover_, &bottomCover_}) {
        if (!*cover) continue;
        if ((*cover)->subtractRect) (*cover)->subtractRect->removeSelf();
        (*cover)->cover->removeSelf();
        (*cover)->snapshot->removeSelf();
        cover->reset();
    }
    for (Stamp& s : whiteOut_) {
        if (s.shadow) s.shadow->removeSelf();
        if (s.image) s.image->removeSelf();
    }
    whiteOut_.clear();
    engine::clear(outerRect_);
}

void Art::destroy() {
    // Cancelled first, so that no delayed step runs against a half-removed chapter.
    for (const auto& t : artTimers_) t.cancel();
    artTimers_.clear();
    // Ends the hold while the held cut-out and its body still exist; clearPainting() removes them
    // further down.
    letGo();
    pickCandidates_.clear();
    touchCircleBody_.remove();
    ballBody_.remove();
    holeBody_.remove();
    removeTrail();
    for (auto* node : {&ball_, &hole_}) {
        if (*node) (*node)->removeSelf();
        node->reset();
    }
    if (touchCircle_) touchCircle_->removeSelf();
    touchCircle_.reset();
    if (calendarHint_) calendarHint_->removeSelf();
    calendarHint_.reset();
    clearPainting();
    whiteSheet_.reset();
    shadowSheet_.reset();
    // The groups go after the nodes taken out above. Resetting each reference is what lets a
    // second run find nothing to do.
    if (artGroup_) artGroup_->removeSelf();
    artGroup_.reset();
    if (bg_) bg_->removeSelf();
    bg_.reset();
    clearFrame();
    engine::clear(comicMain_);
    if (comicBg_) comicBg_->removeSelf();
    comicBg_.reset();
    if (comicGroup_) comicGroup_->removeSelf();
    comicGroup_.reset();
}

void Art::clearFrame() {
    // Joints are removed before the strip bodies they connect.
    for (engine::PivotJoint& j : shredJoint_) j.remove();
    shredJoint_.clear();
    for (Strip& s : shred_) {
        s.body.remove();
        s.node->removeSelf();
    }
    shred_.clear();
    engine::clear(frame_);
    for (auto* node : {&screenCap_, &artSign_}) {
        if (*node) (*node)->removeSelf();
        node->reset();
    }
    // A loop of its own, because a braced list needs one pointer type: these are rectangles, the
    // pair above are images.
    for (auto* node : {&frameBg_, &framePush_}) {
        if (*node) (*node)->removeSelf();
        node->reset();
    }
    if (signYear_) signYear_->removeSelf();
    signYear_.reset();
    for (auto* group : {&frameGroup_, &artSignPrev_}) {
        if (*group) (*group)->removeSelf();
        group->reset();
    }
    // start() doesn't reset these two flags, so the next visit relies on this line.
    previewOpen_ = signBeganTouchOn_ = false;
}

namespace {

// Maps the node's own origin to the screen, so the moves and scales of its groups are included.
nlohmann::json onScreen(const engine::Node& node) {
    const engine::Point p = node.localToContent({0, 0});
    return {p.x, p.y};
}

}  // namespace

// Gives null when neither group is alive. The parts that come and go (hint, ball, hole, frame)
// appear as keys only while their node lives, so a reader must test for them.
nlohmann::json Art::stateJson() const {
    if (!artGroup_.alive() && !comicGroup_.alive()) return nullptr;
    nlohmann::json j{{"style", artStyle_}, {"stamps", whiteOut_.size()}, {"held", heldPiece_}};
    nlohmann::json cutouts = nlohmann::json::array();
    for (const Cutout& c : stijlMain_) {
        // index counts from 1, as cutoutOnScreen() expects.
        const engine::Point p = cutoutOnScreen(c.index);
        cutouts.push_back({{"x", p.x},
                           {"y", p.y},
                           {"rotation", c.image->rotation},
                           {"loose", static_cast<bool>(c.body)},
                           {"alpha", c.image->alpha}});
    }
    j["cutouts"] = cutouts;
    if (calendarHint_.alive()) j["hint"] = onScreen(*calendarHint_);
    if (ball_.alive())
        j["ball"] = {{"at", onScreen(*ball_)},
                     {"flying", ballBody_ && ballBody_.type() == engine::BodyType::Dynamic}};
    if (hole_.alive()) j["hole"] = onScreen(*hole_);
    if (frameGroup_.alive()) {
        const engine::Point centre = frameCentreOnScreen();
        j["frame"] = {{"centre", {centre.x, centre.y}},
                      {"scale", frameGroup_->xScale},
                      {"uncovered", uncovered()},
                      {"push", pushShows()},
                      {"strips", shred_.size()}};
        // The sign is nested in the frame's entry, so it is reported only while the frame stands.
        if (artSign_.alive()) j["frame"]["sign"] = onScreen(*artSign_);
    }
    return j;
}

}  // namespace vg::scenes

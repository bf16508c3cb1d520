// game/scenes/art/art.cpp: the art chapter's module: start, the dispatch of frames, touches and contacts by
// phase, the music that swells through every phase, and the one teardown for everything the chapter made.
#include "game/scenes/art/art.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "game/misc/engine/math.h"
#include "game/scenes/art/art_data.h"

namespace vg::scenes {

namespace ad = art_data;

void Art::start() {
    game_.gamePhase = "quadrix";
    artStyle_ = "quadrix";
    ripTarget_ = RipTarget::None;
    buildPainting();
}

bool Art::running() const {
    return game_.twig == "art";
}

void Art::after(double ms, std::function<void()> fn) {
    artTimers_.push_back(game_.timers().after(ms, [this, fn = std::move(fn)] {
        if (running()) fn();
    }));
}

void Art::eachFrame() {
    if (!artGroup_.alive()) return;
    musicLevels();
}

// The art stem swells from 0.5 to 1 and back while the main stem falls and rises against it; each phase
// change holds the levels for 900 ms and starts the swell again.
void Art::musicLevels() {
    if (game_.gamePhase == "endScreen" || game_.twigTime <= ad::musicHoldTwigTime) return;
    const double art = map(-std::cos(game_.twigTime * ad::musicSwellRate), -1, 1, 0.5, 1);
    game_.audio().setVolume(ad::artChannel, art);
    game_.audio().setVolume(ad::mainChannel, 1.5 - art);
}

void Art::touch(const engine::TouchEvent& event) {
    if (!artGroup_.alive() || game_.touchStartAtGamePhase != game_.gamePhase) return;
    const std::string& phase = game_.gamePhase;
    if (phase == "quadrix" || phase == "sheets") paintingTouch(event);
}

void Art::paintingTouch(const engine::TouchEvent& event) {
    const bool first = !game_.touchId.empty() && game_.touchId.front() == event.id;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            if (artStyle_ == "quadrix") ripBegan(event);
            break;
        case engine::TouchPhase::Moved:
            if (first && artStyle_ == "quadrix") ripMoved(event);
            break;
        case engine::TouchPhase::Ended:
            if (artStyle_ == "quadrix" && !stijlMain_.empty()) {
                bloboTest();
                if (movieTest()) exitToMovie();
            }
            break;
        case engine::TouchPhase::Cancelled:
            break;
    }
}

void Art::collision(const engine::Collision&) {}

void Art::blink() {
    destroy();
    game_.makeTree();
}

// Removes the painting with its rips and covers; safe to run twice and on a chapter that never started.
void Art::clearPainting() {
    engine::clear(deco_);
    for (Cutout& c : stijlMain_) {
        c.body.remove();
        if (c.image) c.image->removeSelf();
    }
    stijlMain_.clear();
    engine::clear(blackLine_);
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
    for (const auto& t : artTimers_) t.cancel();
    artTimers_.clear();
    touchCircleBody_.remove();
    if (touchCircle_) touchCircle_->removeSelf();
    touchCircle_.reset();
    clearPainting();
    whiteSheet_.reset();
    shadowSheet_.reset();
    if (artGroup_) artGroup_->removeSelf();
    artGroup_.reset();
    if (bg_) bg_->removeSelf();
    bg_.reset();
}

}  // namespace vg::scenes

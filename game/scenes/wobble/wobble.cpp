// game/scenes/wobble/wobble.cpp: the wobble chapter's module: its start, the dispatch by phase, and the
// removal of everything its three stages made.
#include "game/scenes/wobble/wobble.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/main/shell/chapter_context.h"
#include "game/scenes/wobble/wobble_data.h"

namespace vg::scenes {

namespace wd = wobble_data;

Wobble::Wobble(ChapterContext& game)
    : game_(game),
      fieldColumns_(static_cast<int>(std::floor(game._W / wd::dotSpacingX))),
      fieldRows_(static_cast<int>(std::floor(game._H / wd::dotSpacingY))) {}

void Wobble::start() {
    ChapterContext& g = game_;
    tickAnchorX_ = tickAnchorY_ = 0;
    lastTickFrame_ = 0;
    g.stageRoot().background = {0, 0, 0, 1};
    g.gamePhase = wd::phase::fieldCache;
    wobbleTimers_.push_back(g.timers().after(wd::cacheMs, [this] {
        if (game_.gamePhase == wd::phase::fieldCache) buildField();
    }));
}

void Wobble::eachFrame() {
    const std::string& p = game_.gamePhase;
    if (p == wd::phase::field) {
        fieldFrame();
    } else if (p == wd::phase::wobble || p == wd::phase::wobbleToCircles) {
        discFrame();
    }
    if (p == wd::phase::wobbleToCircles || p == wd::phase::circles || (p == "endScreen" && !dashes_.empty()))
        dashFrame();
}

void Wobble::touch(const engine::TouchEvent& event) {
    const std::string& p = game_.gamePhase;
    if (game_.touchStartAtGamePhase != p) return;
    if (p == wd::phase::field) {
        touchField(event);
    } else if (p == wd::phase::wobble) {
        touchDisc(event);
    } else if (p == wd::phase::circles) {
        touchSpiral(event);
    }
}

void Wobble::blink() {
    destroy();
    game_.makeTree();
}

void Wobble::destroy() {
    ChapterContext& g = game_;
    if (g.contrastBg) g.contrastBg->removeSelf();
    g.contrastBg.reset();
    for (const auto& t : zoomTweens_) t.cancel();
    zoomTweens_.clear();
    for (Dot& d : fieldDots_) {
        if (d.image) d.image->removeSelf();
        if (d.stroke) d.stroke->removeSelf();
    }
    fieldDots_.clear();
    if (cacheCircle_) cacheCircle_->removeSelf();
    cacheCircle_.reset();
    touchJoint_.remove();
    touchBody_.remove();
    if (fieldTouchPoint_) fieldTouchPoint_->removeSelf();
    fieldTouchPoint_.reset();
    isTouched_ = false;
    for (DiscMesh* m : {&wobbleMesh_, &wobbleMeshInner_}) {
        if (m->mesh) m->mesh->removeSelf();
        *m = {};
    }
    meshPoints_.clear();
    deadSet_ = false;
    for (Dash& d : dashes_)
        if (d.node) d.node->removeSelf();
    dashes_.clear();
    for (auto* group : {&dashGroup_, &fieldGroup_}) {
        if (*group) (*group)->removeSelf();
        group->reset();
    }
    for (const auto& t : wobbleTimers_) t.cancel();
    wobbleTimers_.clear();
}

nlohmann::json Wobble::stateJson() const {
    nlohmann::json s{
        {"dots", fieldDots_.size()}, {"meshPoints", meshPoints_.size()}, {"dashes", dashes_.size()}};
    if (const Dot* dot = chosenDot()) s["chosen"] = {{"x", dot->image->x}, {"y", dot->image->y}};
    if (fieldGroup_) s["fieldScale"] = fieldGroup_->xScale;
    if (!meshPoints_.empty()) {
        s["controller"] = {{"x", controllerX_}, {"y", controllerY_}};
        if (deadSet_) s["deadPoint"] = {{"x", dead_.x}, {"y", dead_.y}};
    }
    if (!dashes_.empty()) {
        nlohmann::json asterisk = nlohmann::json::array();
        for (size_t k = 0; k < dashes_.size() && k < 6; ++k)
            asterisk.push_back({{"x", dashes_[k].node->x},
                                {"y", dashes_[k].node->y},
                                {"rotation", dashes_[k].node->rotation},
                                {"home", dashes_[k].origR}});
        s["asterisk"] = asterisk;
    }
    return s;
}

}  // namespace vg::scenes

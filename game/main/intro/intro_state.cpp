// game/main/intro/intro_state.cpp: the intro as the state report shows it: the running set and frame, the
// final, and which props of the star and walk-up sets stand.
#include <nlohmann/json.hpp>

#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"

namespace vg {

// Gathers one JSON snapshot from the intro's own fields and the shared game object, changing
// neither. Star sprites whose node is gone are left out of their list, while the walk-up and final
// props are always listed, each as a flag telling whether its node is alive.
nlohmann::json Intro::stateJson() const {
    const Game& g = game_;
    nlohmann::json stars = nlohmann::json::array();
    for (const auto& star : props_.starSprites)
        if (star.alive())
            stars.push_back({{"x", star->x},
                             {"y", star->y},
                             {"visible", star->isVisible},
                             {"additive", star->blendMode == engine::BlendMode::Add}});
    // placeFinalSpots stores the spots less _w and _h, so both are added back here. Unset entries
    // are dropped, so a position in this list need not match the index in finalSpots_.
    nlohmann::json spots = nlohmann::json::array();
    for (const engine::Point& p : finalSpots_)
        if (p.x != intro_data::unsetSpot) spots.push_back({g._w + p.x, g._h + p.y});
    // With currentSet_ below 1 the style is empty and runningSet() is not called. "opaque" is
    // false for an additive picture and also when there is no picture.
    return {{"currentSet", currentSet_},
            {"style", currentSet_ >= 1 ? std::string(runningSet().style) : std::string()},
            {"rotoFrame", rotoFrame_},
            {"picture", g.rotoImage ? g.rotoImage->fill.image.file : std::string()},
            {"opaque", g.rotoImage && g.rotoImage->blendMode != engine::BlendMode::Add},
            {"setTransition", setTransition_},
            {"finalMode", g.finalMode},
            {"glitchLevel", glitchLevel},
            {"finalSpots", spots},
            {"starSprites", stars},
            {"walkup",
             {{"border", props_.borderImage.alive()},
              {"steepGround", props_.steepGroundImage.alive()},
              {"carryTree", props_.carryTreeImage.alive()}}},
            {"final",
             {{"cover", final_.coverCache.alive()},
              {"camera", final_.finalCameraRect.alive()},
              {"vignette", final_.rotoVignette.alive()},
              {"inkDrop", final_.inkDrop.alive()}}}};
}

}  // namespace vg

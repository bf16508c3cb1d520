// game/main/shell/scene_module.cpp: the defaults a chapter need not write. Out of line, so the chapters'
// headers name the JSON type without its whole definition.
#include "game/main/shell/scene_module.h"

#include <nlohmann/json.hpp>

namespace vg {

nlohmann::json SceneModule::stateJson() const {
    return nullptr;
}

}  // namespace vg

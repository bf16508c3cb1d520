// game/scenes/stars/stars_data.cpp: where the skin chapter's five stars stand, measured from its model.
#include "game/scenes/stars/stars_data.h"

#include <algorithm>

#include "game/misc/model_kit.h"

namespace vg::scenes::stars_data {

// Builds the whole model in a throwaway group centred on (w, h), projects it unturned and reads
// the markers before the group goes. The result follows marker order, which is also the ascending
// order of isStarData.
std::vector<StarPosition> skinStarPositions(const std::filesystem::path& resources, engine::Random& random,
                                            const engine::Ref<engine::Group>& parent, double w, double h) {
    Model model;
    model.group = engine::newGroup(parent);
    model.group->x = w;
    model.group->y = h;
    model.group->xScale = model.group->yScale = modelScale;
    makeModel(model, loadObjModel(resources / starModel.file), random, starModel.build);
    projectModel(model, 0, 0, 0, starModel.projection);
    std::vector<StarPosition> positions;
    for (size_t i = 0; i < model.markers.size(); ++i) {
        // Markers count from 0 and stars from 1, so index 12 is star 13.
        if (std::find(isStarData.begin(), isStarData.end(), static_cast<int>(i) + 1) == isStarData.end())
            continue;
        const ModelMarker& m = model.markers[i];
        // Markers are local to the group: x = 50 lands at w + 60, while z stays unscaled.
        positions.push_back({w + modelScale * m.x, h + modelScale * m.y, m.z});
    }
    clearModel(model);
    model.group->removeSelf();
    return positions;
}

}  // namespace vg::scenes::stars_data

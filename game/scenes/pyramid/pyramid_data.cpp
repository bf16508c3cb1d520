// game/scenes/pyramid/pyramid_data.cpp: reading the pyramid chapter's model when the chapter modules load.
#include "game/scenes/pyramid/pyramid_data.h"

#include "game/misc/model_variants.h"

namespace vg::scenes::pyramid_data {

ModelDataCube loadPyramidModel(const std::filesystem::path& resources) {
    return loadObjModel(resources / pyramidModel.file, pyramidModel.reading);
}

}  // namespace vg::scenes::pyramid_data

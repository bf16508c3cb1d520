// game/scenes/art/art_fill.h: the art chapter's pictures by name, and picture windows as its tables give
// them: the picture spans `scale` times the object, and the object's centre shows the point `offset` picture
// sizes from the picture's centre.
#pragma once

#include <string>
#include <string_view>

#include "engine/display/paint.h"

namespace vg::scenes {

inline engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}

inline void setWindow(engine::Paint& fill, double scaleX, double scaleY, double offsetX, double offsetY) {
    fill.scaleX = scaleX;
    fill.scaleY = scaleY;
    // The renderer shifts the picture in object sizes, the other way round.
    fill.x = -offsetX * scaleX;
    fill.y = -offsetY * scaleY;
}

}  // namespace vg::scenes

// game/scenes/art/art_fill.h: picture windows as the art chapter's tables give them: the picture spans
// `scale` times the object, and the object's centre shows the point `offset` picture sizes from the picture's
// centre.
#pragma once

#include "engine/display/paint.h"

namespace vg::scenes {

inline void setWindow(engine::Paint& fill, double scaleX, double scaleY, double offsetX, double offsetY) {
    fill.scaleX = scaleX;
    fill.scaleY = scaleY;
    // The renderer shifts the picture in object sizes, the other way round.
    fill.x = -offsetX * scaleX;
    fill.y = -offsetY * scaleY;
}

}  // namespace vg::scenes

// engine/render/view.cpp: how content units map onto screen pixels under letterbox and zoom-even scaling.
#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

double ViewConfig::imageScale() const {
    const double sx = pixelWidth / contentWidth, sy = pixelHeight / contentHeight;
    return mode == ScaleMode::Letterbox ? std::min(sx, sy) : std::max(sx, sy);
}

Point ViewConfig::screenOrigin() const {
    // The content sits centred on the screen; bars (or the cropped part) split evenly on both sides.
    const double s = imageScale();
    return {(contentWidth - pixelWidth / s) / 2, (contentHeight - pixelHeight / s) / 2};
}

Bounds ViewConfig::screenBounds() const {
    const Point o = screenOrigin();
    const double s = imageScale();
    return {o.x, o.y, o.x + pixelWidth / s, o.y + pixelHeight / s};
}

}  // namespace engine

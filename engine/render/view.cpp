// engine/render/view.cpp: how content units map onto screen pixels under letterbox and zoom-even scaling.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace engine {

// Converts between content units, screen pixels and window positions. imageScale gives the pixels
// per unit that the other view methods build on, while letterbox fits a finished frame into a
// window. windowToContent undoes both steps: window to frame pixels first, then frame pixels to
// units.
double ViewConfig::imageScale() const {
    const double sx = pixelWidth / contentWidth, sy = pixelHeight / contentHeight;
    return mode == ScaleMode::Letterbox ? std::min(sx, sy) : std::max(sx, sy);
}

Point ViewConfig::screenOrigin() const {
    // The content sits centred on the screen; bars (or the cropped part) split evenly on both sides.
    const double s = imageScale();
    // Negative where there are bars: content 100 x 100 on a 200 x 100 letterboxed screen has scale
    // 1 and origin (-50, 0).
    return {(contentWidth - pixelWidth / s) / 2, (contentHeight - pixelHeight / s) / 2};
}

Bounds ViewConfig::screenBounds() const {
    const Point o = screenOrigin();
    const double s = imageScale();
    return {o.x, o.y, o.x + pixelWidth / s, o.y + pixelHeight / s};
}

PixelRect letterbox(int frameW, int frameH, int windowW, int windowH) {
    if (frameW <= 0 || frameH <= 0 || windowW <= 0 || windowH <= 0)
        return {0, 0, std::max(windowW, 0), std::max(windowH, 0)};
    const double fit = std::min(static_cast<double>(windowW) / frameW, static_cast<double>(windowH) / frameH);
    // The lower bound stops a thin frame from rounding to 0, since windowToContent divides by
    // these sides.
    const int w = std::clamp(static_cast<int>(std::lround(frameW * fit)), 1, windowW);
    const int h = std::clamp(static_cast<int>(std::lround(frameH * fit)), 1, windowH);
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

Point windowToContent(const ViewConfig& view, int windowW, int windowH, double windowX, double windowY) {
    const PixelRect box = letterbox(view.pixelWidth, view.pixelHeight, windowW, windowH);
    const Point origin = view.screenOrigin();
    const double perUnit = view.imageScale();
    return {origin.x + (windowX - box.x) * view.pixelWidth / box.width / perUnit,
            origin.y + (windowY - box.y) * view.pixelHeight / box.height / perUnit};
}

}  // namespace engine

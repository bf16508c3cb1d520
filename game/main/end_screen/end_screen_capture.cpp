// game/main/end_screen/end_screen_capture.cpp: the ending's captured square.
#include "game/main/end_screen/end_screen_capture.h"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"

namespace vg {

namespace {

// Overlap divided by the side's length. A side from -50 to 250 on a screen from 0 to 480 gives 250
// / 300, about 0.83; a side wholly outside gives a negative overlap, clamped to 0. `to` must be
// greater than `from`.
double shownShare(double from, double to, double screenFrom, double screenTo) {
    const double shown = std::min(to, screenTo) - std::max(from, screenFrom);
    return std::clamp(shown / (to - from), 0.0, 1.0);
}

}  // namespace

CaptureSquare captureSquare(engine::Point centre, double half, engine::Bounds screen) {
    CaptureSquare c;
    c.square = {centre.x - half, centre.y - half, centre.x + half, centre.y + half};
    // Avoids dividing by a zero side; the shares stay 0, so onScreen is false.
    if (half <= 0) return c;
    c.shownX = shownShare(c.square.xMin, c.square.xMax, screen.xMin, screen.xMax);
    c.shownY = shownShare(c.square.yMin, c.square.yMax, screen.yMin, screen.yMax);
    return c;
}

engine::Picture captureOf(engine::Runtime& runtime, const CaptureSquare& square) {
    if (engine::Renderer* renderer = runtime.renderer())
        return renderer->captureRegion(runtime.stage(), square.square);
    auto blank = std::make_shared<engine::PictureData>();
    // One pixel per content unit, at least 1 each way.
    blank->width = std::max(1, static_cast<int>(std::lround(square.square.width())));
    blank->height = std::max(1, static_cast<int>(std::lround(square.square.height())));
    // Four zero bytes per pixel: 300 by 300 takes 360000.
    blank->pixels.assign(static_cast<size_t>(blank->width) * blank->height * 4, 0);
    return blank;
}

}  // namespace vg

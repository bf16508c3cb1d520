// game/main/end_screen/end_screen_capture.h: the square of the screen kept as an ending's picture: where it
// lies, how much of it the screen shows, and the picture taken of it.
#pragma once

#include <filesystem>

#include "engine/display/node.h"

namespace engine {
class Runtime;
}

namespace vg {

struct CaptureSquare {
    engine::Bounds square;          // content units
    double shownX = 0, shownY = 0;  // the share of each side that lies on the screen, 0 to 1
    // A square wholly off the screen shows nothing worth keeping.
    bool onScreen() const { return shownX > 0 && shownY > 0; }
};

CaptureSquare captureSquare(engine::Point centre, double half, engine::Bounds screen);

// The screen inside the square, the part off the screen left transparent so every pixel keeps its place.
// Without a renderer (logic-only runs) the picture is blank at the square's size.
engine::Picture captureOf(engine::Runtime& runtime, const CaptureSquare& square);

}  // namespace vg

// engine/render/placeholder.h: pictures drawn on the CPU for files that are missing, so every layout stays
// visible.
#pragma once

#include <string>

#include "engine/display/paint.h"

namespace engine {

// The pixels per content unit a placeholder of w x h units is drawn at: the screen's, but never so many that
// a large missing sheet costs much memory.
double placeholderDensity(double w, double h, double screenDensity);
// Paper tone, an ink outline and the label in the middle, w x h content units in size.
Picture makePlaceholder(const std::string& label, double w, double h, double density);
// A sheet's grid of frames, each outlined and showing its 1-based number and the label.
Picture makeSheetPlaceholder(const std::string& label, const ImageSheet& sheet, double density);
// A round window: a white disc inside a black border, `size` units square.
Picture makeMaskPlaceholder(double size, double density);

}  // namespace engine

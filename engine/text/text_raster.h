// engine/text/text_raster.h: laid-out text drawn into a picture of coverage.
#pragma once

#include "engine/display/node.h"
#include "engine/text/text_layout.h"

namespace engine {

// White glyphs with straight alpha (every pixel's rgb is 255, alpha the coverage) in a width x height
// picture. The lines are shaped again at `pixels` and stand at `scale` times their place in the layout, each
// aligned within the picture's width.
Picture drawText(const TextLayout& layout, int pixels, double scale, int width, int height, TextAlign align,
                 FaceCache& faces);

}  // namespace engine

// engine/render/brush.h: a node's Paint resolved into a Brush: the picture it names, its cell and its
// mapping.
#pragma once

#include <optional>

#include "engine/render/painter.h"

namespace engine {

class PictureCache;
class TextureCache;

// Paint coordinates (0..1 over the painted box of w x h units) to picture coordinates: the fill's offset in
// fractions of the box, its rotation in degrees and its scale, where scale s repeats the picture every s x
// size.
Affine fillMapping(const Paint& paint, double w, double h);

// Nothing when the paint draws nothing: no paint, or no picture to be had.
std::optional<Brush> fillBrush(const Paint& paint, const Bounds& box, PictureCache& pictures,
                               TextureCache& textures);
// A stroke's brush: its picture repeats along the line and spans its width once; `aspect` receives the
// picture's width over its height (1 for colours), so a tile is as long as the stroke is wide times that.
std::optional<Brush> strokeBrush(const Paint& paint, PictureCache& pictures, TextureCache& textures,
                                 double& aspect);
// A whole texture stretched over the box, tinted.
Brush textureBrush(GLuint texture, int width, int height, Color tint);

}  // namespace engine

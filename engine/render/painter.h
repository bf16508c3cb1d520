// engine/render/painter.h: one draw call: triangles, a resolved brush, a blend mode and the masks over them.
#pragma once

#include <array>
#include <span>

#include "engine/display/node.h"
#include "engine/render/geometry.h"
#include "engine/render/shader.h"

namespace engine {

// What a Paint becomes for the GPU: colours, the texture and how paint coordinates reach its texels.
struct Brush {
    FillKind kind = FillKind::Solid;
    Color color{1, 1, 1, 1};   // solid colour, gradient top or picture tint (straight alpha)
    Color color2{1, 1, 1, 1};  // gradient bottom
    GLuint texture = 0;
    int textureWidth = 1, textureHeight = 1;
    bool placeholder = false;                // the picture stands in for a missing file
    bool opaque = false;                     // every texel of the texture is fully opaque
    Affine paint;                            // paint coordinates -> texture (or cell) coordinates
    bool subRect = false;                    // the picture is one cell of the texture
    std::array<double, 4> cell{0, 0, 1, 1};  // offset and size of the cell in texture coordinates
    Wrap wrapX = Wrap::Clamp, wrapY = Wrap::Clamp;
    bool monotone = false;
    Color monotoneTint{1, 1, 1, 1};
};

// A mask on a draw: its texture and the mapping from the drawn node's local units to the mask picture.
struct MaskUse {
    GLuint texture = 0;
    Affine fromLocal;
    bool bounded = false;  // its picture's edge is black, so it hides everything beyond the picture
};

class Painter {
public:
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws in the bound framebuffer; `alpha` multiplies the brush's colour alpha. `within`, in clip space,
    // bounds what can show of the draw (a mask's picture), so no pixel outside it is shaded.
    void draw(const geometry::Triangles& triangles, const Brush& brush, double alpha, const Affine& toClip,
              BlendMode blend, std::span<const MaskUse> masks, const Bounds* within = nullptr);
    // Sets the blend state for a draw made outside this painter (particles), keeping its own record true.
    void setBlend(BlendMode mode) { setBlend(mode, false); }

private:
    // `replaces`: the draw covers what lies under it, so blending is off.
    void setBlend(BlendMode mode, bool replaces);
    ShaderFamily shaders_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::array<GLuint, 9> wrapSamplers_{};  // by wrapX * 3 + wrapY
    GLuint maskSampler_ = 0;
    int blend_ = -1;
    bool blending_ = true;
};

}  // namespace engine

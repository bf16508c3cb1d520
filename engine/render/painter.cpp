// engine/render/painter.cpp: uniforms, samplers and blend state for one draw of premultiplied colour.
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Issues one indexed GL draw for a triangle list under a brush, a blend mode and a stack of masks.
// draw narrows the scissor, picks a shader from the brush kind and mask count, sets blending,
// uniforms, textures and samplers, then uploads both buffers afresh. The buffers, samplers and a
// record of the blend state live as long as the painter. GL calls are skipped when that record
// already matches, so other code must change blending through setBlend. A current GL context is
// needed from construction to destruction.
GLint glWrap(Wrap w) {
    switch (w) {
        case Wrap::Repeat:
            return GL_REPEAT;
        case Wrap::MirroredRepeat:
            return GL_MIRRORED_REPEAT;
        case Wrap::Clamp:
            break;
    }
    return GL_CLAMP_TO_EDGE;
}

// A bound sampler overrides the texture's own filter and wrap settings, so one texture can be
// drawn with different wraps. Plain linear minification needs no mipmaps.
GLuint makeSampler(GLint wrapS, GLint wrapT) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrapS);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrapT);
    return s;
}

// A location of -1 means the program has no such uniform. Values go column by column, hence
// GL_FALSE for transpose: x becomes a * x + c * y + tx.
void setMatrix(GLint location, const Affine& m) {
    if (location < 0) return;
    const GLfloat v[9] = {static_cast<GLfloat>(m.a),  static_cast<GLfloat>(m.b),  0,
                          static_cast<GLfloat>(m.c),  static_cast<GLfloat>(m.d),  0,
                          static_cast<GLfloat>(m.tx), static_cast<GLfloat>(m.ty), 1};
    glUniformMatrix3fv(location, 1, GL_FALSE, v);
}

// The alpha product is clamped, not its factors: 0.5 times 3 gives 1. The other channels are not
// multiplied by alpha here.
void setColor(GLint location, Color c, double alpha = 1) {
    if (location < 0) return;
    auto unit = [](double v) { return static_cast<GLfloat>(v < 0 ? 0 : v > 1 ? 1 : v); };
    glUniform4f(location, unit(c.r), unit(c.g), unit(c.b), unit(c.a * alpha));
}

}  // namespace

// The vertex array records the attribute layout and the index buffer, so it must be bound before
// they are set. The wrap samplers are all made up front, so draw only has to choose one.
Painter::Painter() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(geometry::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // u and v follow x and y, 8 bytes in. The order of fields in geometry::Vertex must match these
    // offsets.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    // Relies on the Wrap values being 0, 1 and 2; draw uses the same x * 3 + y.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            wrapSamplers_[x * 3 + y] =
                makeSampler(glWrap(static_cast<Wrap>(x)), glWrap(static_cast<Wrap>(y)));
    // Beyond a mask picture its edge pixels extend, so a black border hides everything past it.
    maskSampler_ = makeSampler(GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    // Matches blending_ starting as true. If the two differed, setBlend would skip a switch that
    // is needed.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Strip meshes and mirrored transforms give triangles of both windings, and culling would lose
    // some of them.
    glDisable(GL_CULL_FACE);
}

Painter::~Painter() {
    glDeleteSamplers(static_cast<GLsizei>(wrapSamplers_.size()), wrapSamplers_.data());
    glDeleteSamplers(1, &maskSampler_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

namespace {

// Whether a draw replaces what lies under it: then it needs no blending, which spares the rasteriser reading
// the pixels beneath (and lets it drop what it had queued for tiles the draw covers whole).
bool covers(const Brush& brush, double alpha, BlendMode blend, size_t masks) {
    // The negated comparison also sends a NaN alpha down the blended path. An alpha of 0.5 on an
    // opaque colour fails here as well.
    if (blend != BlendMode::Normal || masks > 0 || !(alpha * brush.color.a >= 1)) return false;
    switch (brush.kind) {
        case FillKind::Solid:
            return true;
        case FillKind::Gradient:
            // Pixels mix the two colours, so both ends must be opaque; the first was checked
            // above.
            return alpha * brush.color2.a >= 1;
        case FillKind::Texture:
            return brush.opaque;
    }
    return false;
}

}  // namespace

// Keeps two records, whether blending is on and which factors were last set, and touches GL only
// where one of them changes.
void Painter::setBlend(BlendMode mode, bool replaces) {
    // Equal means the switch is the wrong way round: a replacing draw while blending is on, or a
    // blended draw while it is off.
    if (replaces == blending_) {
        blending_ = !replaces;
        if (blending_) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
    }
    // Factors have no effect while blending is off, so a replacing draw leaves them and blend_
    // alone. The next blended draw in the same mode needs only the switch.
    if (replaces || blend_ == static_cast<int>(mode)) return;
    blend_ = static_cast<int>(mode);
    // Colours are premultiplied; alpha composes as "over" (erase: removes) so snapshots keep a sane coverage.
    struct Factors {
        GLenum srcColor, dstColor, srcAlpha, dstAlpha;
    };
    // Indexed by the value of BlendMode, so rows must stay in enum order and a new mode needs its
    // own row. In the multiply row, an opaque 0.5 over 0.8 gives 0.5 * 0.8 + 0.8 * 0 = 0.4.
    static constexpr Factors factors[] = {
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},        // normal
        {GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},                        // add
        {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},  // multiply
        {GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},        // screen
        {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},      // erase
    };
    const Factors& f = factors[static_cast<size_t>(mode)];
    glBlendFuncSeparate(f.srcColor, f.dstColor, f.srcAlpha, f.dstAlpha);
    glBlendEquation(GL_FUNC_ADD);
}

namespace {

// Shades only the pixels of a clip-space box (widened by a pixel against rounding) while it lives, inside any
// scissor already set, and puts the scissor back as it found it.
class ScissorScope {
public:
    // With a null box neither the constructor nor the destructor touches GL.
    explicit ScissorScope(const Bounds* within) : active_(within != nullptr) {
        if (!active_) return;
        GLint view[4];
        glGetIntegerv(GL_VIEWPORT, view);
        // Clip space runs from -1 to 1 across the viewport: 0.5 in a viewport 800 wide starting at
        // 0 is pixel 600.
        auto pixel = [](double clip, GLint origin, GLint size) { return origin + (clip + 1) / 2 * size; };
        int x0 = static_cast<int>(std::floor(pixel(within->xMin, view[0], view[2]))) - 1;
        int y0 = static_cast<int>(std::floor(pixel(within->yMin, view[1], view[3]))) - 1;
        int x1 = static_cast<int>(std::ceil(pixel(within->xMax, view[0], view[2]))) + 1;
        int y1 = static_cast<int>(std::ceil(pixel(within->yMax, view[1], view[3]))) + 1;
        wasOn_ = glIsEnabled(GL_SCISSOR_TEST);
        if (wasOn_) {
            glGetIntegerv(GL_SCISSOR_BOX, outer_);
            // Intersects with the scissor already set. GL stores that as origin and size, so its
            // far edges are sums.
            x0 = std::max(x0, outer_[0]);
            y0 = std::max(y0, outer_[1]);
            x1 = std::min(x1, outer_[0] + outer_[2]);
            y1 = std::min(y1, outer_[1] + outer_[3]);
        } else {
            glEnable(GL_SCISSOR_TEST);
        }
        // Boxes that do not meet give a size of 0, which shades nothing. A negative size is a GL
        // error and would leave the old scissor in force.
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }
    ~ScissorScope() {
        if (!active_) return;
        if (wasOn_) {
            glScissor(outer_[0], outer_[1], outer_[2], outer_[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    // A copy would restore the scissor a second time.
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

private:
    bool active_;
    GLboolean wasOn_ = GL_FALSE;
    GLint outer_[4]{};
};

}  // namespace

// Program, textures, samplers and vertex array stay bound afterwards. Code that binds an index
// buffer of its own must bind its own vertex array first, or it changes this painter's.
void Painter::draw(const geometry::Triangles& triangles, const Brush& brush, double alpha,
                   const Affine& toClip, BlendMode blend, std::span<const MaskUse> masks,
                   const Bounds* within) {
    if (triangles.empty()) return;
    // Must be a named object, so that it lasts until after the draw call at the end.
    const ScissorScope scissor(within);
    const int maskCount = static_cast<int>(std::min<size_t>(masks.size(), maxMasks));
    // The monotone and subRect flags count only for textures, so a stray flag on another brush
    // kind does not ask for a further shader variant.
    const ShaderKey key{brush.kind, brush.kind == FillKind::Texture && brush.monotone,
                        brush.kind == FillKind::Texture && brush.subRect, maskCount};
    const ShaderProgram& p = shaders_.get(key);
    // Has to come before the uniforms, which are written to the program in use.
    glUseProgram(p.id);
    setBlend(blend, covers(brush, alpha, blend, masks.size()));
    setMatrix(p.toClip, toClip);
    setMatrix(p.paint, brush.kind == FillKind::Texture ? brush.paint : Affine{});
    setColor(p.color, brush.color, alpha);
    setColor(p.color2, brush.color2, alpha);
    if (brush.kind == FillKind::Texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, brush.texture);
        if (key.subRect) {
            // The shader wraps inside the cell; the sampler must not reach past the texture's own edges.
            glBindSampler(0, wrapSamplers_[0]);
            // Half a texel. Sampling is held this far inside the cell so linear filtering does not
            // mix in the neighbouring cell. In a texture 256 wide, a cell at 0.5 of size 0.25 is
            // limited to about 0.502..0.748.
            const double hx = 0.5 / brush.textureWidth, hy = 0.5 / brush.textureHeight;
            const auto& c = brush.cell;
            glUniform4f(p.sub, static_cast<GLfloat>(c[0]), static_cast<GLfloat>(c[1]),
                        static_cast<GLfloat>(c[2]), static_cast<GLfloat>(c[3]));
            glUniform4f(p.subClamp, static_cast<GLfloat>(c[0] + hx), static_cast<GLfloat>(c[1] + hy),
                        static_cast<GLfloat>(c[0] + c[2] - hx), static_cast<GLfloat>(c[1] + c[3] - hy));
            glUniform2i(p.wrap, static_cast<GLint>(brush.wrapX), static_cast<GLint>(brush.wrapY));
        } else {
            glBindSampler(
                0, wrapSamplers_[static_cast<size_t>(brush.wrapX) * 3 + static_cast<size_t>(brush.wrapY)]);
        }
        if (key.monotone) {
            const Color& m = brush.monotoneTint;
            glUniform3f(p.mono, static_cast<GLfloat>(m.r), static_cast<GLfloat>(m.g),
                        static_cast<GLfloat>(m.b));
        }
    }
    // The innermost masks matter most when more are stacked than one draw can take.
    const size_t first = masks.size() - static_cast<size_t>(maskCount);
    // `first` skips the outer masks: if maxMasks were 2, three masks would give first = 1 and
    // leave out masks[0]. Mask i uses texture unit i + 1, as unit 0 belongs to the brush.
    for (int i = 0; i < maskCount; ++i) {
        const MaskUse& m = masks[first + static_cast<size_t>(i)];
        glActiveTexture(GL_TEXTURE1 + i);
        glBindTexture(GL_TEXTURE_2D, m.texture);
        glBindSampler(static_cast<GLuint>(i + 1), maskSampler_);
        setMatrix(p.maskMatrix[i], m.fromLocal);
    }
    // Brings the index buffer with it. The GL_ARRAY_BUFFER binding is not part of a vertex array,
    // so it is bound separately.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replaces the whole store, so the driver need not wait for an earlier draw still reading the
    // old contents.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(triangles.vertices.size() * sizeof(geometry::Vertex)),
                 triangles.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(triangles.indices.size() * sizeof(std::uint32_t)),
                 triangles.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles.indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine

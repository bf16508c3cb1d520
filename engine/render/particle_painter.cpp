// engine/render/particle_painter.cpp: a small program of its own for per-vertex colours, so thousands of
// differently tinted particles cost one draw.
#include "engine/render/particle_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/render/shader.h"

namespace engine {

namespace {

// Draws a batch of tinted, rotated squares with one texture in a single indexed call. draw builds
// four corners per sprite on the CPU, uploads them and runs this painter's own program, whose
// vertex shader multiplies the colour by its alpha. The tint is therefore premultiplied, and the
// blend state must suit that; draw does not set it, so the caller does so first. softDot makes a
// round white picture in memory and uses no GL.
constexpr const char* vertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat3 uToClip;
uniform float uAlpha;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4((uToClip * vec3(aPos, 1.0)).xy, 0.0, 1.0);
    vUv = aUv;
    float a = aColor.a * uAlpha;
    vColor = vec4(aColor.rgb * a, a);
}
)";

// Scales all four channels of the texel by the premultiplied tint. The result is premultiplied
// only if the texels are too.
constexpr const char* fragmentSource = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

// Clamped first, since a value outside 0..255 would wrap when narrowed. 0.5 becomes 127.5 and
// rounds to 128.
std::uint8_t byte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

// Throws if the program does not link. The attribute layout and the texture unit are set once
// here, so draw need not repeat them.
ParticlePainter::ParticlePainter() {
    const GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("particle shader: link failed");
    toClip_ = glGetUniformLocation(program_, "uToClip");
    alpha_ = glGetUniformLocation(program_, "uAlpha");
    // glUniform1i writes to the program in use, so this comes first. The program then remembers
    // that uTexture reads unit 0.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    // The colour is four bytes after the four floats, 16 bytes in. GL_TRUE scales 0..255 to 0..1
    // for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    // Unbound so that a later index buffer binding elsewhere does not end up in this vertex array.
    glBindVertexArray(0);

    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

ParticlePainter::~ParticlePainter() {
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

// Sprites are drawn in the order given, so later ones blend over earlier ones. The two lists are
// members, and clearing them keeps their memory for the next call.
void ParticlePainter::draw(std::span<const ParticleSprite> sprites, GLuint texture, double alpha,
                           const Affine& toClip) {
    vertices_.clear();
    indices_.clear();
    for (const ParticleSprite& s : sprites) {
        // Skips the sprite alone; one bad position or angle does not spoil the batch.
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.size) ||
            !std::isfinite(s.rotation))
            continue;
        const double half = s.size / 2, rad = s.rotation * std::numbers::pi / 180;
        // Cosine and sine already scaled by half the size, so each corner needs only sums of them.
        const double cx = std::cos(rad) * half, sx = std::sin(rad) * half;
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        const std::uint8_t r = byte(s.color.r), g = byte(s.color.g), b = byte(s.color.b), a = byte(s.color.a);
        // Leaves before any vertex is added, so the lists stay in step. Alphas that round to 0 are
        // dropped as well.
        if (a == 0) continue;
        // Corners (-1,-1), (1,-1), (1,1), (-1,1) of the unit square, turned and scaled.
        constexpr float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corner) {
            // With size 10 and rotation 90, cx is about 0 and sx is 5, so corner (1,-1) lands at
            // (+5,+5) from the centre.
            const double x = s.x + c[0] * cx - c[1] * sx, y = s.y + c[0] * sx + c[1] * cx;
            vertices_.push_back(
                {static_cast<float>(x), static_cast<float>(y), (c[0] + 1) / 2, (c[1] + 1) / 2, r, g, b, a});
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2, offset by the sprite's
        // first vertex.
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + k);
    }
    // With nothing visible, GL state is left untouched.
    if (indices_.empty()) return;
    glUseProgram(program_);
    const GLfloat m[9] = {static_cast<GLfloat>(toClip.a),  static_cast<GLfloat>(toClip.b),  0,
                          static_cast<GLfloat>(toClip.c),  static_cast<GLfloat>(toClip.d),  0,
                          static_cast<GLfloat>(toClip.tx), static_cast<GLfloat>(toClip.ty), 1};
    glUniformMatrix3fv(toClip_, 1, GL_FALSE, m);
    glUniform1f(alpha_, static_cast<GLfloat>(std::clamp(alpha, 0.0, 1.0)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Painter::draw leaves its own sampler on unit 0, and it would override the texture's settings
    // here.
    glBindSampler(0, sampler_);
    // Comes before the uploads, because the index data goes to whichever index buffer the bound
    // vertex array holds.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Returns a 32 by 32 RGBA picture, opaque in the middle and fading out towards a circle that
// touches its sides.
Picture ParticlePainter::softDot() {
    constexpr int size = 32;
    auto p = std::make_shared<PictureData>();
    p->width = p->height = size;
    p->pixels.resize(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured at pixel centres, so the dot is symmetric: columns 0 and 31 lie at -0.96875
            // and +0.96875.
            const double dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
            const double d = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* px = &p->pixels[(y * size + x) * 4];
            // White even where transparent, so the tint alone decides the colour.
            px[0] = px[1] = px[2] = 255;
            // Opaque up to a third of the radius, then falling evenly to 0 at the rim: d = 0.5
            // gives 0.75, stored as 191. Corners beyond the circle clamp to 0.
            px[3] = byte(std::clamp(1.5 * (1 - d), 0.0, 1.0));
        }
    }
    p->label = "particle";
    return p;
}

}  // namespace engine

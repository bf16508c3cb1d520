// engine/render/particle_painter.h: draws a cloud of particles as one batch of tinted, turned squares of one
// picture, each with its own colour.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/display/particles.h"
#include "engine/render/gl.h"

namespace engine {

class ParticlePainter {
public:
    ParticlePainter();
    ~ParticlePainter();
    ParticlePainter(const ParticlePainter&) = delete;
    ParticlePainter& operator=(const ParticlePainter&) = delete;

    // Draws into the bound framebuffer with the blend already set; `texture` is premultiplied and shown whole
    // on each square, `alpha` multiplies every particle's own. Sprites that are not finite are left out.
    void draw(std::span<const ParticleSprite> sprites, GLuint texture, double alpha, const Affine& toClip);

    // A soft white dot, the stand-in for a missing particle picture.
    static Picture softDot();

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    GLuint program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, sampler_ = 0;
    GLint toClip_ = -1, alpha_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine

// engine/render/target.h: an offscreen framebuffer with a colour texture, top row first, and reading it back.
#pragma once

#include "engine/display/paint.h"
#include "engine/render/gl.h"

namespace engine {

class RenderTarget {
public:
    // Throws std::runtime_error when the driver cannot make the framebuffer.
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    GLuint texture() const { return texture_; }
    GLuint framebuffer() const { return framebuffer_; }
    // Binds it for drawing over its whole area.
    void bind() const;
    void clear(Color c) const;
    // The pixels with straight alpha, top row first (drawing maps content top to the first row).
    void readInto(PictureData& picture) const;
    Picture read(double density) const;

private:
    int width_, height_;
    GLuint framebuffer_ = 0, texture_ = 0;
};

// Keeps the bound framebuffer, viewport and scissor of the caller across a nested drawing.
class TargetScope {
public:
    TargetScope();
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    GLint framebuffer_ = 0, viewport_[4] = {}, scissorBox_[4] = {};
    GLboolean scissor_ = GL_FALSE;
};

}  // namespace engine

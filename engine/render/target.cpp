// engine/render/target.cpp: framebuffer objects for frames, snapshots and captures.
#include "engine/render/target.h"

#include <stdexcept>
#include <string>

#include "engine/render/textures.h"

namespace engine {

// Leaves the new texture bound to the active texture unit, while the caller's framebuffer binding
// is put back.
RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The null pointer reserves storage without filling it: the contents are undefined until
    // cleared or drawn over.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with just one level the texture would count as
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restored before the status is judged, so the throwing path leaves the caller's binding
    // intact too.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws gets no destructor call, so both objects are freed here.
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        throw std::runtime_error("framebuffer " + std::to_string(width) + "x" + std::to_string(height) +
                                 " incomplete: " + std::to_string(status));
    }
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

// Takes straight alpha and clears to premultiplied: red at alpha 0.5 becomes (0.5, 0, 0, 0.5). It
// acts on whichever framebuffer is bound, so call bind() first; an enabled scissor test limits the
// area.
void RenderTarget::clear(Color c) const {
    glClearColor(static_cast<float>(c.r * c.a), static_cast<float>(c.g * c.a), static_cast<float>(c.b * c.a),
                 static_cast<float>(c.a));
    glClear(GL_COLOR_BUFFER_BIT);
}

// Replaces the picture's size and pixels and leaves its density and version alone. The scope
// object puts the caller's framebuffer back on return.
void RenderTarget::readInto(PictureData& picture) const {
    TargetScope keep;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    picture.width = width_;
    picture.height = height_;
    picture.pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    // The framebuffer holds premultiplied colour, while a PictureData is expected to hold straight
    // alpha.
    unpremultiply(picture.pixels.data(), static_cast<size_t>(width_) * height_);
}

Picture RenderTarget::read(double density) const {
    auto p = std::make_shared<PictureData>();
    readInto(*p);
    p->density = density;
    return p;
}

TargetScope::TargetScope() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox_);
    scissor_ = glIsEnabled(GL_SCISSOR_TEST);
}

// Scopes nest, each restoring what it found. The scissor box is restored even when the test was
// off, in case the caller enables it later.
TargetScope::~TargetScope() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
    if (scissor_) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine

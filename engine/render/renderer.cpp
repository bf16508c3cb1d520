// engine/render/renderer.cpp: frames, captures and read-back; every drawing goes into a framebuffer object.
#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/scene_drawer.h"
#include "engine/render/surface.h"
#include "engine/render/target.h"

namespace engine {

namespace {

// Half a second: an intro set passes in about that, so no more than one set's pictures wait to be freed.
constexpr int sweepEveryFrames = 30;
constexpr int budgetCheckEveryFrames = 5;

Picture blankPicture(int w, int h, double density) {
    auto p = std::make_shared<PictureData>();
    p->width = w;
    p->height = h;
    p->density = density;
    p->pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    return p;
}

}  // namespace

struct Renderer::Impl {
    Impl(Surface& s, PictureCache& pictures, FontLibrary& fonts, ViewConfig v)
        : surface(s), view(v), drawer(pictures, fonts, v.imageScale()) {}

    // Draws the stage over a region of content units into a new framebuffer and reads it back. Only the
    // part the screen shows gets the background and the scene; the rest stays transparent.
    Picture captureRegion(const Stage& stage, const Bounds& region, double scale,
                          const std::vector<const Node*>* hidden, bool onlyDrawn = false) {
        const double ppu = view.imageScale() * scale;
        if (region.empty() || !(ppu > 0)) return blankPicture(1, 1, 1);
        const int w = pixels(region.width() * ppu), h = pixels(region.height() * ppu);
        auto drawn = std::make_unique<RenderTarget>(w, h);
        RenderTarget& target = *drawn;
        target.bind();
        glDisable(GL_SCISSOR_TEST);
        target.clear({0, 0, 0, 0});
        const Bounds shown = intersect(region, view.screenBounds());
        if (shown.width() > 0 && shown.height() > 0) {
            const double sx = w / region.width(), sy = h / region.height();
            const int x0 = static_cast<int>(std::lround((shown.xMin - region.xMin) * sx));
            const int y0 = static_cast<int>(std::lround((shown.yMin - region.yMin) * sy));
            const int x1 = static_cast<int>(std::lround((shown.xMax - region.xMin) * sx));
            const int y1 = static_cast<int>(std::lround((shown.yMax - region.yMin) * sy));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
            target.clear(stage.background);
            drawer.draw(stage, Inherited{}, Pass{boxToClip(region), ppu, hidden, nullptr});
            glDisable(GL_SCISSOR_TEST);
        }
        if (onlyDrawn) {
            // Colours compose "over" an opaque background, so a capture the screen fills whole stays opaque.
            const bool whole = shown.xMin <= region.xMin && shown.yMin <= region.yMin &&
                               shown.xMax >= region.xMax && shown.yMax >= region.yMax;
            return drawer.keepAsPicture(std::move(drawn), w / region.width(),
                                        whole && stage.background.a >= 1);
        }
        return target.read(w / region.width());
    }

    int pixels(double v) const {
        return std::clamp(static_cast<int>(std::lround(v)), 1, drawer.maxTextureSize());
    }

    Surface& surface;
    ViewConfig view;
    SceneDrawer drawer;
    std::unique_ptr<RenderTarget> frame;
    std::uint64_t frames = 0;
};

Renderer::Renderer(Surface& surface, PictureCache& pictures, FontLibrary& fonts, ViewConfig view) {
    surface.makeCurrent();
    impl_ = std::make_unique<Impl>(surface, pictures, fonts, view);
}

Renderer::~Renderer() {
    impl_->surface.makeCurrent();  // the GL objects below belong to this surface's context
    impl_.reset();
}

const ViewConfig& Renderer::view() const {
    return impl_->view;
}

Point Renderer::screenOrigin() const {
    return impl_->view.screenOrigin();
}

void Renderer::draw(Stage& stage) {
    Impl& m = *impl_;
    m.surface.makeCurrent();
    const int w = m.surface.width(), h = m.surface.height();
    if (!m.frame || m.frame->width() != w || m.frame->height() != h)
        m.frame = std::make_unique<RenderTarget>(w, h);
    m.frame->bind();
    glDisable(GL_SCISSOR_TEST);
    m.frame->clear(stage.background);
    m.drawer.draw(stage, Inherited{},
                  Pass{boxToClip(m.view.screenBounds()), m.view.imageScale(), nullptr, nullptr});
    if (m.surface.visible()) {
        // A window of another shape than the phone shows the frame in its own proportions, with bars in
        // the screen's own background colour. The frame's first row is the top of the screen; the window's
        // is the bottom, so flip on the way.
        int dw = w, dh = h;
        SDL_GL_GetDrawableSize(m.surface.window(), &dw, &dh);
        const PixelRect box = letterbox(w, h, dw, dh);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        const Color& bar = stage.background;
        glClearColor(static_cast<GLfloat>(bar.r), static_cast<GLfloat>(bar.g), static_cast<GLfloat>(bar.b),
                     1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frame->framebuffer());
        glBlitFramebuffer(0, 0, w, h, box.x, dh - box.y, box.x + box.width, dh - box.y - box.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, m.frame->framebuffer());
    }
    // Headless, nothing waits for a frame to be shown; without a finish the driver would queue frame after
    // frame of drawing (and their memory) ahead of its rasteriser.
    if (!m.surface.visible()) glFinish();
    ++m.frames;
    if (m.frames % sweepEveryFrames == 0 ||
        (m.frames % budgetCheckEveryFrames == 0 && m.drawer.picturesOverBudget()))
        m.drawer.sweep(stage);
    m.drawer.releaseTexturesOfReleasedPictures();
}

Picture Renderer::captureScreen(Stage& stage, double scale) {
    return captureScreenWithout(stage, {}, scale);
}

Picture Renderer::captureScreenWithout(Stage& stage, const std::vector<const Node*>& hidden, double scale) {
    impl_->surface.makeCurrent();
    return impl_->captureRegion(stage, impl_->view.screenBounds(), scale, &hidden);
}

Picture Renderer::captureScreenToDraw(Stage& stage, double scale) {
    impl_->surface.makeCurrent();
    return impl_->captureRegion(stage, impl_->view.screenBounds(), scale, nullptr, true);
}

Picture Renderer::captureRegion(Stage& stage, Bounds region, double scale) {
    impl_->surface.makeCurrent();
    return impl_->captureRegion(stage, region, scale, nullptr);
}

Picture Renderer::captureNode(Stage& stage, const Node& node, const std::vector<const Node*>& hidden,
                              double scale) {
    Bounds b = node.contentBounds();
    if (const auto* shape = dynamic_cast<const Shape*>(&node); shape && shape->strokeWidth > 0) {
        // Strokes straddle the outline, so half of one lies outside the node's box.
        const Affine t = node.contentTransform();
        const double pad = shape->strokeWidth / 2 * std::sqrt(std::abs(t.a * t.d - t.b * t.c));
        b = {b.xMin - pad, b.yMin - pad, b.xMax + pad, b.yMax + pad};
    }
    return captureNodeIn(stage, node, b, hidden, scale);
}

Picture Renderer::captureNodeIn(Stage&, const Node& node, Bounds b, const std::vector<const Node*>& hidden,
                                double scale) {
    Impl& m = *impl_;
    m.surface.makeCurrent();
    const double ppu = m.view.imageScale() * scale;
    if (b.empty() || !(b.width() > 0) || !(b.height() > 0) || !(ppu > 0)) return blankPicture(1, 1, 1);
    const int w = m.pixels(b.width() * ppu), h = m.pixels(b.height() * ppu);
    RenderTarget target(w, h);
    target.bind();
    glDisable(GL_SCISSOR_TEST);
    target.clear({0, 0, 0, 0});
    Inherited from;
    if (node.parent()) from.toTarget = node.parent()->contentTransform();
    m.drawer.draw(node, from, Pass{boxToClip(b), ppu, &hidden, &node});
    return target.read(w / b.width());
}

Picture Renderer::readSnapshot(const Snapshot& snapshot) {
    impl_->surface.makeCurrent();
    return impl_->drawer.readSnapshot(snapshot);
}

size_t Renderer::textureBytes() const {
    return impl_->drawer.textureBytes();
}

Picture Renderer::readFrame() {
    Impl& m = *impl_;
    m.surface.makeCurrent();
    if (!m.frame) return blankPicture(m.surface.width(), m.surface.height(), m.view.imageScale());
    return m.frame->read(m.view.imageScale());
}

}  // namespace engine

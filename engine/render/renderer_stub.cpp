// Placeholder implementations until the GL renderer lands; they draw nothing and capture blank pictures.
#include <stdexcept>

#include "engine/render/picture_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace engine {

// The width alone sets the scale: the default 1080 pixels over 384 units give 2.8125 pixels a
// unit, whatever the mode or height.
double ViewConfig::imageScale() const {
    return pixelWidth / contentWidth;
}

// Throws rather than returning null, so a caller never gets past this call with a surface to
// check.
std::unique_ptr<Surface> Surface::create(const SurfaceOptions&) {
    throw std::runtime_error("no renderer yet");
}
Surface::~Surface() = default;
void Surface::makeCurrent() {}
void Surface::present() {}

struct Renderer::Impl {
    ViewConfig view;
};
Renderer::Renderer(Surface&, PictureCache&, FontLibrary&, ViewConfig view) : impl_(new Impl{view}) {}
// Defined here, where Impl is complete, because unique_ptr cannot delete a type that is only
// declared.
Renderer::~Renderer() = default;
const ViewConfig& Renderer::view() const {
    return impl_->view;
}
Point Renderer::screenOrigin() const {
    return {0, 0};
}
void Renderer::draw(Stage&) {}
// Four zero bytes a pixel make it fully transparent; widening to size_t before multiplying keeps a
// large w * h from overflowing int.
static Picture blank(int w, int h) {
    auto p = std::make_shared<PictureData>();
    p->width = w;
    p->height = h;
    p->pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    return p;
}
Picture Renderer::captureScreen(Stage&, double) {
    return blank(1, 1);
}
Picture Renderer::captureRegion(Stage&, Bounds, double) {
    return blank(1, 1);
}
Picture Renderer::captureNode(Stage&, const Node&, const std::vector<const Node*>&, double) {
    return blank(1, 1);
}
Picture Renderer::captureScreenWithout(Stage&, const std::vector<const Node*>&, double) {
    return blank(1, 1);
}
Picture Renderer::readFrame() {
    return blank(1, 1);
}
bool savePng(const PictureData&, const std::filesystem::path&) {
    return false;
}
// Null is the result the header declares for a missing or unreadable file, so callers already have
// to handle it.
Picture loadPictureFile(const std::filesystem::path&) {
    return nullptr;
}

PictureCache::PictureCache(Paths paths, double imageScale)
    : paths_(std::move(paths)), imageScale_(imageScale) {}
// A source that carries its own picture gets it back unchanged; any other gets a new 1 x 1 blank,
// which is not stored in entries_.
Picture PictureCache::get(const PictureSource& s, double, double) {
    return s.picture ? s.picture : blank(1, 1);
}
bool PictureCache::exists(BaseDir base, const std::string& name) const {
    return paths_.exists(base, name);
}
void PictureCache::purge() {
    entries_.clear();
}

}  // namespace engine

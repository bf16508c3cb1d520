// engine/render/renderer.h: draws the scene graph with OpenGL ES 3.0, and captures what it draws.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/node.h"
#include "engine/io/paths.h"

namespace engine {

class Surface;
class PictureCache;
class FontLibrary;

// How content units map onto the pixels of the screen.
enum class ScaleMode { Letterbox, ZoomEven };

struct ViewConfig {
    double contentWidth = 384, contentHeight = 683;
    int pixelWidth = 1080, pixelHeight = 1920;
    ScaleMode mode = ScaleMode::Letterbox;
    double imageScale() const;  // pixels per content unit
    // Content point at the top-left pixel: negative under letterbox bars, inside the content for zoom-even.
    Point screenOrigin() const;
    // The content units the screen shows, bars or cropped edges included.
    Bounds screenBounds() const;
};

// A rectangle of whole pixels, top-left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};
// Where a frame of frameW x frameH pixels stands in a window of windowW x windowH: as large as fits with its
// own proportions, centred, with bars on the two sides that are left over.
PixelRect letterbox(int frameW, int frameH, int windowW, int windowH);
// The content point under a window position (as the window reports the mouse), through that letterbox; a
// point on a bar maps beyond the screen's edge.
Point windowToContent(const ViewConfig& view, int windowW, int windowH, double windowX, double windowY);

class Renderer {
public:
    Renderer(Surface& surface, PictureCache& pictures, FontLibrary& fonts, ViewConfig view);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const ViewConfig& view() const;
    // Content point at the top-left pixel of the screen (negative under letterbox bars, inside for
    // zoom-even).
    Point screenOrigin() const;

    // Draws the stage into the surface's frame (then the caller presents it).
    void draw(Stage& stage);

    // The whole screen as the player sees it, at `scale` times the screen's pixels.
    Picture captureScreen(Stage& stage, double scale = 1);
    // The same for a picture that is only ever drawn (a still of the screen under a transition): nothing is
    // read back, and the picture holds no pixels, only the texture it was drawn into.
    Picture captureScreenToDraw(Stage& stage, double scale = 1);
    // A region in content units; the part outside the screen is left transparent, never an error.
    Picture captureRegion(Stage& stage, Bounds region, double scale = 1);
    // One node drawn alone with its own transform, at its content bounds, `hidden` nodes left out.
    Picture captureNode(Stage& stage, const Node& node, const std::vector<const Node*>& hidden = {},
                        double scale = 1);
    // The same within a region of content units instead of the node's bounds: a picture of exactly that
    // region, what lies outside it left out, what the node does not cover left transparent.
    Picture captureNodeIn(Stage& stage, const Node& node, Bounds region,
                          const std::vector<const Node*>& hidden = {}, double scale = 1);
    // The current screen with `hidden` left out (for "capture with objects hidden for the shot").
    Picture captureScreenWithout(Stage& stage, const std::vector<const Node*>& hidden, double scale = 1);

    // Reads back what draw() last produced, as a picture of the surface's size.
    Picture readFrame();
    // Reads back the pixels a snapshot holds (its picture keeps none on the CPU); null before it is drawn.
    Picture readSnapshot(const Snapshot& snapshot);
    // The memory the pictures' textures take on the GPU, in bytes.
    size_t textureBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Saves RGBA pixels as a PNG file, as writeFileAtomically writes (engine/io/files.h). False on failure.
bool savePng(const PictureData& picture, const std::filesystem::path& file);
// Loads a PNG or JPEG into RGBA; null when missing or unreadable.
Picture loadPictureFile(const std::filesystem::path& file);

}  // namespace engine

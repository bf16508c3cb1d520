// engine/render/scene_drawer.h: walks the scene graph and draws every node kind into the bound framebuffer.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/node.h"
#include "engine/render/painter.h"
#include "engine/render/target.h"
#include "engine/render/textures.h"

namespace engine {

class PictureCache;
class FontLibrary;
class Particles;
class ParticlePainter;

// One drawing into one framebuffer.
struct Pass {
    Affine toClip;                                     // the framebuffer's units to clip space
    double pixelsPerUnit = 1;                          // for curve detail and text resolution
    const std::vector<const Node*>* hidden = nullptr;  // left out, with their subtrees
    const Node* root = nullptr;                        // drawn even when not visible: the node being captured
};

// What a node hands down to its children.
struct Inherited {
    Affine toTarget;  // local units to the framebuffer's units
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
    std::vector<MaskUse> masks;  // each mapping the framebuffer's units to its picture
};

// Maps a box of units onto a whole framebuffer, its top edge onto the first row.
Affine boxToClip(const Bounds& box);
// The part two boxes share; empty (max below min) when they do not meet.
Bounds intersect(const Bounds& a, const Bounds& b);

class SceneDrawer {
public:
    SceneDrawer(PictureCache& pictures, FontLibrary& fonts, double imageScale);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    void draw(const Node& node, const Inherited& from, const Pass& pass);
    // Frees what was kept for nodes and pictures that are gone, and the cached pictures no node under `root`
    // names.
    void sweep(const Node& root);
    bool picturesOverBudget() const;
    // Frees at once the textures of the pictures the cache let go of, so that its budget holds on the GPU
    // too, not only at the next sweep.
    void releaseTexturesOfReleasedPictures();
    // The pixels a snapshot holds, straight alpha, read back from its framebuffer on request: drawing never
    // needs them on the CPU. Null before the snapshot is first drawn.
    Picture readSnapshot(const Snapshot& snapshot);
    // A picture whose texture is `target`'s, for a capture that is only ever drawn: its pixels never come to
    // the CPU, and the framebuffer goes with the last holder of the picture.
    Picture keepAsPicture(std::unique_ptr<RenderTarget> target, double density, bool opaque);
    int maxTextureSize() const { return maxTextureSize_; }
    size_t textureBytes() const { return textures_.bytes(); }

private:
    // A snapshot's framebuffer, whose texture stands for its picture: the picture keeps no pixels of its own
    // while the framebuffer lives.
    struct SnapshotSlot {
        std::weak_ptr<const Node> owner;
        std::unique_ptr<RenderTarget> target;
        const PictureData* adopted = nullptr;
        std::weak_ptr<PictureData> adoptedPicture;
    };
    struct KeptTarget {
        std::weak_ptr<PictureData> picture;
        std::unique_ptr<RenderTarget> target;
    };
    struct TextSlot {
        std::weak_ptr<const Node> owner;
        std::uint64_t version = 0;
        double scale = 0;
        Picture picture;
    };

    void drawChildren(const Group& group, const Inherited& here, const Pass& pass);
    void drawShape(const Shape& shape, const Inherited& here, const Pass& pass);
    void drawText(const Text& text, const Inherited& here, const Pass& pass);
    void drawSnapshot(const Snapshot& snapshot, const Inherited& here, const Pass& pass);
    void drawParticles(const Particles& particles, const Inherited& here, const Pass& pass);
    void refresh(Snapshot& snapshot);
    // Hands the adopted picture its pixels before its texture goes, if anyone still holds it (a copy of a
    // snapshot that was removed), so that it goes on showing what it showed.
    void letGo(SnapshotSlot& slot);
    void fill(const Shape& shape, const Bounds& box, const Inherited& here, const Pass& pass);
    void stroke(const Shape& shape, const std::vector<Point>& outline, bool closed, const Inherited& here,
                const Pass& pass);
    // The box as a quad, or as a distorted grid when the node's corners are offset.
    void addBox(const Node& node, const Bounds& box);
    void submit(const Brush& brush, const Inherited& here, const Pass& pass);
    bool pushMask(const Mask& mask, Inherited& here);
    Picture textPicture(const Text& text, double scale);

    PictureCache& pictures_;
    FontLibrary& fonts_;
    double imageScale_;
    int maxTextureSize_ = 2048;
    TextureCache textures_;
    Painter painter_;
    geometry::Triangles triangles_;
    std::vector<MaskUse> maskScratch_;
    std::unordered_map<const Node*, SnapshotSlot> snapshots_;
    std::unordered_map<const Node*, TextSlot> texts_;
    std::vector<KeptTarget> keptTargets_;
    std::unique_ptr<ParticlePainter> particles_;  // made on the first particle draw
    Picture softDot_;
};

}  // namespace engine

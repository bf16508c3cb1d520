// app/demo_scene.cpp: paper, ink shapes, a masked picture, blends, a snapshot and a tween.
#include "app/demo_scene.h"

#include <cmath>

namespace vgapp {

using namespace engine;

namespace {

// A white disc inside a black border, the engine's round window.
Picture discMask(int size) {
    auto p = std::make_shared<PictureData>();
    p->width = p->height = size;
    p->pixels.resize(static_cast<size_t>(size) * size * 4);
    // Both values are in pixels: at size 256 the centre is 128 and the radius 102.4, so about 25
    // black pixels stay between the disc and each edge.
    const double r = size * 0.4, c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from the pixel's centre, which keeps the disc symmetric
            // about c.
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            const auto v = static_cast<std::uint8_t>(d < r ? 255 : 0);
            auto* px = &p->pixels[(static_cast<size_t>(y) * size + x) * 4];
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    p->label = "disc mask";
    return p;
}

}  // namespace

void buildDemoScene(Runtime& rt) {
    const double W = rt.view().contentWidth, H = rt.view().contentHeight;
    auto root = rt.root();
    rt.stage().background = {0.96, 0.93, 0.86, 1};

    auto paper = newImage(root, PictureSource{"tex/paper1.jpg"}, W / 2, H / 2, W, H);
    paper->alpha = 0.6;

    auto title = newText(root, "Verdigale", W / 2, H * 0.12, "serifReg", 40);
    title->setFillColor({0.1, 0.1, 0.12, 1});

    auto trunk = newLine(root, {W / 2, H * 0.85}, {W / 2, H * 0.55});
    trunk->strokeWidth = 6;
    trunk->setStrokeColor({0.1, 0.1, 0.1, 1});
    trunk->append({W * 0.35, H * 0.4});
    auto branch = newLine(root, {W / 2, H * 0.55}, {W * 0.68, H * 0.38});
    branch->strokeWidth = 4;
    branch->setStrokeColor({0.1, 0.1, 0.1, 1});

    for (int i = 0; i < 3; ++i) {
        // The centres lie at 0.3, 0.5 and 0.7 of the width. At a content width of 384 that is 76.8
        // apart, just over the diameter of 76, so the circles don't overlap.
        auto blossom = newCircle(root, W * (0.3 + 0.2 * i), H * 0.35, 38);
        blossom->setFillColor({0.85, 0.25 + 0.2 * i, 0.3, 1});
        blossom->blendMode = BlendMode::Multiply;
    }

    auto window = newImage(root, PictureSource{"tex/bluete_demo.png"}, W / 2, H * 0.62, 160, 160);
    // The scale 160 / 256 = 0.625 fits the 256-pixel mask to the 160-unit picture and leaves a
    // visible disc of radius 64. If either size changes, these factors must follow.
    window->mask =
        Mask{PictureSource{"", BaseDir::Resource, discMask(256)}, 0, 0, 160.0 / 256, 160.0 / 256, 0};

    auto glow = newRect(root, W / 2, H * 0.62, W, 40);
    glow->setFillColor({0.3, 0.3, 0.6, 1});
    glow->blendMode = BlendMode::Screen;

    auto snap = newSnapshot(root, W / 2, H * 0.9, 200, 60);
    auto ink = newRoundedRect(snap->groupRef(), 0, 0, 180, 40, 12);
    ink->setFillColor({0.8, 0.1, 0.1, 1});
    newText(snap->groupRef(), "START", 0, 0, "textFont", 22)->setFillColor({1, 1, 1, 1});
    // Comes after both children are in, so that the snapshot is redrawn with them.
    snap->invalidate();

    auto spinner = newGroup(root);
    spinner->x = W * 0.8;
    spinner->y = H * 0.75;
    auto petal = newRect(spinner, 0, 0, 30, 30);
    petal->setFillColor({0.2, 0.5, 0.3, 1});
    // The petal sits at the group's origin, so turning the group spins it in place.
    rt.tweens().to(spinner, {{Prop::Rotation, 360}}, {.time = 2000, .easing = Easing::InOutSine});
}

}  // namespace vgapp

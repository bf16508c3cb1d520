// engine/display/particles.h: a cloud of small pictures drawn as one batch: what a particle emitter and a
// liquid particle system show.
#pragma once

#include <vector>

#include "engine/display/node.h"

namespace engine {

// One particle as drawn: a square of the picture centred on (x, y) in the node's local units, `size` units
// across, turned by `rotation` degrees and tinted by `color` (straight alpha, each channel 0..1).
struct ParticleSprite {
    double x = 0, y = 0;
    double size = 1;
    double rotation = 0;
    Color color{1, 1, 1, 1};
};

// Its owner writes the sprites (an emitter as it runs, a liquid system after each physics step); the node's
// transform, alpha and blend mode apply to all of them. A missing picture draws as a soft round dot. Masks
// and four-corner offsets do not act on particles.
class Particles : public Node {
public:
    static Ref<Particles> make(PictureSource picture);

    PictureSource picture;
    std::vector<ParticleSprite> sprites;

    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    // The box around every sprite (anchors do not apply); empty without sprites.
    Bounds localBounds() const override;

protected:
    Particles() : Node(NodeKind::Particles) {}
};

}  // namespace engine

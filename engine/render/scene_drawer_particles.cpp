// engine/render/scene_drawer_particles.cpp: a particle node drawn as one batch through the particle painter.
#include "engine/display/particles.h"
#include "engine/render/particle_painter.h"
#include "engine/render/picture_cache.h"
#include "engine/render/scene_drawer.h"

namespace engine {

void SceneDrawer::drawParticles(const Particles& particles, const Inherited& here, const Pass& pass) {
    if (particles.sprites.empty()) return;
    if (!particles_) particles_ = std::make_unique<ParticlePainter>();
    Picture picture = particles.picture.empty() ? nullptr : pictures_.get(particles.picture, 16, 16);
    if (!picture || picture->placeholder) {
        // A labelled box per drop would bury the scene; a missing particle picture is a plain soft dot.
        if (!softDot_) softDot_ = ParticlePainter::softDot();
        picture = softDot_;
    }
    painter_.setBlend(here.blend);
    particles_->draw(particles.sprites, textures_.get(picture), here.alpha, pass.toClip * here.toTarget);
}

}  // namespace engine

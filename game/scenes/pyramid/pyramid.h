// game/scenes/pyramid/pyramid.h: the pyramid chapter, the first of every game: a small world on sand turned
// by dragging, whose yaw runs its days and seasons, until the player presses the lit window of the house.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/anim/tween.h"
#include "game/main/shell/scene_module.h"
#include "game/misc/model_kit.h"
#include "game/scenes/pyramid/pyramid_cycle.h"
#include "game/scenes/pyramid/pyramid_world.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

// The camera; angles in quarter turns.
struct PyramidCamera {
    double yaw = 2, targetYaw = 2, previousYaw = 2;
    double momentum = 0;  // yaw per frame, after a fling
    double pitch = 0.037, targetPitch = 0.037, previousPitch = 0.037;
};

// The colours of the frame: `plain` as the schemes blend, `shown` after the red glow and the fade-in.
struct PyramidColors {
    pyramid_cycle::Blend blend;
    pyramid_cycle::Colors plain, shown;
};

class Pyramid final : public SceneModule {
public:
    // Reads the world's model, once, as the chapter modules load.
    explicit Pyramid(ChapterContext& game);
    ~Pyramid() override;

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void blink() override;
    void destroy() override;

    // Applies the base scheme and the paper, then runs one frame.
    void changeVisualMode();

    const PyramidCamera& camera() const { return camera_; }
    const PyramidColors& colors() const { return colors_; }
    const PyramidWorld& world() const { return world_; }
    // Where the lit window sits on the screen.
    engine::Point windowOnScreen() const;

private:
    // The frame's steps, in their order.
    void turnCamera();
    void followFaces();
    void layFrontLayer();
    void lightWindow();
    void colourWorld();
    void showSigns();
    void showSunOrStar();
    void drawFaces();
    void placeSunAndGround();
    void coverWithPaper();
    void moveFlakes();
    void changeBuildings();
    void walkFigure();
    void boil();
    void raiseHints();
    void tilt();
    void showArtHint();

    void pressWindow(const engine::TouchEvent& event);
    void releaseWindow();
    void endingStep(double facadeOffset);
    void nudge();

    ChapterContext& game_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // delayed work stops with the module
    ModelDataCube cube_;
    PyramidWorld world_;
    PyramidCamera camera_;
    PyramidColors colors_;
    struct Help {
        bool needsHelp = true;
        double plus = 0;
    } help_;
    bool tiltTouch_ = false;
    double fade_ = 0, finalFade_ = 0;  // the first second's fade-in and its sine
    double leftHintAlpha_ = 0;
    double atFrame_ = 1, oldFrame_ = 1;  // the walking figure's step counter
    double floorLine_ = 0;
    bool sprayStarted_ = false;
    std::vector<engine::TimerHandle> timers_;
    std::vector<engine::TweenHandle> tweens_;
};

}  // namespace vg::scenes

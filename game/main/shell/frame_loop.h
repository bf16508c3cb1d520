// game/main/shell/frame_loop.h: the shell's work in every frame, in its fixed order.
#pragma once

namespace vg {

class Game;

class FrameLoop {
public:
    explicit FrameLoop(Game& game) : game_(game) {}

    // One frame step: the clocks, the running chapter, the tree or the intro's ink, then the shell's tail.
    void mainFrame();

private:
    void advanceClocks();
    void phaseWork();
    void sways();
    void spotlightSway();
    void stageSway();
    void titleSway();
    void volumeWatch();
    void effectsGuard();
    void frontOrder();

    Game& game_;
    double lastClockMs_ = 0;  // 0 at load, so the first step spans the whole start-up
};

}  // namespace vg

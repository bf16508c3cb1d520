// game/main/frame_loop.h: the shell's work in every frame, in its fixed order.
#pragma once

namespace vg {

class Game;

class FrameLoop {
public:
    explicit FrameLoop(Game& game) : game_(game) {}

    // One frame step of the shell.
    void mainFrame();

private:
    Game& game_;
};

}  // namespace vg

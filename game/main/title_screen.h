// game/main/title_screen.h: the title screen, headline, logo animation and credits page.
#pragma once

#include "engine/input/events.h"

namespace vg {

class Game;

class TitleScreen {
public:
    explicit TitleScreen(Game& game) : game_(game) {}

    // The title, headline and credits page of a tree build; the title screen only at start-up.
    void build(bool startUp);
    // The sole primary finger on the tree: headline band, title tap, START, seed and the settings corners.
    void touch(const engine::TouchEvent& event);
    // The settings page's slide and the tree's fly-in after the title tap.
    void settingsSlide();
    // The title screen's gentle sway once the logo is gone.
    void titleSway();
    // The maker's logo animation on the title screen.
    void logoStep();

private:
    Game& game_;
};

}  // namespace vg

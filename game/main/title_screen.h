// game/main/title_screen.h: the title screen, headline, logo animation and credits page.
#pragma once

namespace vg {

class Game;

class TitleScreen {
public:
    explicit TitleScreen(Game& game) : game_(game) {}

    // The title, headline and credits page of a tree build; the title screen only at start-up.
    void build(bool startUp);

private:
    Game& game_;
};

}  // namespace vg

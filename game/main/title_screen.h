// game/main/title_screen.h: the title screen, headline, logo animation and credits page.
#pragma once

#include <optional>

#include "engine/display/node.h"

namespace vg {

class Game;

// The credits page's language flag: the player's choice waits here until the page closes.
struct LanguageFlag {
    engine::Ref<engine::Text> text;
    int languageNum = 0;  // 0: nothing chosen, else a 1-based position in data::languageTable
    std::optional<bool>
        originalVoice;  // whether a language with its own narrator speaks with the English one
};

class TitleScreen {
public:
    explicit TitleScreen(Game& game) : game_(game) {}

    // The title, headline and credits page of a tree build; the title screen only at start-up.
    void build(bool startUp);
    // Brings the page picture, its text lines and its two blobs to the front as the page opens.
    void raiseCreditsPage();

    LanguageFlag languageFlag;

private:
    Game& game_;
};

}  // namespace vg

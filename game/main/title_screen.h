// game/main/title_screen.h: the title screen, headline, logo animation and credits page.
#pragma once

#include <array>

#include "engine/display/node.h"

namespace vg {

class Game;

// The credits page's language button: what the player picked so far, applied when the page closes.
struct LanguageFlag {
    int languageNum = 0;  // 1-based place in the language table; 0 until the first press
    bool originalVoice = false;
};

class TitleScreen {
public:
    explicit TitleScreen(Game& game) : game_(game) {}

    // The title, headline and credits page of a tree build; the title screen only at start-up.
    void build(bool startUp);

    const LanguageFlag& languageFlag() const { return flag_; }
    // The page's closing confirms the choice or, cancelled, sets it back.
    LanguageFlag& languageFlag() { return flag_; }

    // The page's parts.
    struct Page {
        engine::Ref<engine::Image> picture, blob1, blob2;
        std::array<engine::Ref<engine::Text>, 3> lines;
        engine::Ref<engine::Text> flag;
    };
    const Page& page() const { return page_; }

private:
    Game& game_;
    Page page_;
    LanguageFlag flag_;
};

}  // namespace vg

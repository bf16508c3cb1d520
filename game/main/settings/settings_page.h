// game/main/settings/settings_page.h: reaching the credits and settings page above the tree by its corners,
// the confirmation of a new language as the page closes, and the credits text over the closed eyes at the
// end.
#pragma once

#include "engine/anim/tween.h"
#include "engine/display/node.h"
#include "engine/input/events.h"

namespace vg {

class Game;

class SettingsPage {
public:
    explicit SettingsPage(Game& game) : game_(game) {}
    ~SettingsPage();
    SettingsPage(const SettingsPage&) = delete;
    SettingsPage& operator=(const SettingsPage&) = delete;

    // The corner drags and releases on the tree. The touch listener hands it the tree's moved and ended
    // events after the tree's own steps and before its bookkeeping (the finger still registered); it checks
    // its own conditions. True when it took the event.
    bool touch(const engine::TouchEvent& event);

    // Starts the page's slide down into view, unless a fresh ending is under the spotlight; otherwise, or
    // with false, the slide back up, and a changed language asks to be applied from the next start.
    void openSettings(bool open);

    // Shows the first credits page over the closed eyes as the shell's `lastText`; each touch after it shows
    // the next, the last leads back to the tree.
    void goThroughCredits();
    // The end of any touch while the credits show: the next page once this one is fully shown, after the last
    // the way back to the tree. True when it advanced.
    bool advanceCredits();
    // The credits page on show (from 1), 0 while none shows.
    size_t creditsPage() const;

private:
    bool dragCorner(const engine::TouchEvent& event);
    bool releaseCorner(const engine::TouchEvent& event);
    // Lets the tree settle at y, then opens or closes the page.
    void settleThen(double y, bool open);
    void raisePage();
    void confirmLanguage();
    void resetLanguageFlag();
    engine::Ref<engine::Text> creditsText() const;

    Game& game_;
    engine::TweenHandle settle_;
    bool languageAlertOpen_ = false;
    size_t at_ = 0;  // the credits page on show, from 1
};

}  // namespace vg

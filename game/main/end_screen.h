// game/main/end_screen.h: the end screen that closes every chapter.
#pragma once

#include <optional>
#include <string>

#include "engine/input/events.h"

namespace vg {

class Game;

class EndScreen {
public:
    explicit EndScreen(Game& game) : game_(game) {}

    // Ends the running chapter with the named ending; false when an end screen already shows.
    bool endScreen(const std::string& name, std::optional<double> x = {}, std::optional<double> y = {});
    // Every finger's begin and end: the end button's press, swell and release.
    void touch(const engine::TouchEvent& event);
    // The ending's sentence appears letter by letter (on even frames).
    void revealLetters();
    // The capture keeps its on-screen size while the end group zooms.
    void holdCaptureSize();

private:
    Game& game_;
};

}  // namespace vg

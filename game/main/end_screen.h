// game/main/end_screen.h: the end screen that closes every chapter.
#pragma once

#include <optional>
#include <string>

namespace vg {

class Game;

class EndScreen {
public:
    explicit EndScreen(Game& game) : game_(game) {}

    // Ends the running chapter with the named ending; false when an end screen already shows.
    bool endScreen(const std::string& name, std::optional<double> x = {}, std::optional<double> y = {});
    // Removes every end-screen object and cancels the timers and tweens it started (the tree build).
    void teardown();

private:
    Game& game_;
};

}  // namespace vg

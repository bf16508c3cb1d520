// game/main/intro.h: the intro: beat-timed sets, poem line lettering, brush strokes and spot matching.
#pragma once

#include <optional>

#include "engine/input/events.h"

namespace vg {

class Game;

class Intro {
public:
    explicit Intro(Game& game) : game_(game) {}

    // Starts the intro from the tree; `quiet` keeps the beginning sound silent.
    void startStuff(bool quiet = false);
    void requestNextSet();
    // Lays out and voices the running set's line; false (after clearing) when `twig` has none.
    bool writeText();
    void makeStroke(double x, double y, std::optional<bool> isStart = {});
    void removeStrokes();
    // Removes what the intro and the final leave over the tree (props, stars, letters, ink drop, the final's
    // camera), stops the beat timer and rewinds to the first set (the tree build).
    void teardown();
    // The sole primary finger in the intro, at its end ("mainEnd") and in the final.
    void touch(const engine::TouchEvent& event);
    // The brush strokes' drops run down the picture, once a frame outside the tree.
    void inkBleed();
    // The last picture of the intro sways as if held by a hand.
    void shakeLastPicture();
    // The darken flash and the back-button hint stay above the scene.
    void overlaysToFront();

private:
    Game& game_;
};

}  // namespace vg

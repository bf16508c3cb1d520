// game/main/shell/scene_switch.h: scene switching through the eyelid blink, the menu button's colour, the way
// back to the tree and the aperture reveal.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/node.h"

namespace vg {

class Game;

class Shell {
public:
    explicit Shell(Game& game) : game_(game) {}

    // Enters the named chapter through the eyelid blink; `before` runs while the eyes are closed. Into
    // "error" it switches at once, so that chapter's first capture still shows the scene it comes from.
    void switchScene(const std::string& name, bool resetClocks = true, std::function<void()> before = {});
    // Closes the lids over `ms` and then calls `onComplete`; never reopens them.
    void closeEyes(double ms, std::function<void()> onComplete);
    // Reopens the eyes and leaves the running scene for the tree, once per primary touch.
    void mainBlink();
    void changeMenuBtn(bool light);
    // Lays a capture of the screen over everything and opens it in a growing circle around (x, y).
    void apertureTransition(std::optional<double> x = {}, std::optional<double> y = {}, double ms = 500);
    // The menu button, the veil and the lids over everything the scene made, in that order.
    void overlaysToFront();

    // The `gamePhase` that the last blink replaced by "switching", for filing the intro's strokes.
    std::string gamePhaseForStrokeProtocoll;
    // The running aperture capture, kept in front of the scene by the frame loop.
    engine::Ref<engine::Image> transitionScreenCap;
    // The credits text shown over the closed eyes; the way back to the tree removes it.
    engine::Ref<engine::Node> lastText;

private:
    void openEyes(double ms, double delayMs);
    void closed();
    void handOver(const std::string& leaving, const std::string& name, bool resetClocks,
                  const std::function<void()>& before);
    void enter(const std::string& leaving, const std::string& name, bool resetClocks,
               const std::function<void()>& before);
    void pulsesAndOpen();
    void cancelLidTweens();

    Game& game_;
    std::vector<std::function<void()>> whenClosed_;  // what waits for the lids to close, in asking order
};

}  // namespace vg

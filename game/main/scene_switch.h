// game/main/scene_switch.h: scene switching through the eyelid blink, the menu button and the aperture
// reveal.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/display/node.h"

namespace vg {

class Game;

class Shell {
public:
    explicit Shell(Game& game) : game_(game) {}

    // Enters the named chapter through the eyelid blink; `before` runs while the eyes are closed.
    void switchScene(const std::string& name, bool resetClocks = true, std::function<void()> before = {});
    void closeEyes(double ms, std::function<void()> onComplete);
    void mainBlink();
    void changeMenuBtn(bool light);
    void apertureTransition(std::optional<double> x = {}, std::optional<double> y = {}, double ms = 500);

    // The credits text shown over the closed eyes; the way back to the tree removes it.
    engine::Ref<engine::Node> lastText;

private:
    Game& game_;
};

}  // namespace vg

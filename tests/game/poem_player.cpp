// tests/game/poem_player.cpp: entering the poem chapter through the blink and touching it as a finger would.
#include "tests/game/poem_player.h"

#include <gtest/gtest.h>

namespace vgtest {

// Sets up a phone of a chosen height and plays the poem chapter on it by switching scenes, setting
// phases and injecting keys. Each action is followed by at least one frame, so the game has
// reacted before a test looks.
engine::DeviceOptions poemPhone(int screenHeight, const std::string& environment) {
    engine::DeviceOptions d = iPhone();
    d.screenWidth = 1080;
    d.screenHeight = screenHeight;
    d.environment = environment;
    return d;
}

PoemPlayer::PoemPlayer(const engine::DeviceOptions& device) : t(device) {
    t.game.start();
    t.runtime.runFrames(2);
    poem_ = dynamic_cast<vg::scenes::Poem*>(t.game.chapters().module("poem"));
    t.game.titleMode = false;
    t.game.switchScene("poem");
    // Stops after 60 frames, so a blink that never ends fails the check below instead of hanging.
    for (int i = 0; i < 60 && t.game.twig != "poem"; ++i) frames(1);
    EXPECT_EQ(t.game.twig, "poem") << "the blink never handed over";
}

void PoemPlayer::enterPhase(const char* phase) {
    t.game.gamePhase = phase;
    frames(1);
}

void PoemPlayer::key(const std::string& name) {
    t.runtime.inject(engine::KeyEvent{name, engine::KeyPhase::Down});
    t.runtime.inject(engine::KeyEvent{name, engine::KeyPhase::Up});
    frames(1);
}

}  // namespace vgtest

// tests/game/intro_fixture.h: a started game with the intro running over the tree, its resources in a folder
// of its own (so narrator lines can exist), and a finger that reaches the intro as the touch listener would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/recording_device.h"
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/test_game.h"

namespace vgtest {

namespace fs = std::filesystem;

struct IntroGameOptions {
    bool render = false;
    bool android = false;
    std::vector<std::string> voiceFiles;  // under the resources, e.g. "audio/texts/en_girl/x.m4a"
    std::vector<std::string>
        pictureFiles;            // small pictures under the resources, e.g. "tex/FINAL/window/15_1.png"
    bool builtChapters = false;  // the game's own chapters rather than stand-ins for the six
};

// The resources come first: the game reads them as it is made.
struct IntroResources {
    explicit IntroResources(const IntroGameOptions& options);
    TempFolder folder;
    fs::path resources;
};

class IntroGame : private IntroResources, public TestGame {
public:
    explicit IntroGame(IntroGameOptions options = {});

    vg::Intro& intro() { return game.intro(); }
    // The tree is up (as the tree build leaves it) and the intro starts over it, quietly.
    void startIntro();
    // The next beat tick, as the beat timer gives it.
    void tick() { intro().beatFrame(); }
    // Asks for the next set and ticks until it is entered.
    void nextSet();
    void goToSet(int set);
    std::string picture() const;  // the file the intro's picture shows

    // A finger, with the touch listener's own bookkeeping around the intro's part.
    void touch(engine::TouchPhase phase, double x, double y);
    void tap(double x, double y);
    void stroke(const std::vector<engine::Point>& points);
    // A closed ring of points around a centre.
    static std::vector<engine::Point> ring(double cx, double cy, double r, int steps = 24);

    const engine::RecordingDevice& audioRecord() {
        return dynamic_cast<engine::RecordingDevice&>(audio.device());
    }
};

}  // namespace vgtest

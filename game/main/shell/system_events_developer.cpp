// game/main/shell/system_events_developer.cpp: the desktop preview's keys for the game's own developers:
// straight into the error chapter, a screenshot, the final sequence, and logs of the shared state and memory
// in use.
#include <unistd.h>
#include <fstream>

#include "engine/app/log.h"
#include "engine/app/script.h"
#include "engine/render/renderer.h"
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/shell/music.h"
#include "game/main/shell/system_events.h"

namespace vg {

namespace {

// Resident memory of the process, where the system tells it; 0 elsewhere.
size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

void SystemEvents::developerKey(const engine::KeyEvent& event) {
    if (event.phase != engine::KeyPhase::Down) return;
    Game& g = game_;
    const std::string& key = event.keyName;
    if (key == "r") {
        // As the food chapter hands over: the error chapter starts at once, then the food chapter goes.
        g.switchScene("error");
        if (SceneModule* food = g.chapters().module("food")) food->destroy();
    } else if (key == "s") {
        g.menuBtn.sprite->isVisible = false;
        const engine::Picture shot = g.runtime().capture();
        const std::string name = "screenshot_" + std::to_string(static_cast<long long>(g.time)) + ".png";
        if (shot) engine::savePng(*shot, g.documents() / name);
        g.menuBtn.sprite->isVisible = true;
    } else if (key == "p") {
        g.intro().startFinal();
    } else if (key == "g") {
        engine::StateReport report;
        g.addState(report);
        engine::log("_globals", report.build(g.runtime()).dump());
    } else if (key == "space") {
        const engine::Renderer* renderer = g.runtime().renderer();
        engine::log("_memory", g.gamePhase + " " + g.twig + " memory " +
                                   std::to_string(residentBytes() / 1024) + " KB, textures " +
                                   std::to_string(renderer ? renderer->textureBytes() / 1024 : 0) + " KB");
    } else if (key == "left") {
        g.music().showVolumeDisplay();
    }
}

}  // namespace vg

// tests/game/intro_fixture.cpp: the intro's test game and its finger.
#include "tests/game/intro_fixture.h"

#include <cmath>

#include "tests/engine/sound_files.h"

namespace vgtest {

IntroResources::IntroResources(const IntroGameOptions& options) : resources(folder / "resources") {
    fs::create_directories(resources);
    for (const auto& entry : fs::directory_iterator(VG_SOURCE_ASSETS))
        fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
    for (const std::string& file : options.voiceFiles) writeWav(resources / file, 100);
}

IntroGame::IntroGame(IntroGameOptions options)
    : IntroResources(options),
      TestGame(options.android ? androidPhone() : iPhone(), resources, options.render) {
    game.start();
}

void IntroGame::startIntro() {
    game.twig = "main";
    game.gamePhase = game.gamePhaseWas = "tree";
    game.titleMode = false;
    game.startStuff(true);
}

void IntroGame::nextSet() {
    const int from = intro().currentSet();
    intro().requestNextSet();
    for (int k = 0; k < 5 && intro().currentSet() == from; ++k) tick();
}

void IntroGame::goToSet(int set) {
    while (intro().currentSet() < set) nextSet();
}

std::string IntroGame::picture() const {
    return game.rotoImage->fill.image.file;
}

void IntroGame::touch(engine::TouchPhase phase, double x, double y) {
    if (phase == engine::TouchPhase::Began) game.touchStartAtGamePhase = game.gamePhase;
    engine::TouchEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    intro().touch(e);
}

void IntroGame::tap(double x, double y) {
    touch(engine::TouchPhase::Began, x, y);
    touch(engine::TouchPhase::Ended, x, y);
}

void IntroGame::stroke(const std::vector<engine::Point>& points) {
    touch(engine::TouchPhase::Began, points.front().x, points.front().y);
    for (size_t k = 1; k < points.size(); ++k) touch(engine::TouchPhase::Moved, points[k].x, points[k].y);
    touch(engine::TouchPhase::Ended, points.back().x, points.back().y);
}

std::vector<engine::Point> IntroGame::ring(double cx, double cy, double r, int steps) {
    std::vector<engine::Point> points;
    for (int k = 0; k <= steps; ++k) {
        const double a = 2 * 3.141592653589793 * k / steps;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

}  // namespace vgtest

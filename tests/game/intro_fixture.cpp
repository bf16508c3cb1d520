// tests/game/intro_fixture.cpp: the intro's test game and its finger.
#include "tests/game/intro_fixture.h"

#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include "engine/render/renderer.h"
#include "tests/engine/sound_files.h"
#include "tests/game/chapter_support.h"

namespace vgtest {

IntroResources::IntroResources(const IntroGameOptions& options) : resources(folder / "resources") {
    fs::create_directories(resources);
    for (const auto& entry : fs::directory_iterator(VG_SOURCE_ASSETS))
        fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
    for (const std::string& file : options.voiceFiles) writeWav(resources / file, 100);
    if (options.pictureFiles.empty()) return;
    // The shipped pictures stay linked one by one, so the test's own ones land in this folder only.
    fs::remove(resources / "tex");
    fs::create_directories(resources / "tex");
    for (const auto& entry : fs::directory_iterator(fs::path(VG_SOURCE_ASSETS) / "tex"))
        fs::create_symlink(entry.path(), resources / "tex" / entry.path().filename());
    engine::PictureData grey;
    grey.width = grey.height = 4;
    grey.pixels.assign(4 * 4 * 4, 128);
    for (const std::string& file : options.pictureFiles) {
        fs::create_directories((resources / file).parent_path());
        engine::savePng(grey, resources / file);
    }
}

IntroGame::IntroGame(IntroGameOptions options)
    : IntroResources(options),
      TestGame(options.android ? androidPhone() : iPhone(), resources, options.render) {
    game.start();
    if (options.builtChapters) return;
    // Stand-ins for the chapters the intro can enter, so that entering one keeps `twig` whether or not the
    // chapter is built yet.
    static constexpr std::array<std::string_view, 6> entered{"scenes.pyramid",  "scenes.art",  "scenes.stars",
                                                             "scenes.calendar", "scenes.chat", "scenes.tear"};
    static const std::vector<vg::ChapterFactory> stubs = vgtest::stubFactories(entered);
    // The game's own chapter list stays as it is; only the loaded modules of these six are replaced.
    const_cast<vg::Chapters&>(game.chapters()).load(game.chapterContext(), false, stubs);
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

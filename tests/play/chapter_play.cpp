// tests/play/chapter_play.cpp: the chapter player's game, its script runs and captures, and the stand-in
// routing of touches, sensors and frames.
#include "tests/play/chapter_play.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/recording_device.h"
#include "game/config/config.h"

namespace vgtest {

namespace fs = std::filesystem;

StandInRouting::StandInRouting(vg::Game& game)
    : game_(game),
      events_(game.runtime().addEventListener([this](const engine::Event& e) { onEvent(e); })),
      frames_(game.runtime().addFrameListener([this] {
          if (vg::SceneModule* chapter = game_.chapters().module(game_.twig)) chapter->eachFrame();
          game_.time += 1;
      })) {}

StandInRouting::~StandInRouting() {
    game_.runtime().removeListener(events_);
    game_.runtime().removeListener(frames_);
}

void StandInRouting::onEvent(const engine::Event& event) {
    vg::SceneModule* chapter = game_.chapters().module(game_.twig);
    if (const auto* touch = std::get_if<engine::TouchEvent>(&event)) onTouch(*touch, chapter);
    const vg::ChapterRoute* route = vg::Chapters::route(game_.twig);
    if (!chapter || !route) return;
    if (const auto* a = std::get_if<engine::AccelerometerEvent>(&event); a && route->accelerometer)
        chapter->accelerometer(*a);
    if (const auto* g = std::get_if<engine::GyroscopeEvent>(&event); g && route->gyro) chapter->gyro(*g);
}

void StandInRouting::onTouch(const engine::TouchEvent& e, vg::SceneModule* chapter) {
    auto toChapter = [&] {
        if (chapter) chapter->touch(e);
    };
    vg::Game& g = game_;
    auto& ids = g.touchId;
    switch (e.phase) {
        case engine::TouchPhase::Began:
            // A sixth finger empties the list.
            if (ids.size() >= 5)
                ids.clear();
            else
                ids.push_back(e.id);
            g.touching = true;
            g.touchStartAtGamePhase = g.gamePhase;
            g.touchOldX = e.x;
            g.touchOldY = e.y;
            toChapter();
            break;
        case engine::TouchPhase::Moved:
            // A screen that reports force 0 on every move senses none.
            if (e.pressure && (*e.pressure > 0 || g.pressure >= 0)) g.pressure = *e.pressure;
            toChapter();
            g.touchOldX = e.x;
            g.touchOldY = e.y;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            ids.erase(std::remove(ids.begin(), ids.end(), e.id), ids.end());
            if (ids.empty()) {
                g.touching = false;
                if (g.pressure >= 0) g.pressure = 0;
            }
            toChapter();
            break;
    }
}

namespace {

engine::RuntimeOptions playRuntime(const engine::DeviceOptions& device, const fs::path& documents) {
    engine::RuntimeOptions o;
    o.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    o.paths = engine::Paths::inFolder(VG_SOURCE_ASSETS, documents, documents.parent_path() / "tmp");
    return o;
}

engine::DeviceOptions beside(engine::DeviceOptions device, const fs::path& folder) {
    device.dataDir = folder;
    return device;
}

}  // namespace

ChapterPlay::ChapterPlay(const engine::DeviceOptions& options)
    : documents(dir / "documents"),
      runtime(playRuntime(options, documents)),
      audio(runtime, std::make_unique<engine::RecordingDevice>()),
      device(beside(options, dir.path()), runtime, audio),
      game(runtime, audio, device),
      runner(runtime, engine::scriptHooks(device), report) {
    fs::create_directories(documents);
    game.start();
    routing = std::make_unique<StandInRouting>(game);
    game.addState(report);
}

void ChapterPlay::play(const std::string& script) {
    auto parsed = engine::parseScript(script, "play");
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::ScriptCommand>>(parsed))
        << std::get<engine::ScriptError>(parsed).message();
    const auto error = runner.run(std::get<std::vector<engine::ScriptCommand>>(parsed), "play");
    ASSERT_FALSE(error) << error->message();
}

void ChapterPlay::enter(const std::string& chapter) {
    game.switchScene(chapter);
    // The shell starts the chapter once the eyes have closed.
    for (int frame = 0; frame < 120 && game.twig != chapter; ++frame) runtime.runFrames(1);
    ASSERT_EQ(game.twig, chapter);
}

fs::path ChapterPlay::capture(const std::string& name) {
    const char* keep = std::getenv("VG_PLAY_CAPTURES");
    const fs::path folder = keep ? fs::path(keep) : dir.path();
    fs::create_directories(folder);
    const fs::path file = folder / (name + ".png");
    EXPECT_TRUE(runtime.saveCapture(file)) << file;
    return file;
}

std::string turnAboutY(double degrees) {
    constexpr int readings = 10;
    constexpr double seconds = 0.1;
    const double rate = degrees / readings / seconds * 3.14159265358979 / 180;
    std::string lines;
    for (int i = 0; i < readings; ++i)
        lines += "gyro 0 " + std::to_string(rate) + " 0 " + std::to_string(seconds) + "\n";
    return lines;
}

}  // namespace vgtest

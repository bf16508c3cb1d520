// tests/play/chapter_play.cpp: the chapter player's game, its script runs and captures.
#include "tests/play/chapter_play.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/audio/recording_device.h"
#include "game/config/config.h"
#include "game/main/end_screen/end_screen.h"
#include "game/main/title/title_screen.h"

namespace vgtest {

namespace fs = std::filesystem;

namespace {

// The view is worked out from the same device the game gets, so an iPad model changes the content
// size too. The temporary folder becomes a sibling of the documents, both inside the player's own
// folder.
engine::RuntimeOptions playRuntime(const engine::DeviceOptions& device, const fs::path& documents) {
    engine::RuntimeOptions o;
    o.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    o.paths = engine::Paths::inFolder(VG_SOURCE_ASSETS, documents, documents.parent_path() / "tmp");
    return o;
}

// Takes the device by value, so the caller's options keep their own data folder.
engine::DeviceOptions beside(engine::DeviceOptions device, const fs::path& folder) {
    device.dataDir = folder;
    return device;
}

}  // namespace

// Each member is built from earlier ones: documents from dir, the runtime from documents, then
// audio, device, game and runner. C++ initialises members in the order the class declares them,
// not the order of this list, so the declarations must keep this order.
ChapterPlay::ChapterPlay(const engine::DeviceOptions& options,
                         const std::function<void(const fs::path& documents)>& beforeStart)
    : documents(dir / "documents"),
      runtime(playRuntime(options, documents)),
      audio(runtime, std::make_unique<engine::RecordingDevice>()),
      device(beside(options, dir.path()), runtime, audio),
      game(runtime, audio, device),
      runner(runtime, engine::scriptHooks(device), report) {
    fs::create_directories(documents);
    // Files a test wants the game to find at its start are written here, after the folder exists
    // and before start() runs. An empty function is skipped.
    if (beforeStart) beforeStart(documents);
    game.start();
    game.addState(report);
    passTitle();
}

// On the title `time` stands still, and with it the chapters' clocks and the pulse limiter.
void ChapterPlay::passTitle() {
    // Waits for the logo to go, 600 frames at most; the assertion after it tells a finished wait
    // from one that ran out.
    for (int frame = 0; frame < 600 && game.titleScreen().logo(); ++frame) runtime.runFrames(1);
    ASSERT_FALSE(game.titleScreen().logo());
    play("tap " + std::to_string(game._w) + " " + std::to_string(game._H - 60) + "\nwait 20\n");
    ASSERT_FALSE(game.titleMode);
    // Away from the seed, so the tap started no intro.
    ASSERT_EQ(game.gamePhase, "tree");
    ASSERT_FALSE(game.blinkBg->isVisible);
}

// A fatal assertion returns from this function only, so after a script that fails to parse or run
// the caller still carries on, with the failure recorded.
void ChapterPlay::play(const std::string& script) {
    auto parsed = engine::parseScript(script, "play");
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::ScriptCommand>>(parsed))
        << std::get<engine::ScriptError>(parsed).message();
    const auto error = runner.run(std::get<std::vector<engine::ScriptCommand>>(parsed), "play");
    ASSERT_FALSE(error) << error->message();
}

// Returns on the first frame that shows the new twig, when the eyes may still be opening; tests
// that need a settled chapter wait some frames more.
void ChapterPlay::enter(const std::string& chapter) {
    game.switchScene(chapter);
    // The shell starts the chapter once the eyes have closed.
    for (int frame = 0; frame < 120 && game.twig != chapter; ++frame) runtime.runFrames(1);
    ASSERT_EQ(game.twig, chapter);
}

// The phone's road of intoTheCalendar, played inside the test's own process: both ends are made
// possible by direct calls instead of a seeded file. START and the marker are tapped 46 and 5
// above the bottom edge, which is not where a tablet's intro has them.
void ChapterPlay::introIntoCalendar() {
    game.makeEndPossible("pyramid");
    game.makeEndPossible("skin");
    auto at = [](double x, double y) { return std::to_string(x) + " " + std::to_string(y); };
    const double cx = game._w, cy = game._h;
    play("wait 30\ntap " + at(cx, cy - 100) + "\nwait 120\ntap " + at(cx, game._H - 46) + "\nwait 90\ntap " +
         at(cx, game._H - 5) + "\nwait 40\ndrag " + at(cx - 110, cy + 15) + " " + at(cx + 110, cy + 15) +
         " 22\nwait 40\n");
    ASSERT_EQ(game.twig, "calendar");
}

// Each page gets one stroke from 100 to 240 below the centre in steps of 10. The 25 frames after
// it matter, because the next rip is refused while the page before has barely begun to fall.
void ChapterPlay::tearCalendarPages(int pages) {
    auto at = [this](double dy) { return std::to_string(game._w) + " " + std::to_string(game._h + dy); };
    for (int page = 0; page < pages; ++page) {
        std::string s = "touch began 1 " + at(100) + "\n";
        for (int dy = 110; dy <= 240; dy += 10) s += "touch moved 1 " + at(dy) + "\n";
        play(s + "touch ended 1 " + at(240) + "\nwait 25\n");
    }
}

// Checks the phase, the unlocked ending and the window's position. The window must be alive before
// its coordinates are read, hence the one fatal assertion.
void ChapterPlay::expectEnded(const std::string& ending, engine::Point at) {
    EXPECT_EQ(game.gamePhase, "endScreen");
    EXPECT_THAT(game.js.endsUnlocked, testing::Contains(ending));
    const engine::Ref<engine::Group>& window = game.endScreenPart().group();
    ASSERT_TRUE(window.alive());
    EXPECT_NEAR(window->x, at.x, 1e-6) << ending;
    EXPECT_NEAR(window->y, at.y, 1e-6) << ending;
}

// Pictures go to the folder named by VG_PLAY_CAPTURES, or to the player's own folder when it is
// unset. The path is returned even if saving failed, which is recorded as a test failure.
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
    // Degrees per second turned into radians per second. For 90 degrees, 90 / 10 / 0.1 is 90 a
    // second, or about 1.5708 radians; ten readings of 0.1 seconds add up to the full turn. A
    // negative angle gives a negative rate.
    const double rate = degrees / readings / seconds * 3.14159265358979 / 180;
    std::string lines;
    for (int i = 0; i < readings; ++i)
        lines += "gyro 0 " + std::to_string(rate) + " 0 " + std::to_string(seconds) + "\n";
    return lines;
}

}  // namespace vgtest

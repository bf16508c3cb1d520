// game/main/shell/game.h: the one Game object of a run: every shared value and operation under the name the
// game's code uses, grouped into the components that own them, and the start-up that builds it all in order.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/physics/physics.h"
#include "game/data/content.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/chapters.h"
#include "game/main/shell/display_layers.h"
#include "game/main/shell/operations.h"
#include "game/main/shell/progress.h"
#include "game/main/shell/shared_state.h"
#include "game/misc/engine/device.h"
#include "game/misc/engine/haptics.h"

namespace engine {
class Audio;
class DeviceServices;
class StateReport;
class Videos;
}  // namespace engine

namespace vg {

class SettingsPage;  // the credits and settings page's corners, its language confirmation, the credits text
class SystemEvents;  // resume, the back key and its exit alert, the cloud sync (system_events.h)

class Game : public Metrics,
             public Content,
             public SceneState,
             public TouchState,
             public MainState,
             public PlayerName,
             public DisplayLayers,
             public Strokes {
public:
    // The runtime must have been made with config::viewConfig() for this device; all three outlive the game.
    Game(engine::Runtime& runtime, engine::Audio& audio, engine::DeviceServices& device);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Builds the game in its fixed order, up to the title screen and the listeners.
    void start();
    // Adds the shared state to the script harness's report.
    void addState(engine::StateReport& report) const;

    engine::Runtime& runtime() { return runtime_; }
    engine::Audio& audio() { return audio_; }
    engine::DeviceServices& device() { return device_; }
    // The video views of the run, with their sound on the audio's free channels.
    engine::Videos& videos() { return *videos_; }
    engine::Ref<engine::Group> stage() const { return runtime_.root(); }
    const std::filesystem::path& documents() const { return runtime_.paths().documents; }

    // A fraction in [0, 1), a whole number from 1 to n, or one from a to b.
    double ran();
    int ran(int n);
    int ran(int a, int b);

    // A haptic pulse, at most one per frame of `time` (the Android medium pulse is never held back).
    void vibrate(Pulse kind = Pulse::Medium) { vibrator_.vibrate(kind, time); }
    void vibrateLight() { vibrate(Pulse::Light); }
    void vibrateHeavy() { vibrate(Pulse::Heavy); }

    // An immediate target morphs at full speed at once, as if it had been set long ago.
    void setHeadlineTarget(std::string text, bool immediate = false);

    // Writes one field of `js` to its file, after every change to it.
    bool saveProgress(ProgressField field) const;

    // A key listener that hears every key event for the rest of the run (a chapter's own, made at load).
    void listenForKeys(std::function<void(const engine::KeyEvent&)> fn);

    // The module that runs `twig`; for a chapter not built yet, a note (once) and the way back to the tree.
    SceneModule* moduleOrTree(std::string_view twig);
    const Chapters& chapters() const { return chapters_; }
    Chapters& chapters() { return chapters_; }
    // What the chapters see of the game.
    ChapterContext& chapterContext() { return chapterContext_; }

    // The shared operations, each owned by its component (game/main/shell/operations.h).
    void switchScene(const std::string& name, bool resetClocks = true, std::function<void()> before = {});
    void closeEyes(double ms, std::function<void()> onComplete);
    void mainBlink();
    void changeMenuBtn(bool light);
    void apertureTransition(std::optional<double> x = {}, std::optional<double> y = {}, double ms = 500);
    void switchMusic(const std::string& name, std::optional<double> level = {});
    void playSoundEffect(const std::string& name, bool loop = false, int channel = 31);
    void makeEndPossible(const std::string& name, bool teaser = false);
    void unlockEnd(const std::string& name);
    // Rebuilds the tree hub from `js`; at start-up with the title screen.
    void makeTree(bool startUp = false);
    void startStuff(bool quiet = false);
    bool writeText();
    void removeStrokes();
    bool endScreen(const std::string& name, std::optional<double> x = {}, std::optional<double> y = {});
    // The shell's work in every frame.
    void mainFrame();
    void openSettings(bool open);
    void goThroughCredits();
    // "read" or "save"; false without a store, without a signed-in account or before start-up opened it.
    bool getFromCloud(std::string_view mode);

    Shell& shell() { return *shell_; }
    Music& music() { return *music_; }
    TouchRouter& touchRouter() { return *touchRouter_; }
    FrameLoop& frameLoop() { return *frameLoop_; }
    EndingsRecord& endings() { return *endings_; }
    Tree& tree() { return *tree_; }
    Intro& intro() { return *intro_; }
    EndScreen& endScreenPart() { return *endScreen_; }
    TitleScreen& titleScreen() { return *titleScreen_; }
    SettingsPage& settingsPage() { return *settingsPage_; }
    SystemEvents& systemEvents() { return *systemEvents_; }

    // The physics world of the run (72 units to the metre): the tree's bones and the chapters' bodies.
    engine::Physics physics;
    // Picks the narrator voice and puts the player's name into the poem ending; runs once, 10 ms after load.
    void chooseSpeaker();

    ProgressRecord js;
    std::vector<StarPosition> starPositions;

private:
    void loadDeviceModule();
    void loadContentModule();
    void setStartValues();
    void makeDisplayLayers();
    void makeStrokeLists();
    void makeEyelids();
    void makeVolumeDisplay();
    std::optional<nlohmann::json> readSetting(std::string_view file) const;

    engine::Runtime& runtime_;
    engine::Audio& audio_;
    engine::DeviceServices& device_;
    std::unique_ptr<engine::Videos> videos_;
    Vibrator vibrator_{nullptr, false, false};
    // Before the chapters, so that it outlives them: a chapter may still reach the shell as it goes.
    ChapterContext chapterContext_{*this};
    Chapters chapters_;
    engine::TimerHandle speakerTimer_;
    std::vector<engine::Runtime::ListenerId> listeners_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<Music> music_;
    std::unique_ptr<TouchRouter> touchRouter_;
    std::unique_ptr<FrameLoop> frameLoop_;
    std::unique_ptr<EndingsRecord> endings_;
    std::unique_ptr<Tree> tree_;
    std::unique_ptr<Intro> intro_;
    std::unique_ptr<EndScreen> endScreen_;
    std::unique_ptr<TitleScreen> titleScreen_;
    std::unique_ptr<SettingsPage> settingsPage_;
    std::unique_ptr<SystemEvents> systemEvents_;
};

}  // namespace vg

// game/main/shell/game.cpp: the start-up order, and the shared operations that belong to no single component.
#include "game/main/shell/game.h"

#include <variant>

#include "engine/app/log.h"
#include "engine/device/services.h"
#include "engine/io/json_file.h"
#include "engine/text/fonts.h"
#include "engine/video/video.h"
#include "game/data/narrator.h"
#include "game/data/platform_data.h"
#include "game/data/settings.h"
#include "game/main/end_screen/end_screen.h"
#include "game/main/intro/intro.h"
#include "game/main/settings/settings_page.h"
#include "game/main/shell/endings_record.h"
#include "game/main/shell/frame_loop.h"
#include "game/main/shell/music.h"
#include "game/main/shell/names.h"
#include "game/main/shell/scene_switch.h"
#include "game/main/shell/system_events.h"
#include "game/main/shell/touch_router.h"
#include "game/main/title/title_screen.h"
#include "game/main/tree/tree.h"
#include "game/misc/language_chooser.h"
#include "game/scenes/poem/poem_name.h"
#include "game/scenes/stars/stars_data.h"

namespace vg {

// Every part receives the game while it is still being constructed. A part's constructor may keep
// the reference, but must not use members that are initialised after it.
Game::Game(engine::Runtime& runtime, engine::Audio& audio, engine::DeviceServices& device)
    : runtime_(runtime),
      audio_(audio),
      device_(device),
      videos_(std::make_unique<engine::Videos>(runtime, &audio)),
      shell_(std::make_unique<Shell>(*this)),
      music_(std::make_unique<Music>(*this)),
      touchRouter_(std::make_unique<TouchRouter>(*this)),
      frameLoop_(std::make_unique<FrameLoop>(*this)),
      endings_(std::make_unique<EndingsRecord>(*this)),
      tree_(std::make_unique<Tree>(*this)),
      intro_(std::make_unique<Intro>(*this)),
      endScreen_(std::make_unique<EndScreen>(*this)),
      titleScreen_(std::make_unique<TitleScreen>(*this)),
      settingsPage_(std::make_unique<SettingsPage>(*this)),
      systemEvents_(std::make_unique<SystemEvents>(*this)) {
    physics.attach(runtime);
}

// The timer and the listeners capture this object, and the runtime is only referenced here, so
// they are withdrawn before the members they use are destroyed.
Game::~Game() {
    speakerTimer_.cancel();
    for (auto id : listeners_) runtime_.removeListener(id);
}

// Later steps read what earlier ones set: the display layers need metrics and fonts, the volume
// display needs preventVolumeBug, and the tree is built once the saved progress is in `js`. Check
// these dependencies before moving a call.
void Game::start() {
    loadDeviceModule();
    loadContentModule();
    // Multitouch and the cloud store are set up here, each by its own part of the shell.
    physics.start();
    setStartValues();
    music_->load();
    makeDisplayLayers();
    // Both phase fields start equal, so the first clock step sees no phase change.
    gamePhase = gamePhaseWas = twig = touchStartAtGamePhase = phase::none;
    // The poem's data module, first of the modules to need it, guesses the name before the narrator is
    // chosen.
    static_cast<PlayerName&>(*this) =
        scenes::poem_data::loadPlayerName(runtime_.paths().resources, deviceName, systemLanguage);
    // Comes after the player's name because a module's constructor may already read it.
    chapters_.load(chapterContext_, android, chapterFactories());
    // The star positions are made only when the "skin" chapter was really loaded.
    if (chapters_.module("skin"))
        starPositions = scenes::stars_data::skinStarPositions(runtime_.paths().resources, runtime_.random(),
                                                              stage(), _w, _h);
    makeStrokeLists();
    preventVolumeBug = preventsVolumeBug(android, platformVersion);
    js = loadProgress(documents());
    makeEyelids();
    makeVolumeDisplay();
    // The id is kept so that the destructor can remove the listener.
    listeners_.push_back(runtime_.addFrameListener([this] { mainFrame(); }));
    makeTree(true);
    touchRouter_->listen();
    // The resume and key listeners, and the cloud sync: the start-up build above pushed nothing to the store.
    systemEvents_->listen();
    audio_.reportMissing();  // while the start-up still logs
    engine::setLogging(false);
}

std::optional<nlohmann::json> Game::readSetting(std::string_view file) const {
    return engine::readJsonFile(documents() / file);
}

void Game::loadDeviceModule() {
    const engine::DeviceInfo& info = device_.info;
    // Stays empty away from Android, which keeps "not asked" apart from a stored yes or no.
    std::optional<bool> pixelBug;
    if (info.android()) pixelBug = data::storedFlag(readSetting(data::hasPixelBugFile));
    static_cast<Metrics&>(*this) = measureDevice(info, runtime_.view(), pixelBug);
    runtime_.stage().background = {1, 1, 1, 1};
    vibrator_ = Vibrator(&device_.haptics, android, simulator());
}

void Game::loadContentModule() {
    static_cast<Content&>(*this) = makeContent(android);
    // A saved choice replaces the language before any text is picked. With none saved, as after a
    // progress reset, systemLanguage stays as it is.
    if (auto code = data::savedLanguage(readSetting(data::chosenSystemLanguageFile))) systemLanguage = *code;
    useOriginalVoice = data::narratorSetting(readSetting(data::useOriginalVoiceFile));
    runtime_.stage().background = {0, 0, 0, 1};
    if (android) device_.motion.setGyroscopeRate(data::androidGyroscopeRate);
    registerFontFamilies(runtime_.fonts());
    // The speaker depends on the player's name, which start() loads only after this method
    // returns, so the choice is put off with a short timer.
    speakerTimer_ = runtime_.timers().after(10, [this] { chooseSpeaker(); });
    const engine::Locale& locale = device_.info.locale;
    // Fills the game's language fields together with the "main" and "final" texts; indexing
    // creates these two entries if they are absent. It has to follow the saved language above.
    applyLanguage(languageSetFor(systemLanguage, locale.uiLanguage, locale.identifier, android), *this,
                  textData["main"], textData["final"]);
    // Works on the start text that applyLanguage() has just set, so it cannot move up. Thai is
    // left unspaced.
    if (systemLanguage != "th") startTextData = data::spacedStartText(startTextData);
}

void Game::setStartValues() {
    touchEndedAtX = _w;
    touchEndedAtY = _h;
}

void Game::chooseSpeaker() {
    speakerType = data::chooseSpeakerType(systemLanguage, useOriginalVoice, userNameIsMale);
    // The poem's end text is replaced only when a sentence comes back; otherwise the one from the
    // language's texts stands.
    if (auto lines = data::poemNameSentence(userName, userNameIsMale, userNameSoundsLike, poemNameEnd))
        endTextData["poem"] = std::move(*lines);
}

double Game::ran() {
    return runtime_.random().fraction();
}
// Counts from 1, not 0, so subtract 1 before using the result as an index.
int Game::ran(int n) {
    return runtime_.random().integer(1, n);
}
int Game::ran(int a, int b) {
    return runtime_.random().integer(a, b);
}

void Game::setHeadlineTarget(std::string text, bool immediate) {
    headlineTarget = std::move(text);
    // An immediate change is dated 1000 frames back, so whatever measures the time since then
    // finds it long past: at `time` 200 the stored value is -800.
    headlineTargetTime = immediate ? time - 1000 : time;
}

bool Game::saveProgress(ProgressField field) const {
    // The qualifier is required, since the member of the same name hides the free function. `js`
    // must already hold the new value when this is called.
    return vg::saveProgress(js, field, documents());
}

// Other kinds of event are filtered out. The listener stays until the game is destroyed, so
// whatever the callback captures has to live that long.
void Game::listenForKeys(std::function<void(const engine::KeyEvent&)> fn) {
    listeners_.push_back(runtime_.addEventListener([fn = std::move(fn)](const engine::Event& event) {
        if (const auto* key = std::get_if<engine::KeyEvent>(&event)) fn(*key);
    }));
}

// There are three outcomes: a loaded module is returned; a chapter in the table without a module
// builds the tree and gives null; any other name gives null and does nothing else. Callers have to
// handle null.
SceneModule* Game::moduleOrTree(std::string_view name) {
    if (SceneModule* module = chapters_.module(name)) return module;
    if (Chapters::route(name)) {
        // The message comes once per name, while the return to the tree happens on every call.
        if (chapters_.firstMention(name))
            engine::logError("chapter", std::string(name) + " is not built yet");
        makeTree();
    }
    return nullptr;
}

}  // namespace vg

// game/main/shell/system_events.cpp: the resume and back-key listeners, the exit alert and the cloud sync's
// entrance, which checks the store and the account before any merge.
#include "game/main/shell/system_events.h"

#include <algorithm>
#include <functional>
#include <variant>

#include "engine/app/log.h"
#include "engine/device/services.h"
#include "game/main/shell/endings_record.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/main/shell/system_events_cloud.h"
#include "game/main/shell/system_events_data.h"

namespace vg {

namespace sd = system_events_data;

namespace {

// The running game's progress as the cloud sync sees it.
class GameProgress final : public CloudProgress {
public:
    // Keeps only a reference, so the game must outlive the adapter; getFromCloud makes one on the
    // stack for a single read.
    explicit GameProgress(Game& game) : game_(game) {}
    const ProgressRecord& progress() const override { return game_.js; }
    void unlockEnd(const std::string& name) override { game_.unlockEnd(name); }
    void makeEndPossible(const std::string& name, bool teaser) override {
        game_.makeEndPossible(name, teaser);
    }
    // Uses the same two calls in the same order as the tree rebuild in resume.
    void rebuild() override {
        game_.startStuff(true);
        game_.makeTree();
    }

private:
    Game& game_;
};

// Fades the overlay out however the sync ends, an error included.
class OverlayFadeOnExit {
public:
    explicit OverlayFadeOnExit(std::function<void()> fade) : fade_(std::move(fade)) {}
    // Runs during stack unwinding too. A destructor is noexcept by default, so the fade must not
    // throw, and the stored function must not be empty.
    ~OverlayFadeOnExit() { fade_(); }
    // A copy would run the fade a second time from its own destructor.
    OverlayFadeOnExit(const OverlayFadeOnExit&) = delete;
    OverlayFadeOnExit& operator=(const OverlayFadeOnExit&) = delete;

private:
    std::function<void()> fade_;
};

// Counts only the press, so the release of the same key does not trigger a second action.
bool isBackKey(const engine::KeyEvent& event) {
    return event.phase == engine::KeyPhase::Down &&
           std::find(sd::backKeys.begin(), sd::backKeys.end(), event.keyName) != sd::backKeys.end();
}

}  // namespace

// The listeners and the cloud push capture this, so they must be gone before the object is. The
// push is replaced by an empty function only if listen installed one.
SystemEvents::~SystemEvents() {
    for (auto id : listeners_) game_.runtime().removeListener(id);
    if (cloudOpen_) game_.endings().installCloudPush({});
}

// Meant to run once per object: a second call would register the listeners again, and one back key
// press would then be handled twice.
void SystemEvents::listen() {
    listeners_.push_back(game_.runtime().addEventListener([this](const engine::Event& event) {
        if (const auto* key = std::get_if<engine::KeyEvent>(&event)) this->key(*key);
        if (std::holds_alternative<engine::ResumeEvent>(event)) resume();
    }));
    // On the simulator a key event reaches both listeners, so a back key is also passed to
    // developerKey.
    if (game_.simulator())
        listeners_.push_back(game_.runtime().addEventListener([this](const engine::Event& event) {
            if (const auto* key = std::get_if<engine::KeyEvent>(&event)) developerKey(*key);
        }));
    // Opens the gate that getFromCloud checks; until then each sync request returns false.
    cloudOpen_ = true;
    game_.endings().installCloudPush([this] { getFromCloud("save"); });
}

// Decides from its arguments alone and changes nothing. The tree is tested before the table, and a
// table row counts only when both chapter and phase match.
ResumeAction resumeAction(bool android, std::string_view twig, std::string_view gamePhase) {
    if (!android) return ResumeAction::Nothing;
    if (twig == twig::main && gamePhase == phase::tree) return ResumeAction::RebuildTree;
    const bool closes = std::any_of(sd::closedOnResume.begin(), sd::closedOnResume.end(), [&](const auto& c) {
        return c.twig == twig && c.gamePhase == gamePhase;
    });
    return closes ? ResumeAction::BackToTree : ResumeAction::Nothing;
}

// The order of the tests is the priority. closeEyes shows the veil at once and openEyes hides it
// after its fade, so a back key during a blink is ignored. A visible menu button wins over open
// settings; with neither veil nor button, a slide of 0.4 closes the settings and 0 asks to quit.
BackAction backAction(bool menuButtonShown, bool veilShown, double settingsSlide) {
    if (veilShown) return BackAction::Nothing;
    if (menuButtonShown) return BackAction::BackToTree;
    if (settingsSlide > 0) return BackAction::CloseSettings;
    return BackAction::AskToQuit;
}

void SystemEvents::resume() {
    // Touches are dropped on every platform, before the decision that acts only on Android, so no
    // finger from before the pause still counts as held.
    game_.touchId.clear();
    game_.touching = false;
    switch (resumeAction(game_.android, game_.twig, game_.gamePhase)) {
        case ResumeAction::Nothing:
            break;
        case ResumeAction::BackToTree:
            // closeEyes leaves the lids shut, so mainBlink has to follow to open them and leave
            // the chapter. The callback captures the game, not this, and so does not depend on
            // this object's lifetime.
            game_.closeEyes(sd::resumeBlinkMs, [&game = game_] { game.mainBlink(); });
            break;
        case ResumeAction::RebuildTree:
            game_.startStuff(true);
            game_.makeTree();
            break;
    }
}

void SystemEvents::key(const engine::KeyEvent& event) {
    if (!isBackKey(event)) return;
    // Tests alive first, because a removed node must not be asked for its visibility.
    const auto shown = [](const auto& node) { return node.alive() && node->isVisible; };
    switch (backAction(shown(game_.menuBtn.sprite), shown(game_.blinkBg), game_.settingsSlide)) {
        case BackAction::Nothing:
            break;
        case BackAction::BackToTree:
            game_.closeEyes(sd::backBlinkMs, [&game = game_] { game.mainBlink(); });
            break;
        case BackAction::CloseSettings:
            game_.openSettings(false);
            break;
        case BackAction::AskToQuit:
            askToQuit();
            break;
    }
}

void SystemEvents::askToQuit() {
    // Repeated back keys while the alert is up do not stack further alerts.
    if (exitAlertOpen_) return;
    const auto& text = game_.closeAlertText;
    // Set before the alert is shown, so an answer that arrives during the call is not overwritten
    // afterwards.
    exitAlertOpen_ = true;
    game_.device().alerts.show(text.at(0), text.at(1), {text.at(2), text.at(3)}, [this](int button) {
        exitAlertOpen_ = false;
        // Only answer 1 quits; any other just allows the question to be asked again.
        if (button == 1) game_.device().quit();
    });
}

// True means the sync was started with its conditions met, not that data was exchanged. An unknown
// mode is logged and refused.
bool SystemEvents::getFromCloud(std::string_view mode) {
    // Declared first so that the refusals below also fade the overlay.
    const OverlayFadeOnExit fade([this] { fadeOutCloudOverlay(); });
    if (mode != "read" && mode != "save") {
        engine::logError("cloud", "no sync mode " + std::string(mode));
        return false;
    }
    engine::CloudStore& store = game_.device().cloud;
    // Needs listen to have run, a platform other than Android and a signed-in account; the store
    // is asked last, only when the first two hold.
    if (!cloudOpen_ || game_.android || !store.signedIn()) return false;
    if (mode == "read") {
        GameProgress local(game_);
        readFromCloud(store, local);
    } else {
        saveToCloud(store, game_.js);
    }
    return true;
}

void SystemEvents::fadeOutCloudOverlay() {
    // Without an overlay there is nothing to fade, as when a save runs unseen. A fade already
    // under way is left alone, so a second sync does not restart its delay.
    if (!cloudUpdatingFg.alive() || cloudOverlayFade_.active()) return;
    engine::TweenOptions options;
    options.time = sd::cloudOverlayFadeMs;
    options.delay = sd::cloudOverlayDelayMs;
    options.easing = engine::Easing::InOutSine;
    // Removes the node handed to the callback, so it needs nothing from this object.
    options.onComplete = [](engine::Ref<engine::Node> overlay) { overlay->removeSelf(); };
    cloudOverlayFade_ = game_.runtime().tweens().to(cloudUpdatingFg, {{engine::Prop::Alpha, 0}}, options);
}

}  // namespace vg

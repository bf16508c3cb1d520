// game/main/shell/system_events.h: the answers to what comes from the system rather than the game: the
// application's return to the foreground, the back key with its exit alert, and the endings' cloud sync.
#pragma once

#include <string_view>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/display/node.h"
#include "engine/input/events.h"

namespace vg {

class Game;

// What the application's return to the foreground does besides forgetting every finger.
enum class ResumeAction { Nothing, BackToTree, RebuildTree };
ResumeAction resumeAction(bool android, std::string_view twig, std::string_view gamePhase);

// What the back key does: back to the tree while the menu button shows, else close an open settings page,
// else ask whether to quit. Nothing while the veil is up: the eyes are closing, and the press that closes
// them has been answered.
enum class BackAction { Nothing, BackToTree, CloseSettings, AskToQuit };
BackAction backAction(bool menuButtonShown, bool veilShown, double settingsSlide);

class SystemEvents {
public:
    explicit SystemEvents(Game& game) : game_(game) {}
    ~SystemEvents();
    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;

    // Registers the resume and key listeners and opens the cloud sync (the end of start-up). Errors that
    // escape any listener, timer or tween are caught and logged by the runtime's boundary, and the game goes
    // on with the next event.
    void listen();

    // "read" merges the store's endings into the local progress and rebuilds the tree when they brought
    // something new; "save" merges the local endings into the store. False without a store (Android), without
    // a signed-in account, before start-up has opened the sync, and for any other mode. Every way out removes
    // the dim overlay of the credits page's cloud button.
    bool getFromCloud(std::string_view mode);

    // The dim overlay the credits page's cloud button lays over the screen before it asks for a read.
    engine::Ref<engine::Rect> cloudUpdatingFg;

private:
    void resume();
    void key(const engine::KeyEvent& event);
    // The desktop preview only (environment "simulator").
    void developerKey(const engine::KeyEvent& event);
    void askToQuit();
    void fadeOutCloudOverlay();

    Game& game_;
    std::vector<engine::Runtime::ListenerId> listeners_;
    engine::TweenHandle cloudOverlayFade_;
    bool cloudOpen_ = false;
    bool exitAlertOpen_ = false;
};

}  // namespace vg

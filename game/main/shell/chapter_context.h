// game/main/shell/chapter_context.h: a chapter's whole view of the game: the shared state it may read and
// write and the shell's operations it may call, under the names the game's code uses. Nothing else is
// reachable.
//
// Writing a chapter:
//   - Its folder is game/scenes/<chapter>/: <chapter>.h and .cpp hold the module (a `SceneModule` from
//     scene_module.h, constructed with a `ChapterContext&` that it keeps), <chapter>_data.h its tables (named
//     constants and arrays of small structs), and any helpers of its own beside them.
//   - It includes this header (through scene_module.h) and engine/ headers, never game/main/shell/game.h: the
//     shell's internals (eyelids, touch routing, watchdog, start-up) stay out of reach. A service a chapter
//     needs that is missing here is added below as a named operation, implemented in chapter_context.cpp.
//   - It owns what it makes from `start` to `destroy` (nodes, tweens, timers, bodies) and removes all of it
//     in `destroy`; its `blink` is `destroy(); game_.makeTree();`.
// Registering it: one line in game/main/shell/chapter_list.cpp,
//     {"scenes.<module>", [](ChapterContext& c) { return std::make_unique<scenes::<Chapter>>(c); }},
// with the module name of its row in `routingTable` (chapters.h), and its name taken off `modulesNotBuilt`
// in the same file. The registry's tests then cover it with no edit: its routing row, and the play test that
// leaves every registered chapter by the menu at its start, mid-touch and mid-entrance with nothing left on
// the stage (tests/play/chapter_lifecycle_test.cpp).
// Tests: tests/game/chapter_support.h holds a stub chapter, `touchAt` and `stubFactories`; tests/game/
// test_game.h a game on a logic-only runtime; tests/play/chapter_play.h a whole game played from a script.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/anim/tween.h"
#include "engine/display/node.h"
#include "engine/input/events.h"
#include "engine/physics/physics.h"
#include "game/data/music_data.h"
#include "game/main/shell/progress.h"
#include "game/main/shell/shared_state.h"
#include "game/misc/engine/haptics.h"

namespace engine {
class Audio;
class DeviceServices;
struct KeyEvent;
struct PlaceholderLook;
class Random;
class Renderer;
class Stage;
class Videos;
struct ViewConfig;
}  // namespace engine

namespace vg {

class Game;

class ChapterContext {
public:
    // The shell's own: made by the Game, which outlives every chapter.
    explicit ChapterContext(Game& game);
    ChapterContext(const ChapterContext&) = delete;
    ChapterContext& operator=(const ChapterContext&) = delete;

    // The default effects channel; a chapter may stop or fade it.
    static constexpr int sfxChannel = data::sfxChannel;

    // Scene state. `twig` is written only by the shell; chapters set their own phases.
    const std::string& twig;
    std::string& gamePhase;
    const std::string& gamePhaseWas;
    const double& time;
    const double& twigTime;
    const double& phaseTime;
    StaffelStub& staffelStub;              // set by the side that leaves a scene, read in `start`
    std::optional<double>& gamingVolumeF;  // the level the gaming chapter found on Android
    // A tint a chapter lays over its scene just before its end screen; the tree removes any left.
    engine::Ref<engine::Rect>& contrastBg;

    // Touch state, as the shell set it before the chapter's `touch`.
    const std::vector<int>& touchId;
    const bool& touching;
    const double &touchOldX, &touchOldY;
    const double &touchDeltaX, &touchDeltaY;
    const double &touchEndedAtX, &touchEndedAtY;
    const std::string& touchStartAtGamePhase;
    const double& beganTouchOnFrame;
    const double& endedTouchOnFrame;
    const double& pressure;

    // Screen and device.
    const double &_W, &_H, &_w, &_h, &_H0, &_H1;
    const int& iPadOne;
    const int& pixelOne;
    const bool& android;
    const std::string& environment;
    const std::string& deviceName;
    const std::string& systemLanguage;
    bool simulator() const { return environment == "simulator"; }
    // The hardware level the shell saw at the end of the previous frame.
    const double& oldVolume;

    // Content tables.
    const double& baseW;
    const std::string& skinFolderName;
    const std::string& m4a;  // the platform's audio extension
    const std::string &sansRegular, &sansDemi, &sansBold, &sansRounded, &serifDemi, &monoFont, &monoFontBold;
    const std::string &foodQuestionWord, &poemQuestionWord, &airportQuestionWord;
    const std::vector<std::string>& monthNameData;
    const std::vector<std::string>& substituteWhoWithEnglishWhoList;
    const std::string& foodToWobbleMode;
    const std::vector<std::string>& musicListData;
    const std::string& speakerType;
    const bool& useOriginalVoice;
    const std::map<std::string, std::vector<std::string>>& endTextData;
    const std::vector<std::string>& poemNameEnd;

    // The player's first name, which the name module sets while the chapters load.
    std::string& userName;
    std::string& userNameClean;
    std::optional<bool>& userNameIsMale;
    std::string& userNameSoundsLike;
    // Entry n: the folded name forms, and the English words, of n characters; entry 0 stays empty.
    const std::vector<std::vector<std::string>>& nameListByLetters;
    const std::vector<std::vector<std::string>>& wordListByLetters;

    // The progress record; it changes only through the operations below.
    const ProgressRecord& js;

    // The intro's brush strokes, one entry per stroke (three end caps each), empty while none exists.
    const std::vector<engine::Ref<engine::Line>>&stroke, &strokeI, &strokeO;
    const std::vector<engine::Ref<engine::Sprite>>& endStroke;

    // The physics world, 72 units to the metre; a chapter may change the gravity, the tree resets it.
    engine::Physics& physics;

    // Scene switch, endings and the way back to the tree.
    void switchScene(const std::string& name, bool resetClocks = true, std::function<void()> before = {});
    // False, doing nothing, while an end screen is already open.
    bool endScreen(const std::string& name, std::optional<double> x = {}, std::optional<double> y = {});
    void makeEndPossible(const std::string& name, bool teaser = false);
    void unlockEnd(const std::string& name);
    void makeTree();
    void removeStrokes();
    // The intro's strokes handed over whole: the four lists move to the caller and are left empty here, the
    // recorded points stay for `removeStrokes` to record, so nothing is removed twice.
    struct TakenStrokes {
        std::vector<engine::Ref<engine::Line>> stroke, strokeI, strokeO;
        std::vector<engine::Ref<engine::Sprite>> endStroke;
        bool empty() const {
            return stroke.empty() && strokeI.empty() && strokeO.empty() && endStroke.empty();
        }
    };
    TakenStrokes takeStrokes();

    // Appends a text the player sent in the chat to `js.chatProtocoll` and saves the whole list.
    void saveChatText(const std::string& text);

    // Music, effects and the channels' volumes.
    void switchMusic(const std::string& name, std::optional<double> level = {});
    void playSoundEffect(const std::string& name, bool loop = false, int channel = sfxChannel);
    engine::Audio& audio();

    // Menu button, eyes and the aperture.
    void changeMenuBtn(bool light);
    void apertureTransition(std::optional<double> x = {}, std::optional<double> y = {}, double ms = 500);
    void closeEyes(double ms, std::function<void()> onComplete);
    // Opens closed eyelids over `ms` (in-quad) and lifts their veil `veilDelayMs` later, each hidden once out
    // of sight, for a chapter that shows a new view under closed eyes; the chapter keeps the tweens.
    std::vector<engine::TweenHandle> openEyelids(double ms, double veilDelayMs);
    // True from the moment the eyes start to close until they have opened again (the eyelids' veil shows).
    bool eyesClosing() const;
    // The top eyelid's x scale: 1 while the eyes are open, growing to 3 as they close.
    double blinkTopXScale() const;
    // Keeps the eyelids and their veil above what the chapter just added.
    void eyelidsToFront();

    // Haptics: at most one pulse per frame of `time`.
    void vibrate(Pulse kind = Pulse::Medium);
    void vibrateLight() { vibrate(Pulse::Light); }
    void vibrateHeavy() { vibrate(Pulse::Heavy); }

    // The run's seeded random numbers: a fraction in [0, 1), a whole number from 1 to n, or one from a to b.
    double ran();
    int ran(int n);
    int ran(int a, int b);
    engine::Random& random();

    // The display a chapter draws into: the stage's root group, and the stage itself for captures.
    engine::Ref<engine::Group> stage() const;
    engine::Stage& stageRoot();
    const engine::ViewConfig& view() const;
    // Nothing when the run draws no frames.
    engine::Renderer* renderer();
    // The screen as the chapter draws it, without the eyelids and the menu button; a blank picture of the
    // screen's size when the run draws no frames.
    engine::Picture captureScene();
    engine::Tweens& tweens();
    engine::Timers& timers();
    // Video views; a chapter removes the ones it made in its `destroy`.
    engine::Videos& videos();

    // Keys, for a chapter that reads them itself: every key event reaches the listener, whatever runs, until
    // it is removed; the shell answers its own keys (the back key) all the same.
    using KeyListenerId = int;
    KeyListenerId addKeyListener(std::function<void(const engine::KeyEvent&)> listener);
    void removeKeyListener(KeyListenerId id);

    // How a picture of the chapter's stands in while its file is missing (a lettering sheet's letters, a
    // backdrop's tone); described once, before the picture is first drawn.
    void describePlaceholder(const std::string& file, engine::PlaceholderLook look);

    // Files and device services.
    const std::filesystem::path& resources() const;
    const std::filesystem::path& documents() const;
    const std::filesystem::path& temporary() const;
    engine::DeviceServices& device();
    // Key events for the rest of the run, beside the shell's own handling; a chapter listens from its load.
    void listenForKeys(std::function<void(const engine::KeyEvent&)> fn);

private:
    Game& game_;
};

}  // namespace vg

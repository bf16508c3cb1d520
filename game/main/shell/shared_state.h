// game/main/shell/shared_state.h: the state the shell and the chapters share, with its start values. Each
// struct is one component of the Game, so every name reads as the game's code uses it: `game.twig`,
// `game.touchOldX`.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vg {

// The hand-off from one scene to the next: nothing yet, a number or a list of numbers, as the route agrees.
// A reader that shows a number takes it written out as text too, so a text is kept as it came.
using StaffelStub = std::variant<std::monostate, double, std::vector<double>, std::string>;

// A star of the skin chapter in content coordinates, with its depth: where the intro draws the sign.
struct StarPosition {
    double x = 0, y = 0, depth = 0;
};

struct SceneState {
    double time = 0;            // frames since the intro or the tree started; still on the title screen
    double twigTime = 0;        // 30 ms units since `gamePhase` last changed
    double phaseTime = 0;       // 30 ms units since the chapter was entered
    double timeBeforeTime = 0;  // frames of the title screen's sway
    double beatLength = 852;    // ms of one beat of the intro music
    std::string twig =
        "none";  // the running chapter, "main" for the tree and the intro; only the shell sets it
    std::string gamePhase = "none";
    std::string gamePhaseWas = "none";    // `gamePhase` at the end of the previous frame
    StaffelStub staffelStub;              // set by the side that leaves a scene; nobody clears it
    bool preventVolumeBug = false;        // the system's volume overlay stays and the game's display is off
    double oldVolume = 0;                 // the hardware level the frame loop saw last
    std::optional<double> gamingVolumeF;  // the Android level the gaming chapter found before it took over
};

struct TouchState {
    std::vector<int> touchId;  // registered fingers; the first is the primary touch
    bool touching = false;
    double touchOldX = 0, touchOldY = 0;
    double touchDeltaX = 0, touchDeltaY = 0;
    double touchEndedAtX = 0, touchEndedAtY = 0;  // the screen centre until the first touch
    std::string touchStartAtGamePhase = "none";
    double beganTouchOnFrame = 0;
    double endedTouchOnFrame = 0;
    double pressure = -1;  // touch force of the latest move; -1 until one arrives
    bool touchSkipLocked = false;
};

// The main module's own state, shared by the shell, the tree and the intro.
struct MainState {
    bool titleMode = true;
    bool finalMode = false;
    std::string freshEnding;
    double settingsSlide = 0;
    double settingsSlideDir = 0;
    std::string headlineTarget;
    double headlineTargetTime = 0;
    double budPulseStep = 10;
    bool blinkDone = false;
    bool strokeStarted = false;
    bool outsideMenuCorner = true;
    bool settingsDragging = false;
    struct TouchWatchdog {
        double lastMoveOfTouchId1 = 0;
        int triesToTouchAgain = 0;
    } touchWatchdog;
};

// The player's first name, guessed from the device's name while the chapter modules load, and the lists the
// poem draws its words and names from.
struct PlayerName {
    std::string userName;
    std::string userNameClean;           // lower case, accents folded
    std::optional<bool> userNameIsMale;  // unset when the name is in neither list
    std::string userNameSoundsLike;      // the narrator's recording of the name, "" when there is none
    // Entry n holds the folded written forms of the name table that are n characters long (1 to 100), in
    // table order, duplicates kept; entry 0 stays empty.
    std::vector<std::vector<std::string>> nameListByLetters;
    // Entry n holds the English words of n letters, most frequent first; entry 0 stays empty.
    std::vector<std::vector<std::string>> wordListByLetters;
};

}  // namespace vg

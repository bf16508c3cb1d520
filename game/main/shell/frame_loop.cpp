// game/main/shell/frame_loop.cpp: one frame step. The order matters: chapters read the clocks already
// advanced, and the phase is recorded at the end, so a change made inside the step does not restart
// `twigTime`.
#include "game/main/shell/frame_loop.h"

#include <cmath>

#include "engine/device/services.h"
#include "game/main/end_screen/end_screen.h"
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/shell/music.h"
#include "game/main/shell/names.h"
#include "game/main/shell/scene_switch.h"
#include "game/main/title/title_screen.h"
#include "game/main/tree/tree.h"

namespace vg {

// gamePhaseWas keeps the phase recorded by the last step until the end of this one. A phase
// changed between two steps, as by a touch, is therefore noticed by the next advanceClocks().
void FrameLoop::mainFrame() {
    advanceClocks();
    // Names without a loaded module, "main" among them, give null and are passed over.
    if (SceneModule* chapter = game_.chapters().module(game_.twig)) chapter->eachFrame();
    phaseWork();
    game_.endScreenPart().revealLetters();
    if (!game_.settingsDragging) game_.titleScreen().settingsSlide();
    sways();
    volumeWatch();
    if (game_.gamePhase == phase::endScreen) game_.endScreenPart().keepCaptureSize();
    if (game_.twig == twig::main && game_.gamePhase == phase::tree) game_.titleScreen().logoStep();
    effectsGuard();
    game_.gamePhaseWas = game_.gamePhase;
    frontOrder();
    if (game_.touchId.empty()) game_.touchWatchdog.triesToTouchAgain = 0;
    Music& music = game_.music();
    // advanceClocks() moves `time` in whole steps, so the remainder can be compared with zero
    // exactly. Handles are released only while the effects channel is silent.
    if (std::fmod(game_.time, 60) == 0 && !game_.audio().isPlaying(Music::sfxChannel) &&
        !music.sfxHandles.empty())
        music.releaseSpentEffects();
}

// `time` counts frames, while twigTime and phaseTime follow real time in units of 30 ms. After a
// phase change twigTime is cleared and then advanced in the same step, so with 15 ms between
// frames the new phase first sees 0.5, not 0.
void FrameLoop::advanceClocks() {
    if (game_.gamePhase != game_.gamePhaseWas) game_.twigTime = 0;
    const double now = game_.runtime().msec();
    const double delta = now - lastClockMs_;
    lastClockMs_ = now;
    if (!game_.titleMode) game_.time += 1;
    game_.twigTime += delta / 30;
    game_.phaseTime += delta / 30;
}

void FrameLoop::phaseWork() {
    if (game_.gamePhase == phase::tree) {
        game_.titleScreen().headlineMorph();
        game_.tree().eachFrame();
    } else if (!game_.finalMode) {
        game_.intro().inkBleed();
        // Lifted after the ink work, so the grain stays over the strokes in its group.
        if (game_.grainFg) game_.grainFg->toFront();
    }
}

// Storing the new level makes each change show the display once, not in every frame.
void FrameLoop::volumeWatch() {
    if (game_.simulator()) return;
    const double level = game_.device().volume.level();
    if (level == game_.oldVolume) return;
    game_.music().showVolumeDisplay();
    game_.oldVolume = level;
}

void FrameLoop::effectsGuard() {
    if (game_.gamePhase != phase::endScreen) return;
    engine::Audio& audio = game_.audio();
    const double v = audio.volume(Music::sfxChannel);
    // Cuts off the tail of a fade: 0.015 is silenced and stopped, 0.02 is left to go on. A volume
    // of 0 returns early, so the channel is not stopped again in each following frame.
    if (v <= 0 || v >= 0.02) return;
    audio.setVolume(Music::sfxChannel, 0);
    audio.stop(Music::sfxChannel);
    audio.rewind(Music::sfxChannel);
}

// Each toFront() goes over the earlier ones, so the calls run from bottom to top and the volume
// display comes last. The alive() tests are needed because a handle can outlast its display
// object.
void FrameLoop::frontOrder() {
    Shell& shell = game_.shell();
    if (shell.transitionScreenCap.alive()) shell.transitionScreenCap->toFront();
    game_.intro().overlaysToFront();
    shell.overlaysToFront();
    if (shell.lastText.alive()) shell.lastText->toFront();
    const VolumeDisplay& v = game_.volumeDisplay;
    if (v.group && v.group->isVisible) v.group->toFront();
}

}  // namespace vg

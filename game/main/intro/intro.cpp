// game/main/intro/intro.cpp: the intro's start over the tree, the beat clock, the set transition and the last
// set.
#include "game/main/intro/intro.h"

#include <algorithm>
#include <cmath>

#include "game/data/endings_data.h"

#include "game/main/intro/intro_props_data.h"
#include "game/main/shell/game.h"
#include "game/main/shell/music.h"
#include "game/main/shell/names.h"
#include "game/main/shell/shake_track.h"
#include "game/main/tree/tree.h"
#include "game/misc/engine/clear.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace id = intro_data;
namespace fd = intro_final_data;
using engine::Easing;
using engine::Prop;

namespace {

// For the style "window" and the name "7" this gives "tex/window/7.png"; a transition picture
// passes a name such as "a-3" instead of a number.
std::string picturePath(std::string_view style, const std::string& name) {
    return "tex/" + std::string(style) + "/" + name + ".png";
}

}  // namespace

// Swaps the file inside an existing image paint, so the paint's other settings carry over; another
// kind of paint is replaced first. Additive blending is set on every call because showFrame reads
// it afterwards to decide whether the picture has to be straightened.
void Intro::showPicture(engine::Shape& shape, const std::string& file) {
    engine::Paint& fill = shape.fill;
    if (fill.kind != engine::Paint::Kind::Image) fill = engine::Paint::picture({});
    fill.image = engine::PictureSource{file};
    shape.blendMode = engine::BlendMode::Add;
}

// startStuff picks the rows again for the screen in use, but teardown reads the first row's start
// frame, so the table is filled from the beginning.
Intro::Intro(Game& game) : game_(game) {
    for (int i = 0; i < id::setCount; ++i) sets_[i] = id::beatData[i].phone;
    finalSpots_.fill({id::unsetSpot, id::unsetSpot});
}

void Intro::startStuff(bool quiet) {
    Game& g = game_;
    // The phase must still be prewarm when requestNextSet runs below: that is what makes it enter
    // the first set at once instead of waiting for beat ticks.
    g.gamePhase = phase::prewarm;
    g.touchSkipLocked = true;
    g.time = 0;
    g.freshEnding.clear();
    spokenSet_ = 0;
    glitchLevel = 0;
    // Every intro starts at set 1; the tree's teardown has normally done this already.
    currentSet_ = 0;

    g.menuBtn.sprite->isVisible = true;
    g.darkenFg->alpha = 0;
    g.grainFg->alpha = 1;
    g.audio().fade(Music::ambientChannel, 0, id::ambientFadeOutMs);
    g.music().fadingOutAmbient = true;
    // A timer left from an earlier start would clear the flag in the middle of this fade, so it is
    // cancelled before a new one is set.
    ambientTimer_.cancel();
    ambientTimer_ =
        g.runtime().timers().after(id::ambientFadeOutMs, [this] { game_.music().fadingOutAmbient = false; });

    g.changeMenuBtn(true);
    // A tween cut short may leave the button at an odd size. Its scale goes back to 1 first,
    // because the new tween starts from 1.1 and ends at the values the button has now.
    g.runtime().tweens().cancel(g.menuBtn.sprite.get());
    g.menuBtn.sprite->xScale = g.menuBtn.sprite->yScale = 1;
    g.runtime().tweens().from(g.menuBtn.sprite, {{Prop::Alpha, 1}, {Prop::XScale, 1.1}, {Prop::YScale, 1.1}},
                              {.time = 1000, .delay = 1000, .easing = Easing::InOutSine});
    g.spotlightFg->isVisible = false;
    openEyes();

    for (int i = 0; i < id::setCount; ++i)
        sets_[i] = g.iPadOne == 1 ? id::beatData[i].pad : id::beatData[i].phone;
    // Index 10 is set 11 and index 11 is set 12. Both follow the loop, which would overwrite them;
    // the table's own row for set 12 is empty.
    sets_[10].style = g.js.endsUnlocked.empty() ? id::walkupEmpty : id::walkupFull;
    sets_[11] = id::normalLastBeatData;

    g.paperBg->isVisible = g.paperFg->isVisible = false;
    g.touchSkipLocked = false;
    g.rotoImage->isVisible = g.rotoBg->isVisible = true;
    g.grainFg->y = g._h;

    // Takes currentSet_ from 0 to 1, which makes runningSet() valid before the beat timer starts.
    requestNextSet();
    removeStrokes();
    takeOverTree();

    g.grainFg->isVisible = true;
    g.gamePhase = "main_" + std::string(sets_[0].style);
    beatFrameTimer_.cancel();
    // One tick is a fourteenth of a beat: a beatLength of 700 would give a tick every 50 ms.
    beatFrameTimer_ = g.runtime().timers().every(g.beatLength / id::ticksPerBeat, [this] { beatFrame(); });
    startMusic(quiet);
}

// The lids glide back to their resting places while the backdrop fades, and are hidden once there.
// A lid without an image is skipped.
void Intro::openEyes() {
    Game& g = game_;
    auto& tweens = g.runtime().tweens();
    for (Eyelid* lid : {&g.blinkTop, &g.blinkBottom}) {
        if (!lid->image) continue;
        tweens.to(lid->image, {{Prop::Y, lid->origY}, {Prop::XScale, 1}},
                  {.time = id::eyesOpenMs,
                   .easing = Easing::InQuad,
                   .onComplete = [](engine::Ref<engine::Node> n) { n->isVisible = false; }});
    }
    if (g.blinkBg)
        tweens.to(g.blinkBg, {{Prop::Alpha, 0}},
                  {.time = id::eyesOpenMs,
                   .delay = 10,
                   .easing = Easing::InQuad,
                   .onComplete = [](engine::Ref<engine::Node> n) { n->isVisible = false; }});
}

void Intro::startMusic(bool quiet) {
    Game& g = game_;
    Music& music = g.music();
    engine::Audio& audio = g.audio();
    // Every stem runs from the same moment, so that each later change of music is a change of volumes.
    for (int channel = Music::firstMusicChannel; channel <= Music::lastMusicChannel; ++channel)
        audio.stop(channel);
    // The stem at index i plays on channel i + 1, so the bound keeps the last one on
    // lastMusicChannel. A missing stem leaves its channel empty and does not shift the others.
    for (size_t i = 0; i < g.musicListData.size() && i < Music::lastMusicChannel; ++i) {
        const auto stem = music.musicStems.find(g.musicListData[i]);
        if (stem == music.musicStems.end() || !stem->second) continue;
        const int channel = static_cast<int>(i) + 1;
        audio.play(stem->second, channel, true);
        // Stems start silent; the timer below brings up channel 1 and mutes the effects channel
        // half a second later.
        audio.setVolume(channel, 0);
    }
    if (!quiet) {
        audio.setVolume(Music::sfxChannel, 1);
        audio.play(music.beginningSound, Music::sfxChannel);
    }
    introMusicTimer_.cancel();
    introMusicTimer_ = g.runtime().timers().after(id::introMusicUpAfterMs, [this] {
        // The player may have left the intro during the delay; the volumes then belong to another
        // scene and are left alone.
        if (game_.twig != twig::main || game_.gamePhase == phase::tree) return;
        game_.audio().setVolume(1, 1);
        game_.audio().setVolume(Music::sfxChannel, 0);
    });
}

// Outside prewarm this only marks the request, and stepTransition enters the set a few ticks
// later. A second call before that restarts the countdown and does not skip a set. Touch skipping
// stays locked until enterNextSet releases it.
void Intro::requestNextSet() {
    if (currentSet_ == id::setCount) return;
    game_.touchSkipLocked = true;
    if (game_.twig != twig::main) return;
    if (game_.gamePhase == phase::prewarm) {
        setTransition_ = id::transition::steady;
        enterNextSet();
    } else {
        setTransition_ = id::transition::requested;
    }
}

// Reached directly from requestNextSet at the start and from stepTransition later on. It ends with
// a redraw, so the new set is visible without waiting for the next tick.
void Intro::enterNextSet() {
    Game& g = game_;
    if (currentSet_ == id::setCount) return;
    removeStrokes();
    g.touchSkipLocked = false;
    final_.replayCursor = 0;
    final_.replayChapterOnly = false;
    glitchLevel = fd::glitchStart;
    // Runs before the increment, so currentSet_ still holds the number of the set being left, or 0
    // at the start.
    if (g.finalMode) finalSetEntry();
    ++currentSet_;
    if (currentSet_ == id::setCount) {
        g.unlockEnd("main");
        g.makeEndPossible("pyramid");
    }
    const id::IntroSet& s = runningSet();
    // The redraw below does not advance the counter, so a set with start frame 2 begins at frame
    // 3.
    rotoFrame_ = s.startFrame + 1;
    engine::Rect& image = *g.rotoImage;
    image.x = g._w;
    image.y = g._h;
    image.anchorY = s.vAnchor;
    image.anchorX = s.style == id::drawPadStyle ? id::drawPadAnchorX : 0.5;
    image.xScale = image.yScale = s.scale;
    finaleLayer_ = 0;
    g.gamePhase = "main_" + std::string(s.style);
    writeText();
    // The tree set is drawn on the tree itself, so the picture shape is hidden and serves just to
    // carry the file name that showFrame hands to showOnTree.
    if (s.style == "tree") {
        image.isVisible = false;
    } else {
        leaveTreeSet();
        image.isVisible = g.rotoBg->isVisible = true;
    }
    buildSetProps();
    beatFrame(true);
}

// Moves one state per tick: requested, -3, -1, 0, 1, 3, steady. Pictures "a-3" and "a-1" come from
// the old set's folder. The third tick enters the new set, whose redraw turns 0 into 1, so "a1"
// and "a3" come from the new folder; the fifth tick is back to ordinary pictures.
void Intro::stepTransition() {
    namespace tr = id::transition;
    switch (setTransition_) {
        case tr::requested:
            setTransition_ = -3;
            break;
        case -3:
            // The strokes vanish and the start dots shrink while the old set still shows;
            // enterNextSet removes the rest.
            clear(game_.strokeO);
            clear(game_.strokeI);
            clear(game_.endStroke);
            clear(game_.strokeBleed);
            for (auto& dot : game_.startDots) {
                dot->xScale *= 0.7;
                dot->yScale *= 0.7;
            }
            setTransition_ = -1;
            break;
        case -1:
            // 0 first, so that the new set's redraw moves on to 1 and does not enter yet another set.
            setTransition_ = 0;
            enterNextSet();
            break;
        case 0:
            setTransition_ = 1;
            break;
        case 1:
            setTransition_ = 3;
            break;
        case 3:
            setTransition_ = tr::steady;
            break;
        default:
            break;
    }
}

// The transition moves first because it can change the set, and everything after reads the running
// set. A redraw holds the frame counter but still steps the transition and the letters.
void Intro::beatFrame(bool redrawOnly) {
    Game& g = game_;
    if (g.twig != twig::main) return;
    stepTransition();
    // With loopTo at 39, the letters stop moving once the counter passes 51. The set number is
    // tested first because runningSet() has no valid row for set 0.
    const bool lastSetDone =
        currentSet_ == id::setCount && rotoFrame_ > runningSet().loopTo + id::lettersStopAfter;
    if (g.gamePhase != phase::mainEnd && !lastSetDone) animateLetters();
    if (currentSet_ == 0) return;

    const id::IntroSet& s = runningSet();
    const fd::FinalRow* row = g.finalMode ? fd::finalRow(s.style) : nullptr;
    if (g.finalMode) finalTickStart();
    if (!redrawOnly) advanceFrame(row);
    // The counter can be fractional in the final, while pictures are numbered in whole steps.
    int n = static_cast<int>(round(rotoFrame_));
    // Appended rather than `"a" + number`: GCC 12 warns falsely of an overlapping copy there when optimising.
    const std::string tag = setTransition_ == id::transition::steady
                                ? std::string()
                                : std::string("a").append(std::to_string(setTransition_));
    if (g.finalMode) glitchLevel = std::min(glitchLevel + fd::glitchStep, fd::glitchMax);

    bool starGlitchOn = false;
    if (s.style == intro_props_data::starsStyle) {
        // A false result ends the whole tick: letter colour, grain and underlines are skipped too.
        if (!starStep(n, starGlitchOn)) return;
    } else {
        double level = glitchLevel;
        // finalLoop may change the local level without touching glitchLevel. The ordinary loop
        // wraps: with a loop of 22 to 36, counter 37 shows picture 22. The last set loops on 39
        // alone, so n stays at 39 while rotoFrame_ runs on.
        if (row && row->kind == fd::Kind::Static)
            n = finalLoop(n, *row, level);
        else
            n = id::loopPicture(n, s.loopFrom, s.loopTo);
        showFrame(n, tag, row, level);
        if (g.finalMode && currentSet_ == id::setCount) finalLastSetStep(n);
        if (s.style == intro_props_data::walkupEmpty || s.style == intro_props_data::walkupFull)
            walkupStep(n);
    }
    if (g.finalMode) finalLetterColour(starGlitchOn);
    if (currentSet_ == id::setCount) lastSetStep(n);
    if (g.gamePhase != phase::mainEnd) {
        // A random offset each tick makes the grain flicker; it freezes once the end is reached.
        g.grainFg->fill.x = g.ran(1000) * 0.001;
        g.grainFg->fill.y = g.ran(1000) * 0.001;
    }
    bendUnderlines();
    if (g.finalMode) replayStrokes();
}

// A transition picture, the final's glitch or flow picture, or the ordinary one; every additive picture
// stands straight on a black backdrop under the grain.
void Intro::showFrame(int n, const std::string& tag, const fd::FinalRow* row, double level) {
    Game& g = game_;
    const id::IntroSet& s = runningSet();
    engine::Rect& image = *g.rotoImage;
    const bool inList = row && row->holds(n);
    if (!tag.empty()) {
        // A transition picture comes before the final's effects, so a glitch cannot interrupt the
        // change of set.
        showPicture(image, picturePath(s.style, tag));
    } else if (row && row->kind == fd::Kind::Static &&
               ((inList && g.ran(100) / 100.0 < level * level) || rotoFrame_ != std::floor(rotoFrame_))) {
        // The chance grows with the square of the level: at 0.5 a listed picture glitches on about
        // one tick in four. A fractional counter glitches regardless, as it lies between two
        // numbered pictures.
        staticGlitch(n, *row);
    } else if (row && row->kind == fd::Kind::Flow && inList &&
               (n < s.loopFrom || std::sin(g.time * 0.05) * std::sin(g.time * 0.07) > -0.5 * glitchLevel ||
                g.touching)) {
        // Before the loop or under a touch, a listed picture flows steadily. Otherwise two slow
        // waves decide: at level 0 their product must be above 0, at level 1 above -0.5, so
        // flowing takes up more of the time as the level rises.
        flowPicture(n, *row);
    } else {
        showPicture(image, picturePath(s.style, std::to_string(n)));
        finaleLayer_ = 0;
    }
    image.fill.scaleX = 1;
    // A picture left in another blend mode skips this reset and keeps its corners, rotation and
    // anchor.
    if (image.blendMode == engine::BlendMode::Add) {
        image.corners = {};
        image.rotation = 0;
        image.anchorY = s.vAnchor;
        g.grainFg->isVisible = true;
        g.rotoBg->fill = engine::Paint::solid({0, 0, 0, 1});
    }
    if (s.style == "tree") showOnTree(image.fill.image.file);
}

// In the ordinary intro the fade starts at 39 - 8 = 31 and ends at 39 + 17 = 56. Progress is
// measured on rotoFrame_, because n stops at 39: at 41 the grain's alpha is 1 - 10/25 = 0.6.
void Intro::lastSetStep(int n) {
    Game& g = game_;
    const int L = runningSet().loopTo;
    const int from = L + (g.finalMode ? fd::finalFadeFrom : id::lastSetFadeFrom);
    const int end = L + (g.finalMode ? fd::finalEnd : id::lastSetEnd);
    if (g.gamePhase != phase::mainEnd && n > from)
        g.grainFg->alpha = std::clamp(1 - (rotoFrame_ - from) / (end - from), 0.0, 1.0);
    // The exact comparison starts the move as the counter lands on that frame, so the counter has
    // to step through it in whole numbers. Without letters there is no row to centre.
    if (!g.finalMode && rotoFrame_ == from && !letters_.empty()) {
        // The poem's first row comes to the middle of the screen while the grain keeps its place.
        const double firstY = letters_.front().node->y;
        auto& tweens = g.runtime().tweens();
        // With _h at 160 and the row at 60, the group moves by 100 and the row lands on 160; the
        // grain, set to 60, lands there too.
        tweens.to(g.rotoGroup, {{Prop::Y, g._h - firstY}},
                  {.time = id::centreLineMs, .easing = Easing::InOutQuad});
        tweens.to(g.grainFg, {{Prop::Y, firstY}}, {.time = id::centreLineMs, .easing = Easing::InOutQuad});
    }
    // A counter that stepped over this exact frame would miss the end.
    if (rotoFrame_ == end) reachEnd();
}

void Intro::reachEnd() {
    Game& g = game_;
    g.gamePhase = phase::mainEnd;
    // The button is hidden during the capture, otherwise a second, frozen copy would sway with the
    // picture beneath the real one.
    g.menuBtn.sprite->isVisible = false;
    // An earlier shot goes before the capture, so that it is not photographed into the new one.
    if (mainEndShot_) mainEndShot_->removeSelf();
    engine::Picture shot = g.runtime().captureToDraw();
    mainEndShot_ =
        engine::newImage(g.stage(), engine::PictureSource{.picture = shot}, g._w, g._h, g._W, g._H);
    // Fitting the capture to the screen may give it a scale other than 1; the sway multiplies this
    // value.
    mainEndShotStartScale_ = mainEndShot_->xScale;
    g.menuBtn.sprite->isVisible = true;
    g.menuBtn.sprite->toFront();
    if (!g.android) return;
    if (backBtnHint_) backBtnHint_->removeSelf();
    if (backBtnTextHint_) backBtnTextHint_->removeSelf();
    backBtnHint_ = engine::newImage(g.stage(), engine::PictureSource{std::string(id::backButtonHint)}, g._w,
                                    g._h + 150, id::backButtonHintSize, id::backButtonHintSize);
    // Both hint parts start invisible and with the counter at 0.
    backBtnHint_->alpha = 0;
    backBtnHint_->userValues["counter"] = 0;
    backBtnTextHint_ = engine::newText(g.stage(), g.backTextData, g._w, g._h + 190, g.textFont, 44);
    // Set at size 44 and halved, so the text appears at 22.
    backBtnTextHint_->xScale = backBtnTextHint_->yScale = 0.5;
    backBtnTextHint_->setFillColor(1);
    backBtnTextHint_->alpha = 0;
}

// Each call works from the fixed centre and the stored scale, not from the last pose, so the sway
// cannot drift. With an amplitude of 1 and a rotation sample of 0.5, the picture turns 5 degrees
// and grows by 5 percent.
void Intro::shakeLastPicture() {
    Game& g = game_;
    if (!mainEndShot_.alive()) return;
    const auto t = static_cast<std::int64_t>(g.time);
    const ShakeSample s = shakeStep(t);
    const double a = shakeAmplitude(t);
    engine::Image& shot = *mainEndShot_;
    shot.anchorX = 0.5 + 0.002 * a * s.x;
    shot.anchorY = 0.5 + 0.002 * a * s.y;
    shot.rotation = 10 * a * s.rotation;
    shot.xScale = shot.yScale = (1 + 0.1 * a * s.rotation) * mainEndShotStartScale_;
    // The picture comes forward first; the button and the hints follow, or it would cover them.
    shot.toFront();
    if (g.menuBtn.sprite) g.menuBtn.sprite->toFront();
    if (backBtnHint_.alive()) backBtnHint_->toFront();
    if (backBtnTextHint_.alive()) backBtnTextHint_->toFront();
}

// The flash goes first, so the hints end up above it.
void Intro::overlaysToFront() {
    if (darkenLastFrame_.alive()) darkenLastFrame_->toFront();
    if (backBtnHint_.alive()) backBtnHint_->toFront();
    if (backBtnTextHint_.alive()) backBtnTextHint_->toFront();
}

void Intro::teardown() {
    Game& g = game_;
    // Timers stop before the objects go, as their callbacks would otherwise run on a scene that is
    // being taken down.
    beatFrameTimer_.cancel();
    introMusicTimer_.cancel();
    narrationPoll_.cancel();
    for (auto& check : checks_) check.cancel();
    checks_.clear();
    // From 0, the next enterNextSet enters set 1.
    currentSet_ = 0;
    rotoFrame_ = sets_[0].startFrame;
    g.finalMode = false;
    if (engine::Group* stage = g.rotoGroup.get()) {
        // The tween that centres the poem may still be running and would move the group again
        // after the reset.
        g.runtime().tweens().cancel(stage);
        stage->x = stage->y = stage->rotation = 0;
        stage->xScale = stage->yScale = 1;
        stage->mask.reset();
    }
    clearLine();
    removeStarSprites();
    removeWalkupProps();
    removeFinalProps();
    if (g.rotoImage) g.rotoImage->alpha = 1;
    // The loop removes objects through copies of the references, so the members themselves are
    // emptied afterwards. References that were not filled, such as the hints outside Android, are
    // skipped.
    for (engine::Ref<engine::Node> node :
         {engine::Ref<engine::Node>(mainEndShot_), engine::Ref<engine::Node>(backBtnHint_),
          engine::Ref<engine::Node>(backBtnTextHint_), engine::Ref<engine::Node>(darkenLastFrame_)})
        if (node) node->removeSelf();
    mainEndShot_ = backBtnHint_ = nullptr;
    backBtnTextHint_ = nullptr;
    darkenLastFrame_ = nullptr;
}

}  // namespace vg

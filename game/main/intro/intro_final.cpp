// game/main/intro/intro_final.cpp: the final sequence's start over the tree set, what each set entry adds in
// it, the radio calls, the ink drop that opens the last end screen, and its teardown.
#include <filesystem>

#include "engine/device/services.h"
#include "game/data/endings_data.h"
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/shell/music.h"
#include "game/main/shell/names.h"

namespace vg {

namespace id = intro_data;
namespace fd = intro_final_data;
using engine::Easing;
using engine::Prop;

void Intro::startFinal() {
    Game& g = game_;
    // Only a player who found every ending gets here: spots left over from an earlier record start nothing.
    if (g.finalMode || !data::everyEndingIn(g.js.endsUnlocked)) return;
    auto& timers = g.runtime().timers();
    g.vibrateHeavy();
    final_.timers.push_back(timers.after(fd::pulseMediumMs, [this] { game_.vibrate(Pulse::Medium); }));
    final_.timers.push_back(timers.after(fd::pulseLightMs, [this] { game_.vibrateLight(); }));

    const bool photo = std::filesystem::exists(g.documents() / fd::userPhoto);
    g.finalMode = true;
    if (!photo) {
        beginFinal();
        return;
    }
    // The player once took a photo: the live camera will show through the window picture.
    auto camera =
        engine::newRect(g.rotoGroup, g._w, g._h, g.rotoImage->width(), g.rotoImage->width() * 4 / 3);
    g.device().camera.start();
    camera->fill = g.device().camera.fill();
    camera->blendMode = engine::BlendMode::Add;
    camera->alpha = fd::cameraRestAlpha;
    camera->xScale = camera->yScale = fd::cameraRestAlpha;
    final_.finalCameraRect = camera;
    final_.timers.push_back(timers.after(fd::cameraWaitMs, [this] {
        if (game_.finalMode) beginFinal();
    }));
}

// The screen turns red, the boom replaces the music and the stage breathes in and out once.
void Intro::beginFinal() {
    Game& g = game_;
    g.runtime().stage().background = {fd::red, 0, 0, 1};
    laySceneMask();
    finalZoomStyle_ = g.finalFolderName + "/zoomout";
    sets_[id::setCount - 1] =
        id::IntroSet{32, 36, finalZoomStyle_, g._W / g.baseW, 1, 1, fd::zoomLastPicture, fd::zoomLastPicture};

    engine::Audio& audio = g.audio();
    for (int channel = Music::firstMusicChannel; channel <= Music::lastMusicChannel; ++channel)
        audio.fade(channel, 0, fd::musicOutMs);
    Music& music = g.music();
    music.soundHandles.push_back(audio.loadStream(std::string(fd::boomStream) + g.m4a));
    audio.stop(1);
    audio.setVolume(1, 1);
    audio.play(music.soundHandles.back(), 1);

    auto& tweens = g.runtime().tweens();
    if (final_.coverCache) final_.coverCache->removeSelf();
    final_.coverCache = engine::newRect(g.rotoGroup, g._w, g._h, g._W + 4, g._H + 4);
    final_.coverCache->setFillColor({fd::red, 0, 0, 1});
    final_.coverCache->blendMode = engine::BlendMode::Multiply;
    tweens.to(final_.coverCache, {{Prop::Alpha, 0}},
              {.time = fd::coverFadeMs,
               .easing = Easing::InQuad,
               .onComplete = [](engine::Ref<engine::Node> n) { n->removeSelf(); }});

    tweens.to(g.rotoGroup, {{Prop::XScale, fd::stageShrinkTo}, {Prop::YScale, fd::stageShrinkTo}},
              {.time = fd::stageShrinkMs, .easing = Easing::OutQuad});
    tweens.to(g.rotoGroup, {{Prop::XScale, fd::stageGrowTo}, {Prop::YScale, fd::stageGrowTo}},
              {.time = fd::stageGrowMs,
               .delay = fd::stageShrinkMs,
               .easing = Easing::InOutQuad,
               .onComplete = [this](engine::Ref<engine::Node> stage) {
                   if (game_.finalMode) stage.as<engine::Group>()->mask.reset();
               }});
}

// Screens with rounded corners see the stage through their own outline.
void Intro::laySceneMask() {
    Game& g = game_;
    const engine::DeviceInfo& screen = g.device().info;
    std::string_view mask;
    if (g.iPadOne == 1 && g._H0 > 3) {
        if (screen.pixelWidth >= fd::padLargeW && screen.pixelHeight >= fd::padLargeH)
            mask = fd::padLargeMask;
        else if (screen.pixelWidth >= fd::padW && screen.pixelHeight >= fd::padH)
            mask = fd::padMask;
    } else if (g._W == 384 && g._H == 831 && g._H0 > 10) {
        mask = screen.pixelHeight >= fd::phoneMaxH ? fd::phoneMaxMask : fd::phoneMask;
    }
    if (mask.empty()) return;
    const double s = g._H / fd::maskHeight;
    g.rotoGroup->mask =
        engine::Mask{.source = engine::PictureSource{"tex/" + g.finalFolderName +
                                                     std::string(fd::maskFolder) + std::string(mask)},
                     .x = g._w,
                     .y = g._h,
                     .scaleX = s,
                     .scaleY = s};
}

// At every set entry of the final, before the set number moves on.
void Intro::finalSetEntry() {
    Game& g = game_;
    const int entering = currentSet_ + 1;
    const int call = entering - fd::firstRadioSet;
    if (call >= 0 && call < static_cast<int>(fd::finalSoundData.size())) {
        const double delay = g.ran(fd::radioDelayFrom, fd::radioDelayTo);
        std::erase_if(final_.timers, [](const engine::TimerHandle& t) { return !t.active(); });
        final_.timers.push_back(
            g.runtime().timers().after(delay, [this, entering] { playRadioCall(entering); }));
    }
    if (currentSet_ == fd::cameraSet) {
        auto& tweens = g.runtime().tweens();
        tweens.cancel(g.rotoGroup.get());
        tweens.to(g.rotoGroup, {{Prop::XScale, fd::stageGrowTo}, {Prop::YScale, fd::stageGrowTo}},
                  {.time = fd::stageLeaveGrowMs,
                   .easing = Easing::InOutQuad,
                   .onComplete = [this](engine::Ref<engine::Node> stage) {
                       if (game_.finalMode) stage.as<engine::Group>()->mask.reset();
                   }});
    }
}

// The call belongs to the set it was scheduled for, and is heard only while the final still runs there.
void Intro::playRadioCall(int set) {
    Game& g = game_;
    const int call = set - fd::firstRadioSet;
    if (!g.finalMode || g.twig != twig::main || !g.gamePhase.starts_with("main_")) return;
    if (call < 0 || call >= static_cast<int>(fd::finalSoundData.size())) return;
    g.playSoundEffect(std::string(fd::radioFolder) +
                      std::string(fd::finalSoundData[static_cast<size_t>(call)]));
}

// In the final's last picture a touch drops ink, which opens the end screen of the whole game.
bool Intro::dropInk(const engine::TouchEvent& event) {
    Game& g = game_;
    const engine::Sprite& menu = *g.menuBtn.sprite;
    if (!g.finalMode || g.gamePhase != phase::mainEnd || menu.xScale >= fd::menuPressedScale) return false;
    if (event.y <= menu.y + fd::inkBelowMenu || final_.inkDrop.alive()) return false;
    auto& tweens = g.runtime().tweens();
    if (g.contrastBg) g.contrastBg->removeSelf();
    g.contrastBg = engine::newRect(g.stage(), g._w, g._h, g._W, g._H);
    g.contrastBg->setFillColor({fd::tintRed, fd::tintGreen, fd::tintBlue, fd::tintAlpha});
    g.contrastBg->blendMode = engine::BlendMode::Multiply;
    g.contrastBg->alpha = 0;
    tweens.to(g.contrastBg, {{Prop::Alpha, 1}}, {.time = fd::tintFadeMs});

    final_.inkDrop = engine::newImage(g.stage(), engine::PictureSource{std::string(fd::inkDropPicture)},
                                      event.x, event.y, fd::inkDropSize, fd::inkDropSize);
    const double x = event.x, y = event.y;
    tweens.from(final_.inkDrop, {{Prop::XScale, fd::inkDropFromScale}, {Prop::YScale, fd::inkDropFromScale}},
                {.time = fd::inkDropMs,
                 .easing = Easing::OutExpo,
                 .onComplete = [this, x, y](engine::Ref<engine::Node>) {
                     // Leaving by the menu meanwhile rebuilds the tree, which must not get this end screen.
                     if (game_.finalMode && game_.gamePhase == phase::mainEnd) game_.endScreen("main", x, y);
                 }});
    return true;
}

void Intro::removeFinalProps() {
    Game& g = game_;
    for (auto& timer : final_.timers) timer.cancel();
    final_.timers.clear();
    if (final_.finalCameraRect) g.device().camera.stop();
    for (engine::Ref<engine::Node> node :
         {engine::Ref<engine::Node>(final_.coverCache), engine::Ref<engine::Node>(final_.finalCameraRect),
          engine::Ref<engine::Node>(final_.rotoVignette), engine::Ref<engine::Node>(final_.inkDrop)})
        if (node) node->removeSelf();
    final_.coverCache = final_.finalCameraRect = final_.rotoVignette = nullptr;
    final_.inkDrop = nullptr;
    final_.replayCursor = 0;
    final_.replayChapterOnly = false;
    finaleLayer_ = 0;
}

}  // namespace vg

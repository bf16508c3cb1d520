// game/main/end_screen/end_screen.cpp: the end screen's sequence, from the call at a chapter's winning move
// to the narrator's line.
#include "game/main/end_screen/end_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/render/renderer.h"
#include "engine/text/utf8.h"
#include "game/data/music_data.h"
#include "game/main/end_screen/end_screen_capture.h"
#include "game/main/end_screen/end_screen_data.h"
#include "game/main/end_screen/end_screen_voice.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace esd = end_screen_data;
using engine::Easing;
using engine::Prop;

// Pending timers and running tweens hold callbacks that capture `this`, so they are cancelled
// before the members go. The display objects and the paper's look are left as they are; putting
// those back is teardown's work.
EndScreen::~EndScreen() {
    for (const auto& t : timers_) t.cancel();
    for (const auto& t : tweens_) t.cancel();
}

// Keeps the handle in `timers_`, where teardown and the destructor find it to cancel. A timer
// started on the runtime directly would still fire after the end screen is gone.
engine::TimerHandle EndScreen::after(double ms, std::function<void()> fn) {
    return timers_.emplace_back(game_.runtime().timers().after(ms, std::move(fn)));
}

// The same bookkeeping for tweens. Finished ones stay in the list until teardown clears it.
engine::TweenHandle EndScreen::keep(engine::TweenHandle tween) {
    return tweens_.emplace_back(std::move(tween));
}

// Expires once teardown drops `alive_`. Callbacks hold it weakly, so they can test whether their
// end screen still exists without prolonging its life.
std::weak_ptr<const void> EndScreen::aliveToken() const {
    return alive_;
}

bool EndScreen::endScreen(const std::string& name, std::optional<double> x, std::optional<double> y) {
    if (game_.gamePhase == phase::endScreen) return false;
    // Teardown resets `alive_`, so it has to come before the new token is made; addParts and
    // writeSentence hand that token to their tweens.
    teardown();
    alive_ = std::make_shared<int>(0);
    name_ = name;
    game_.unlockEnd(name);
    game_.gamePhase = phase::endScreen;
    group_ = engine::newGroup(game_.stage());
    group_->name = "endGroup";
    // The pace outlives teardown, so it is set back here, and it must be settled before the first
    // duration is worked out below.
    pace_ = 1;
    if (name == esd::finalEnding) {
        game_.js.finalEndUnlocked = true;
        game_.saveProgress(ProgressField::FinalEndUnlocked);
        pace_ = esd::finalPace;
    }
    // Distance of the winning move from the screen centre; zero when either coordinate is missing.
    const double distance = x && y ? len(*x, *y, game_._w, game_._h) : 0;
    place(x, y);
    letters_ = 0;
    keep(game_.runtime().tweens().to(game_.menuBtn.sprite, {{Prop::Alpha, 0}},
                                     {.time = esd::menuFadeMs * pace_}));
    addParts();
    // The group starts large and closes in to its normal scale: a content width of 480 gives a
    // start scale of 32.
    const double startScale = game_._W / esd::zoomWidths;
    keep(game_.runtime().tweens().from(group_, {{Prop::XScale, startScale}, {Prop::YScale, startScale}},
                                       {.time = esd::zoomMs * pace_, .easing = Easing::OutQuint}));
    // The capture comes before the glide because it takes its square around the group's position,
    // which is still where the player finished. At normal pace this runs after 700 ms, in the
    // final after 1120 ms.
    after(esd::captureMs * pace_, [this] {
        if (blossom_.alive()) captureEnding();
        glideToCentre();
    });
    // The final ending keeps its music running; the effects channel below fades out in either
    // case.
    if (name != esd::finalEnding) switchToAmbient();
    game_.audio().fade(data::sfxChannel, 0, esd::effectsFadeMs * pace_);
    // Two milliseconds per unit, capped: an ending 100 units from the centre delays text and voice
    // by 200 ms, one 300 or more units away by 600 ms.
    const double extraMs = std::min(esd::delayPerUnit * distance, esd::maxPositionDelayMs);
    writeSentence(extraMs);
    speakSentence(extraMs);
    zoomPaper();
    return true;
}

// With a coordinate missing, the group sits at the centre without tilt and the paper is not moved.
void EndScreen::place(std::optional<double> x, std::optional<double> y) {
    group_->x = game_._w;
    group_->y = game_._h;
    if (!x || !y) return;
    // Drawn once and shared, so window and paper tilt alike. The draw is in tenths of a degree: 13
    // becomes 1.3 degrees, and the limit is 2.5 either way.
    const double rotation = game_.ran(-esd::rotationRange, esd::rotationRange) * 0.1;
    for (const engine::Ref<engine::Node>& node : movingWithWindow()) {
        node->x = *x;
        node->y = *y;
        node->rotation = rotation;
    }
}

// The group comes first, then whichever paper layers exist. place, captureEnding and glideToCentre
// all work from this list, so a layer added here is moved, hidden and restored with the window.
std::vector<engine::Ref<engine::Node>> EndScreen::movingWithWindow() const {
    std::vector<engine::Ref<engine::Node>> nodes{group_};
    for (const engine::Ref<engine::Rect>& paper : {game_.paperBg, game_.paperFg})
        if (paper) nodes.emplace_back(paper);
    return nodes;
}

// Builds the group's children around its origin, so moving or scaling the group carries them
// along. The blossom is created but not started; captureEnding plays it.
void EndScreen::addParts() {
    auto& tweens = game_.runtime().tweens();
    window_ = engine::newImage(group_, engine::PictureSource{std::string(esd::windowPicture)}, 0, 0,
                               esd::windowSize, esd::windowSize);
    button_ = engine::newSprite(group_, game_.menuBtnSheet, {{"end", {1, 2}, 1000, 0}});
    // Frame 1 is the button at rest, frame 2 the pressed one; touch reads the frame to know
    // whether a press is under way.
    button_->setFrame(1);
    button_->xScale = button_->yScale = esd::buttonScale;
    button_->setFillColor(0);
    button_->y = esd::buttonDrop * game_._h;
    buttonShown_ = false;
    // The flag turns true when the fade ends, 4000 ms after the start at normal pace and 6400 ms
    // in the final. Until then touch answers a finger with a pulse.
    keep(tweens.from(button_, {{Prop::Alpha, 0}},
                     {.time = esd::buttonFadeMs * pace_,
                      .delay = esd::buttonDelayMs * pace_,
                      .onComplete = [this, token = aliveToken()](engine::Ref<engine::Node>) {
                          if (!token.expired()) buttonShown_ = true;
                      }}));
    auto overlay = [&](std::string_view file, engine::BlendMode blend, double alpha) {
        auto image = engine::newImage(group_, engine::PictureSource{std::string(file)}, 0, 0,
                                      esd::overlaySize, esd::overlaySize);
        image->blendMode = blend;
        // Set before the tween below, which starts from zero and ends at the value the image has
        // now.
        image->alpha = alpha;
        keep(tweens.from(image, {{Prop::Alpha, 0}},
                         {.time = esd::overlayFadeMs * pace_, .delay = esd::overlayDelayMs * pace_}));
        return image;
    };
    // The two overlays' names swap their blends: the add picture darkens, the multiply one lightens.
    multiply_ = overlay(esd::multiplyPicture, engine::BlendMode::Add, esd::multiplyAlpha);
    add_ = overlay(esd::addPicture, engine::BlendMode::Multiply, esd::addAlpha);
    // Sheet frames count from 1, so the list runs from 1 to 36.
    std::vector<int> frames(esd::blossomFrames);
    for (int f = 0; f < esd::blossomFrames; ++f) frames[f] = f + 1;
    blossom_ =
        engine::newSprite(group_, game_.blueteMaskSheet, {{"open", frames, esd::blossomMs * pace_, 1}});
    blossom_->name = "endBg";
}

// Starts the blossom, then takes the picture with window and paper hidden, so that it holds just
// the scene beneath them.
void EndScreen::captureEnding() {
    if (game_.android) {
        after(esd::androidBlossomDelayMs, [this] {
            if (blossom_.alive()) blossom_->play();
        });
    } else {
        blossom_->play();
    }
    const std::vector<engine::Ref<engine::Node>> hidden = movingWithWindow();
    // A paper layer may already be invisible, so the earlier state is remembered instead of
    // showing everything afterwards.
    std::vector<bool> wasVisible;
    for (const auto& node : hidden) {
        wasVisible.push_back(node->isVisible);
        node->isVisible = false;
    }
    const std::optional<double> zoom = esd::captureZoomOf(name_);
    // An ending without a zoom entry counts as 1. Flipbook has 2, so its half side is 300 and its
    // square 600 wide; Android uses 50 for any ending.
    const double half = game_.android ? esd::androidCaptureHalf : esd::captureHalf * zoom.value_or(1);
    const CaptureSquare square =
        captureSquare({group_->x, group_->y}, half, game_.runtime().view().screenBounds());
    // A square wholly off the screen holds nothing; the tree shows the ending's stock picture instead.
    if (square.onScreen()) {
        engine::Picture picture = captureOf(game_.runtime(), square);
        // The file is named after the ending. A failed save is logged and the end screen goes on
        // with the picture in memory.
        if (!game_.android && !engine::savePng(*picture, game_.documents() / (name_ + ".png")))
            engine::logError("endScreen", "could not save the picture of " + name_);
        capture_ =
            engine::newImage(group_, engine::PictureSource{.picture = picture}, 0, 0, 2 * half, 2 * half);
        capture_->name = "endCapture";
        // The picture was taken upright, so the group's tilt is cancelled for it to lie straight
        // over the scene.
        capture_->rotation = -group_->rotation;
        capture_->toBack();
        // The scale at group scale 1, which keepCaptureSize divides by the group's current scale.
        // Calling it at once corrects the size before the next frame: in a group at scale 2 the
        // picture gets half its start scale.
        captureStartScale_ = capture_->xScale;
        keepCaptureSize();
    }
    // Runs even when no picture was taken; otherwise window and paper would stay hidden.
    for (size_t i = 0; i < hidden.size(); ++i) hidden[i]->isVisible = wasVisible[i];
}

// Window and paper share target, time and easing, which keeps them aligned on the way to the
// centre while the tilt turns back to zero.
void EndScreen::glideToCentre() {
    if (!group_.alive()) return;
    for (const engine::Ref<engine::Node>& node : movingWithWindow()) {
        keep(game_.runtime().tweens().to(node,
                                         {{Prop::X, game_._w}, {Prop::Y, game_._h}, {Prop::Rotation, 0}},
                                         {.time = esd::glideMs * pace_, .easing = Easing::InOutCubic}));
    }
}

void EndScreen::switchToAmbient() {
    engine::Audio& audio = game_.audio();
    for (int c = esd::firstMusicChannel; c <= esd::lastMusicChannel; ++c)
        audio.fade(c, 0, c == esd::firstMusicChannel ? esd::firstChannelFadeMs : esd::otherChannelsFadeMs);
    // Clears the channel before the new stream is played on it.
    audio.stop(data::ambientChannel);
    engine::SoundHandle ambient = audio.loadStream("audio/ambient" + game_.m4a);
    audio.play(ambient, data::ambientChannel, true);
    // Starts at a random second from 1 to 60, given in milliseconds, so the ambience varies
    // between endings: a draw of 12 seeks to 12000.
    audio.seek(data::ambientChannel, 1000.0 * game_.ran(1, esd::ambientLatestSecond));
    // Silent first, so the fade rises from nothing.
    audio.setVolume(data::ambientChannel, 0);
    audio.fade(data::ambientChannel, 1, esd::ambientFadeInMs * pace_);
    sounds_.push_back(std::move(ambient));
}

// Lays out empty lines and starts the letter count; revealLetters turns that count into visible
// text. An ending without an entry is logged and shows no lines.
void EndScreen::writeSentence(double extraMs) {
    const auto entry = game_.endTextData.find(name_);
    if (entry == game_.endTextData.end()) engine::logError("endScreen", "no sentence for " + name_);
    const std::vector<std::string> noLines;
    const std::vector<std::string>& texts = entry != game_.endTextData.end() ? entry->second : noLines;
    double total = 0;
    for (size_t k = 1; k <= texts.size(); ++k) {
        const std::string& text = texts[k - 1];
        // Created with its full text so that the width can be measured before the line is emptied.
        // The first line lies at 66, the second at 92.
        auto line = engine::newText(group_, text, 0, esd::lineTop + esd::lineSpacing * static_cast<double>(k),
                                    game_.serifReg, esd::lineFontSize);
        line->xScale = line->yScale = esd::lineScale;
        line->anchorX = 0;
        // At half scale a quarter of the width is half of what shows: a text 400 wide appears 200
        // wide and starts at -100. With the left anchor, letters then appear in place without
        // shifting the line.
        line->x = -line->width() / 4;
        line->setText("");
        line->name = "endBgText";
        lines_.push_back(line);
        // Kept in step with `lines_`, since revealLetters reads both by the same index.
        targetTexts_.push_back(text);
        // Counts characters, not bytes, as revealLetters cuts the text by characters.
        total += static_cast<double>(engine::utf8::length(text));
    }
    auto& tweens = game_.runtime().tweens();
    auto setLetters = [this](double v) { letters_ = v; };
    // Two stages: a steady run to 85 percent, then an easing tail. For 40 letters at normal pace,
    // 34 appear in 1680 ms and the last 6 in 520 ms. The tail is not stretched by the pace.
    keep(tweens.value(
        setLetters, 0, esd::revealShare * total,
        {.time = (esd::revealMs + esd::revealMsPerLetter * total) * pace_,
         .delay = (esd::textDelayMs + extraMs) * pace_,
         .onComplete =
             [this, total, setLetters, token = aliveToken()](engine::Ref<engine::Node>) {
                 if (token.expired()) return;
                 keep(game_.runtime().tweens().value(
                     setLetters, letters_, total,
                     {.time = esd::tailMs + esd::tailMsPerLetter * total, .easing = Easing::OutSine},
                     aliveToken()));
             }},
        aliveToken()));
}

// Picks a recording at random and times it to the written sentence. A poem ending uses the name
// recordings when something about the player's name is known.
void EndScreen::speakSentence(double extraMs) {
    engine::Audio& audio = game_.audio();
    const bool nameKnown = game_.userNameIsMale.has_value() || !game_.userNameSoundsLike.empty();
    const std::string stem = name_ == esd::poemEnding && nameKnown ? std::string(esd::nameStem) : name_;
    const auto exists = [&audio](const std::string& file) { return audio.resourceExists(file); };
    const int variants = narratorVariants(game_.speakerType, stem, game_.m4a, exists);
    engine::SoundHandle line =
        audio.loadSound(narratorFile(game_.speakerType, stem, game_.ran(1, variants), game_.m4a));
    if (stem == esd::nameStem && !game_.userNameSoundsLike.empty()) {
        engine::SoundHandle spokenName =
            audio.loadSound(spokenNameFile(game_.speakerType, game_.userNameSoundsLike, game_.m4a));
        // Scheduled before `extraMs` grows, so the name comes first and the sentence 1500 ms later
        // at normal pace: 2200 and 3700 ms without a position delay.
        after((esd::textDelayMs + extraMs) * pace_,
              [&audio, spokenName] { audio.play(spokenName, data::voiceChannel); });
        sounds_.push_back(spokenName);
        extraMs += esd::spokenNameLeadMs;
    }
    // The final's extra second is added after scaling: 3520 plus 1000 ms, again without a position
    // delay.
    const double voiceMs =
        (esd::textDelayMs + extraMs) * pace_ + (name_ == esd::finalEnding ? esd::finalVoiceDelayMs : 0);
    after(voiceMs, [&audio, line] {
        // Cuts off whatever the channel still plays, the spoken name included, and restores full
        // volume before the sentence.
        audio.stop(data::voiceChannel);
        audio.setVolume(data::voiceChannel, 1);
        audio.play(line, data::voiceChannel);
    });
    sounds_.push_back(std::move(line));
}

// Shows the paper and lets it close in together with the window, from about a third of the
// window's start scale: 10.56 at a content width of 480.
void EndScreen::zoomPaper() {
    const double scale = esd::paperZoomShare * game_._W / esd::zoomWidths;
    paperRest_.clear();
    for (const engine::Ref<engine::Rect>& paper : {game_.paperBg, game_.paperFg}) {
        if (!paper) continue;
        // Recorded before the tween changes these values; teardown puts them back even if the zoom
        // was cut short.
        paperRest_.push_back({paper, paper->alpha, paper->xScale, paper->yScale});
        paper->isVisible = true;
        game_.stage()->insert(paper);
        keep(game_.runtime().tweens().from(paper,
                                           {{Prop::Alpha, 0}, {Prop::XScale, scale}, {Prop::YScale, scale}},
                                           {.time = esd::zoomMs * pace_, .easing = Easing::OutQuint}));
    }
    if (game_.paperBg) game_.paperBg->blendMode = engine::BlendMode::Multiply;
}

}  // namespace vg

// game/main/shell/chapter_context.cpp: the chapter's view bound to the one Game of the run; each operation is
// handed to the component of the shell that owns it.
#include "game/main/shell/chapter_context.h"

#include <utility>

#include "engine/app/runtime.h"
#include "engine/render/picture_cache.h"
#include "engine/render/placeholder.h"
#include "engine/render/renderer.h"
#include "game/main/shell/game.h"

namespace vg {

// Binds the view's members to the game's own fields instead of copying them, so a chapter reads
// what the shell last wrote and its writes to the non-const ones land in the game directly. The
// game must therefore outlive this object. A new shared field needs a reference in the header and
// a binding here, in the same order, since members initialise in declaration order.
ChapterContext::ChapterContext(Game& game)
    : twig(game.twig),
      gamePhase(game.gamePhase),
      gamePhaseWas(game.gamePhaseWas),
      time(game.time),
      twigTime(game.twigTime),
      phaseTime(game.phaseTime),
      staffelStub(game.staffelStub),
      gamingVolumeF(game.gamingVolumeF),
      contrastBg(game.contrastBg),
      touchId(game.touchId),
      touching(game.touching),
      touchOldX(game.touchOldX),
      touchOldY(game.touchOldY),
      touchDeltaX(game.touchDeltaX),
      touchDeltaY(game.touchDeltaY),
      touchEndedAtX(game.touchEndedAtX),
      touchEndedAtY(game.touchEndedAtY),
      touchStartAtGamePhase(game.touchStartAtGamePhase),
      beganTouchOnFrame(game.beganTouchOnFrame),
      endedTouchOnFrame(game.endedTouchOnFrame),
      pressure(game.pressure),
      _W(game._W),
      _H(game._H),
      _w(game._w),
      _h(game._h),
      _H0(game._H0),
      _H1(game._H1),
      iPadOne(game.iPadOne),
      pixelOne(game.pixelOne),
      android(game.android),
      environment(game.environment),
      deviceName(game.deviceName),
      systemLanguage(game.systemLanguage),
      oldVolume(game.oldVolume),
      baseW(game.baseW),
      skinFolderName(game.skinFolderName),
      m4a(game.m4a),
      sansRegular(game.sansRegular),
      sansDemi(game.sansDemi),
      sansBold(game.sansBold),
      sansRounded(game.sansRounded),
      serifDemi(game.serifDemi),
      monoFont(game.monoFont),
      monoFontBold(game.monoFontBold),
      foodQuestionWord(game.foodQuestionWord),
      poemQuestionWord(game.poemQuestionWord),
      airportQuestionWord(game.airportQuestionWord),
      monthNameData(game.monthNameData),
      substituteWhoWithEnglishWhoList(game.substituteWhoWithEnglishWhoList),
      foodToWobbleMode(game.foodToWobbleMode),
      musicListData(game.musicListData),
      speakerType(game.speakerType),
      useOriginalVoice(game.useOriginalVoice),
      endTextData(game.endTextData),
      poemNameEnd(game.poemNameEnd),
      userName(game.userName),
      userNameClean(game.userNameClean),
      userNameIsMale(game.userNameIsMale),
      userNameSoundsLike(game.userNameSoundsLike),
      nameListByLetters(game.nameListByLetters),
      wordListByLetters(game.wordListByLetters),
      js(game.js),
      stroke(game.stroke),
      strokeI(game.strokeI),
      strokeO(game.strokeO),
      endStroke(game.endStroke),
      physics(game.physics),
      game_(game) {}

void ChapterContext::switchScene(const std::string& name, bool resetClocks, std::function<void()> before) {
    game_.switchScene(name, resetClocks, std::move(before));
}
bool ChapterContext::endScreen(const std::string& name, std::optional<double> x, std::optional<double> y) {
    return game_.endScreen(name, x, y);
}
void ChapterContext::makeEndPossible(const std::string& name, bool teaser) {
    game_.makeEndPossible(name, teaser);
}
void ChapterContext::unlockEnd(const std::string& name) {
    game_.unlockEnd(name);
}
void ChapterContext::makeTree() {
    game_.makeTree();
}
void ChapterContext::removeStrokes() {
    game_.removeStrokes();
}

// Each exchange hands the old list to the caller and leaves an empty one in the game, so the
// view's own stroke references read empty straight afterwards. It goes through game_ because those
// references are const. The four values must keep the field order of TakenStrokes: three of them
// share one type, so a swap would compile unnoticed.
ChapterContext::TakenStrokes ChapterContext::takeStrokes() {
    return {std::exchange(game_.stroke, {}), std::exchange(game_.strokeI, {}),
            std::exchange(game_.strokeO, {}), std::exchange(game_.endStroke, {})};
}

void ChapterContext::switchMusic(const std::string& name, std::optional<double> level) {
    game_.switchMusic(name, level);
}
void ChapterContext::playSoundEffect(const std::string& name, bool loop, int channel) {
    game_.playSoundEffect(name, loop, channel);
}
engine::Audio& ChapterContext::audio() {
    return game_.audio();
}

// The append goes through game_.js because the view's js is const. It comes before the save so
// that the stored list already holds the new text.
void ChapterContext::saveChatText(const std::string& text) {
    game_.js.chatProtocoll.push_back(text);
    game_.saveProgress(ProgressField::ChatProtocoll);
}

// Tests the veil's visibility flag, not its alpha, so the answer stays true through the whole fade
// in openEyelids, whose completion callback clears the flag. Without a veil it is false.
bool ChapterContext::eyesClosing() const {
    return game_.blinkBg && game_.blinkBg->isVisible;
}
// Falls back to 1, the scale of open eyes, when the top lid has no image.
double ChapterContext::blinkTopXScale() const {
    return game_.blinkTop.image ? game_.blinkTop.image->xScale : 1;
}

// The runtime sends every kind of event to its listeners, so the wrapper passes on only those that
// hold a KeyEvent. The wrapper owns the moved-in callback; whatever that captures must stay valid
// until the returned id is given to removeKeyListener.
ChapterContext::KeyListenerId ChapterContext::addKeyListener(
    std::function<void(const engine::KeyEvent&)> listener) {
    return game_.runtime().addEventListener([listener = std::move(listener)](const engine::Event& event) {
        if (const auto* key = std::get_if<engine::KeyEvent>(&event)) listener(*key);
    });
}

void ChapterContext::removeKeyListener(KeyListenerId id) {
    game_.runtime().removeListener(id);
}

void ChapterContext::describePlaceholder(const std::string& file, engine::PlaceholderLook look) {
    game_.runtime().pictures().placeholderPainter().describe(file, std::move(look));
}

void ChapterContext::changeMenuBtn(bool light) {
    game_.changeMenuBtn(light);
}
void ChapterContext::apertureTransition(std::optional<double> x, std::optional<double> y, double ms) {
    game_.apertureTransition(x, y, ms);
}
void ChapterContext::closeEyes(double ms, std::function<void()> onComplete) {
    game_.closeEyes(ms, std::move(onComplete));
}

// Returns one handle per tween started: the lids that have an image first, then the veil, so at
// most three and possibly none. Lids and veil each take ms, but the veil starts later: with ms 300
// and veilDelayMs 100, the lids are done at 300 and the veil at 400.
std::vector<engine::TweenHandle> ChapterContext::openEyelids(double ms, double veilDelayMs) {
    engine::Tweens& tweens = game_.runtime().tweens();
    std::vector<engine::TweenHandle> opening;
    // Open lids rest out of sight, as the shell leaves them.
    for (Eyelid* lid : {&game_.blinkTop, &game_.blinkBottom})
        if (lid->image)
            opening.push_back(
                tweens.to(lid->image, {{engine::Prop::Y, lid->origY}, {engine::Prop::XScale, 1}},
                          {.time = ms,
                           .easing = engine::Easing::InQuad,
                           .onComplete = [](const engine::Ref<engine::Node>& l) { l->isVisible = false; }}));
    // Hidden only on completion, because a veil at alpha 0 that was still visible would keep
    // eyesClosing true.
    if (game_.blinkBg)
        opening.push_back(tweens.to(
            game_.blinkBg, {{engine::Prop::Alpha, 0}},
            {.time = ms,
             .delay = veilDelayMs,
             .easing = engine::Easing::InQuad,
             .onComplete = [](const engine::Ref<engine::Node>& veil) { veil->isVisible = false; }}));
    return opening;
}
// The veil is raised last, so it ends up above both lids where they share a group. Call this again
// after adding further nodes, as those would otherwise cover the eyes.
void ChapterContext::eyelidsToFront() {
    for (Eyelid* lid : {&game_.blinkTop, &game_.blinkBottom})
        if (lid->image) lid->image->toFront();
    if (game_.blinkBg) game_.blinkBg->toFront();
}

void ChapterContext::vibrate(Pulse kind) {
    game_.vibrate(kind);
}

double ChapterContext::ran() {
    return game_.ran();
}
int ChapterContext::ran(int n) {
    return game_.ran(n);
}
int ChapterContext::ran(int a, int b) {
    return game_.ran(a, b);
}
engine::Random& ChapterContext::random() {
    return game_.runtime().random();
}

engine::Ref<engine::Group> ChapterContext::stage() const {
    return game_.stage();
}
engine::Stage& ChapterContext::stageRoot() {
    return game_.runtime().stage();
}
const engine::ViewConfig& ChapterContext::view() const {
    return game_.runtime().view();
}
engine::Renderer* ChapterContext::renderer() {
    return game_.runtime().renderer();
}
engine::Picture ChapterContext::captureScene() {
    engine::Stage& stage = game_.runtime().stage();
    // Borrowed pointers, used only for this capture; the game keeps ownership of the nodes.
    const std::vector<const engine::Node*> hidden{game_.blinkTop.image.get(), game_.blinkBottom.image.get(),
                                                  game_.menuBtn.sprite.get()};
    if (engine::Renderer* r = renderer()) return r->captureScreenWithout(stage, hidden);
    auto blank = std::make_shared<engine::PictureData>();
    // The casts cut off any fraction of the screen size.
    blank->width = static_cast<int>(_W);
    blank->height = static_cast<int>(_H);
    // Four zero bytes per pixel: 320 by 480 gives 614400 bytes. The size_t cast comes first so
    // that the whole product is computed in that type and not in int.
    blank->pixels.assign(static_cast<size_t>(blank->width) * blank->height * 4, 0);
    return blank;
}
engine::Tweens& ChapterContext::tweens() {
    return game_.runtime().tweens();
}
engine::Timers& ChapterContext::timers() {
    return game_.runtime().timers();
}
engine::Videos& ChapterContext::videos() {
    return game_.videos();
}

const std::filesystem::path& ChapterContext::resources() const {
    return game_.runtime().paths().resources;
}
// Asked of the game, whereas the resources and temporary folders come from the runtime's paths.
const std::filesystem::path& ChapterContext::documents() const {
    return game_.documents();
}
const std::filesystem::path& ChapterContext::temporary() const {
    return game_.runtime().paths().temporary;
}
engine::DeviceServices& ChapterContext::device() {
    return game_.device();
}

// Gives back no id, so a chapter cannot take this listener off through the view. A callback that
// must not outlast the chapter's scene belongs in addKeyListener, paired with removeKeyListener.
void ChapterContext::listenForKeys(std::function<void(const engine::KeyEvent&)> fn) {
    game_.listenForKeys(std::move(fn));
}

}  // namespace vg

// game/main/title/title_screen.cpp: the headline of every tree build, the title screen and its logo at
// start-up, and the touches that end the title and start the intro.
#include "game/main/title/title_screen.h"

#include "engine/text/utf8.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/main/title/title_screen_data.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace tsd = title_screen_data;
using engine::Easing;
using engine::Prop;

// Spaces the line out letter by letter, with a double gap between words. Writing _ for the space,
// "by" with the names "Ab" and "C" becomes "b_y__A_B__C". The text is split into UTF-8 characters
// rather than bytes, so accented letters stay whole.
std::string authorLine(std::string_view byText) {
    std::string line;
    for (const std::string& c : engine::utf8::chars(byText)) line += c + std::string(tsd::enSpace);
    for (std::string_view name : {tsd::authorFirstName, tsd::authorLastName}) {
        if (name == tsd::authorLastName) line += tsd::enSpace;
        for (const std::string& c : engine::utf8::chars(engine::utf8::upper(name)))
            line += std::string(tsd::enSpace) + c;
    }
    return line;
}

// Stops a pending start from firing after the title screen is gone.
TitleScreen::~TitleScreen() {
    startTimer_.cancel();
}

// Clears the previous build first, so a rebuild leaves no second set of nodes. buildTitle comes
// last because it changes the texts and uses the offset that buildHeadline has made.
void TitleScreen::build(bool isStartup) {
    remove();
    buildHeadline();
    buildPage();
    if (isStartup) buildTitle();
}

// Empty references are skipped, so this also works before the first build. The three headline
// texts are missing from the list because they sit inside the snapshot's group; only their
// references are dropped.
void TitleScreen::remove() {
    for (const auto& node : std::initializer_list<engine::Ref<engine::Node>>{
             snapshot_, logo_, page_.picture, page_.embossMultiply, page_.embossScreen, page_.blob1,
             page_.blob2, page_.corner, page_.lines[0], page_.lines[1], page_.lines[2], page_.mail,
             page_.privacy, page_.store, page_.reset, page_.flag, page_.cloud})
        if (node) node->removeSelf();
    snapshot_ = {};
    headline_ = pressed_ = subline_ = {};
    logo_ = {};
    page_ = {};
    flag_ = {};
}

void TitleScreen::buildHeadline() {
    // A screen narrower than half its height takes the narrow position: 400 by 900 does, since 400
    // is below 450, while 500 by 900 does not.
    const double y = game_._W < game_._H / 2
                         ? tsd::narrowHeadlineHeight * game_._H
                         : tsd::headlineHeight * game_._H + 10 * (1 - game_.iPadOne) - 8 * game_.pixelOne;
    snapshot_ = engine::newSnapshot(game_.treeGroup, game_._w, y, tsd::snapshotSize, tsd::snapshotSize);
    snapshot_->name = "treeHeadlineSnapshot";
    snapshot_->xScale = snapshot_->yScale = tsd::snapshotScale;
    const engine::Ref<engine::Group> inside = snapshot_->groupRef();
    headline_ = engine::newText(inside, game_.startTextData, 0, 0, game_.serifReg, tsd::headlineSize);
    headline_->setFillColor(tsd::headlineGrey);
    const bool android = game_.android;
    pressed_ = engine::newText(inside, game_.startTextData, android ? tsd::androidPressedX : tsd::pressedX,
                               android ? tsd::androidPressedY : tsd::pressedY, game_.classicistFont,
                               android ? tsd::androidPressedSize : tsd::pressedSize);
    pressed_->setFillColor(tsd::headlineGrey);
    subline_ = engine::newText(inside, "", 0, tsd::sublineDrop, game_.sansDemi, tsd::sublineSize);
    subline_->setFillColor(tsd::sublineGrey);
    subline_->setText(authorLine(game_.byTextData));
    subline_->isVisible = false;
    for (const auto& text : {headline_, pressed_, subline_}) text->xScale = text->yScale = tsd::headlineScale;
    // The group offset that brings the headline to _h: with _h at 500 and y at 120 it is 380, and
    // 120 + 380 is 500 again. buildTitle applies it.
    untouchedY_ = game_._h - y;
    // Every build leaves title mode; only buildTitle, at start-up, turns it on again.
    game_.titleMode = false;
    pressed_->isVisible = false;
    game_.setHeadlineTarget(headline_->text());
}

void TitleScreen::buildTitle() {
    game_.titleMode = true;
    subline_->isVisible = true;
    game_.treeGroup->y = untouchedY_;
    headline_->setText(std::string(config::appName));
    game_.setHeadlineTarget(headline_->text());
    // The snapshot keeps its drawn picture, so a changed text or visibility inside it shows only
    // after this.
    snapshot_->invalidate();
    buildLogo();
}

void TitleScreen::buildLogo() {
    const engine::Sheet sheet =
        engine::newImageSheet(engine::PictureSource{std::string(tsd::logoSheet)}, tsd::logoCellWidth,
                              tsd::logoCellHeight, tsd::logoSheetSize, tsd::logoSheetSize, tsd::logoCells);
    // Holds the first and last cells by repeating them. With 3 first repeats, 5 cells and 2 last
    // repeats the sequence would be 1 1 1 2 3 4 5 5.
    std::vector<int> frames(tsd::logoFirstRepeats, 1);
    for (int cell = 2; cell < tsd::logoCells; ++cell) frames.push_back(cell);
    frames.insert(frames.end(), tsd::logoLastRepeats, tsd::logoCells);
    logo_ = engine::newSprite(game_.treeGroup, sheet, {{"logo", frames, 1000, 1}});
    logo_->name = "quiravoAnimation";
    logo_->xScale = logo_->yScale = tsd::logoScale;
    logo_->x = game_._W / 2 - tsd::logoLeft;
    logo_->y = tsd::logoHeight * game_._H;
    logo_->setFillColor(0);
    logo_->setFrame(1);
    atFrame_ = 1;
    logoClosing_ = false;
}

// Only the height is tested, so the band spans the full width. The event's y can be compared with
// the snapshot's own y only while the tree group is at 0, so a shifted tree, as on the title
// screen, refuses the press.
bool TitleScreen::headlineBandHolds(double y) const {
    return snapshot_.alive() && snapshot_->alpha > 0.1 && std::abs(y - snapshot_->y) < tsd::headlineBand &&
           game_.treeGroup->y == 0;
}

// Swaps the two faces of the headline so that one is visible at a time. The text is copied on each
// press because the headline may have changed since the build.
void TitleScreen::showPressed(bool pressed) {
    if (pressed) pressed_->setText(headline_->text());
    pressed_->isVisible = pressed;
    headline_->isVisible = !pressed;
    snapshot_->invalidate();
}

// A begin only shows the pressed face; the action waits for the release. The headline answers if
// an ending is unlocked or if its target is the start text.
void TitleScreen::touch(const engine::TouchEvent& event) {
    if (game_.twig != twig::main || game_.gamePhase != phase::tree || !snapshot_.alive()) return;
    const bool startShown = game_.headlineTarget == game_.startTextData;
    if (event.phase == engine::TouchPhase::Began) {
        if (game_.settingsSlide == 0 && headlineBandHolds(event.y) &&
            (!game_.js.endsUnlocked.empty() || startShown))
            showPressed(true);
    } else if (event.phase == engine::TouchPhase::Ended) {
        // A release ends the title only once the logo is gone. It just turns the headline to the
        // start text, so starting the intro takes another press.
        if (game_.titleMode && !logo_) {
            endTitle();
        } else if (startShown && pressed_->isVisible) {
            // The pressed face is the record that the touch began on the headline; where the
            // finger lifts is not checked.
            pressStart();
        } else {
            pressPageButton(event);
        }
    }
}

void TitleScreen::endTitle() {
    showPressed(false);
    game_.titleMode = false;
    game_.setHeadlineTarget(game_.startTextData, true);
}

void TitleScreen::pressStart() {
    showPressed(false);
    game_.vibrate();
    const engine::Ref<engine::Rect> veil = game_.blinkBg;
    // The veil shows at once, so a second release cannot start the intro again.
    if (!veil || veil->isVisible) return;
    veil->isVisible = true;
    // The start runs in steps: the delay, then the closing eyes, then startStuff. The veil is
    // checked again after the delay, so if something has hidden it meanwhile the start is dropped.
    startTimer_ = game_.runtime().timers().after(tsd::startDelayMs, [&game = game_, veil] {
        if (veil->isVisible) game.closeEyes(tsd::startCloseEyesMs, [&game] { game.startStuff(); });
    });
}

}  // namespace vg

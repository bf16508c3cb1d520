// game/main/shell/game_operations.cpp: the shared operations under the names the game's code uses, each
// handed to the component that owns it.
#include "game/main/end_screen/end_screen.h"
#include "game/main/intro/intro.h"
#include "game/main/settings/settings_page.h"
#include "game/main/shell/endings_record.h"
#include "game/main/shell/frame_loop.h"
#include "game/main/shell/game.h"
#include "game/main/shell/music.h"
#include "game/main/shell/scene_switch.h"
#include "game/main/shell/system_events.h"
#include "game/main/shell/touch_router.h"
#include "game/main/title/title_screen.h"
#include "game/main/tree/tree.h"

namespace vg {

// Forwards each shared operation to the component that owns its state: scene work to the shell,
// sound to the music, endings to their record, and so on. Nothing is decided or stored here, so a
// change of behaviour belongs in the component. The owning pointers are dereferenced without a
// check, so a component must exist before its operation is called. The header declares the default
// arguments, and each value is passed on explicitly.
void Game::switchScene(const std::string& name, bool resetClocks, std::function<void()> before) {
    shell_->switchScene(name, resetClocks, std::move(before));
}
void Game::closeEyes(double ms, std::function<void()> onComplete) {
    shell_->closeEyes(ms, std::move(onComplete));
}
void Game::mainBlink() {
    shell_->mainBlink();
}
void Game::changeMenuBtn(bool light) {
    shell_->changeMenuBtn(light);
}
void Game::apertureTransition(std::optional<double> x, std::optional<double> y, double ms) {
    shell_->apertureTransition(x, y, ms);
}
// An empty level must stay empty: it leaves the row's own levels in force, while 0 is a real
// level. For "skin", 0 silences the stem and sends the others to 1.5.
void Game::switchMusic(const std::string& name, std::optional<double> level) {
    music_->switchMusic(name, level);
}
// The channel is passed every time, so the default that counts for callers of Game is the one in
// Game's declaration, not the one in Music's.
void Game::playSoundEffect(const std::string& name, bool loop, int channel) {
    music_->playSoundEffect(name, loop, channel);
}
void Game::makeEndPossible(const std::string& name, bool teaser) {
    endings_->makeEndPossible(name, teaser);
}
void Game::unlockEnd(const std::string& name) {
    endings_->unlockEnd(name);
}
void Game::makeTree(bool startUp) {
    tree_->makeTree(startUp);
}
void Game::startStuff(bool quiet) {
    intro_->startStuff(quiet);
}
bool Game::writeText() {
    return intro_->writeText();
}
void Game::removeStrokes() {
    intro_->removeStrokes();
}
bool Game::endScreen(const std::string& name, std::optional<double> x, std::optional<double> y) {
    return endScreen_->endScreen(name, x, y);
}
void Game::mainFrame() {
    frameLoop_->mainFrame();
}
void Game::openSettings(bool open) {
    settingsPage_->openSettings(open);
}
void Game::goThroughCredits() {
    settingsPage_->goThroughCredits();
}
bool Game::getFromCloud(std::string_view mode) {
    return systemEvents_->getFromCloud(mode);
}

}  // namespace vg

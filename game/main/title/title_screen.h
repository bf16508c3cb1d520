// game/main/title/title_screen.h: the headline under the tree that starts the intro, the title screen with
// the maker's logo at start-up, and the credits and settings page one screen above the tree.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/anim/timer.h"
#include "engine/display/node.h"
#include "engine/input/events.h"
#include "game/main/title/title_screen_path.h"

namespace vg {

class Game;

// The credits page's language button: what the player picked so far, applied when the page closes.
struct LanguageFlag {
    int languageNum = 0;  // 1-based place in the language table; 0 until the first press
    bool originalVoice = false;
};

// The flag's choice after one more press.
LanguageFlag nextLanguage(LanguageFlag flag);
// "⚑DE\n♪DE", "⚑DE\n♪EN", "⚑KO"...
std::string flagText(LanguageFlag flag);
// The author line: the "by" text and the author's name in spaced capitals.
std::string authorLine(std::string_view byText);

class TitleScreen {
public:
    explicit TitleScreen(Game& game) : game_(game) {}
    ~TitleScreen();
    TitleScreen(const TitleScreen&) = delete;
    TitleScreen& operator=(const TitleScreen&) = delete;

    // The headline and the credits page of every tree build; the title screen on top at start-up.
    void build(bool isStartup);
    // Removes the headline and the page (the intro start, or the next build).
    void remove();

    // A touch of the sole primary finger on the tree: the headline band, the title tap, START and the page's
    // buttons.
    void touch(const engine::TouchEvent& event);
    // Frame work on the tree: the letter morph toward `headlineTarget` (even `time`), the maker's logo, and
    // the tree group's travel for the settings page and after the title tap.
    void headlineMorph();
    void logoStep();
    void settingsSlide();

    bool headlineBandHolds(double y) const;
    double untouchedY() const { return untouchedY_; }
    const engine::Ref<engine::Snapshot>& snapshot() const { return snapshot_; }
    const engine::Ref<engine::Text>& headline() const { return headline_; }
    const engine::Ref<engine::Text>& pressedHeadline() const { return pressed_; }
    const engine::Ref<engine::Text>& subline() const { return subline_; }
    const engine::Ref<engine::Sprite>& logo() const { return logo_; }
    const LanguageFlag& languageFlag() const { return flag_; }
    // Closing the page confirms the choice or, cancelled, sets it back.
    LanguageFlag& languageFlag() { return flag_; }

    // The page's parts, for the tree's front order and the blobs the finger pushes.
    struct Page {
        engine::Ref<engine::Image> picture, embossMultiply, embossScreen, blob1, blob2, corner;
        std::array<engine::Ref<engine::Text>, 3> lines;
        engine::Ref<engine::Rect> mail, privacy, store;
        engine::Ref<engine::Text> reset, flag;
        engine::Ref<engine::Image> cloud;
    };
    const Page& page() const { return page_; }
    double blobStartX(int blob) const { return blob == 1 ? blob1StartX_ : blob2StartX_; }

private:
    void buildHeadline();
    void buildTitle();
    void buildLogo();
    void buildPage();
    void showPressed(bool pressed);
    void endTitle();
    void pressStart();
    void finishLogo();
    bool pressPageButton(const engine::TouchEvent& event);
    void pressFlag();
    void pressReset();
    void pressCloud();
    void askAndroidSettings();
    void toggleSetting(std::string_view file);

    Game& game_;
    engine::Ref<engine::Snapshot> snapshot_;
    engine::Ref<engine::Text> headline_, pressed_, subline_;
    engine::Ref<engine::Sprite> logo_;
    double atFrame_ = 1;
    bool logoClosing_ = false;
    double untouchedY_ = 0;
    Page page_;
    double blob1StartX_ = 0, blob2StartX_ = 0;
    LanguageFlag flag_;
    engine::Ref<engine::Rect> cloudVeil_;
    engine::TimerHandle startTimer_;
    const MotionPath path_ = shiftMotionPath();
};

}  // namespace vg

// game/main/end_screen/end_screen.h: the end screen that closes every chapter: the blossom window, the
// captured picture of the ending, the sentence written out while the narrator speaks it, and the end button
// back to the tree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio.h"
#include "engine/display/node.h"
#include "engine/input/events.h"

namespace vg {

class Game;

class EndScreen {
public:
    explicit EndScreen(Game& game) : game_(game) {}
    ~EndScreen();
    EndScreen(const EndScreen&) = delete;
    EndScreen& operator=(const EndScreen&) = delete;

    // Ends the running chapter with the named ending, the window opening where the player finished (both
    // coordinates, or the screen centre); false when an end screen already shows.
    bool endScreen(const std::string& name, std::optional<double> x = {}, std::optional<double> y = {});
    // Removes every end-screen object and cancels what it still had to do (the tree build).
    void teardown();
    bool exists() const { return group_.alive(); }

    // The end button, for every finger's began and ended while the end screen shows.
    void touch(const engine::TouchEvent& event);
    // Frame work: shows the first `letters` characters of the sentence (on even `time`), and keeps the
    // captured picture at its on-screen size while the window zooms.
    void revealLetters();
    void keepCaptureSize();

    const engine::Ref<engine::Group>& group() const { return group_; }
    const engine::Ref<engine::Sprite>& blossom() const { return blossom_; }
    const engine::Ref<engine::Sprite>& button() const { return button_; }
    const engine::Ref<engine::Image>& capture() const { return capture_; }
    const std::vector<engine::Ref<engine::Text>>& lines() const { return lines_; }
    const std::vector<std::string>& targetTexts() const { return targetTexts_; }
    double letters() const { return letters_; }
    double pace() const { return pace_; }

private:
    void place(std::optional<double> x, std::optional<double> y);
    // The window's group and the two paper layers, which travel and turn together.
    std::vector<engine::Ref<engine::Node>> movingWithWindow() const;
    void addParts();
    void captureEnding();
    void glideToCentre();
    void switchToAmbient();
    void writeSentence(double extraMs);
    void speakSentence(double extraMs);
    void zoomPaper();
    void pressButton();
    void pulseButton();

    engine::TimerHandle after(double ms, std::function<void()> fn);
    engine::TweenHandle keep(engine::TweenHandle tween);
    std::weak_ptr<const void> aliveToken() const;

    Game& game_;
    std::string name_;
    double pace_ = 1;
    engine::Ref<engine::Group> group_;
    engine::Ref<engine::Image> window_, multiply_, add_, capture_;
    engine::Ref<engine::Sprite> blossom_, button_;
    double captureStartScale_ = 1;
    std::vector<engine::Ref<engine::Text>> lines_;
    std::vector<std::string> targetTexts_;
    double letters_ = 0;
    bool buttonShown_ = false;
    std::vector<engine::TimerHandle> timers_;
    std::vector<engine::TweenHandle> tweens_;
    std::vector<engine::SoundHandle> sounds_;
    struct PaperRest {
        engine::Ref<engine::Rect> paper;
        double alpha, xScale, yScale;
    };
    std::vector<PaperRest> paperRest_;  // the paper's look before its zoom
    std::shared_ptr<int> alive_;        // replaced at every end screen, so value tweens of an old one end
};

}  // namespace vg

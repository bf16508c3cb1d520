// game/main/intro/intro.h: the intro: twelve beat-timed sets, the lettered and spoken poem line, the red
// brush and its stroke protocol, and the spots whose covering enters a chapter.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/audio/audio.h"
#include "engine/display/node.h"
#include "engine/input/events.h"
#include "game/main/intro/intro_data.h"
#include "game/main/intro/intro_final_data.h"

namespace vg {

class Game;

// One glyph of the running line, in layout order.
struct LetterSprite {
    engine::Ref<engine::Shape> node;  // a sheet sprite, or a text in a fallback font
    std::string letter;               // the glyph drawn; empty for an accent mark
    std::optional<bool> isSprite;     // unset for an accent mark
    int frames = 1;
    double startRotation = 0;
    double yOffset = 0;  // raised accents sit above their letter
};

struct Underline {
    engine::Ref<engine::Mesh> mesh;
    std::vector<int> connectionTable;  // 0-based letter indexes, each letter twice
};

// A blossom as the tree showed it, in content units and degrees.
struct BlossomPlace {
    double x = 0, y = 0, rotation = 0;
};

struct SpotCircle {
    double x, y;
};

// The chapter's spots placed over the running picture, with their radii.
struct PlacedSpots {
    double inner = 0, outer = 0;
    std::vector<SpotCircle> centres;
};

struct LineMatch {
    bool allHit = false;
    bool tooFar = false;
    bool opens() const { return allHit && !tooFar; }
};

// The star set's signs and the walk-up set's border, steep ground and carried tree.
struct SetProps {
    std::vector<engine::Ref<engine::Sprite>> starSprites;
    int countdown = -1000;  // ticks left of the final's star burst; -1000 at rest
    int styleNum = 1;       // the final's star style, 1-5
    engine::Ref<engine::Rect> borderImage, steepGroundImage;
    engine::Ref<engine::Sprite> carryTreeImage;
};

// What the final sequence adds to the intro while it runs.
struct FinalProps {
    int replayCursor = 0;  // into the stroke protocol
    bool replayChapterOnly = false;
    engine::Ref<engine::Rect> coverCache, finalCameraRect, rotoVignette;
    engine::Ref<engine::Image> inkDrop;
    std::vector<engine::TimerHandle> timers;  // pulses, the camera's wait, the radio calls
};

class Intro {
public:
    explicit Intro(Game& game);

    // Starts the intro from the tree; `quiet` keeps the beginning sound silent.
    void startStuff(bool quiet = false);
    void requestNextSet();
    void enterNextSet();
    // One beat tick; a redraw shows the running frame again without advancing it.
    void beatFrame(bool redrawOnly = false);
    // The tree's build tears the intro down: the beat stops, the intro rewinds to its first set and every
    // object it made goes; what is left of the tree set's props the tree removes itself.
    void teardown();

    // Lays out and voices the running set's line; false (after clearing) when `twig` has none.
    bool writeText();

    void makeStroke(double x, double y, std::optional<bool> isStart = {});
    void removeStrokes();
    // The frame loop's ink bleed: every leading drop leaves a trace and runs down the paper.
    void inkBleed();

    PlacedSpots createSpots(std::string_view name) const;
    std::vector<engine::Point> gatherStrokePoints() const;
    LineMatch compareLine(std::string_view name) const;
    void checkDrawing();
    void finishTap();
    // The final's spots from the blossoms the tree showed; unset unless every ending is found.
    void placeFinalSpots(const std::vector<BlossomPlace>& blossoms);

    // The game's close, from the tree set once every ending is found: red screen, boom, the sets again.
    void startFinal();
    // The skin chapter's entry takes the star signs away while the eyes are closed.
    void removeStarSprites();
    // The intro as the state report shows it.
    nlohmann::json stateJson() const;

    // The intro's share of the touch listener, for the sole primary touch: next-set taps, strokes, the check.
    void touch(const engine::TouchEvent& event);

    int currentSet() const { return currentSet_; }
    double rotoFrame() const { return rotoFrame_; }
    int setTransition() const { return setTransition_; }
    const intro_data::IntroSet& set(int number) const { return sets_[number - 1]; }
    const intro_data::IntroSet& runningSet() const { return set(currentSet_); }
    const std::vector<LetterSprite>& letterSprites() const { return letters_; }
    const std::vector<Underline>& underlineMeshes() const { return underlines_; }
    double brushWidth() const { return brushWidth_; }
    double brushTarget() const { return brushTarget_; }
    int spokenSet() const { return spokenSet_; }
    const std::array<engine::Point, 19>& finalSpots() const { return finalSpots_; }
    const SetProps& setProps() const { return props_; }
    const FinalProps& finalProps() const { return final_; }
    // The frame loop's share: the last picture sways as if held by a hand, and the darken flash and the
    // back-button hint stay above the scene.
    void shakeLastPicture();
    void overlaysToFront();
    engine::Ref<engine::Image> mainEndShot() const { return mainEndShot_; }
    double mainEndShotStartScale() const { return mainEndShotStartScale_; }
    engine::Ref<engine::Image> backBtnHint() const { return backBtnHint_; }
    engine::Ref<engine::Text> backBtnTextHint() const { return backBtnTextHint_; }
    engine::Ref<engine::Rect> darkenLastFrame() const { return darkenLastFrame_; }

    double glitchLevel = 0;  // the final's picture noise; every set starts it anew

private:
    void startMusic(bool quiet);
    void openEyes();
    void takeOverTree();
    void showOnTree(const std::string& file);
    static void showPicture(engine::Shape& shape, const std::string& file);
    void leaveTreeSet();
    void stepTransition();
    void advanceFrame(const intro_final_data::FinalRow* row);
    void showFrame(int n, const std::string& tag, const intro_final_data::FinalRow* row, double level);
    void lastSetStep(int n);
    void reachEnd();

    // The star and walk-up props (intro_props.cpp).
    void buildSetProps();
    void removeWalkupProps();
    void makeStarSprites(const std::string& sheetFile, bool glitch, int n);
    bool starStep(int n, bool& glitchOn);
    void walkupStep(int n);

    // The final's share of the set entry and the tick (intro_final*.cpp).
    void beginFinal();
    void laySceneMask();
    void finalSetEntry();
    void playRadioCall(int set);
    void finalTickStart();
    int finalLoop(int n, const intro_final_data::FinalRow& row, double& level);
    void staticGlitch(int n, const intro_final_data::FinalRow& row);
    void flowPicture(int n, const intro_final_data::FinalRow& row);
    void pullCorners(double amplitude);
    void showCameraThrough(int n);
    void finalLastSetStep(int n);
    bool starGlitch(int n, bool& glitchOn);
    void finalLetterColour(bool starGlitchOn);
    void replayStrokes();
    bool dropInk(const engine::TouchEvent& event);
    void removeFinalProps();

    void clearLine();
    void layLetter(const std::string& ch, const std::string& orig, int i, double& x, double& y, double& s,
                   bool fallback);
    void layUnderlines(const std::vector<size_t>& rowStarts, bool endsWithMarker);
    void queueNarration();
    void animateLetters();
    void bendUnderlines();

    void shedBleedDrop(double x, double y);
    void recordStrokes();
    void touchBegan(const engine::TouchEvent& event);
    void touchEnded(const engine::TouchEvent& event);
    void checkLater(double ms, const std::string& phase);
    void flashEndHint(double y);
    bool skinPossible() const;
    int pointCount() const;

    Game& game_;
    std::array<intro_data::IntroSet, intro_data::setCount> sets_;
    int currentSet_ = 1;
    double rotoFrame_ = 0;
    int setTransition_ = intro_data::transition::requested;
    int spokenSet_ = 0;
    engine::TimerHandle beatFrameTimer_;
    engine::TimerHandle introMusicTimer_, ambientTimer_;
    engine::TimerHandle narrationPoll_;
    std::vector<engine::TimerHandle> checks_;
    engine::SoundHandle voiceLine_;

    std::vector<LetterSprite> letters_;
    std::vector<Underline> underlines_;

    double brushWidth_ = 20, brushTarget_ = 20;
    engine::Point outerEdgePoint_, innerEdgePoint_, lastStrokePoint_;

    std::array<engine::Point, 19> finalSpots_;
    engine::Ref<engine::Image> mainEndShot_;
    double mainEndShotStartScale_ = 1;
    engine::Ref<engine::Image> backBtnHint_;
    engine::Ref<engine::Text> backBtnTextHint_;
    engine::Ref<engine::Rect> darkenLastFrame_;

    SetProps props_;
    FinalProps final_;
    int finaleLayer_ = 0;         // which variant of a glitch picture the next glitch tick shows
    std::string finalZoomStyle_;  // the final's last set plays from the final's own folder
};

}  // namespace vg

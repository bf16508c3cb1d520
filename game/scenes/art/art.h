// game/scenes/art/art.h: the art chapter: a painting ripped into its hidden margins (to the movie) or into
// loose cut-outs (to gaming, knit or on), the style cycle with the ball (to the comic), and the framed
// picture shredded to the art ending.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/display/node.h"
#include "engine/physics/physics.h"
#include "game/main/shell/scene_module.h"

namespace vg::scenes {

class Art final : public SceneModule {
public:
    explicit Art(ChapterContext& game) : game_(game) {}

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void collision(const engine::Collision& event) override;
    void blink() override;
    void destroy() override;
    // Where a script aims: the cut-outs, the ball and the hole, the frame and its sign, in screen units.
    nlohmann::json stateJson() const override;

    // Where a rip lands: nowhere yet, the painting, or one of the two margin covers.
    enum class RipTarget { None, Painting, TopCover, BottomCover };

    // What tests and captures read.
    const std::string& artStyle() const { return artStyle_; }
    RipTarget ripTarget() const { return ripTarget_; }
    size_t stampCount() const { return whiteOut_.size(); }
    int stampFrame(size_t i) const { return whiteOut_[i].frame; }
    double stampScale(size_t i) const { return whiteOut_[i].scale; }
    RipTarget stampTarget(size_t i) const { return whiteOut_[i].target; }
    // A cut-out's centre on the screen (1-based), its node and body.
    engine::Point cutoutOnScreen(int i) const;
    const engine::Ref<engine::Image>& cutout(int i) const {
        return stijlMain_[static_cast<size_t>(i - 1)].image;
    }
    const engine::Body& cutoutBody(int i) const { return stijlMain_[static_cast<size_t>(i - 1)].body; }
    const engine::Ref<engine::Group>& artGroup() const { return artGroup_; }
    int heldPiece() const { return heldPiece_; }  // 0: nothing held
    const engine::Ref<engine::Image>& calendarHint() const { return calendarHint_; }
    const engine::Ref<engine::Rect>& ball() const { return ball_; }
    const engine::Ref<engine::Rect>& hole() const { return hole_; }
    engine::Body ballBody() const { return ballBody_; }
    size_t inkMarks() const { return deco_.size(); }
    const engine::Ref<engine::Group>& comicGroup() const { return comicGroup_; }
    const engine::Ref<engine::Group>& frameGroup() const { return frameGroup_; }
    const engine::Ref<engine::Image>& artSign() const { return artSign_; }
    bool previewOpen() const { return previewOpen_; }
    size_t strips() const { return shred_.size(); }
    // How far the wall behind the painting is uncovered, 0 to 1.
    double uncovered() const { return frameBg_ ? frameBg_->height() / origHeight_ : 0; }
    bool pushShows() const { return framePush_ && framePush_->isVisible; }
    engine::Point frameCentre() const { return frameCentreOnScreen(); }

private:
    struct Cutout {
        engine::Ref<engine::Image> image;
        int index = 0;
        double frontness = 0;
        double origX = 0, origY = 0, startX = 0, startY = 0;
        engine::Body body;
    };
    struct Stamp {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Image> shadow;  // only in the painting
        RipTarget target = RipTarget::Painting;
        int frame = 1;
        double scale = 1;
    };
    struct Cover {
        engine::Ref<engine::Snapshot> snapshot;
        engine::Ref<engine::Rect> cover, subtractRect;
    };

    // The painting, its rips and the movie exit (art_painting.cpp).
    void buildPainting();
    void makeCutouts();
    void makeOuterRects();
    void makeBlackLines();
    void makeCovers();
    Cover makeCover(double y, double width, bool top);
    engine::Point lineAt(int line) const;  // a black line's place in the painting, from its table row
    engine::Ref<engine::Group> targetGroup(RipTarget target) const;
    engine::Ref<engine::Snapshot> targetSnapshot(RipTarget target) const;
    engine::Point toTarget(RipTarget target, engine::Point screen) const;
    void addRip(double x, double y, double scale, RipTarget target);
    void restack();
    void ripBegan(const engine::TouchEvent& event);
    void ripMoved(const engine::TouchEvent& event);
    bool bloboTest() const;
    bool movieTest() const;
    void exitToMovie();
    const Cover* coverOf(RipTarget target) const;

    // The loose cut-outs: the blobo style, picking, turning, discards and the gaming and knit exits
    // (art_sheets.cpp).
    void setArtStyle(const std::string& style);
    void becomeBlobo();
    void loosenCutouts();
    void bloboFrame();
    void pickBegan(const engine::TouchEvent& event);
    void secondFingerBegan(const engine::TouchEvent& event);
    void heldMoved(const engine::TouchEvent& event, bool first);
    void fingerCircleMoved(const engine::TouchEvent& event);
    void turnHeld(const engine::TouchEvent& event);
    void releaseAll();
    void releaseSome();
    void letGo();
    void cancelHold();
    void proposePick(const engine::Collision& event);
    void pick();
    void discard(Cutout& c);
    void checkGamingExit();
    void checkKnitExit();
    void handOff(std::vector<double> stub, const std::string& chapter);
    void parkFingerCircle();
    bool picking() const { return artStyle_ == "blobo" || artStyle_ == "snipwell"; }
    engine::Point inGroup(const engine::TouchEvent& event) const;
    Cutout& piece(int i) { return stijlMain_[static_cast<size_t>(i - 1)]; }

    // The ball and the hole, the style cycle, the ball's flight and the comic window (art_cycle.cpp).
    void makeBallAndHole();
    engine::Ref<engine::Rect> makeWindowed(engine::Point place, double size, double windowY);
    void ballAndHoleIntoGroup();
    void setSheet(const engine::Ref<engine::Rect>& node, std::string_view sheet);
    void setBallWindow(double y);
    void styleOfTheCycle(const std::string& style);
    void doodla(std::string_view sheet);
    void ballBegan(const engine::TouchEvent& event);
    void ballMoved(const engine::TouchEvent& event);
    void ballTap();
    engine::Point ballOnScreen() const;
    void removeTrail();
    void trailFrame();
    void addInkMark(double x, double y);
    void restFrame();
    void ballCollision(const engine::Collision& event);
    void ballInHole();
    void openComicWindow();
    std::vector<double> comicHandOff() const;
    void comicTouch(const engine::TouchEvent& event);
    void comicFrame();

    // The framed picture, its sign, the strips pulled out of the frame and the art ending (art_shred.cpp).
    void framePicture();
    engine::Picture artworkPicture(const engine::Picture& capture) const;
    void makeWall();
    void makeFrame();
    void makeSign();
    void makeStrips(const engine::Picture& artwork);
    void signTouched(const engine::TouchEvent& event);
    void closePreview(double scaleX, double scaleY);
    void shredTouch(const engine::TouchEvent& event);
    void shredFrame();
    void curlFrame();
    void pullTicks();
    engine::Point frameCentreOnScreen() const;

    // Per-frame and touch dispatch (art.cpp).
    void paintingTouch(const engine::TouchEvent& event);
    void musicLevels();
    void after(double ms, std::function<void()> fn);
    bool running() const;
    void clearPainting();
    void clearFrame();

    ChapterContext& game_;
    std::vector<engine::TimerHandle> artTimers_;
    std::string artStyle_ = "quadrix";
    RipTarget ripTarget_ = RipTarget::None;

    engine::Ref<engine::Rect> bg_;
    engine::Ref<engine::Group> artGroup_;
    double targetScale_ = 1;
    engine::Ref<engine::Circle> touchCircle_;
    engine::Body touchCircleBody_;
    std::vector<Cutout> stijlMain_;
    std::vector<engine::Ref<engine::Rect>> outerRect_;
    std::vector<engine::Ref<engine::Image>> blackLine_;
    std::optional<Cover> topCover_, bottomCover_;
    engine::Sheet whiteSheet_, shadowSheet_;
    std::vector<Stamp> whiteOut_;
    std::vector<engine::Ref<engine::Node>> deco_;

    std::vector<int> pickCandidates_;
    engine::Point pickAt_;
    int heldPiece_ = 0;
    engine::TouchJoint touchJoint_;
    double twoFingerAngle_ = 0;
    int bloboFrames_ = 0;
    engine::Ref<engine::Image> calendarHint_;

    engine::Ref<engine::Rect> ball_, hole_;
    engine::Body ballBody_, holeBody_;
    engine::Point ballInGroup_, holeInGroup_, lastTrail_, lastDeco_;
    bool ballReady_ = false, rangBell_ = false;
    std::array<double, 3> speeds_{};
    engine::Ref<engine::Line> shwife1_, shwife2_;
    double trailWidth_ = 0;
    engine::Ref<engine::Group> comicGroup_;
    engine::Ref<engine::Rect> comicBg_;
    std::vector<engine::Ref<engine::Rect>> comicMain_;
    engine::Point maskTarget_;

    struct Strip {
        engine::Ref<engine::Rect> node;
        engine::Body body;
        int column = 1;
        int curlF = 1;
        double baseScaleY = 1;
        engine::Point offset;  // the window on the artwork, in picture sizes
    };
    engine::Ref<engine::Group> frameGroup_;
    engine::Ref<engine::Image> screenCap_;
    engine::Ref<engine::Rect> frameBg_, framePush_;
    double frameW_ = 0, frameH_ = 0, origHeight_ = 0, wallScaleX_ = 1;
    std::vector<engine::Ref<engine::Rect>> frame_;
    engine::Ref<engine::Image> artSign_;
    engine::Ref<engine::Text> signYear_;
    bool signBeganTouchOn_ = false;
    engine::Ref<engine::Group> artSignPrev_;
    bool previewOpen_ = false;
    std::vector<Strip> shred_;
    std::vector<engine::PivotJoint> shredJoint_;
    int shredColumns_ = 10;
    double shredPull_ = 0, pullSinceTick_ = 0;
};

}  // namespace vg::scenes

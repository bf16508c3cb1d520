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

    // Per-frame and touch dispatch (art.cpp).
    void paintingTouch(const engine::TouchEvent& event);
    void musicLevels();
    void after(double ms, std::function<void()> fn);
    bool running() const;
    void clearPainting();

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
};

}  // namespace vg::scenes

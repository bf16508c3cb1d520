// game/scenes/wobble/wobble.h: the wobble chapter: a field of dots that flee the finger, one of them zoomed
// into a wobbling disc that calms near a dead point, and a spiral of dashes whose asterisk ends it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/anim/tween.h"
#include "engine/display/node.h"
#include "engine/physics/physics.h"
#include "game/main/shell/scene_module.h"

namespace vg::scenes {

class Wobble final : public SceneModule {
public:
    explicit Wobble(ChapterContext& game);

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void blink() override;
    void destroy() override;
    nlohmann::json stateJson() const override;

    struct Dot {
        engine::Ref<engine::Image> image, stroke;
        double origX = 0, origY = 0, toX = 0, toY = 0, edgeFactor = 0;
        bool chosenOne = false;
    };
    struct MeshPoint {
        double origX = 0, origY = 0, targetX = 0, targetY = 0, x = 0, y = 0;
        int index = 0;
    };
    // One of the two meshes of the disc, easing its tint toward its grey.
    struct DiscMesh {
        engine::Ref<engine::Mesh> mesh;
        std::array<double, 3> color{1, 1, 1};
        double grey = 1;
    };
    struct Dash {
        engine::Ref<engine::RoundedRect> node;
        double origX = 0, origY = 0, origR = 0, wantsHome = 0, fastness = 1;
        std::optional<bool> didTak;          // every 20th dash: its tick has fired
        std::optional<double> anchorTarget;  // the asterisk's dashes once pressed
    };
    struct Point {
        double x = 0, y = 0;
    };

    int fieldColumns() const { return fieldColumns_; }
    int fieldRows() const { return fieldRows_; }
    const std::vector<Dot>& fieldDots() const { return fieldDots_; }
    const engine::Ref<engine::Group>& fieldGroup() const { return fieldGroup_; }
    const std::vector<MeshPoint>& meshPoints() const { return meshPoints_; }
    size_t triangleCount() const;
    std::optional<Point> deadPoint() const { return deadSet_ ? std::optional<Point>(dead_) : std::nullopt; }
    Point controller() const { return {controllerX_, controllerY_}; }
    const std::vector<Dash>& dashes() const { return dashes_; }
    // The first dot still chosen, or none.
    const Dot* chosenDot() const;

private:
    void buildField();
    void makeDots();
    void fieldFrame();
    void touchField(const engine::TouchEvent& event);
    void releaseField(const engine::TouchEvent& event);
    void zoomInto(Dot& dot);

    void buildDisc();
    void discFrame();
    void discTicks(double distance);
    void touchDisc(const engine::TouchEvent& event);

    void startSpiral();
    void makeDashes();
    void dashFrame();
    void touchSpiral(const engine::TouchEvent& event);

    ChapterContext& game_;
    int fieldColumns_ = 0, fieldRows_ = 0;
    std::vector<engine::TimerHandle> wobbleTimers_;
    std::vector<engine::TweenHandle> zoomTweens_;  // the field's zoom and the meshes' growth
    double tickAnchorX_ = 0, tickAnchorY_ = 0;
    double lastTickFrame_ = 0;
    std::optional<double> tickInterval_;  // kept from one visit to the next

    engine::Ref<engine::Group> fieldGroup_;
    std::vector<Dot> fieldDots_;
    engine::Ref<engine::Circle> fieldTouchPoint_;
    engine::Body touchBody_;
    engine::TouchJoint touchJoint_;
    bool isTouched_ = false;
    double push_ = 0;  // negative while the finger pushes the dots away
    engine::Ref<engine::Image> cacheCircle_;

    std::vector<MeshPoint> meshPoints_;
    DiscMesh wobbleMesh_, wobbleMeshInner_;
    Point dead_;  // where the wobble calms; it counts once the first touch of the disc has set it
    bool deadSet_ = false;
    double controllerTargetX_ = 0, controllerTargetY_ = 0, controllerX_ = 0, controllerY_ = 0;
    double strength_ = 1;

    engine::Ref<engine::Group> dashGroup_;
    std::vector<Dash> dashes_;
};

}  // namespace vg::scenes

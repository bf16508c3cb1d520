// game/scenes/calendar/calendar.h: the calendar chapter, a tear-off day calendar whose pages hang as a soft
// cloth: torn off one by one, shaken on three marked pages into other chapters, ended on the red sheet.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/tween.h"
#include "engine/display/node.h"
#include "engine/physics/physics.h"
#include "game/main/shell/scene_module.h"
#include "game/scenes/calendar/calendar_pages.h"

namespace vg::scenes {

// One point of a page's cloth: an invisible disc with its body, pulled softly towards its target.
struct ClothPoint {
    engine::Ref<engine::Circle> node;
    engine::Body body;
    engine::TouchJoint touchJoint;  // none on a falling page's points
    double origX = 0, origY = 0;    // rest position, content units
    int index = 0;                  // 1 to 24, also its vertex in the mesh
    bool topRow = false;
    engine::Point position() const { return body.position(); }
};

// A page as a mesh on its points and their joints.
struct Cloth {
    std::vector<ClothPoint> points;  // by index - 1
    std::vector<engine::Joint> joints;
    std::vector<engine::DistanceJoint> edges;  // the horizontal ones, springs once the page moves
    bool awake = false;
    engine::Ref<engine::Mesh> mesh;
    bool ripped = false;
    int lifeTime = 0;  // frames since a torn page began to fall
    const ClothPoint& point(int index) const { return points[static_cast<size_t>(index - 1)]; }
};

class Calendar final : public SceneModule {
public:
    explicit Calendar(ChapterContext& game) : game_(game), pages_(game) {}

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void shake() override;
    void gyro(const engine::GyroscopeEvent& event) override;
    void blink() override;
    void destroy() override;
    nlohmann::json stateJson() const override;

    int pageIndex() const { return pageIndex_; }
    CalendarPages& pages() { return pages_; }
    const Cloth& page() const { return page_; }
    const std::optional<Cloth>& fallingPage() const { return fallingPage_; }
    bool pressed() const { return pressed_; }

private:
    double pageWidth() const;
    double pageHeight() const;
    void buildPage();
    Cloth makeCloth(const std::vector<ClothPoint>* copyOf);
    void linkPoints(Cloth& cloth);
    void removeCloth(Cloth& cloth);
    engine::PictureSource pagePicture(int page) const;
    void showUnder();
    void followPoints(Cloth& cloth);
    void layShadow(const Cloth& cloth);
    void grab();
    void drag(const engine::TouchEvent& event, double dx, double dy);
    void rip(double fingerY);
    void turnPage();
    void push(double dx, double dy);
    void runEnding();
    void wakePage(Cloth& cloth);

    ChapterContext& game_;
    CalendarPages pages_;
    engine::Ref<engine::Group> group_;
    Cloth page_;
    std::optional<Cloth> fallingPage_;
    engine::Ref<engine::Rect> nextPage_, shadow_;
    engine::Ref<engine::Image> pageBackdrop_;
    std::vector<engine::TweenHandle> tweens_;
    int pageIndex_ = 0;
    double redness_ = 0;
    bool pressed_ = false;
    bool pageGrabbed_ = false;
    bool shadowOnFallingPage_ = false;
};

}  // namespace vg::scenes

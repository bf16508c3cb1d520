// game/scenes/comic/comic.h: the comic chapter, a page of four layered panels that look deep as the view
// turns (by the gyroscope, or by the finger on phones without one), whose asterisk can only be pressed from
// the right side.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/display/node.h"
#include "game/main/shell/scene_module.h"
#include "game/scenes/comic/comic_data.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

// Whether the asterisk shows from the view (x, y): only from the right side does it peek out between its
// panel's layers.
bool comicOpenRegion(double viewX, double viewY);

class Comic final : public SceneModule {
public:
    explicit Comic(ChapterContext& game) : game_(game) {}

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void gyro(const engine::GyroscopeEvent& event) override;
    void blink() override;
    void destroy() override;
    nlohmann::json stateJson() const override;

    double viewX() const { return viewX_; }
    double viewY() const { return viewY_; }
    bool gyroSeen() const { return gyroSeen_; }
    bool active() const { return active_; }
    // Where the asterisk shows on the screen: where it is pressed and where the end screen opens.
    engine::Point hotSpotOnScreen() const;
    // Layer 1 (front) to 4 (back) of panel 1 to 4.
    const engine::Ref<engine::Image>& layer(int panel, int number) const {
        return layers_[static_cast<size_t>(panel - 1)][static_cast<size_t>(number - 1)];
    }
    const engine::Ref<engine::Group>& panel(int number) const {
        return panels_[static_cast<size_t>(number - 1)];
    }
    const engine::Ref<engine::Image>& asterisk() const { return asterisk_; }

private:
    void makePanel(int number);
    void flyIn(int number, const std::array<double, comic_data::handOffSize>& from);
    std::array<double, comic_data::handOffSize> handOff() const;
    void setActive(bool on);

    ChapterContext& game_;
    // The view outlives the visit: a later one starts where this one was left.
    double viewX_ = 0, viewY_ = 0;
    bool gyroSeen_ = false;

    engine::Ref<engine::Group> root_;
    std::array<engine::Ref<engine::Group>, comic_data::panels> panels_;
    std::array<std::array<engine::Ref<engine::Image>, comic_data::layers>, comic_data::panels> layers_;
    engine::Ref<engine::Image> asterisk_;
    engine::Ref<engine::Circle> hotSpot_;
    bool active_ = false;
    std::vector<engine::TweenHandle> tweens_;
};

}  // namespace vg::scenes

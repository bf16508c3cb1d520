// game/scenes/tear/tear.h: the tear chapter, a painted loop that runs until the charger is plugged in or out,
// then a hidden item that ends it.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/display/node.h"
#include "game/main/shell/scene_module.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

class Tear final : public SceneModule {
public:
    explicit Tear(ChapterContext& game) : game_(game) {}

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void blink() override;
    void destroy() override;

    int picture() const { return picture_; }
    int detailFrame() const { return detailFrame_; }

private:
    std::string path(std::string_view name) const;
    std::string framePath(int number) const;
    void pictureStep();
    void stepDetail();
    void unplug();
    void pressItem();
    void release();

    ChapterContext& game_;
    engine::Ref<engine::Group> group_;
    engine::Ref<engine::Rect> sameColorBg_, main_, plug_, endItem_, detail_, contrastBg_;
    std::vector<engine::TimerHandle> timers_;
    std::string chargerAtStart_;
    int picture_ = 0;
    int detailFrame_ = 1;
    double startScale_ = 1;
};

}  // namespace vg::scenes

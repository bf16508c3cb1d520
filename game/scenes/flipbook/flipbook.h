// game/scenes/flipbook/flipbook.h: the flipbook chapter, a stack of tree drawings in a wireframe cube that
// the player flips deeper into by pressing harder or by laying more fingers down, until the final tree and
// its gull show.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/display/node.h"
#include "game/main/shell/scene_module.h"
#include "game/misc/model_kit.h"
#include "game/scenes/flipbook/flipbook_data.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

class Flipbook final : public SceneModule {
public:
    explicit Flipbook(ChapterContext& game) : game_(game) {}

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void blink() override;
    void destroy() override;

    bool pressureMode() const { return pressureMode_; }
    int pageCount() const { return mode_.n + 1; }
    int shownPage() const { return shownPage_; }
    double flipF() const { return flipF_; }
    bool revealed() const { return swingF_ >= 0; }
    bool gullActive() const { return gullActive_; }
    // Where the gull's centre shows on the stage.
    engine::Point gullCentre() const;

private:
    struct Label {
        engine::Ref<engine::Text> text;
        std::optional<int> belongsToTouchId;  // free when empty; touch ids start at 0 on the desktop
    };

    double pageZ(int page) const;
    int pagePoint(int page, int corner) const { return (page - 1) * 4 + corner; }
    int cubePoint(int corner) const { return pageCount() * 4 + corner; }
    int markerPoint(int page) const { return pageCount() * 4 + 8 + page; }
    engine::Point projected(int point) const;
    void lay(const engine::Ref<engine::Rect>& picture, const std::array<int, 4>& points) const;
    void build();
    void placeLines();
    void readInput();
    void showPage();
    void reveal();
    void swing();
    void updateLabels();
    void hideLabels();
    void began(const engine::TouchEvent& event);
    void moved(const engine::TouchEvent& event);
    void ended(const engine::TouchEvent& event);

    ChapterContext& game_;
    flipbook_data::Mode mode_ = flipbook_data::multitouchMode;
    bool pressureMode_ = false;
    engine::Ref<engine::Group> root_;
    Model model_;  // the chapter's own points, projected with the kit; its group is the cube's group
    std::vector<engine::Ref<engine::Rect>> pages_;
    std::vector<engine::Ref<engine::Node>> markers_;
    std::vector<engine::Ref<engine::Rect>> lines_;
    engine::Ref<engine::Rect> finalTree_, gull_;
    std::vector<Label> labels_;
    double flipTarget_ = 0, flipF_ = 0, flipEase_ = 0.2, swingF_ = -1;
    int shownPage_ = 0, previousPage_ = flipbook_data::firstPreviousPage;
    bool pressureCancelled_ = false, gullActive_ = false;
};

}  // namespace vg::scenes

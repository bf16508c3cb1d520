// game/scenes/error/error.h: the error chapter: a fake system alert made of the player's chat texts over the
// captured scene it came from, turned with the phone; then an arm puzzle turned the same way, and its ending.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/display/node.h"
#include "game/main/shell/scene_module.h"

namespace vg::scenes {

// The alert's three texts, longest first: the player's texts where there are enough, else placeholders.
struct AlertTexts {
    struct Role {
        std::string text, font;
        double size = 0;
    };
    std::array<Role, 3> roles;  // the body, the headline, the button
};
// Sorts a copy: the record keeps the order the texts were sent in. Equal lengths keep that order too.
AlertTexts alertTexts(const std::vector<std::string>& chatProtocoll, const std::string& systemFont);

class Error final : public SceneModule {
public:
    explicit Error(ChapterContext& game) : game_(game) {}

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void gyro(const engine::GyroscopeEvent& event) override;
    void blink() override;
    void destroy() override;
    nlohmann::json stateJson() const override;

    double rotation() const { return r_; }
    // Where the alert's button strip is: "snapshot" while drawn into the alert, "rotationGroup" while it
    // takes touches, "" when there is none.
    std::string stripPlace() const;
    int visibleDots() const { return visibleDots_; }
    bool blossomShown() const { return endBluete_ && endBluete_->isVisible; }
    int hubFrame() const;
    const engine::Ref<engine::Group>& puzzleGroup() const { return puzzleGroup_; }
    const engine::Ref<engine::Group>& rotationGroup() const { return rotationGroup_; }
    const engine::Ref<engine::Image>& popupBottom() const { return popupBottom_; }
    const engine::Ref<engine::Text>& popupText() const { return popupText_; }
    const engine::Ref<engine::Text>& popupHeadline() const { return popupHeadline_; }
    const engine::Ref<engine::Text>& popupOK() const { return popupOK_; }
    // The tip of the arm's last segment in the puzzle group.
    engine::Point tip() const;
    // Sets the turn at once, as the gyroscope would have.
    void turnTo(double r) { r_ = r; }

private:
    void showAlert();
    void layOutAlert();
    void stripOut();
    void pressStrip(const engine::TouchEvent& event);
    void dismiss();
    void buildPuzzle();
    void puzzleFrame();
    void placeArm();
    void coverCheck();
    void clearPuzzle();
    void pressHub(const engine::TouchEvent& event);
    void releaseHub();
    void turn();

    ChapterContext& game_;
    double r_ = 0;  // the chapter's turn in degrees

    engine::Ref<engine::Group> rotationGroup_;
    engine::Ref<engine::Image> screenCap_;
    engine::Ref<engine::Rect> blackBg_;
    engine::Ref<engine::Snapshot> popupSnap_;
    engine::Ref<engine::RoundedRect> popupBg_;
    engine::Ref<engine::Text> popupText_, popupHeadline_, popupOK_;
    engine::Ref<engine::Image> popupBottom_;
    bool stripActive_ = false;

    engine::Ref<engine::Group> puzzleGroup_;
    engine::Ref<engine::Image> bah_, path_, fig_, pushed_, hint_;
    std::vector<engine::Ref<engine::Image>> coverCircle_;
    engine::Ref<engine::Sprite> endBluete_;
    std::array<engine::Ref<engine::Image>, 3> arm_;
    std::array<engine::Ref<engine::Image>, 4> circle_;  // the three tips, then the hub
    std::optional<int> lastCoveredIndex_;
    int visibleDots_ = 0;
};

}  // namespace vg::scenes

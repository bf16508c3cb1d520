// game/scenes/milk/milk.h: the milk carton chapter: a risograph-printed carton turned by the phone's
// attitude, whose photo face ends it and whose far tilt opens the movie ending.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/display/node.h"
#include "game/main/shell/scene_module.h"
#include "game/misc/model_kit.h"
#include "game/scenes/milk/milk_data.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

// One face of the carton with its projection and its print layers.
struct CartonFace {
    int index = 0;
    milk_data::FaceRole role;
    std::array<engine::Point, 4> quad{};  // carton-group units; a triangle repeats its third corner
    bool facing = false;
    double dotProduct = 0;
    double centerX = 0, centerY = 0;
    engine::Ref<engine::Rect> grundierung, image, red, animation;
    bool hide = false;  // the roof rule holds the image back
    int animationStep = 1;
};

class Milk final : public SceneModule {
public:
    explicit Milk(ChapterContext& game);

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void gyro(const engine::GyroscopeEvent& event) override;
    void accelerometer(const engine::AccelerometerEvent& event) override;
    void blink() override;
    void destroy() override;

    double yaw() const { return yaw_; }
    double pitch() const { return pitch_; }
    double originF() const { return originF_; }
    const std::vector<CartonFace>& faces() const { return faces_; }
    const CartonFace& face(int number) const { return faces_[static_cast<size_t>(number - 1)]; }
    bool pressed() const { return pressMarker_ && pressMarker_->isVisible; }
    // The group the photo and the other image prints lie in.
    const engine::Ref<engine::Group>& imageGroup() const { return imageGroup_; }
    // Where the photo face's centre shows on the stage.
    engine::Point photoCentre() const;

private:
    void buildGround();
    void buildFaces();
    void project();
    void stack();
    void applyRoofRule();
    void printTick();
    void setCartonScale();
    void jitter();
    void showLayers();
    void layLayers();
    void stepPrinting(CartonFace& face);
    engine::PictureSource photoPicture() const;
    double cartonScale() const;

    ChapterContext& game_;
    ModelDataCube cube_;
    Model model_;  // its group is the hidden carton group
    std::vector<CartonFace> faces_;
    engine::Ref<engine::Group> root_, primerGroup_, frameGroup_, imageGroup_, redGroup_, subtractGroup_;
    engine::Ref<engine::Rect> yellow_, paper_, pressMarker_;
    engine::Ref<engine::Image> signature_;
    engine::TweenHandle intro_;
    double yaw_ = milk_data::startYaw, pitch_ = milk_data::startPitch, originF_ = 1;
    int signatureFrame_ = 1;
    bool firstFrame_ = true;
};

}  // namespace vg::scenes

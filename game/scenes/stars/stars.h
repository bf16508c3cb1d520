// game/scenes/stars/stars.h: the skin chapter: a hand-held patch of skin whose pigment spots the player joins
// with tattoo lines, leading either to a turnable star sky or to rubber stars pinned on scars.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/anim/tween.h"
#include "engine/physics/physics.h"
#include "game/main/shell/scene_module.h"
#include "game/misc/model_kit.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

// A star of the model or of the sky's decoration, drawn as a core sprite and three glow parts.
struct Star {
    int number = 0;
    engine::Ref<engine::Sprite> sprite, partB, partC, partD;
    double size = 0;
    int lineNum = 0;
    double baseColor = 1, generalSize = 1;
    bool isMain = false, isDeco = false;
    double alphaFactor = 1, sizeFactor = 1;
    // Rubber stars only.
    engine::Body body;
    engine::TouchJoint ringJoint;
};

struct PigmentSpot {
    engine::Ref<engine::Sprite> spot, overlay;
};

// A line between two stars; on the skin its tattoo shows it, in the sky the line itself.
struct StarLine {
    int starA = 0, starB = 0;
    engine::Ref<engine::Image> image;
    double size = 0;
    // While it springs from the stroke's bend into a straight line.
    engine::Ref<engine::Circle> wobbleMid;
    double lifeTime = 0;
    engine::Ref<engine::Line> wobbleLine;
};

struct Scar {
    engine::Ref<engine::Sprite> sprite, crust;
    int connectedTo = 0;  // the star pinned on it, 0 when free
};

struct FinalStar {
    engine::Ref<engine::Sprite> sprite, partB, partC, partD;
    bool touched = false;
};

// Points on the quadratic curve from a to b bent toward `bend`: 2 below 30 units of length, 10 from 114 on;
// none when a point is not finite or the length overflows.
std::vector<engine::Point> strokeCurve(engine::Point a, engine::Point bend, engine::Point b);

// A star's core and its three glows, four frames in a square sheet.
engine::Sheet starPartsSheet(std::string_view file);

class Stars final : public SceneModule {
public:
    explicit Stars(ChapterContext& game);

    void start() override { build(); }
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void gyro(const engine::GyroscopeEvent& event) override;
    void blink() override;
    void destroy() override;

    // What tests and the state report look at.
    bool built() const { return static_cast<bool>(model_.group); }
    const std::string& viewMode() const { return viewMode_; }
    const std::vector<Star>& stars() const { return star_; }
    const std::vector<StarLine>& starLines() const { return starLines_; }
    const std::vector<Scar>& scars() const { return scar_; }
    const std::vector<PigmentSpot>& pigmentSpots() const { return pigmentSpots_; }
    const std::optional<FinalStar>& finalStar() const { return finalStar_; }
    engine::Ref<engine::Sprite> piercing() const { return piercing_; }
    engine::Ref<engine::Group> skinGroup() const { return skinGroup_; }
    engine::Ref<engine::Group> starGroup() const { return starGroup_; }
    engine::Ref<engine::Image> bakedSkin() const { return fckBug_; }
    double shakeBoost() const { return shakeBoost_; }
    double skyYaw() const { return skyYaw_; }
    double skyPitch() const { return skyPitch_; }
    double skyCloseness() const { return skyCloseness_; }
    int strokeStar() const { return strokeStar_; }
    bool holdsStar() const { return static_cast<bool>(flummiTouchJoint_); }
    const Model& model() const { return model_; }

private:
    // stars.cpp: the chapter's life and frame order.
    void build();
    Star newStar(int number, const engine::Sheet& sheet);
    void placeStars();
    void handShake();
    Star& starAt(int number) { return star_[static_cast<size_t>(number - 1)]; }
    engine::Point starPos(int number) const;
    void keep(const engine::TweenHandle& tween) { tweens_.push_back(tween); }

    // stars_skin.cpp: the skin layer, its boil and its bake.
    void makeSkin();
    void boil();
    void reboil(bool flummi);
    void makeRedTriangles(double alpha);
    void placeTattooLines();
    void bakeSkin();

    // stars_lines.cpp: painting star lines.
    void paintTouch(const engine::TouchEvent& event);
    bool pickStrokeStart(double x, double y);
    bool addStarLine(int a, int b, double bendX, double bendY);
    void drawRubberLine();
    void updateStarLines();
    void glowPigments();
    void checkOutcome();
    void endStroke();

    // stars_sky.cpp: the zodiac sky.
    void makeSkyBackdrop();
    void showFishies();
    void buildStarSky();
    void startRotateStars();
    void skyFrame();
    void placeSkyExtras();
    void skyTouch(const engine::TouchEvent& event);

    // stars_rubber.cpp: rubber stars, scars and the piercing.
    void startFlummi();
    void grabRubberStar(double x, double y);
    void flummiTouch(const engine::TouchEvent& event);
    void boilScars();
    void jitterPiercing();
    void scarTest();
    void pinOnScars();
    void releaseJoints();

    ChapterContext& game_;
    ModelDataCube starsModelDataCube_;

    std::string viewMode_ = "skin";
    double skyYaw_ = 0, skyPitch_ = 0, skyYawTarget_ = 0, skyPitchTarget_ = 0;
    double skyCloseness_ = 0;
    Model model_;  // the star model; its group is `starModelGroup`
    engine::Ref<engine::Group> starGroup_, skinGroup_;
    std::vector<Star> star_;
    std::vector<PigmentSpot> pigmentSpots_;
    engine::Sheet starSheet_;

    engine::Ref<engine::Rect> skinTile_, skinTileDark_, skinTileHair_;
    engine::Ref<engine::Image> skinOverlayMultiply_, skinOverlayScreen_;
    engine::Ref<engine::Image> fckBug_;
    std::vector<Scar> scar_;
    engine::Ref<engine::Sprite> piercing_;
    bool beingTouched_ = false;
    std::vector<engine::Ref<engine::Image>> skinLine_;
    std::vector<engine::Ref<engine::Polygon>> skinPoly_;

    engine::Ref<engine::Circle> paintStartPoint_, paintMidPoint_, paintEndPoint_;
    int strokeStar_ = 0;
    engine::Ref<engine::Line> paintCacheLine_;
    std::vector<StarLine> starLines_;
    bool freshStroke_ = true;
    double eighthLineFrame_ = 0;

    double shakeBoost_ = 1;
    double darkWalk_ = 0, hairWalk_ = 0, lastSkinPitch_ = 0, lastSkinYawn_ = 0;

    engine::Ref<engine::Rect> universeBg_, flash_;
    std::optional<FinalStar> finalStar_;
    engine::Body wallBody_;
    std::optional<engine::TweenHandle> zoomTween_;

    std::vector<engine::DistanceJoint> flummiJoint_;
    engine::TouchJoint flummiTouchJoint_;
    bool carriedTouch_ = false;  // the touch that drew the tenth line is still down

    std::vector<engine::TimerHandle> starTimers_;
    std::vector<engine::TweenHandle> tweens_;
};

}  // namespace vg::scenes

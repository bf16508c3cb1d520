// game/scenes/food/food.h: the food chapter: a popcorn field popped by the finger, a pudding pressed and
// swayed, and each new dish opening in a circle over the last; a pinch of the popcorn leads to the wobble.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/display/emitter.h"
#include "engine/display/node.h"
#include "engine/physics/physics.h"
#include "game/main/shell/scene_module.h"

namespace vg::scenes {

class Food final : public SceneModule {
public:
    explicit Food(ChapterContext& game);

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void gyro(const engine::GyroscopeEvent& event) override;
    void accelerometer(const engine::AccelerometerEvent& event) override;
    void blink() override;
    // Safe in any phase and more than once: the way into wobble runs it during the blink.
    void destroy() override;
    nlohmann::json stateJson() const override;

    // A kernel, or a popped piece, with its shadow; its body goes when the field freezes.
    struct Corn {
        engine::Ref<engine::Image> image, shadow;
        engine::Body body;
    };
    struct Asterisk {
        engine::Ref<engine::Image> image;
        int hiddenBehind = 0;  // index in corn
        bool blocked = false;  // a kernel popped since the single finger went down
        bool active = false;   // armed: the last finger lifting opens the pudding
    };
    // One point of the pudding's mesh; (x, y) is where it is, (fx, fy) where it is drawn after the sway.
    struct PudPoint {
        int column = 0, line = 0, main = 0;
        double origX = 0, origY = 0, x = 0, y = 0, fx = 0, fy = 0;
        double atX = 0, atY = 0, finalX = 0, finalY = 0, bulpX = 0, bulpY = 0;
        double wobbleTimer = 1, wobbleStep = 0.01, wobbleFromX = 0, wobbleFromY = 0;
        double wobbleThroughX = 0, wobbleThroughY = 0;
        double edgeFactor = 0, speed = 0, gyroF = 0, leftness = 0;
    };
    // An invisible static wall of the bottle or the glass.
    struct Wall {
        engine::Ref<engine::Shape> node;
        engine::Body body;
    };
    // A cherry's body is an invisible square outside the group; its pictures follow it softly.
    struct Cherry {
        engine::Ref<engine::Rect> node;
        engine::Body body;
        engine::Ref<engine::Image> image, imageRef;
        std::string name = "cherry";  // "dead" once it has fallen out of the screen
        bool isPressed = false;
    };
    struct SwayBall {
        engine::Ref<engine::Circle> node;
        engine::Body body;
        engine::TouchJoint joint;
    };

    int xResCorn() const { return xResCorn_; }
    int yResCorn() const { return yResCorn_; }
    const std::vector<Corn>& corn() const { return corn_; }
    const std::vector<Corn>& cornPopped() const { return cornPopped_; }
    const Asterisk& asterisk() const { return asterisk_; }
    const std::vector<PudPoint>& pudPoints() const { return pPud_; }
    double puddingSquash() const { return puddingSquash_; }
    const engine::Ref<engine::Group>& popcornGroup() const { return popcornGroup_; }
    const engine::Ref<engine::Text>& cornText1() const { return cornText1_; }
    engine::Point swayTarget(bool left) const;
    int openTime() const { return openTime_; }
    int particles() const { return particles_; }
    const engine::LiquidSystem& wineSystem() const { return wineSystem_; }
    const engine::Ref<engine::Circle>& wineButton() const { return wineButton_; }
    const engine::Ref<engine::Image>& wineKorken() const { return wineKorken_; }
    const std::string& toppingMode() const { return toppingMode_; }
    double chocolateAmount() const { return chocolateAmount_; }
    double creamAmount() const { return creamAmount_; }
    const std::vector<Cherry>& sprinkle() const { return sprinkle_; }
    // The milkshake's next step when a touch ends in `mode` with `amount` poured of its topping.
    static std::string nextTopping(const std::string& mode, double amount);
    // How far the pudding is squashed with its top centre `below` units under its rest: 0 at rest, negative
    // pressed down, positive pulled up.
    static double squash(double below);

private:
    // Popcorn.
    void startPopcorn();
    void makeKernel(int column, int row, bool underAsterisk, const engine::Sheet& kernels,
                    const engine::Sheet& shadows);
    void popKernel(size_t k);
    void blast(std::vector<Corn>& list, size_t skip, engine::Point from, int lo, int hi);
    void addPiece(engine::Point at);
    void touchPopcorn(const engine::TouchEvent& event);
    void strokePopcorn(const engine::TouchEvent& event);
    void pinch(const engine::TouchEvent& event);
    void releasePopcorn();
    void freezeField();
    void popcornFrame();
    void tiltPopcorn(const engine::GyroscopeEvent& event);
    engine::Point onScreen(const engine::Ref<engine::Image>& node) const;
    std::string numberText() const;

    // Pudding.
    void startPudding();
    void makePudding();
    void touchPudding(const engine::TouchEvent& event);
    void releasePudding();
    void puddingFrame();
    void shapePudding(double mx, double my);
    void swayPudding();
    void tiltPudding(const engine::GyroscopeEvent& event);
    engine::Point swayTargetFor(const engine::GyroscopeEvent& event) const;
    void openWine();
    void dropSwayBalls();

    // Champagne.
    void startWine();
    void makeLabel();
    void makeSpray();
    void wineFrame();
    void openBottle(const engine::AccelerometerEvent& event);
    void popCork();
    void pour();
    void tiltBySimulator(const engine::TouchEvent& event);
    void touchLabel(const engine::TouchEvent& event);
    void pressedLook(bool pressed);
    void turnLabel(double dx);
    void openShake();
    void removeWine();

    // Milkshake.
    void startShake();
    void shakeFrame();
    void pourChocolate(double r, double s);
    void sprayCream(double r);
    void followCherries();
    void touchShake(const engine::TouchEvent& event);
    void placeCherry();
    void removeShake();
    Wall makeWall(double x, double y, double width, double height, double rotation);

    // The circle the next dish opens in; `removals` clear the dish before it once the circle has opened.
    void revealPhase(const engine::Ref<engine::Group>& group, engine::Point from, double scaleX,
                     double scaleY, std::function<void()> removals);
    void after(double ms, std::function<void()> fn);

    ChapterContext& game_;
    int xResCorn_ = 0, yResCorn_ = 0;
    std::vector<engine::TimerHandle> foodTimers_;
    engine::Mask revealMask_;
    double lastAccelX_ = 0, lastAccelY_ = 0;

    engine::Ref<engine::Group> popcornGroup_;
    std::vector<Corn> corn_, cornPopped_;
    engine::Sheet popcornSheet_, popcornSheetS_;
    engine::Ref<engine::Text> cornText1_;
    engine::Ref<engine::Image> cornFront_;
    Asterisk asterisk_;
    int popcornFrame_ = 0;  // advances cyclically over the visits, never reset
    bool frozen_ = false;
    double pinchStartX_ = 0, pinchStartY_ = 0, pinchNowX_ = 0, pinchNowY_ = 0;

    engine::Ref<engine::Group> puddingGroup_;
    engine::Ref<engine::Rect> puddingBgMono_;
    engine::Ref<engine::Image> puddingBg_, puddingFront_, puddingCircle_;
    bool circleActive_ = false;
    SwayBall puddingAccBallL_, puddingAccBallR_;
    std::vector<PudPoint> pPud_;
    std::vector<engine::Ref<engine::Image>> iPud_;
    double puddingTouchX_ = -1000, puddingTouchY_ = -1000;
    double puddingTouchWasX_ = -1000, puddingTouchWasY_ = -1000;
    int puddingTouchId_ = 0;
    double puddingSquash_ = 0;

    engine::Ref<engine::Group> wineGroup_;
    engine::Ref<engine::Rect> wineBg_;
    engine::Body wineBgBody_;
    engine::Ref<engine::Image> wineBottleImg_;
    int openTime_ = 0, particles_ = 0;
    engine::LiquidSystem wineSystem_;
    std::vector<engine::Ref<engine::Image>> wineBottleEtikett_;
    std::vector<double> labelFillY_;  // each strip's offset in fractions of the picture
    bool labelTouching_ = false;
    engine::Ref<engine::Image> wineKorken_;
    engine::Body corkBody_;
    std::vector<Wall> wineBottleShape_;
    engine::Ref<engine::Circle> wineButton_;
    engine::Ref<engine::Emitter> wineEmitter_;
    engine::Ref<engine::Image> wineFoam_;

    engine::Ref<engine::Group> shakeGroup_;
    engine::Ref<engine::Rect> shakeBg_;
    engine::Ref<engine::Image> glassImgBack_, glassImg_, shakeHeadline_;
    engine::LiquidSystem creamSystem_;
    std::vector<Wall> barrier_;
    std::vector<Cherry> sprinkle_;
    std::string toppingMode_;
    double chocolateAmount_ = 0, creamAmount_ = 0;
    int gooCount_ = 0;
};

}  // namespace vg::scenes

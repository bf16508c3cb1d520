// game/scenes/gaming/gaming.h: the gaming chapter: a paddle hung from two ropes, steered by the hardware
// volume buttons (or the arrow keys) through pong, tetris, asteroids and a rocket landing to the end star.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/display/node.h"
#include "engine/physics/physics.h"
#include "game/main/shell/scene_module.h"
#include "game/scenes/gaming/gaming_data.h"

namespace vg::scenes {

class Gaming final : public SceneModule {
public:
    // Loading the module fixes the markers' place for the run and starts listening to the arrow keys.
    explicit Gaming(ChapterContext& game);

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void collision(const engine::Collision& event) override;
    void gyro(const engine::GyroscopeEvent& event) override;
    void blink() override;
    void destroy() override;
    nlohmann::json stateJson() const override;

    // One press of a volume button; `down` is the volume-down button (left, anticlockwise).
    void pressVolume(bool down);

    // What tests and captures read.
    const gaming_data::VolumeHeads& volumeHeads() const { return heads_; }
    const std::vector<double>& handOff() const { return handOff_; }
    const engine::Ref<engine::Rect>& paddle() const { return paddle_; }
    const engine::Ref<engine::Rect>& ball() const { return ball_; }
    engine::Body ballBody() const { return ballBody_; }
    const engine::Ref<engine::Rect>& demoPaddle() const { return demoPaddle_; }
    const engine::Ref<engine::Image>& ship() const { return ship_; }
    engine::Body shipBody() const { return shipBody_; }
    const engine::Ref<engine::Image>& endStar() const { return endStar_; }
    const engine::Ref<engine::Rect>& minusMarker() const { return minus_.node; }
    const engine::Ref<engine::Rect>& plusMarker() const { return plus_.node; }
    engine::Point leftAnchor() const { return {leftAnchor_.node->x, leftAnchor_.node->y}; }
    engine::Point rightAnchor() const { return {rightAnchor_.node->x, rightAnchor_.node->y}; }
    double wishX() const { return wishX_; }
    double wishY() const { return wishY_; }
    double wishRotation() const { return wishRotation_; }
    int endCountdown() const { return endCountdown_; }
    int visibleRocks() const;
    // The rocks still to break: the big one, later its fragments.
    std::vector<engine::Point> rocksShown() const;
    size_t bullets() const { return shots_.size(); }
    // The rocket standing on its legs (for tests that land it).
    int touchesGround() const { return touchesGround_; }

private:
    struct Marker {
        engine::Ref<engine::Rect> node;   // the grey bar at the edge (iOS) or the sign itself (Android)
        engine::Ref<engine::Image> icon;  // iOS: the sign beside the bar
        engine::TouchJoint joint;         // holds the rope's first bead
    };
    struct Anchor {
        engine::Ref<engine::Circle> node;
        engine::TouchJoint joint;  // pulls the rope's last bead
    };
    struct Bead {
        engine::Ref<engine::Circle> node;
        engine::Body body;
        double slowX = 0, slowY = 0;
        engine::DistanceJoint joint;  // to the bead before
    };
    struct Rock {
        engine::Ref<engine::Image> node;
        engine::Body body;
    };
    struct Piece {
        engine::Ref<engine::Node> node;
        engine::Body body;
    };
    // A bullet or a boost flame, with the timer that takes it away.
    struct Timed {
        engine::Ref<engine::Node> node;
        engine::TimerHandle timer;
    };

    // gaming.cpp: the scene, the ropes, the input and the teardown.
    void keyDown(const engine::KeyEvent& event);
    void makeMarkers();
    void readHandOff();
    void makePaddle();
    void makeWalls();
    void makeRopes();
    void makeRope(std::vector<Bead>& rope, Marker& marker, Anchor& anchor);
    void setLevels();
    void readButtons();
    void markerFeedback(bool down);
    void showMarkerHint(Marker& marker);
    void ropeLines();
    engine::Ref<engine::Line> ropeLine(const Marker& marker, const std::vector<Bead>& rope);
    void hangPaddle();
    bool markerOnLeft() const { return heads_.x < game_._w; }
    void after(double ms, std::function<void()> fn);

    // gaming_games.cpp: the four games and the end star.
    void startPong();
    void launchBall();
    void pongMove(bool down);
    void pongStep();
    void startTetris();
    void tetrisMove(bool down);
    void tetrisDrop();
    void tetrisAnchors();
    void showCubes(bool shown);
    void startAsteroids();
    void asteroidsMove(bool down);
    void spaceStep();
    void rockHit(size_t rock, const engine::Ref<engine::Node>& bullet);
    void spawnDebris(int count, const Rock& rock);
    void countdownStep();
    void startRocket();
    void rocketMove(bool down);
    void rocketStep();
    void land();
    void starPulse();
    void pressStar(const engine::TouchEvent& event);
    void releaseStar();
    void disarmStar();
    void removePaddleAndWell();
    void dropShot(const engine::Ref<engine::Node>& node);

    ChapterContext& game_;
    gaming_data::VolumeHeads heads_;
    bool pressLatch_ = true;  // iOS: a level change is taken once, then waits for the level to come back

    engine::Ref<engine::Group> group_;
    std::vector<engine::TimerHandle> timers_;
    std::vector<double> handOff_;
    Marker plus_, minus_;
    Anchor rightAnchor_, leftAnchor_;
    std::vector<Bead> rightRope_, leftRope_;
    engine::Ref<engine::Line> tempChainL_, tempChainR_;
    engine::Ref<engine::Rect> walls_;
    engine::Body wallBody_;

    engine::Ref<engine::Rect> paddle_;
    engine::Body paddleBody_;
    double startY_ = 0, wishX_ = 0, wishY_ = 0, wishRotation_ = 0, hitY_ = 0;

    engine::Ref<engine::Rect> ball_, demoPaddle_, bottomBar_;
    engine::Body ballBody_;
    std::vector<Piece> cubes_;  // the well's cells, then its floor
    double dropCounter_ = 0;

    engine::Ref<engine::Image> ship_;
    engine::Body shipBody_;
    double shipWish_ = 0;
    int touchesGround_ = 0, finalTime_ = 0;
    std::vector<Rock> rocks_;  // the big rock, then its three fragments
    std::vector<Piece> debris_;
    std::vector<Timed> shots_, flames_;
    int endCountdown_ = 0;
    engine::Sheet boostSheet_;

    engine::Ref<engine::Rect> rocketGround_, rocketBase_;
    engine::Ref<engine::Image> endStar_;
    bool starPushed_ = false;

    double chapterLevel_ = 0, entryLevel_ = 0;
};

}  // namespace vg::scenes

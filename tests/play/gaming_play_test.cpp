// tests/play/gaming_play_test.cpp: the gaming chapter played with the volume buttons and the arrow keys
// through pong, tetris, asteroids and the rocket to the end star, on iOS and on Android; the presses it
// drops, and the chapter left by the menu in every phase.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/device/services.h"
#include "game/scenes/gaming/gaming.h"
#include "tests/play/art_player.h"
#include "tests/play/chapter_play.h"
#include "tests/play/gaming_steps.h"

namespace vgtest {
namespace {

using vg::scenes::Gaming;

struct GamingPlay : ChapterPlay, GamingSteps<ChapterPlay> {
    // With `won`, the gaming ending is already on the tree, so the tree after the end screen is the same.
    explicit GamingPlay(const engine::DeviceOptions& device = iPhone(), bool won = false)
        : ChapterPlay(device), GamingSteps{static_cast<ChapterPlay&>(*this)} {
        if (won) {
            game.unlockEnd("gaming");
            game.makeTree();
            play("wait 60\n");
        }
        tree = {runtime.stage().numChildren(), game.physics.bodyCount(), game.physics.jointCount()};
        // The chapter is entered from another scene, never from the tree: the intro stands in for the art.
        game.startStuff();
        play("wait 60\n");
    }
    void enterWith(std::vector<double> stub) {
        if (stub.empty())
            game.staffelStub = {};
        else
            game.staffelStub = std::move(stub);
        enter("gaming");
    }
    struct Counts {
        size_t nodes = 0;
        int bodies = 0, joints = 0;
    } tree;
};

TEST(GamingPlay, TheVolumeButtonsPlayTheFourGamesToTheStarOnThePhone) {
    GamingPlay p;
    p.play("volume 0\nwait 2\n");
    p.enterWith({150, 520, 260, 200, 195.84, 69.12});
    // iOS keeps the level off both ends so that a press either way shows.
    EXPECT_DOUBLE_EQ(p.level(), 0.0625);
    EXPECT_EQ(p.game.gamePhase, "pong");
    EXPECT_EQ(p.gaming().demoPaddle()->x, 150);
    EXPECT_EQ(p.gaming().handOff()[3], 200);
    p.play("wait 30\n");
    p.capture("gaming-pong");

    // A button moves the level; the chapter takes the press and puts the level back in its next frame.
    const double x = p.gaming().wishX();
    p.play("volume 0.125\n");
    EXPECT_DOUBLE_EQ(p.level(), 0.125);
    p.play("wait 1\n");
    EXPECT_DOUBLE_EQ(p.level(), 0.0625);
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), x + 40);
    // A second change before the level was seen back counts as the same press (a button held down).
    p.play("volume 0\nwait 1\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), x + 40);
    p.play("wait 1\nvolume 0\nwait 1\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), x);
    EXPECT_DOUBLE_EQ(p.level(), 0.0625);

    // Pong by the volume buttons, each press one level change undone a frame later.
    p.playPong([](bool right) { return right ? "volume 0.125\nwait 2\n" : "volume 0\nwait 2\n"; });
    ASSERT_EQ(p.game.gamePhase, "tetris") << "the ball went past the demo paddle";
    EXPECT_TRUE(p.asked("8bit/4")) << "the paddle sent the ball back";
    EXPECT_FALSE(p.gaming().ball().alive());
    EXPECT_DOUBLE_EQ(p.level(), 0.0625);
    p.play("wait 40\n");
    p.capture("gaming-tetris");

    p.playTetris();
    ASSERT_EQ(p.game.gamePhase, "asteroids") << "the upright bar dropped into the slot";
    EXPECT_EQ(std::fmod(std::fmod(p.gaming().wishRotation(), 360) + 360, 180), 90);

    p.playAsteroids();
    EXPECT_EQ(p.gaming().visibleRocks(), 0) << "all four rocks broken";
    EXPECT_GT(p.gaming().endCountdown(), 0);
    p.capture("gaming-asteroids");
    p.waitWhile("asteroids");
    ASSERT_EQ(p.game.gamePhase, "rocket");
    p.play("wait 20\n");
    p.capture("gaming-rocket");

    p.playRocket();
    ASSERT_EQ(p.game.gamePhase, "waitForEnd") << "an upright landing";
    EXPECT_GE(p.gaming().touchesGround(), 2);

    // The star answers only once it has nearly come down.
    p.pressStar();
    p.releaseStar();
    EXPECT_EQ(p.game.gamePhase, "waitForEnd");
    p.play("wait 200\n");
    p.capture("gaming-star");
    p.pressStar();
    p.releaseStar();
    p.expectEnded("gaming", {p.game._w, p.game._h});
    std::ifstream unlocked(p.documents / "endsUnlocked.json");
    EXPECT_THAT(nlohmann::json::parse(unlocked).get<std::vector<std::string>>(), testing::Contains("gaming"));
    // Buttons are still read and undone during the end screen.
    p.play("volume 0.5\nwait 1\n");
    EXPECT_DOUBLE_EQ(p.level(), 0.0625);

    p.game.mainBlink();
    p.play("wait 60\n");
    EXPECT_DOUBLE_EQ(p.level(), 0) << "the level as it was before the chapter";
}

TEST(GamingPlay, OnAndroidTheLevelDriftsWithThePressesAndComesBackAfterTheStar) {
    GamingPlay p(androidPhone());
    p.play("volume 0.3\nwait 2\n");
    p.enterWith({});
    EXPECT_DOUBLE_EQ(p.level(), 0.5);
    EXPECT_DOUBLE_EQ(p.game.gamingVolumeF.value_or(-1), 0.3);
    // No hand-off: the default places.
    EXPECT_EQ(p.gaming().handOff(), (std::vector<double>{p.game._w, 532, 96, 214, 195, 69}));
    p.play("wait 30\n");
    p.capture("gaming-android-pong");

    // The level is not put back: each press is the change from the level seen last.
    const double x = p.gaming().wishX();
    p.play("volume 0.5625\nwait 1\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), x + 40);
    EXPECT_DOUBLE_EQ(p.level(), 0.5625);
    p.play("volume 0.5\nwait 1\nvolume 0.4375\nwait 1\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), x - 40);

    double heard = p.level();
    p.playPong([&heard](bool right) {
        heard = std::clamp(heard + (right ? 0.0625 : -0.0625), 0.0, 1.0);
        return "volume " + std::to_string(heard) + "\nwait 1\n";
    });
    ASSERT_EQ(p.game.gamePhase, "tetris");
    p.playTetris();
    ASSERT_EQ(p.game.gamePhase, "asteroids");
    p.playAsteroids();
    p.waitWhile("asteroids");
    ASSERT_EQ(p.game.gamePhase, "rocket");
    p.playRocket();
    ASSERT_EQ(p.game.gamePhase, "waitForEnd");
    p.play("wait 200\n");
    p.pressStar();
    p.releaseStar();
    EXPECT_EQ(p.game.gamePhase, "endScreen");
    EXPECT_NE(p.level(), 0.3);
    p.play("wait 140\n");  // 2200 ms after the release
    EXPECT_DOUBLE_EQ(p.level(), 0.3);
}

// A hardware read-back a hair off the kept level is no press and reopens the latch.
TEST(GamingPlay, ALevelReadBackAHairOffIsNoPress) {
    GamingPlay p;
    p.play("volume 0.5\nwait 2\n");
    p.enterWith({});
    p.play("wait 30\n");
    const double x = p.gaming().wishX();
    p.play("volume 0.5625\nwait 1\nvolume 0.504\nwait 1\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), x + 40);
    EXPECT_DOUBLE_EQ(p.level(), 0.504) << "a hair off is left as it is";
    p.play("volume 0.5625\nwait 1\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), x + 80) << "the latch opened again";
}

TEST(GamingPlay, PressesThatCannotActMoveNothing) {
    GamingPlay p;
    p.enterWith({0, 0, 1000, 1000, 195.84, 69.12});
    // Out-of-range places are clamped, in the shared value too.
    EXPECT_EQ(p.gaming().handOff(),
              (std::vector<double>{30, p.game._h + 10, p.game._W - 20, p.game._h - 20, 195.84, 69.12}));
    EXPECT_EQ(std::get<std::vector<double>>(p.game.staffelStub)[0], 30);
    // A list too short to place both pieces gives way to the default.
    p.game.mainBlink();
    p.play("wait 30\n");
    p.game.startStuff();
    p.play("wait 60\n");
    p.enterWith({100, 500, 200});
    EXPECT_EQ(p.gaming().handOff(), (std::vector<double>{p.game._w, 532, 96, 214, 195, 69}));

    // While the paddle fades in, a press only resets the markers' look.
    EXPECT_LT(p.gaming().minusMarker()->alpha, 0.99);
    p.play("key right\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), p.game._w);
    p.play("wait 30\n");

    // Three steps fit on each side of the middle; a fourth would take an anchor off the screen.
    for (int k = 1; k <= 4; ++k) p.play("key right\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), p.game._w + 120);
    EXPECT_DOUBLE_EQ(p.gaming().rightAnchor().x, p.game._w + 170);
    for (int k = 1; k <= 7; ++k) p.play("key left\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), p.game._w - 120);
}

// The desktop preview leaves the level alone and plays by the arrow keys only.
TEST(GamingPlay, InTheSimulatorOnlyTheArrowKeysPlay) {
    engine::DeviceOptions simulator = iPhone();
    simulator.environment = "simulator";
    GamingPlay p(simulator);
    p.play("volume 0\nwait 2\n");
    p.enterWith({});
    EXPECT_DOUBLE_EQ(p.level(), 0);
    p.play("wait 30\n");
    const double x = p.gaming().wishX();
    p.play("volume 0.25\nwait 2\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), x);
    EXPECT_DOUBLE_EQ(p.level(), 0.25);
    p.play("key right\n");
    EXPECT_DOUBLE_EQ(p.gaming().wishX(), x + 40);
}

// A tap on a marker slides its sign onto the widened bar and back; a press snaps the bars back at once.
TEST(GamingPlay, ATapOnAMarkerShowsItsSignForAWhile) {
    GamingPlay p;
    p.enterWith({});
    p.play("wait 30\n");
    const auto& minus = p.gaming().minusMarker();
    p.play("tap " + at(minus->x + 5, minus->y) + "\nwait 30\n");  // 500 ms
    EXPECT_NEAR(minus->width(), 60, 1);
    p.play("wait 90\n");  // 2000 ms
    EXPECT_NEAR(minus->width(), 8, 1);

    p.play("tap " + at(minus->x + 5, minus->y) + "\nwait 20\nkey left\n");
    EXPECT_DOUBLE_EQ(minus->width(), 8);
}

TEST(GamingPlay, APressDuringTheEndCountdownNeitherTurnsNorFires) {
    GamingPlay p;
    p.enterWith({});
    p.reach(GamingPlay::Stage::Countdown);
    ASSERT_GT(p.gaming().endCountdown(), 0);
    p.play("wait 65\n");  // the last bullets have gone
    ASSERT_EQ(p.gaming().bullets(), 0u);
    const double turn = p.gaming().wishRotation();
    p.play("key right\nkey left\nwait 1\n");
    EXPECT_EQ(p.gaming().wishRotation(), turn);
    EXPECT_EQ(p.gaming().bullets(), 0u);
}

TEST(GamingPlay, AStarTouchTakenAwayByTheSystemEndsNothing) {
    GamingPlay p;
    p.enterWith({});
    p.reach(GamingPlay::Stage::WaitForEnd);
    ASSERT_EQ(p.game.gamePhase, "waitForEnd");
    p.play("wait 200\n");
    p.pressStar();
    p.play("touch cancelled 1 " + at(p.game._w, p.game._h) + "\nwait 5\n");
    p.play("touch began 1 20 600\nwait 2\ntouch ended 1 20 600\nwait 5\n");
    EXPECT_EQ(p.game.gamePhase, "waitForEnd");
    EXPECT_EQ(p.gaming().endStar()->fill.color, (engine::Color{1, 1, 1, 1}));
}

// Into the chapter as a player gets there: the intro's third set, the art chapter ripped apart, cut-outs 1
// and 4 thrown out and 3 laid on the hint; the two left become the demo paddle and the ball.
struct GamingRoad : ArtPlay, GamingSteps<ChapterPlay> {
    explicit GamingRoad(const engine::DeviceOptions& device)
        : ArtPlay(ArtPlay::FromTheIntro{}, device), GamingSteps{static_cast<ChapterPlay&>(*this)} {}
};

struct RoadCase {
    const char* what;
    engine::DeviceOptions (*device)();
    double inside;  // the level while the chapter runs, from a silent phone
};

void PrintTo(const RoadCase& c, std::ostream* os) {
    *os << c.what;
}

class GamingRoadOn : public testing::TestWithParam<RoadCase> {};

TEST_P(GamingRoadOn, FromTheArtChaptersCutOutsToTheStar) {
    GamingRoad p(GetParam().device());
    const std::string name = std::string("gaming-road-") + (p.game.android ? "android-" : "");
    ASSERT_EQ(p.game.twig, "art");
    p.play("volume 0\nwait 1\n");
    p.ripApart();
    p.carry(1, {5, p.game._H - 90});
    p.carry(4, {p.game._W - 5, 200});
    p.carry(3, p.art().artGroup()->localToContent({0, 50}), 20);
    for (int f = 0; f < 120 && p.game.twig != "gaming"; ++f) p.play("wait 1\n");
    ASSERT_EQ(p.game.twig, "gaming");
    const std::vector<double> stub = std::get<std::vector<double>>(p.game.staffelStub);
    EXPECT_NEAR(p.gaming().demoPaddle()->x, stub[0], 1e-9);
    EXPECT_NEAR(p.gaming().handOff()[4], 195.84, 1e-9);
    EXPECT_DOUBLE_EQ(p.level(), GetParam().inside);
    p.play("wait 30\n");
    p.capture(name + "pong");

    p.playPong();
    ASSERT_EQ(p.game.gamePhase, "tetris");
    p.play("wait 40\n");
    p.capture(name + "tetris");
    p.playTetris();
    ASSERT_EQ(p.game.gamePhase, "asteroids");
    p.play("key left\nwait 3\n");
    p.capture(name + "asteroids");
    p.playAsteroids();
    p.capture(name + "broken");
    p.waitWhile("asteroids");
    ASSERT_EQ(p.game.gamePhase, "rocket");
    p.play("key right\nwait 8\n");
    p.capture(name + "rocket");
    p.playRocket();
    ASSERT_EQ(p.game.gamePhase, "waitForEnd");
    p.capture(name + "landed");
    p.play("wait 200\n");
    p.capture(name + "star");
    p.pressStar();
    p.releaseStar();
    p.expectEnded("gaming", {p.game._w, p.game._h});
    p.game.mainBlink();
    p.play("wait 60\n");
    EXPECT_DOUBLE_EQ(p.level(), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, GamingRoadOn,
                         testing::Values(RoadCase{"phone", iPhone, 0.0625},
                                         RoadCase{"android", androidPhone, 0.5}),
                         nameOf<RoadCase>);

// Left by the menu in each phase, with a bullet in flight among them: nothing stays on the stage or in the
// physics world, and nothing the chapter scheduled runs on.
using Stage = GamingPlay::Stage;

struct LeaveCase {
    const char* what;
    Stage at;
    std::string then;  // played once the stage has begun
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class GamingLeft : public testing::TestWithParam<LeaveCase> {};

TEST_P(GamingLeft, LeavesTheTreeAsItWas) {
    GamingPlay p(iPhone(), true);
    p.play("volume 0.2\nwait 2\n");
    p.enterWith({});
    p.reach(GetParam().at);
    p.play(GetParam().then);
    if (GetParam().at == Stage::Asteroids) {
        ASSERT_EQ(p.gaming().bullets(), 1u);
    }
    p.game.mainBlink();
    EXPECT_EQ(p.game.twig, "main");
    EXPECT_DOUBLE_EQ(p.level(), 0.2);
    p.play("wait 120\n");
    EXPECT_EQ(p.runtime.stage().numChildren(), p.tree.nodes);
    EXPECT_EQ(p.game.physics.bodyCount(), p.tree.bodies);
    EXPECT_EQ(p.game.physics.jointCount(), p.tree.joints);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, GamingLeft,
    testing::Values(LeaveCase{"in pong", Stage::Pong, "key right\n"},
                    LeaveCase{"in tetris", Stage::Tetris, "key left\nwait 20\n"},
                    LeaveCase{"with a bullet in flight", Stage::Asteroids, "key left\nwait 2\n"},
                    LeaveCase{"during the end countdown", Stage::Countdown, ""},
                    LeaveCase{"with a boost flame burning", Stage::Rocket, "key right\nwait 5\n"},
                    LeaveCase{"waiting for the star", Stage::WaitForEnd, ""},
                    LeaveCase{"on the end screen", Stage::EndScreen, ""}),
    nameOf<LeaveCase>);

}  // namespace
}  // namespace vgtest

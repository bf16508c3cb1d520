// tests/play/gaming_steps.h: the gaming chapter's four games and its end star played as a player plays them,
// reading the screen before every press.
#pragma once

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "game/scenes/gaming/gaming.h"

namespace vgtest {

// The games played as a player would, on any play of the whole game that reaches the chapter: `Player` plays
// script lines (`play`) on a game it shows (`game`, `device`, `audio`, `chapter<T>(twig)`).
template <class Player>
struct GamingSteps {
    Player& p;
    vg::scenes::Gaming& gaming() { return p.template chapter<vg::scenes::Gaming>("gaming"); }
    double level() { return p.device.volume.level(); }
    // Whether an effect was asked for: the game ships no sounds, and each one missing is noted once.
    bool asked(const std::string& sound) { return p.audio.missing().contains("audio/" + sound + p.game.m4a); }

    // Steers the paddle under the rising ball until the ball has passed the demo paddle. `press` is the
    // script line of one press: an arrow key, or a volume level the system reports after a button.
    void playPong(const std::function<std::string(bool right)>& press, int frames = 4000) {
        for (int f = 0; f < frames && p.game.gamePhase == "pong"; ++f) {
            const auto& ball = gaming().ball();
            const engine::Point v = gaming().ballBody().linearVelocity();
            if (!ball.alive() || v.y >= 0) {
                p.play("wait 1\n");
                continue;
            }
            const double top = gaming().paddle()->y + 20;
            double x = ball->x + v.x * (ball->y - top) / -v.y;
            const double lo = 10, hi = p.game._W - 10;
            for (int k = 0; k < 4 && (x < lo || x > hi); ++k) x = x < lo ? 2 * lo - x : 2 * hi - x;
            const double off = x - gaming().wishX();
            p.play(off > 25 ? press(true) : off < -25 ? press(false) : "wait 1\n");
        }
    }
    void playPong() {
        playPong([](bool right) { return right ? "key right\n" : "key left\n"; });
    }
    // Steps the bar over the slot's column; the odd number of steps leaves it upright.
    void playTetris(int frames = 2000) {
        const double slot = p.game._w + 20;
        while (p.game.gamePhase == "tetris" && std::abs(gaming().wishX() - slot) > 1)
            p.play(gaming().wishX() < slot ? "key right\n" : "key left\n");
        for (int f = 0; f < frames && p.game.gamePhase == "tetris"; ++f) p.play("wait 1\n");
    }
    // Turns the ship toward the nearest rock and fires; a press fires along the nose before it turns, so
    // once aimed the presses go left and right in turn.
    void playAsteroids(int presses = 300) {
        bool left = true;
        for (int k = 0; k < presses && p.game.gamePhase == "asteroids" && gaming().endCountdown() == 0; ++k) {
            const auto rocks = gaming().rocksShown();
            if (rocks.empty()) {
                p.play("wait 5\n");
                continue;
            }
            const auto& ship = gaming().ship();
            const auto far = [&](const engine::Point& r) { return std::hypot(r.x - ship->x, r.y - ship->y); };
            const engine::Point* near = &rocks.front();
            for (const auto& r : rocks)
                if (far(r) < far(*near)) near = &r;
            const double aim = std::atan2(near->x - ship->x, ship->y - near->y) * 180 / std::acos(-1.0);
            const double off = std::remainder(aim - gaming().wishRotation(), 360);
            const bool goLeft = std::abs(off) > 11.25 ? off < 0 : (left = !left);
            p.play(std::string(goLeft ? "key left\n" : "key right\n") + "wait 14\n");
        }
    }
    void waitWhile(const std::string& phase, int frames = 600) {
        for (int f = 0; f < frames && p.game.gamePhase == phase; ++f) p.play("wait 1\n");
    }
    // Rights the rocket as it comes down and waits for the landing.
    void playRocket(int frames = 3000) {
        for (int f = 0; f < frames && p.game.gamePhase == "rocket"; f += 6) {
            const double tilt = std::remainder(gaming().ship()->rotation, 360);
            p.play(tilt > 1 ? "key left\nwait 5\n" : tilt < -1 ? "key right\nwait 5\n" : "wait 6\n");
        }
    }
    // Plays from the chapter's start up to the beginning of a stage, as the helpers above play.
    enum class Stage { Pong, Tetris, Asteroids, Countdown, Rocket, WaitForEnd, EndScreen };
    void reach(Stage stage) {
        p.play("wait 30\n");
        if (stage > Stage::Pong) playPong();
        if (stage > Stage::Tetris) playTetris();
        if (stage > Stage::Asteroids) playAsteroids();
        if (stage > Stage::Countdown) waitWhile("asteroids");
        if (stage > Stage::Rocket) playRocket();
        if (stage > Stage::WaitForEnd) {
            p.play("wait 200\n");
            pressStar();
            releaseStar();
        }
    }
    void pressStar() { p.play("touch began 1 " + spot(p.game._w, p.game._h) + "\nwait 5\n"); }
    void releaseStar() { p.play("touch ended 1 " + spot(p.game._w + 100, p.game._h) + "\nwait 5\n"); }

private:
    static std::string spot(double x, double y) {
        std::ostringstream s;
        s << x << " " << y;
        return s.str();
    }
};

}  // namespace vgtest

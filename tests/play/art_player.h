// tests/play/art_player.h: the art chapter played as a player does, for the art chapter's own play tests and
// for the chapters it leads to: the painting ripped apart, cut-outs carried, the ball launched and set down.
#pragma once

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "game/misc/engine/math.h"
#include "game/scenes/art/art.h"
#include "tests/play/art_hands.h"
#include "tests/play/art_road.h"
#include "tests/play/chapter_play.h"
#include "tests/play/script_point.h"

namespace vgtest {

using vg::scenes::Art;

struct ArtPlay : ChapterPlay {
    explicit ArtPlay(const engine::DeviceOptions& device = iPhone()) : ChapterPlay(device) {
        enter("art");
        play("wait 40\n");  // the black lines show, a tablet's painting has zoomed in
    }
    // Into the art chapter as a player comes to it, once the pyramid has been played: from the intro's third
    // set, with a ring over its spots (the title is already passed).
    struct FromTheIntro {};
    explicit ArtPlay(FromTheIntro, const engine::DeviceOptions& device = iPhone()) : ChapterPlay(device) {
        game.makeEndPossible("skin");
        game.startStuff();
        std::string road = intoTheArt();
        for (int line = 0; line < 5; ++line) road.erase(0, road.find('\n') + 1);  // the title and its START
        play("wait 120\n" + road + "wait 40\n");
    }
    Art& art() { return chapter<Art>("art"); }
    // A screen point at painting coordinates (x, y).
    engine::Point screen(double x, double y) { return art().artGroup()->localToContent({x, y}); }
    std::string onPainting(double x, double y) {
        const engine::Point p = screen(x, y);
        return at(p.x, p.y);
    }
    void tapPainting(double x, double y) { play("tap " + onPainting(x, y) + "\n"); }
    // Drags in a straight line over painting coordinates, one move a frame.
    void drag(engine::Point from, engine::Point to, int steps) {
        std::string s = "touch began 1 " + onPainting(from.x, from.y) + "\n";
        for (int k = 1; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            s += "touch moved 1 " + onPainting(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t) +
                 "\n";
        }
        play(s + "touch ended 1 " + onPainting(to.x, to.y) + "\n");
    }
    // Rips a ring over the painting's four corners, more than 33 stamps, and waits for the cut-outs to
    // settle.
    void ripApart() { hands::ripApart(*this, art()); }
    // Picks cut-out i up where it lies and carries it to a screen point, one move a frame; id 1.
    void carry(int i, engine::Point to, int steps = 20, bool release = true) {
        hands::carry(*this, art(), i, to, steps, release);
    }
    // Holds cut-out i at its centre with one finger and turns it by `degrees` with a second one that circles
    // it, then lifts both.
    void turn(int i, double degrees) { hands::turn(*this, art(), i, degrees); }
    // Taps the ball and waits out the cycle of styles, until the ball flies in the doodla picture.
    void launchTheBall() {
        hands::tapTheBall(*this, art());
        EXPECT_EQ(art().artStyle(), "snipwell");
        play("wait 56\n");
        EXPECT_EQ(art().artStyle(), "doodla");
        EXPECT_EQ(art().ballBody().type(), engine::BodyType::Dynamic);
    }
    // Sets the flying ball down at a point of the painting, at rest.
    void placeTheBall(engine::Point where) {
        art().ball()->x = where.x;
        art().ball()->y = where.y;
        engine::Body ball = art().ballBody();
        ball.setLinearVelocity(0, 0);
    }
    // The flying ball falls out below the screen: the picture is framed.
    void frameThePicture() {
        ripApart();
        launchTheBall();
        placeTheBall({0, game._h / art().artGroup()->xScale + 100});
        play("wait 40\n");
    }
    // Pulls the framed picture down 10 frame units a frame, 40 times, and holds it there: more than 54 %
    // comes out.
    std::string pullStrips() { return hands::pullStrips(art(), game._w); }
    std::string releaseStrips() { return hands::releaseStrips(art(), game._w); }
    // A tree built anew has as many bodies and joints as the one the chapter left for: none of the chapter's
    // remain.
    void expectOnlyTheTreesBodies() {
        const int bodies = game.physics.bodyCount(), joints = game.physics.jointCount();
        game.makeTree();
        play("wait 5\n");
        EXPECT_EQ(game.physics.bodyCount(), bodies);
        EXPECT_EQ(game.physics.jointCount(), joints);
    }
    std::vector<double> stub() const {
        const auto* list = std::get_if<std::vector<double>>(&game.staffelStub);
        return list ? *list : std::vector<double>{};
    }
};

}  // namespace vgtest

// tests/play/art_hands.h: a player's hands on the art chapter's painting, for any player that plays script
// lines (`play`) on a game whose art chapter it can read: the painting ripped apart into cut-outs, a cut-out
// carried or turned, the knit's column, the ramp that rolls the ball into the hole, the ball tapped.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "game/misc/engine/math.h"
#include "game/scenes/art/art.h"

#include "tests/play/script_point.h"

namespace vgtest::hands {

// Rips a ring over the painting's four corners, more than 33 stamps, and waits for the cut-outs to settle.
template <class Player>
void ripApart(Player& p, const vg::scenes::Art& art) {
    const std::vector<engine::Point> ring{{-80, -120}, {80, -160},  {80, 170},
                                          {-80, 170},  {-80, -120}, {80, 170}};
    const auto onPainting = [&](double x, double y) { return at(art.artGroup()->localToContent({x, y})); };
    std::string s = "touch began 1 " + onPainting(ring[0].x, ring[0].y) + "\n";
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        for (int k = 1; k <= 30; ++k) {
            const double t = k / 30.0;
            s += "touch moved 1 " +
                 onPainting(ring[i].x + (ring[i + 1].x - ring[i].x) * t,
                            ring[i].y + (ring[i + 1].y - ring[i].y) * t) +
                 "\n";
        }
    p.play(s + "touch ended 1 " + onPainting(ring.back().x, ring.back().y) + "\nwait 90\n");
}

// Picks cut-out i up where it lies and carries it to a screen point, one move a frame; id 1.
template <class Player>
void carry(Player& p, const vg::scenes::Art& art, int i, engine::Point to, int steps = 20,
           bool release = true) {
    const engine::Point from = art.cutoutOnScreen(i);
    std::string s = "touch began 1 " + at(from) + "\nwait 12\n";
    for (int k = 1; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        s += "touch moved 1 " + at({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}) + "\n";
    }
    p.play(s);
    // The joint pulls a heavy cut-out slowly through its damping; a thrown one goes once the finger is out.
    for (int k = 0; k < 60; ++k) {
        const engine::Point c = art.cutoutOnScreen(i);
        if (std::hypot(c.x - to.x, c.y - to.y) < 2 || art.cutout(i)->alpha < 0.5) break;
        p.play("wait 5\n");
    }
    // The release shrinks every cut-out back over 200 ms, which a pick at once would not outgrow.
    if (release) p.play("touch ended 1 " + at(to) + "\nwait 15\n");
}

// Holds cut-out i at its centre with one finger and turns it by `degrees` with a second one that circles
// it, then lifts both. The second finger's first move only measures its angle.
template <class Player>
void turn(Player& p, const vg::scenes::Art& art, int i, double degrees) {
    const engine::Point c = art.cutoutOnScreen(i);
    const int steps = static_cast<int>(std::ceil(std::abs(degrees) / 5)) + 2;
    const double step = vg::rad(degrees / (steps - 1));
    const auto around = [&](double angle) {
        return at({c.x + 80 * std::cos(angle), c.y + 80 * std::sin(angle)});
    };
    std::string s = "touch began 1 " + at(c) + "\nwait 12\ntouch began 2 " + around(0) + "\n";
    for (int k = 1; k <= steps; ++k) s += "touch moved 2 " + around(step * k) + "\n";
    p.play(s + "touch ended 2 " + around(step * steps) + "\ntouch ended 1 " + at(c) + "\nwait 15\n");
}

// Lays cut-outs 1, 4 and 3 one above the other in the painting's middle, 4 levelled with a second finger
// so that 3 comes to rest close enough above it, once cut-out 2 is carried out of the way: the column
// becomes the knit chapter's snowman.
template <class Player>
void stackTheColumn(Player& p, const vg::scenes::Art& art) {
    const auto screen = [&](double x, double y) { return art.artGroup()->localToContent({x, y}); };
    carry(p, art, 2, {p.game._W - 5, p.game._H - 60});
    carry(p, art, 1, screen(0, 200));
    carry(p, art, 4, screen(0, 40));
    turn(p, art, 4, -art.cutout(4)->rotation);
    carry(p, art, 3, screen(8, -40));
}

// Lays the loose cut-outs of a phone's painting so that the launched ball rolls down cut-out 2 and drops
// into the hole, or, with the ramp tilted the other way (a negative `tilt`, in degrees), runs off its left
// end and falls out of the picture: cut-out 1 out of the way to the right, 3 into the top right corner, 2
// carried up under the ball's start (down the left, where nothing stands yet) and tilted a little, then 1 and
// 4 into the lower left, clear of the ball's fall. Cut-out 4 goes down before it goes left, round the ramp's
// end.
template <class Player>
void layTheRamp(Player& p, const vg::scenes::Art& art, double tilt = 4) {
    const auto screen = [&](double x, double y) { return art.artGroup()->localToContent({x, y}); };
    carry(p, art, 1, screen(130, 60));
    carry(p, art, 3, screen(150, -290));
    carry(p, art, 2, screen(-95, 192));
    carry(p, art, 2, screen(-95, -170));
    turn(p, art, 2, tilt);
    carry(p, art, 1, screen(-90, 245));
    carry(p, art, 4, screen(62, 20));
    carry(p, art, 4, screen(-120, 75));
}

// Taps the ball once the ball and the hole have moved into the painting: the cycle of styles begins.
template <class Player>
void tapTheBall(Player& p, const vg::scenes::Art& art) {
    p.play("wait 40\n");
    const std::string b = at(art.ball()->localToContent({0, 0}));
    p.play("touch began 1 " + b + "\ntouch ended 1 " + b + "\n");
}

// The comic's road through the painting: ripped apart, the cut-outs laid as a ramp, the ball tapped. The
// cycle of styles launches the ball about 900 ms later, it drops into the hole and the comic window opens;
// the comic follows 600 ms after that.
template <class Player>
void rollIntoTheHole(Player& p, const vg::scenes::Art& art) {
    ripApart(p, art);
    layTheRamp(p, art);
    tapTheBall(p, art);
}

// Pulls the framed picture down 10 frame units a frame, 40 times, and holds it there: more than 54 % comes
// out. Then lets go.
inline std::string pullStrips(const vg::scenes::Art& art, double x) {
    const engine::Point centre = art.frameCentre();
    std::string pull = "touch began 1 " + at({x, centre.y + 40}) + "\n";
    for (int k = 1; k <= 40; ++k) pull += "touch moved 1 " + at({x, centre.y + 40 + 6 * k}) + "\n";
    return pull + "wait 30\n";
}
inline std::string releaseStrips(const vg::scenes::Art& art, double x) {
    return "touch ended 1 " + at({x, art.frameCentre().y + 280}) + "\n";
}

// A press on the framed picture's sign and its release, which open the comic's bud.
template <class Player>
void pressTheSign(Player& p, const vg::scenes::Art& art) {
    const std::string sign = at(art.artSign()->localToContent({0, 0}));
    p.play("touch began 1 " + sign + "\nwait 3\ntouch ended 1 " + sign + "\nwait 20\n");
}

// The push button at the frame's centre, shown once the strips are out: its release ends the chapter.
template <class Player>
void pressThePushButton(Player& p, const vg::scenes::Art& art) {
    const std::string centre = at(art.frameCentre());
    p.play("touch began 1 " + centre + "\ntouch ended 1 " + centre + "\nwait 2\n");
}

}  // namespace vgtest::hands

// tests/play/skin_road.h: script lines of the skin chapter's roads on a portrait phone (content 384 x 682):
// into it from the intro's star set, star lines painted on the skin, the sky turned with the phone to its
// final star (zodiac), and the rubber stars pulled onto the scars (the piercing, or the milk carton).
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/play/intro_road.h"

namespace vgtest::road {

using Point = std::pair<double, double>;

// The five stars on the skin, where the intro's star set shows them too.
struct SkinStars {
    Point s1{168, 293}, s13{300, 473}, s14{264, 233}, s15{96, 197}, s16{312, 365};
    Point operator[](int number) const {
        switch (number) {
            case 1:
                return s1;
            case 13:
                return s13;
            case 14:
                return s14;
            case 15:
                return s15;
            default:
                return s16;
        }
    }
};

// The scars, from the screen's centre (192, 341).
inline constexpr std::array<Point, 5> scars{{{62, 561}, {322, 241}, {322, 561}, {62, 241}, {192, 91}}};

// From the title to the star set, where a small ring round the missing fourth star enters the chapter.
inline std::string intoTheSkin(const SkinStars& stars = {}) {
    std::vector<Point> ring;
    for (int k = 0; k <= 16; ++k) {
        const double a = 2 * std::acos(-1.0) * k / 16;
        ring.push_back({stars.s15.first + 30 * std::cos(a), stars.s15.second + 30 * std::sin(a)});
    }
    return titleToIntro() + nextSets(8) + "wait 60\n" + stroke(ring) + "wait 90\n";
}

// A line painted from one star to another, bent through points given from the screen's centre.
inline std::string paintLine(const SkinStars& stars, int a, int b, std::vector<Point> via = {}) {
    std::vector<Point> path{stars[a]};
    for (const Point& p : via) path.push_back({192 + p.first, 341 + p.second});
    path.push_back(stars[b]);
    return stroke(path, 8) + "wait 5\n";
}

// The chain 15-1-14-16-13, which opens the sky.
inline std::string paintTheSign(const SkinStars& stars = {}) {
    return paintLine(stars, 13, 16) + paintLine(stars, 1, 15) + paintLine(stars, 14, 1) +
           paintLine(stars, 16, 14);
}

// All ten lines, a wrong one first so the sign never stands alone at a lift: the stars come loose.
inline std::string paintAllLines(const SkinStars& stars = {}) {
    return paintLine(stars, 1, 13) + paintTheSign(stars) + paintLine(stars, 1, 16) +
           paintLine(stars, 13, 14) + paintLine(stars, 14, 15) + paintLine(stars, 15, 16) +
           paintLine(stars, 15, 13, {{-80, 40}}) + "wait 30\n";
}

// Once the sky has opened, the phone turned 1.68 radians to the left and 0.58 toward the player over six
// seconds: the sign comes near and its final star lights.
inline std::string turnTheSky() {
    std::string s = "wait 30\n";
    for (int i = 0; i < 60; ++i) s += "gyro 0.576 -1.6755 0 0.1\nwait 1\n";
    return s + "wait 90\n";
}

// A rubber star picked up where it lies, pulled onto scar `scar` (1 to 5) and a little past it, held until
// the scar takes it, and let go.
inline std::string pullOntoScar(Point star, int scar) {
    const Point to = scars[static_cast<size_t>(scar - 1)];
    const double dx = to.first - star.first, dy = to.second - star.second, d = std::hypot(dx, dy);
    const Point past{to.first + 30 * dx / d, to.second + 30 * dy / d};
    std::string s = stroke({star, to}, 4, false);
    s += "touch moved 1 " + std::to_string(past.first) + " " + std::to_string(past.second) + "\nwait 40\n";
    return s + "touch ended 1 " + std::to_string(past.first) + " " + std::to_string(past.second) +
           "\nwait 12\n";
}

// The rubber stars on the scars as the skin wears them: the piercing shows, and its press ends the chapter.
inline std::string thePiercing() {
    return pullOntoScar({264, 233}, 2) + pullOntoScar({164, 176}, 4) + pullOntoScar({299, 480}, 3) +
           pullOntoScar({201, 319}, 5) + pullOntoScar({279, 359}, 1) + "wait 8\ntap 192 311\nwait 10\n";
}

// The red triangle of stars 1, 13 and 14 laid on the three upper scars: once the finger lifts, the milk
// carton.
inline std::string intoTheMilk() {
    return pullOntoScar({264, 233}, 2) + pullOntoScar({221, 280}, 5) + pullOntoScar({154, 373}, 4) +
           pullOntoScar({328, 56}, 1) + pullOntoScar({169, 277}, 3) + "wait 60\n";
}

// The carton tilted down far enough for the movie's bud, then turned with the phone (2.5 quarter turns at 1.7
// per 90 degrees) until its photo face looks at the player, and pressed there.
inline std::string theMilksPhotoPressed() {
    const double rate = 2.5 * 90 / 1.7 / 10 / 0.1 * std::acos(-1.0) / 180;
    std::string s = "wait 100\naccel 0 0.5 -0.87\nwait 1\naccel 0 0 -1\nwait 1\n";
    for (int i = 0; i < 10; ++i) s += "gyro 0 " + std::to_string(rate) + " 0 0.1\n";
    return s + "wait 12\ntap 180 335\nwait 10\n";
}

}  // namespace vgtest::road

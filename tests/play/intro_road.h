// tests/play/intro_road.h: script lines of the main road on a portrait phone (content 384 x 682): the title,
// START, the intro's sets one tap after another, the ring over the pyramid's spot and the world turned.
#pragma once

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vgtest::road {

// The maker's logo plays out, the title turns into START, and START closes the eyes into the intro's first
// set (the tree's own).
inline std::string titleToIntro() {
    return "wait 250\n"
           "tap 192 241\n"  // the title turns into START
           "wait 120\n"
           "tap 192 637\n"  // START
           "wait 120\n";
}

// Taps under the line's "*", each leading on to the next set once the line is written.
inline std::string nextSets(int sets) {
    std::string s;
    for (int set = 0; set < sets; ++set) s += "tap 192 677\nwait 30\n";
    return s;
}

// A ring over the pyramid's spot in the mountain picture, the intro's fifth set.
inline std::string ringOverThePyramid() {
    std::ostringstream s;
    const double cx = 192, cy = 281, r = 80, pi = std::acos(-1.0);
    for (int k = 0; k <= 24; ++k) {
        const double a = 2 * pi * k / 24;
        s << "touch " << (k == 0 ? "began" : "moved") << " 1 " << cx + r * std::cos(a) << " "
          << cy + r * std::sin(a) << "\n";
    }
    s << "touch ended 1 " << cx + r << " " << cy << "\n";
    return s.str();
}

// From the title into the pyramid chapter.
inline std::string intoThePyramid() {
    return titleToIntro() + nextSets(4) + "wait 70\n" + ringOverThePyramid() + "wait 60\n";
}

// Drags from right to left that turn the pyramid's world on through its days and seasons.
inline std::string turnThePyramid(int drags) {
    std::string s;
    for (int i = 0; i < drags; ++i) s += "drag 360 400 40 400 8\nwait 2\n";
    return s;
}

// One stroke through `points`, a move every `step` units or so, one a frame; lifted at the end unless `lift`
// is false.
inline std::string stroke(const std::vector<std::pair<double, double>>& points, double step = 10,
                          bool lift = true) {
    std::ostringstream s;
    s << "touch began 1 " << points.front().first << " " << points.front().second << "\n";
    for (size_t i = 1; i < points.size(); ++i) {
        const auto& [x0, y0] = points[i - 1];
        const auto& [x1, y1] = points[i];
        const int steps = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / step));
        for (int k = 1; k <= steps; ++k)
            s << "touch moved 1 " << x0 + (x1 - x0) * k / steps << " " << y0 + (y1 - y0) * k / steps << "\n";
    }
    if (lift) s << "touch ended 1 " << points.back().first << " " << points.back().second << "\n";
    return s.str();
}

// A stroke up and down the inverted mountain of the intro's tenth set, over the tear chapter's five spots.
inline std::string intoTheTear() {
    return titleToIntro() + nextSets(9) + "wait 70\n" + stroke({{112, 281}, {192, 201}, {272, 281}}) +
           "wait 60\n";
}

}  // namespace vgtest::road

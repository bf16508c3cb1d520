// tests/play/art_road.h: script lines that take a player from the title into the art chapter (the intro's
// third set and a ring over its eight spots) and on through both hidden margins into the movie.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace vgtest {

// The content size of a run, and whether its intro has the tablet's layout.
struct IntroScreen {
    double w = 384, h = 683;
    bool tablet = false;  // START and the line's "*" marker sit higher, the marker at the line's right end
};

// From the title to the intro's third set (the painting), then a ring through its eight spots.
inline std::string intoTheArt(const IntroScreen& screen = {}) {
    const double cx = screen.w / 2, cy = std::floor(screen.h / 2);
    std::ostringstream s;
    s << "wait 250\ntap " << cx << " " << cy - 100 << "\nwait 120\ntap " << cx << " "
      << screen.h - (screen.tablet ? 94 : 46) << "\nwait 120\n";
    for (int set = 0; set < 2; ++set)
        s << "tap " << cx + (screen.tablet ? 187 : 0) << " " << screen.h - (screen.tablet ? 99 : 6)
          << "\nwait 30\n";
    s << "wait 70\n";
    const double ring[][2] = {{-110, -100}, {0, -105},   {110, -100}, {115, 0},    {110, 120},
                              {0, 125},     {-110, 120}, {-115, 0},   {-110, -100}};
    bool first = true;
    for (size_t i = 0; i + 1 < std::size(ring); ++i)
        for (int k = 0; k < 6; ++k) {
            const double t = k / 6.0;
            s << "touch " << (first ? "began" : "moved") << " 1 "
              << cx + ring[i][0] + (ring[i + 1][0] - ring[i][0]) * t << " "
              << cy + ring[i][1] + (ring[i + 1][1] - ring[i][1]) * t << "\n";
            first = false;
        }
    s << "touch ended 1 " << cx - 110 << " " << cy - 100 << "\nwait 60\n";
    return s.str();
}

// The four rips into the painting's hidden margins, top and bottom on both sides, that open the movie.
inline std::string ripTheMargins() {
    return "tap 286.5 51\ntap 97.5 51\ntap 286.5 658.5\ntap 97.5 658.5\n";
}

// The progress of a player who has played the pyramid, so the intro's chapters are open.
inline void pyramidPlayed(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    std::ofstream(data / "endsPossible.json") << R"(["main", "pyramid", "skin"])";
    std::ofstream(data / "endsUnlocked.json") << R"(["pyramid"])";
}

}  // namespace vgtest

// tests/play/final_road.h: script lines of the game's close on a portrait phone, once every ending is found:
// a dot on every blossom of the intro's tree set, the final's twelve sets with a finger on the window's
// pictures, the ink drop of the last set, its end screen and the credits paged through back to the tree.
#pragma once

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace vgtest::road {

// A tap on each place of `spots` (the state's "intro"/"finalSpots": one on each blossom).
inline std::string dotsOn(const nlohmann::json& spots) {
    std::ostringstream s;
    for (const auto& p : spots)
        s << "tap " << p[0].get<double>() << " " << p[1].get<double>() << "\nwait 12\n";
    return s.str();
}

// Where the final's road lets the state be looked at; an empty name looks at nothing there.
struct FinalLooks {
    std::string opened;   // the red cover over the tree set, just after the dots
    std::string glitch;   // a finger on the window set's pictures
    std::string last;     // the last set, zoomed out
    std::string ending;   // the end screen the ink drop opens
    std::string credits;  // the first page of the credits
};

// From the tree set, once the dots have opened the final, to the tree again.
inline std::string throughTheFinal(const FinalLooks& look = {}) {
    std::ostringstream s;
    const auto state = [&s](const std::string& file) {
        if (!file.empty()) s << "state " << file << "\n";
    };
    s << "wait 30\n";
    state(look.opened);
    s << "wait 120\n"
      << "tap 192 677\nwait 200\n"  // the marker: the window set
      << "touch began 1 300 150\nwait 30\n";
    state(look.glitch);
    s << "touch ended 1 300 150\nwait 10\n";
    for (int set = 3; set <= 12; ++set) s << "tap 192 677\nwait 60\n";
    s << "wait 900\n";
    state(look.last);
    s << "tap 192 420\nwait 480\n";  // the ink drop, and the end screen it opens
    state(look.ending);
    s << "tap 192 546\nwait 150\n";  // the end button, once it shows
    state(look.credits);
    for (int page = 0; page < 8; ++page) s << "tap 192 400\nwait 150\n";
    s << "wait 200\n";
    return s.str();
}

}  // namespace vgtest::road

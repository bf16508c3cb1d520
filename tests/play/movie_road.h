// tests/play/movie_road.h: the movie played on its own clock as a player plays it, once the art chapter's
// margins have opened it: the clips paused in their windows, the star stage, the tilt and the asterisk.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "game/scenes/movie/movie.h"

namespace vgtest::movie_road {

// The content area of a 1080 x 1920 phone, its height a whole number.
constexpr double contentW = 384, contentH = 682;

// A replay script timed by the movie's clock: 0 is the moment its clips start.
class MovieScript {
public:
    explicit MovieScript(std::string opening) : text_(std::move(opening)) {}

    // Runs frames until `seconds` after the clips started (never backwards).
    MovieScript& at(double seconds) {
        const int target = static_cast<int>(std::lround(seconds * 60)) + clipsStartAfter;
        if (target > frame_) text_ += "wait " + std::to_string(target - frame_) + "\n";
        frame_ = std::max(frame_, target);
        return *this;
    }
    MovieScript& tap(engine::Point p) { return line("tap " + number(p.x) + " " + number(p.y), 2); }
    MovieScript& touch(const char* phase, engine::Point p) {
        return line(std::string("touch ") + phase + " 1 " + number(p.x) + " " + number(p.y), 1);
    }
    MovieScript& accel(double x, double y) { return line("accel " + number(x) + " " + number(y) + " 0", 1); }
    MovieScript& wait(int frames) { return line("wait " + std::to_string(frames), frames); }
    // A note of the state or of the picture, unless the file is empty.
    MovieScript& state(const std::filesystem::path& file) {
        return file.empty() ? *this : line("state " + file.string(), 0);
    }
    MovieScript& capture(const std::filesystem::path& file) {
        return file.empty() ? *this : line("capture " + file.string(), 0);
    }
    const std::string& text() const { return text_; }

private:
    // The blink into the movie: its clips start in the tenth frame after the last rip.
    static constexpr int clipsStartAfter = 10;
    static std::string number(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    MovieScript& line(const std::string& l, int frames) {
        text_ += l + "\n";
        frame_ += frames;
        return *this;
    }
    std::string text_;
    int frame_ = 0;
};

// Where each clip stands on the screen once the zoom has ended, from the art chapter's hand-off.
struct MovieScreen {
    MovieScreen() {
        const auto layout = vg::scenes::movieLayout(
            vg::StaffelStub{std::vector<double>{192, 361.176, 274.752, 259.2}}, contentW / 2);
        const double z = contentW / (layout.side + 8);
        for (size_t i = 0; i < layout.slots.size(); ++i)
            clips[i] = {contentW / 2 + z * (layout.slots[i].x - contentW / 2),
                        contentH / 2 + 25 + z * (layout.slots[i].y - layout.centreY)};
        // At rest in the big panel's lower right corner once the phone leans that way.
        corner = {clips[0].x + z * (layout.side / 2 - 20), clips[0].y + z * (layout.side / 2 - 20)};
    }
    engine::Point clip(int n) const { return clips[n - 1]; }
    std::array<engine::Point, 7> clips{};
    engine::Point corner;
};

// Where a road through the movie notes what it sees: the files of its states and of its pictures, by name.
// A road that only plays leaves them empty, and the script then takes no notes.
struct MovieFiles {
    std::function<std::filesystem::path(const std::string&)> stateFile, pictureFile;
    std::filesystem::path state(const std::string& name) const { return stateFile ? stateFile(name) : ""; }
    std::filesystem::path picture(const std::string& name) const {
        return pictureFile ? pictureFile(name) : "";
    }
};

// iOS: clips 2 to 4 pause themselves sweetly once they have run through; clip 1 is
// tapped inside its window.
inline void pauseIos(MovieScript& s, const MovieScreen& screen, bool clips, const MovieFiles& f) {
    if (clips) {
        // Clips 2 (5 s) and 4 (7 s) pause on their second run, 3 (17 s) on its second; clip 1 (5 s a
        // run and a 0.5 s hold) is then in its seventh run.
        s.at(10).state(f.state("first.json")).at(14.5).state(f.state("second.json"));
        s.at(36).capture(f.picture("watching")).at(6 * 5.49 + 3.3);
    } else {
        // Every placeholder runs 20 s: clip 2 pauses 4.1 s into its second run, clip 4 at 6.4 s, clip 3
        // at 16.1 s; clip 1 is tapped in its third run.
        s.at(24.8).state(f.state("first.json")).at(27.3).state(f.state("second.json"));
        s.at(38).capture(f.picture("watching")).at(2 * 20.49 + 3.3);
    }
    s.state(f.state("before.json")).tap(screen.clip(1));
}

// Android: each of clips 1 to 4 tapped inside its window, after the zoom.
inline void pauseAndroid(MovieScript& s, const MovieScreen& screen, bool clips, const MovieFiles& f) {
    if (clips) {
        s.at(5.49 + 3.5).capture(f.picture("watching")).tap(screen.clip(1)).tap(screen.clip(2));
        s.at(9.5).tap(screen.clip(3)).wait(4).state(f.state("first.json"));
        s.at(7.49 + 6.5).state(f.state("before.json")).tap(screen.clip(4));
    } else {
        s.at(14).capture(f.picture("watching")).tap(screen.clip(3));
        s.at(20.49 + 3.5).tap(screen.clip(1)).tap(screen.clip(2)).wait(4).state(f.state("first.json"));
        s.at(20.49 + 6.5).state(f.state("before.json")).tap(screen.clip(4));
    }
}

}  // namespace vgtest::movie_road

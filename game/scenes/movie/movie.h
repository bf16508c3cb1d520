// game/scenes/movie/movie.h: the movie chapter: seven looping clips laid out from the art chapter's cut-outs,
// paused at the right moment into coloured panels, and an asterisk rolled by the tilt to the ending.
// One core serves both builds: iOS (`scenes.movie`) and Android (`scenes.movie_android`).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/display/node.h"
#include "engine/physics/body.h"
#include "engine/video/video.h"
#include "game/main/shell/scene_module.h"
#include "game/main/shell/shared_state.h"
#include "game/scenes/movie/movie_data.h"

namespace vg::scenes {

// Where a slot's clip stands in the movie group, which starts at the origin at scale 1.
struct SlotBox {
    double x = 0, y = 0, width = 0, height = 0;
};

struct MovieLayout {
    double side = 0;     // S: the big square clip's side
    double centreY = 0;  // Y: the height of the art chapter's first cut-out
    std::array<SlotBox, movie_data::slotCount> slots{};
};

// The composition around the hand-off's first cut-out (its centre y and width), or around the default one
// when the hand-off is missing, not a list or too short to hold them.
MovieLayout movieLayout(const StaffelStub& handOff, double halfWidth);

class Movie final : public SceneModule {
public:
    enum class Build { Ios, Android };

    Movie(ChapterContext& game, Build build) : game_(game), android_(build == Build::Android) {}

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void accelerometer(const engine::AccelerometerEvent& event) override;
    void blink() override;
    void destroy() override;
    nlohmann::json stateJson() const override;

    // One clip and what stands in its place.
    struct VideoSlot {
        int number = 0;  // 1 to 7
        SlotBox box;
        engine::VideoView view;
        engine::Ref<engine::Image> preview, pauseIcon, pauseWheel, sweetIcon;
        bool paused = false;
        bool pauseMe = false;  // may pause itself at its sweet spot
        bool dead = false;     // Android: its view is gone for good
        bool held = false;     // hidden for the end hold
    };
    const std::vector<VideoSlot>& slots() const { return slots_; }
    const engine::Ref<engine::Group>& group() const { return group_; }
    const engine::Ref<engine::Image>& endAsterisk() const { return endAsterisk_; }
    int firstLoudChannel() const { return loud_[0]; }
    int secondLoudChannel() const { return loud_[1]; }

private:
    const movie_data::SlotData& data(const VideoSlot& s) const { return movie_data::slotData[s.number - 1]; }
    std::optional<movie_data::SpotWindow> window(const VideoSlot& s) const;
    void findLoudChannels();
    void zoom(const MovieLayout& layout);
    void makeSlot(int number, const SlotBox& box);
    void watchingFrame();
    void selfPause(VideoSlot& s);
    bool starReady() const;
    void tap(double x, double y);
    bool hits(const VideoSlot& s, double x, double y) const;
    void pauseByTap(VideoSlot& s);
    void resumeByTap(VideoSlot& s);
    void clipEnded(VideoSlot& s);
    void killSlot(VideoSlot& s);  // Android: a sweet pause or an end for good
    void showIcons(VideoSlot& s, bool sweet);
    void tintStill(VideoSlot& s, bool black);
    void switchChannel(const VideoSlot& s, bool on);
    void after(double ms, std::function<void()> fn);

    // The star stage and the asterisk (movie_star.cpp).
    void starAppears();
    void dropAsterisk();
    void pressAsterisk(const engine::TouchEvent& event);
    void releaseAsterisk();
    engine::Point asteriskOnScreen() const;

    ChapterContext& game_;
    const bool android_;
    engine::Ref<engine::Group> group_;
    std::vector<VideoSlot> slots_;
    std::vector<engine::TimerHandle> timers_;
    std::array<int, 2> loud_{1, 1};
    engine::Ref<engine::Image> endAsterisk_;
    engine::Body asteriskBody_, boxBody_;
    bool asteriskTouched_ = false;
};

}  // namespace vg::scenes

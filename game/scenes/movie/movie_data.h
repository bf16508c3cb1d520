// game/scenes/movie/movie_data.h: the movie chapter's seven clips, their sweet spots, windows and panel
// colours, the layout's proportions and the timings of the pauses, the ends and the asterisk.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/display/node.h"
#include "engine/display/paint.h"

namespace vg::scenes::movie_data {

// The chapter's phases: the clips running, then the asterisk among the panels.
namespace phase {
inline constexpr char watching[] = "watching";
inline constexpr char starAppeared[] = "starAppeared";
}  // namespace phase

inline constexpr int slotCount = 7;
inline constexpr int windowSlots = 4;  // slots 1 to 4 have a window and make the star

// A span of a clip's clock (seconds) in which a pause is sweet. On iOS a pause exactly on a bound is too
// early or too late; Android takes its bounds in.
struct SpotWindow {
    double from = 0, to = 0;
    bool inclusive = false;
    bool contains(double t) const { return inclusive ? t >= from && t <= to : t > from && t < to; }
};

struct SlotData {
    std::string_view name;  // Android's pictures are named after it
    std::string_view clip;
    std::string_view still;            // shown before the clip's first frame and while it is paused
    std::optional<double> sweetSpot;   // `sweetSpotData`: where the clip pauses itself (s)
    std::optional<SpotWindow> window;  // `acceptableSpotData` on iOS
    std::optional<SpotWindow> androidWindow;
    engine::Color panel;  // `movieColorData`: the still's fill once the star has appeared
};

inline constexpr std::array<SlotData, slotCount> slotData{{
    {"champagne",
     "tex/movie/champagne.mp4",
     "tex/movie/champagne_beginning.png",
     {},
     SpotWindow{2.65, 4},
     SpotWindow{3, 4, true},
     {1, 1, 1, 1}},
    {"jelly",
     "tex/movie/jelly.mp4",
     "tex/movie/jelly_beginning.png",
     4.1,
     SpotWindow{3.5, 4.8},
     SpotWindow{3, 5, true},
     {65 / 255.0, 135 / 255.0, 227 / 255.0, 1}},
    {"water",
     "tex/movie/water.mp4",
     "tex/movie/water_beginning.jpg",
     16.1,
     SpotWindow{6.4, 1000},
     SpotWindow{6, 1000, true},
     {170 / 255.0, 190 / 255.0, 210 / 255.0, 1}},
    {"cat",
     "tex/movie/cat.3.mp4",
     "tex/movie/cat_beginning.png",
     6.4,
     SpotWindow{6.25, 6.7},
     SpotWindow{6, 7, true},
     {225 / 255.0, 190 / 255.0, 100 / 255.0, 1}},
    {"rocket", "tex/movie/rocket.mp4", "tex/movie/rocket_beginning.jpg", 7, {}, {}, {0, 0, 0, 1}},
    {"wobbly", "tex/movie/wobbly.mp4", "tex/movie/wobbly_beginning.jpg", 5, {}, {}, {0, 0, 0, 1}},
    {"toy", "tex/movie/toy.mp4", "tex/movie/toy_beginning.jpg", 8, {}, {}, {0, 0, 0, 1}},
}};

// The window of a slot (1-based) on the build that runs: Android's replace iOS's.
inline std::optional<SpotWindow> acceptableSpotData(int slot, bool android) {
    const SlotData& s = slotData[slot - 1];
    return android ? s.androidWindow : s.window;
}

inline constexpr std::string_view androidChampagne = "tex/movie/champagne_silent.mp4";
inline constexpr std::string_view folder = "tex/movie/";
inline constexpr std::string_view sweetSuffix = "_sweet.jpg";
inline constexpr std::string_view beginningSuffix = "_beginning.png";
inline constexpr std::string_view pauseIcon = "tex/movie/pause.png";
inline constexpr std::string_view pauseWheel = "tex/movie/pause_circle.png";
inline constexpr std::string_view bigSweetIconPrefix = "tex/movie/sweet_circle_";  // + slot + ".png"
inline constexpr std::string_view smallSweetIcon = "tex/movie/sweet_circle.2.png";
inline constexpr std::string_view asteriskPicture = "tex/end_asterisk.png";

inline constexpr double iconSize = 40;
inline constexpr double bigSweetIconSize = 80;
inline constexpr double smallSweetIconSize = 24;

// The art chapter's hand-off: centre x, centre y, width and height of its cut-outs 1 to 4.
inline constexpr std::array<double, 16> defaultCutouts{
    192,
    360.67599487305,
    274.75201062012,
    259.20000457764,  // 1
    192,
    535.63598632812,
    264.38399972534,
    88.127999908447,  // 2
    107.75999450684,
    172.7559967041,
    93.312005355835,
    114.04800654602,  // 3
    239.95199584961,
    145.53999328613,
    171.07200466919,
    171.07200466919,  // 4
};
inline constexpr double artOverFlowCompensation = 0.97;
inline constexpr double gap = 4;  // between neighbouring clips

// The layout's proportions, from the clips' own shapes.
inline constexpr double stripHeight = 0.318;  // clip 2 under the big square
inline constexpr double leftShare = 0.37;     // clips 3 and 5 of the row above
inline constexpr double waterAspect = 1.25;
inline constexpr double rocketAspect = 1000.0 / 400;
inline constexpr double wobblyAspect = 330.0 / 500;
inline constexpr double toyAspect = 700.0 / 1000;

// The slow zoom on the big clip.
inline constexpr double zoomDelayMs = 100;
inline constexpr double zoomMs = 8000;
inline constexpr double zoomTabletLess = 0.4;
inline constexpr double zoomBelowCentre = 25;

// Playing, pausing and ending.
inline constexpr double wheelDegreesPerFrame = 1.5;
inline constexpr double eyelidHidesAt = 1.2;  // the top lid's x scale from which the clips hide
inline constexpr double endMargin = 0.1;      // a clip never pauses itself this close to its end (s)
inline constexpr double selfPausedAlpha = 0.85, selfPausedSmallAlpha = 0;
inline constexpr double sweetAlpha = 0.8, sweetWaterAlpha = 0.77, pausedAlpha = 0.7;
inline constexpr double hitAlpha = 0.1;  // a clip this faint or fainter cannot be tapped
inline constexpr double stillRestoreMs = 100;
inline constexpr double pauseMeMs = 10;
inline constexpr double endHoldMs = 500;
inline constexpr double fadeMs = 50;
inline constexpr double androidSweetStillAlpha = 0.5;
inline constexpr double androidRemoveMs = 10;
inline constexpr double androidPanelMs = 100;
inline constexpr double loudAbove = 0.5;
inline constexpr int musicChannels = 20;

// The sweet icons' pulse on Android: 0.7 + 0.05 sin(time * 0.05).
inline constexpr double pulseScale = 0.7, pulseDepth = 0.05, pulseRate = 0.05;

// The asterisk.
inline constexpr double asteriskSize = 50;
inline constexpr double asteriskDropScale = 2.5;  // times the big clip's width over the asterisk's size
inline constexpr double asteriskSettleScale = 2;
inline constexpr double asteriskSettleMs = 300;
inline constexpr double asteriskXSpringMs = 800, asteriskYSpringMs = 1000;
// Its body: a hexagon of radius 17, whatever the picture's scale.
inline constexpr std::array<engine::Point, 6> asteriskHexagon{
    {{-17, 0}, {-8.5, -14.45}, {8.5, -14.45}, {17, 0}, {8.5, 14.45}, {-8.5, 14.45}}};
inline constexpr double asteriskBounce = 0.3, asteriskFriction = 1, boxFriction = 1;
inline constexpr double asteriskLaunchSpeed = -300;  // units per second, upwards
inline constexpr int asteriskSpinMin = 10, asteriskSpinMax = 20;
inline constexpr double asteriskReach = 50;
inline constexpr engine::Color asteriskInk{0, 0, 0, 1};
inline constexpr engine::Color asteriskPressed{0.9, 0, 0, 1};

// Tilt: a phone lying flatter than this lets the asterisk fall down the screen.
inline constexpr double flatTilt = 0.1;
inline constexpr double gravity = 9.8;

inline constexpr double contrastAlpha = 0.15;
inline constexpr double contrastFadeMs = 750;

}  // namespace vg::scenes::movie_data

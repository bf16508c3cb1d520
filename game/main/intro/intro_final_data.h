// game/main/intro/intro_final_data.h: the final sequence's tables: its glitch and flow pictures per style,
// the styles whose letters turn black, the radio calls, the screen masks and its timings.
#pragma once

#include <array>
#include <string_view>

namespace vg::intro_final_data {

// "static" pictures break into the ordinary ones as glitches; "flow" pictures take their place.
enum class Kind { Static, Flow };

struct Range {
    int from, to;
};

struct FinalRow {
    std::string_view style;
    Kind kind;
    std::array<Range, 2> ranges;  // the second is empty ({0, -1}) for a single run
    double vAnchor = -1;          // below 0: the set's own

    bool holds(int n) const {
        for (const Range& r : ranges)
            if (n >= r.from && n <= r.to) return true;
        return false;
    }
    int first() const { return ranges[0].from; }
    int last() const { return ranges[1].to >= ranges[1].from ? ranges[1].to : ranges[0].to; }
};

inline constexpr Range none{0, -1};

// The tree set, the star set and the last set have no row; static lists are contiguous.
inline constexpr std::array<FinalRow, 13> finalData{{
    {"window", Kind::Static, {{{15, 20}, none}}},
    {"display.5", Kind::Static, {{{23, 28}, none}}},
    {"lookdown_phone", Kind::Flow, {{{17, 18}, {22, 36}}}},
    {"lookdown_pad", Kind::Flow, {{{17, 18}, {22, 36}}}},
    {"lookup_phone", Kind::Flow, {{{26, 36}, none}}},
    {"lookup_pad", Kind::Flow, {{{26, 36}, none}}},
    {"berg_screen", Kind::Static, {{{26, 30}, none}}},
    {"mountain_inverse", Kind::Static, {{{15, 20}, none}}, 0.5},
    {"walkup_full.3", Kind::Flow, {{{15, 47}, none}}},
    {"touch_phone", Kind::Flow, {{{9, 12}, {15, 30}}}},
    {"touch_pad", Kind::Flow, {{{9, 12}, {15, 30}}}},
    {"draw_phone.2", Kind::Flow, {{{35, 50}, none}}},
    {"draw_pad.2", Kind::Flow, {{{35, 50}, none}}},
}};

constexpr const FinalRow* finalRow(std::string_view style) {
    for (const FinalRow& row : finalData)
        if (row.style == style) return &row;
    return nullptr;
}

// Styles whose letters turn black over an opaque final picture.
inline constexpr std::array<std::string_view, 4> blackTextOnStyles{"walkup_full.3", "touch_phone",
                                                                   "draw_phone.2", "draw_pad.2"};

// The radio calls of a distant crew that cannot reach the player, played on entering sets 2 to 9.
inline constexpr std::string_view radioFolder = "texts/en_commander/";
inline constexpr std::array<std::string_view, 8> finalSoundData{
    "thisisbasecallingcanyouhearus",
    "wehaveyouonthescreenpleaserespond",
    "yoursignalisweakbutwecanseeyou",
    "wearestillherepleaseanswer",
    "weareloosingyourpicture",
    "ifyoucanhearusdrawsomething",
    "nothingonourendwewilltryonemoretime",
    "thisisbasesigningoffgoodluck",
};
inline constexpr int firstRadioSet = 2;
inline constexpr int radioDelayFrom = 200, radioDelayTo = 700;  // ms

inline constexpr double pulseMediumMs = 150, pulseLightMs = 300;  // after the heavy pulse of the start
inline constexpr std::string_view boomStream = "audio/vol1/final_boom";
inline constexpr double musicOutMs = 100;
inline constexpr std::string_view userPhoto = "userphoto.png";
inline constexpr double cameraWaitMs = 10;
inline constexpr double cameraRestAlpha = 0.01, cameraShownAlpha = 0.6;
inline constexpr double cameraMaskWidth = 500;  // the camera masks' width in pixels
inline constexpr int cameraSet = 2;

// The red of the final's screen, and the cover that fades from it.
inline constexpr double red = 0.85;
inline constexpr double coverFadeMs = 3000;
inline constexpr double stageShrinkTo = 0.9, stageShrinkMs = 2000;
inline constexpr double stageGrowTo = 1.01, stageGrowMs = 8000, stageLeaveGrowMs = 1000;

// The stage masks of screens with rounded corners, by the smallest display that takes them.
inline constexpr std::string_view maskFolder = "/masks/";
inline constexpr std::string_view padLargeMask = "ipad_12.9.png", padMask = "ipad_11.png";
inline constexpr std::string_view phoneMaxMask = "iphone_x_max.png", phoneMask = "iphone_x.png";
inline constexpr int padLargeW = 2048, padLargeH = 2732, padW = 1668, padH = 2388, phoneMaxH = 2688;
inline constexpr double maskHeight = 1024;  // the masks are drawn for this many units of height

// Glitches.
inline constexpr double glitchStart = 0.3, glitchStep = 0.002, glitchMax = 0.9;
inline constexpr double creepStep = 0.25;
inline constexpr int creepChance = 25;  // in 100
inline constexpr std::array<double, 4> cornerSpeeds{0.1, 0.085, 0.07, 0.062};
inline constexpr int strokeWipeChance = 5;
inline constexpr double backdropOffset = 1000;  // far enough that the clamped picture gives its edge colour

// The zoom-out that ends the final: it holds on its last picture and slows as it goes.
inline constexpr int zoomBeatFrom = 32, zoomBeatTo = 36;  // where the last set lies in the music
inline constexpr int zoomLastPicture = 141;
inline constexpr int zoomGrainGoneFrom = 54;
inline constexpr int zoomEaseUntil = 25;
inline constexpr double zoomExtraScale = 0.2, zoomStartAnchor = 0.9;
inline constexpr int finalFadeFrom = -1, finalEnd = 1;  // relative to the last set's loopTo

// Replaying the player's old strokes.
inline constexpr int replayWipeChance = 30, replayHideChance = 30;
inline constexpr double replayWobble = 3, replayPointStep = 0.2;
inline constexpr size_t replayTapPoints = 2;

// The star set's glitch.
inline constexpr std::string_view starsFolder = "/stars/";
inline constexpr int starStyles = 5;
inline constexpr double starStyleChance = 12.5;  // in 100
inline constexpr int starBurstTicks = 8;

// The ink drop that opens the final's end screen.
inline constexpr std::string_view inkDropPicture = "tex/ink_drop.png";
inline constexpr double inkDropSize = 40, inkDropFromScale = 0.8, inkDropMs = 600;
inline constexpr double tintFadeMs = 1000, tintAlpha = 0.5;
inline constexpr double tintRed = 246 / 255.0, tintGreen = 245 / 255.0, tintBlue = 232 / 255.0;
inline constexpr double inkBelowMenu = 70, menuPressedScale = 1.05;

inline constexpr std::string_view vignettePicture = "tex/vignette.png";

}  // namespace vg::intro_final_data

// game/main/intro/intro_data.h: the intro's tables: the twelve sets, the narrator's file stems, the
// hand-lettered glyphs, the chapters' spots, and the pictures and timings of the brush.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace vg::intro_data {

// One intro set. beatFrom and beatTo say where the set lies in the music; no logic reads them.
struct IntroSet {
    int beatFrom = 0, beatTo = 0;
    std::string_view style;  // picture folder under "tex/"; the set's phase is "main_" + style
    double scale = 1;
    int startFrame = 0;  // the set enters at startFrame + 1
    double vAnchor = 0.5;
    int loopFrom = 1, loopTo = 1;
};

// A phone row and its large-screen twin; rows that need no twin give the same row twice.
struct SetRow {
    IntroSet phone, pad;
};

inline constexpr int setCount = 12;

// The picture a frame counter shows: past `to` it wraps back into the loop from `from` (a floored modulo, so
// the loop runs forward whatever the counter).
constexpr int loopPicture(int n, int from, int to) {
    if (n <= to) return n;
    const int length = to - from + 1, r = (n - to - 1) % length;
    return (r < 0 ? r + length : r) + from;
}

// Set 11's style and set 12 are chosen at every intro start (walkupEmpty or walkupFull, normalLastBeatData).
inline constexpr std::array<SetRow, setCount> beatData{{
    {{0, 4, "tree", 1, 0, 0.5, 1, 15}, {0, 4, "tree", 1, 0, 0.5, 1, 15}},
    {{8, 11, "window", 0.8, 0, 0.5, 1, 20}, {8, 11, "window", 0.8, 0, 0.5, 1, 20}},
    {{4, 8, "display.5", 1.35, 0, 0.55, 1, 28}, {4, 8, "display.5", 1.35, 0, 0.55, 1, 28}},
    {{11, 14, "lookdown_phone", 1.2, 0, 0.5, 22, 36}, {11, 14, "lookdown_pad", 1.2, 0, 0.5, 22, 36}},
    {{14, 16, "berg_screen", 1, 0, 0.4, 1, 30}, {14, 16, "berg_screen", 1, 0, 0.4, 1, 30}},
    {{16, 18, "touch_phone", 1.2, 0, 0.5, 16, 30}, {16, 18, "touch_pad", 1.2, 0, 0.5, 16, 30}},
    {{18, 20, "draw_phone.2", 1, 2, 0.35, 35, 50}, {18, 20, "draw_pad.2", 1.1, 2, 0.35, 35, 50}},
    {{11, 14, "lookup_phone", 1.2, 15, 0.5, 26, 36}, {11, 14, "lookup_pad", 1.2, 15, 0.5, 26, 36}},
    {{20, 24, "stars", 0.8, 0, 0.5, 0, 0}, {20, 24, "stars", 0.8, 0, 0.5, 0, 0}},
    {{24, 28, "mountain_inverse", 0.8, 0, 0.4, 1, 20}, {24, 28, "mountain_inverse", 0.8, 0, 0.4, 1, 20}},
    {{28, 32, "walkup_empty.3", 1, 0, 0.35, 3, 58}, {28, 32, "walkup_empty.3", 1, 0, 0.35, 3, 58}},
    {{}, {}},
}};

inline constexpr std::string_view walkupEmpty = "walkup_empty.3";  // no ending found yet
inline constexpr std::string_view walkupFull = "walkup_full.3";
inline constexpr IntroSet normalLastBeatData{32, 36, "crumple", 0.7, 0, 0.5, 39, 39};
// The large-screen draw set leans right, so the hand stays on its tablet.
inline constexpr std::string_view drawPadStyle = "draw_pad.2";
inline constexpr double drawPadAnchorX = 0.52;

// One beat of the intro music is 14 picture ticks.
inline constexpr int ticksPerBeat = 14;

// The set transition's states; the tag of a transition picture is "a" + state.
namespace transition {
inline constexpr int requested = -1000;
inline constexpr int steady = 1000;
}  // namespace transition

// The last set's grain fade and the picture on which the intro reaches its end, relative to its loopTo.
inline constexpr int lastSetFadeFrom = -8, lastSetEnd = 17;
inline constexpr int lettersStopAfter = 12;  // frames past loopTo
inline constexpr double centreLineMs = 1250;

// Android's hint at the back key on the intro's last picture.
inline constexpr std::string_view backButtonHint = "tex/android_backbtn.png";
inline constexpr double backButtonHintSize = 42;

inline constexpr double ambientFadeOutMs = 1000;
inline constexpr double introMusicUpAfterMs = 500;
inline constexpr double eyesOpenMs = 200;

// A tap lower than this above the "*" that ends the line asks for the next set.
inline constexpr double markerReach = 40;

// The narrator's file stems, one per set: the English line's words run together.
inline constexpr std::array<std::string_view, setCount> speakDataMain{
    "oncetherewasatree",
    "behindawindow",
    "ascreenstayedawake",
    "youlookeddown",
    "andfoundamountaininsidetheglass",
    "youtouchedit",
    "anddrewyourwayin",
    "thenyoulookedup",
    "thestarswereink",
    "theworldturnedover",
    "youwalkeduptowhereitbegan",
    "andeverylineyoudrewbecameabranch",
};
// The final's lines; its last two are not spoken.
inline constexpr std::array<std::string_view, setCount> speakDataFinal{
    "thetreeisfullnow",
    "everybranchhasfounditsending",
    "thewindowisamirror",
    "thescreenwakesred",
    "youlookdownandsomeonelooksback",
    "youcallout",
    "nobodyanswers",
    "youlookup",
    "thestarsaregoingout",
    "themountainletsyougo",
    "",
    "",
};
inline constexpr std::string_view voiceFolder = "audio/texts/";
inline constexpr int voiceVariants = 10;
inline constexpr double voicePollMs = 250;

// The hand-lettered glyphs. A plain glyph has its first cell on the glyph sheet and its advance; an accented
// letter has its accent's first cell and the letter it sits on (below it when `below`).
struct Glyph {
    std::string_view key;
    int cell;
    double advance = 0;
    std::string_view base;  // empty for a plain glyph
    bool below = false;
};

inline constexpr std::array<Glyph, 66> letterData{{
    {" ", 25, 60},
    {"a", 1, 60},
    {"b", 9, 50},
    {"c", 17, 60},
    {"d", 26, 60},
    {"e", 34, 50},
    {"f", 42, 50},
    {"g", 51, 55},
    {"h", 59, 55},
    {"i", 67, 40},
    {"j", 76, 40},
    {"k", 84, 50},
    {"l", 92, 50},
    {"m", 101, 60},
    {"n", 109, 55},
    {"o", 117, 55},
    {"p", 126, 55},
    {"q", 134, 50},
    {"r", 142, 45},
    {"s", 151, 50},
    {"t", 159, 50},
    {"u", 167, 50},
    {"v", 176, 50},
    {"w", 184, 55},
    {"x", 192, 50},
    {"y", 201, 55},
    {"z", 209, 55},
    {"?", 217, 55},
    {",", 226, 40},
    {"!", 234, 40},
    {".", 242, 40},
    {"¿", 301, 55},
    {"'", 309, 30},
    {"’", 309, 30},
    {"-", 359, 40},
    {"–", 359, 40},
    {"—", 359, 50},
    {"ı", 367, 40},
    {"*", 326, 60},
    {"ä", 276, 0, "a"},
    {"ë", 276, 0, "e"},
    {"ï", 276, 0, "ı"},
    {"ö", 276, 0, "o"},
    {"ü", 276, 0, "u"},
    {"á", 251, 0, "a"},
    {"é", 251, 0, "e"},
    {"í", 251, 0, "ı"},
    {"ó", 251, 0, "o"},
    {"ú", 251, 0, "u"},
    {"à", 259, 0, "a"},
    {"è", 259, 0, "e"},
    {"ì", 259, 0, "ı"},
    {"ò", 259, 0, "o"},
    {"ù", 259, 0, "u"},
    {"â", 267, 0, "a"},
    {"ê", 267, 0, "e"},
    {"î", 267, 0, "ı"},
    {"ô", 267, 0, "o"},
    {"û", 267, 0, "u"},
    {"ç", 284, 0, "c", true},
    {"ş", 284, 0, "s", true},
    {"ñ", 292, 0, "n"},
    {"ã", 292, 0, "a"},
    {"å", 317, 0, "a"},
    {"ø", 351, 0, "o"},
    {"ğ", 376, 0, "g"},
}};

inline constexpr const Glyph* glyph(std::string_view key) {
    for (const Glyph& g : letterData)
        if (g.key == key) return &g;
    return nullptr;
}

// What an accent mark's cells hold, by its first cell: written in a font when the glyph sheet is missing.
inline constexpr std::array<std::pair<int, std::string_view>, 9> accentMarkText{{
    {276, "¨"},
    {251, "´"},
    {259, "`"},
    {267, "ˆ"},
    {284, "¸"},
    {292, "˜"},
    {317, "˚"},
    {351, "/"},
    {376, "˘"},
}};

inline constexpr int glyphFrames = 8;
inline constexpr int markerFrames = 24;
inline constexpr int markerCycle = 23;  // the marker's last cell is the final's red frame
inline constexpr double letterScale = 0.27, letterScaleMin = 0.23, letterScaleMax = 0.3;
inline constexpr double rowStep = 40;
inline constexpr double accentRise = 5;
inline constexpr double fallbackFontSize = 70;
inline constexpr std::string_view underlineTexture = "tex/underscores.3.png";
inline constexpr int underlineStrokes = 21;  // drawn strokes stacked in the texture
inline constexpr double underlineHeight = 20;

// The chapters' spots in the intro's pictures: offsets from the picture's centre, in screen units.
struct Spot {
    double dx, dy;
};
struct SpotSet {
    std::string_view name;
    std::string_view style;  // the set whose picture holds them
    double inner, outer;
    std::array<std::optional<Spot>, 19> spots;
};

inline constexpr double unsetSpot = -1000;  // the final's slots until every ending is found
inline constexpr double blossomSpotLift = 15;

inline constexpr std::array<SpotSet, 6> spotData{{
    {"art",
     "display.5",
     40,
     80,
     {Spot{-110, 120}, Spot{-110, -100}, Spot{110, 120}, Spot{110, -100}, Spot{-115, 0}, Spot{0, -105},
      Spot{115, 0}, Spot{0, 125}}},
    {"pyramid", "berg_screen", 100, 140, {Spot{0, -60}}},
    {"calendar", "window", 50, 100, {Spot{-110, 15}, Spot{0, -10}, Spot{110, 15}}},
    {"skin", "stars", 100, 120, {Spot{0, 0}}},  // the fourth star's place, taken at load
    {"chat", "window", 30, 50, {Spot{70, -70}}},
    {"tear",
     "mountain_inverse",
     25,
     55,
     {Spot{0, -140}, Spot{-40, -100}, Spot{-80, -60}, Spot{40, -100}, Spot{80, -60}}},
}};
inline constexpr std::string_view finalSpotsName = "FINAL";
inline constexpr std::string_view finalSpotsStyle = "tree";
inline constexpr double finalSpotsInner = 50, finalSpotsOuter = 70;
inline constexpr size_t finalSpotsDots = 19;  // one start dot per blossom at least
inline constexpr int skinStar = 4;

// Drawings of a set count only once the pyramid has opened the skin ending; the pyramid's own set always.
inline constexpr std::string_view unlockingEnding = "skin";
inline constexpr double gapFill = 100;  // points further apart in one stroke get three fill points
inline constexpr double smallestSun = 30;

// The brush.
inline constexpr std::string_view strokeTexture = "tex/stroke_big.png";
inline constexpr std::string_view startDotPicture = "tex/draw_startDot.png";
inline constexpr double strokeWidth = 11;
inline constexpr double startDotSize = 32;
inline constexpr double bleedRadius = 4;
inline constexpr double brushStartWidth = 30;
inline constexpr int maxPoints = 1000;
inline constexpr double minStep = 3;     // moves closer than this to the last point draw nothing
inline constexpr double tapLength = 10;  // a stroke shorter than this is a tap
inline constexpr double tapCheckMs = 150;
inline constexpr double tapDotMs = 200;

}  // namespace vg::intro_data

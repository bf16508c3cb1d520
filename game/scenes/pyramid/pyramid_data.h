// game/scenes/pyramid/pyramid_data.h: the pyramid chapter's tables: the colour schemes of its day and season
// cycle, its pictures and sounds, the places in its sky and the steps of its ending.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "game/misc/model_kit.h"

namespace vg::scenes::pyramid_data {

// The chapter's phase from the winning press until its end screen opens.
namespace phase {
inline constexpr char nearEnd[] = "nearEnd";
}  // namespace phase

struct Rgb {
    double r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb of255(double r, double g, double b) {
    return {r / 255, g / 255, b / 255};
}

// One colour scheme; rows are numbered from 1 as the cycle names them.
struct Scheme {
    Rgb sun, pyramid, sky, sand;
    double paperAlpha;
};

inline constexpr int schemeCount = 14;
inline constexpr std::array<Scheme, schemeCount> schemes{{
    {of255(254, 212, 169), of255(219, 196, 163), of255(228, 208, 160), of255(225, 202, 150), 0.5},
    {of255(237, 236, 140), {0.82, 0.82, 0.85}, of255(100, 152, 184), of255(100, 152, 184), 0.5},
    {{1, 1, 1}, {0.85, 0.85, 0.85}, {1, 1, 1}, {0, 0, 0}, 0.8},
    {{1, 1, 1}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, 0},
    {of255(186, 75, 49), of255(240, 235, 230), {0, 0.1, 0.25}, {0, 0, 0}, 0.5},
    {{0.3, 0.3, 0.3}, {0, 0, 0}, {0.85, 0.85, 0.85}, {1, 1, 1}, 0.8},
    {{0.85, 0.85, 0.85}, {1, 1, 1}, {0.3, 0.3, 0.3}, {0, 0, 0}, 0.8},
    {of255(230, 187, 120), of255(240, 210, 177), of255(120, 108, 101), of255(190, 189, 165), 0.8},
    {of255(233, 193, 128), of255(130, 124, 115), of255(164, 91, 79), of255(162, 178, 158), 0.8},
    {of255(224, 168, 134), of255(200, 178, 146), of255(233, 193, 128), of255(92, 108, 107), 0.8},
    {{0.98, 0.98, 0.7}, of255(137, 179, 117), of255(95, 172, 113), of255(91, 128, 60), 0.5},
    {{0.85, 0.8, 0.8}, {0.5, 0.5, 0.5}, {0.3, 0.3, 0.3}, {0, 0, 0}, 0.4},
    {{0.1, 0.1, 0.1}, {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1}, {0, 0, 0}, 0.4},
    {{0, 0, 0}, of255(220, 210, 200), {0, 0, 0}, {0, 0, 0}, 0.7},
}};
inline constexpr int baseScheme = 5;     // the colours the world is built in
inline constexpr int fadeInScheme = 14;  // the dark the chapter fades in from

constexpr const Scheme& scheme(int row) {
    return schemes[static_cast<size_t>(row - 1)];
}

// The yaw is the world's clock; angles are quarter turns.
inline constexpr double startYaw = 2, endYaw = 16;
inline constexpr double restPitch = 0.037;
inline constexpr double tiltedBelow = restPitch - 0.01;
inline constexpr double zoom = 0.2;
inline constexpr double dragGain = 0.0015;
inline constexpr double tiltTurnGain = 0.003;
inline constexpr double tiltGain = 0.005;
inline constexpr double snapYaw = 6;
inline constexpr double fadeInFrames = 60;

// Model points: the house, the pyramid after it, and the sun's two places.
inline constexpr int houseLastPoint = 8;
inline constexpr int sunPoint1 = 22, sunPoint2 = 21;
inline constexpr int groundPoint = 5;
// Faces by number.
inline constexpr int facadeFace = 1, houseLastFace = 4, artHintFace = 2, baseFace = 5, tiltFace = 6;
inline constexpr std::array<int, 3> undrawnFaces{10, 11, 12};
inline constexpr std::array<int, 4> pyramidSideFaces{6, 7, 8, 9};

inline constexpr std::string_view houseSheet = "tex/pyramid/pyramid_house_sheet.png";
inline constexpr double houseSheetScale = 5;
inline constexpr double frontLayerOffset = -0.4;
inline constexpr std::string_view pyramidFill = "tex/pyramid/pyramid_fill_unsharp.3.png";

struct FlipbookHint {
    std::string_view file;
    int face;
    double fromYaw, toYaw;
    std::optional<double> orPitchBelow;  // also shown while the camera looks further down than this
};
// Top, left, bottom and right, in the order they peak as the world turns.
inline constexpr std::array<FlipbookHint, 4> flipbookHints{{
    {"tex/pyramid/flipbook_hint_top.png", 6, 3.08, 4.92, -0.6},
    {"tex/pyramid/flipbook_hint_left.png", 8, 4.08, 5.92, -0.06},
    {"tex/pyramid/flipbook_hint_bottom.png", 7, 5.08, 6.92, std::nullopt},
    {"tex/pyramid/flipbook_hint_right.png", 9, 6.08, 7.92, -0.06},
}};
inline constexpr size_t leftHint = 1;

inline constexpr std::string_view artHint = "tex/pyramid/art_hint.2.png";
inline constexpr std::string_view spraySheet = "tex/pyramid/art_hint_spray.3.png";
inline constexpr int sprayFrames = 49;
inline constexpr double sprayMs = 3000;
inline constexpr double artHintFromYaw = 16.035;

inline constexpr std::string_view figureSheet = "tex/typ_sheet_06.2.png";
inline constexpr double figureAnchorY = 0.85;

inline constexpr std::string_view fleck = "tex/ukiyo_fleck.png";
inline constexpr std::string_view petal = "tex/bluete_bokeh.png";
inline constexpr int flakeCount = 100, snowCount = 70;

inline constexpr std::string_view sunshine = "tex/pyramid/pyramid_sunshine.png";
inline constexpr std::string_view sun = "tex/pyramid/pyramid_sun.png";
inline constexpr std::string_view signSheet = "tex/pyramid/sign_to_star_sheet.2.png";
inline constexpr int signFrames = 16;  // from sign (1) to star (16)
inline constexpr std::string_view halo = "tex/pyramid/pyramid_star_halo.png";
inline constexpr std::string_view specialStar = "tex/pyramid/pyramid_specialstar.png";
inline constexpr double specialStarScale = 2.5;
inline constexpr std::string_view horizon = "tex/pyramid/horizon.png";
inline constexpr std::string_view floorTile = "tex/ukiyo-floortile.png";
inline constexpr std::string_view paper = "tex/overlay_ukiyo.png";
inline constexpr std::string_view paperPlus = "tex/overlay_ukiyo_plus.png";

struct Offset {
    double x, y;
};
// Where the four signs stand, from the sun's start place.
inline constexpr std::array<Offset, 4> signOffsets{{{-52, -250}, {0, -130}, {78, -225}, {102, -72}}};

// The house window that ends the chapter.
inline constexpr double windowFromYaw = 15.5, windowToYaw = 16.1;
inline constexpr double windowY = -40;
inline constexpr double windowReach = 30;
inline constexpr Rgb windowPressed{0.68, 0.6, 0.6};

// After the window's release: the facade's picture slides through its fifths, then the end screen.
struct EndingStep {
    double ms;
    double facadeOffset;
};
inline constexpr std::array<EndingStep, 3> facadeSteps{{{100, -0.2}, {200, 0.2}, {300, 0.4}}};
inline constexpr double endScreenMs = 400;

inline constexpr std::string_view boom = "255111__tambrosk__cinematicboom-re-created-tambrosk";
inline constexpr std::string_view protest = "protest";

// The model's points and faces, read once as the chapter modules load.
ModelDataCube loadPyramidModel(const std::filesystem::path& resources);

}  // namespace vg::scenes::pyramid_data

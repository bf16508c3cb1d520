// game/scenes/stars/stars_data.h: the skin chapter's tables. The hand-held shake track that this module is
// known for building is its own small module, since the shell's frame loop shakes with it too.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/display/node.h"
#include "game/main/shell/shake_track.h"
#include "game/main/shell/shared_state.h"
#include "game/misc/model_variants.h"

namespace engine {
class Random;
}

namespace vg::scenes::stars_data {

// The chapter's phases: painting on the skin, turning the sky, the stars on their rubber bands.
namespace phase {
inline constexpr char paintStars[] = "paintStars";
inline constexpr char rotateStars[] = "rotateStars";
inline constexpr char flummi[] = "flummi";
}  // namespace phase

inline constexpr int modelStars = 16;
// The five stars that stand on the skin; the other eleven show only in the sky.
inline constexpr std::array<int, 5> isStarData{1, 13, 14, 15, 16};

struct StarPair {
    int a, b;
};
// The skin's red triangle.
inline constexpr std::array<std::array<int, 3>, 1> skinPolyData{{{1, 13, 14}}};
// The chain 15-1-14-16-13 that opens the sky; each line counts in either direction.
inline constexpr std::array<StarPair, 4> rightLineData{{{15, 1}, {1, 14}, {14, 16}, {16, 13}}};
// The sky's second figure among the eleven stars hidden on the skin.
inline constexpr std::array<StarPair, 10> semiCircleData{
    {{2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {8, 9}, {9, 10}, {10, 2}, {11, 12}, {12, 8}}};
// Five lines can join five spots in ten ways.
inline constexpr int allSkinLines = 10;
inline constexpr int hintFromLine = 8;

inline constexpr double modelScale = 1.2;

// Sky orientations (yaw, pitch in quarter turns) at which three stars swell and the final star lights.
struct Orientation {
    double yaw, pitch;
};
inline constexpr std::array<Orientation, 5> skyTargets{
    {{-0.96, 0.33}, {-2.96, -0.33}, {-4.96, 0.33}, {1.04, -0.33}, {3.04, 0.33}}};
inline constexpr double skyPitchLimit = 0.75;
// The model group's scale in the sky, and what large screens add to it.
inline constexpr double skyScale = 0.35, skyScaleLarge = 0.1;
inline constexpr int decorationStars = 200;
// Decoration stars lie in a cube of this half-width, raised a little above the sign.
inline constexpr int decoSpread = 1500, decoRise = 400;
inline constexpr int starPartFrame = 80;
inline constexpr double universeTile = 4000;
inline constexpr double finalStarX = -150, finalStarY = 350, finalStarZ = 350;

// Scars relative to the screen centre; 4, 2 and 5 are the upper three.
inline constexpr std::array<engine::Point, 5> scarOffsets{
    {{-130, 220}, {130, -100}, {130, 220}, {-130, -100}, {0, -250}}};
inline constexpr double piercingRise = 40;

// Touch and pinning distances in units.
inline constexpr double strokeStartReach = 30;
inline constexpr double joinReach = 20;
inline constexpr double finalStarReach = 30;
inline constexpr double grabReach = 60;
inline constexpr double scarReach = 25;
inline constexpr double piercingReach = 40;

// Rubber stars.
inline constexpr double rubberRadius = 10;
inline constexpr double rubberFriction = 0.9;
inline constexpr double rubberDamping = 10;
inline constexpr double springHz = 1.5;
inline constexpr double ringHz = 8;
inline constexpr double ringDamping = 3;

// Timings in ms.
inline constexpr double closeEyesMs = 250;
inline constexpr double wobbleMs = 600;
inline constexpr double lifeMs = 500;
inline constexpr double tattooFadeMs = 500;
inline constexpr double tenthLineMs = 1;
inline constexpr double flashMs = 2000;
inline constexpr double skyZoomMs = 1000;
inline constexpr double eyesOpenMs = 200;
inline constexpr double veilDelayMs = 10;
inline constexpr double mediumPulseMs = 150, lightPulseMs = 300;

// Line widths and the tattoo texture's repeat along a line.
inline constexpr double starLineWidth = 18;
inline constexpr double tattooHeightFactor = 7.5;
inline constexpr double tattooRepeat = 542.0 / 3.0;

// Pictures.
inline constexpr std::string_view starParts = "tex/star_parts.png";
inline constexpr std::string_view starPartsFinal = "tex/star_parts_final.png";
inline constexpr std::string_view starLine = "tex/star_line.png";
inline constexpr std::string_view universeBg = "tex/universe_bg.png";
// These lie in the platform's skin folder under "tex/".
inline constexpr std::string_view skinTile = "skin_tile.png";
inline constexpr std::string_view skinTileDark = "skin_tile_dark.png";
inline constexpr std::string_view skinTileHair = "skin_tile_hair.png";
inline constexpr std::string_view skinTileRed = "skin_tile_red.png";
inline constexpr std::string_view skinOverlay = "skin_overlay.png";
inline constexpr std::string_view tattooLine = "tattoo_line.2.png";
inline constexpr std::string_view pigmentSheet = "pigment_sheet.png";
inline constexpr std::string_view pigmentOverlaySheet = "pigment_overlay_sheet.png";
inline constexpr std::string_view scarSheet = "scar_sheet.2.png";
inline constexpr std::string_view piercingSheet = "piercing_sheet.2.png";

// The five stars that stand on the skin, in content coordinates, for the intro's sign: measured once at
// start-up on the model built on `parent` and taken down again, drawing the run's random numbers as the
// chapter's own build does.
std::vector<StarPosition> skinStarPositions(const std::filesystem::path& resources, engine::Random& random,
                                            const engine::Ref<engine::Group>& parent, double w, double h);

}  // namespace vg::scenes::stars_data

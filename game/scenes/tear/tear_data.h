// game/scenes/tear/tear_data.h: the tear chapter's picture numbers, pictures and layout factors.
#pragma once

#include <string_view>

namespace vg::scenes::tear_data {

// The chapter's phases: from its start, and once the charger has changed.
namespace phase {
inline constexpr char watering[] = "watering";
inline constexpr char unplugged[] = "unplugged";
}  // namespace phase

inline constexpr int firstPicture = 5;
inline constexpr int tearLoopStart = 71;
inline constexpr int tearLoopEnd = 88;  // the unplugged run starts right after it
inline constexpr int tearLastFrame = 118;
inline constexpr int stoepselUntil = 10;  // the last picture that shows the plug
inline constexpr int framesPerPicture = 4;

inline constexpr double endScale = 1.04;
inline constexpr double itemReach = 30;      // how near the end item a touch must begin
inline constexpr double itemSwitchMs = 100;  // until the pressed item shows its second picture
inline constexpr double contrastAlpha = 0.12;
inline constexpr double contrastFadeMs = 750;

inline constexpr std::string_view folder = "tear";
inline constexpr std::string_view androidFolder = "tear android";
inline constexpr std::string_view framePrefix = "frames_3/two_";
inline constexpr std::string_view plug = "stoepsel.png";
inline constexpr std::string_view endItem = "tear_end_sheet.png";
inline constexpr std::string_view detailSheet = "detail_sheet.png";
inline constexpr int detailFrameSize = 250;
inline constexpr int detailSheetSize = 1000;
inline constexpr int detailFrames = 15;  // of the sheet's 16

}  // namespace vg::scenes::tear_data

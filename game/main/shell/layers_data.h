// game/main/shell/layers_data.h: the pictures and sheets of the display objects that live for the whole run.
#pragma once

#include <array>
#include <string_view>

namespace vg::layers_data {

struct SheetGeometry {
    std::string_view file;  // empty where the device picks it
    int frameWidth, frameHeight, sheetWidth, sheetHeight, frames;
};

inline constexpr SheetGeometry textSheet{"tex/text_sheet.png", 80, 125, 2000, 2000, 400};
inline constexpr SheetGeometry blueteMaskSheet{"tex/bluete_mask_sheet.2.png", 100, 100, 600, 600, 36};
inline constexpr SheetGeometry carryTreeSheet{"tex/carrytree_sheet.2.png", 100, 100, 600, 600, 36};
inline constexpr SheetGeometry strokeEndSheet{"tex/stroke_end_sheet.png", 20, 50, 60, 50, 3};
// Frames 1-2 are the end button's normal and pressed looks, 3-4 the menu button's.
inline constexpr SheetGeometry menuButtonSheet{"", 46, 46, 92, 92, 4};

inline constexpr std::string_view menuBtnSheetAndroid = "tex/menuBtnSheetAndroid.png";
inline constexpr std::string_view menuBtnSheetTall = "tex/menuBtnSheetR.png";  // a deep notch
inline constexpr std::string_view menuBtnSheetSmall = "tex/menuBtnSheetSmallR.png";
inline constexpr std::string_view menuBtnSheetPlain = "tex/menuBtnSheet.png";

inline constexpr std::string_view thinkBubbleMask = "tex/think_bubble_mask.png";
inline constexpr std::string_view paperBg = "tex/paper1.jpg";
inline constexpr std::string_view paperFg = "tex/paper1f.png";
inline constexpr std::string_view grain = "tex/paper_tex_grey.png";
inline constexpr std::string_view spotlightMask = "tex/testmask2.png";
inline constexpr double spotlightMaskScale = 0.1953125;
inline constexpr std::string_view blinkMask = "tex/blinkmask.png";
inline constexpr std::string_view volumeBackground = "tex/volume_bg.png";

// Phones on which the game's volume display stays in view.
inline constexpr std::array<std::string_view, 3> volumeDisplayShownOn{"iPhone10,6", "iPhone11,2",
                                                                      "iPhone11,8"};

}  // namespace vg::layers_data

// game/main/shell/display_layers.h: the display objects that live for the whole run: the intro stage, the
// tree's group and paper, the spotlight, the menu button, the stroke lists, the eyelids and the volume
// display.
#pragma once

#include <string_view>
#include <vector>

#include "engine/display/node.h"

namespace vg {

struct MenuButton {
    engine::Ref<engine::Sprite> sprite;  // its frame 1 is the normal look, 2 the pressed one
    double range = 50;                   // touch zone: x and y below it
    bool isDisabled = false;
};

struct Eyelid {
    engine::Ref<engine::Image> image;
    double origY = 0;  // where the lid rests open
};

struct VolumeDisplay {
    engine::Ref<engine::Group> group;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Rect> bar;  // its horizontal scale is the level
    engine::Ref<engine::Rect> track;
    double setAlphaTo = 0;  // the resting opacity
};

struct DisplayLayers {
    engine::Ref<engine::Group> rotoGroup;  // the intro stage
    engine::Ref<engine::Rect> rotoBg;
    engine::Ref<engine::Rect> rotoImage;  // shows the intro's frames
    engine::Sheet textSheet;
    engine::Sheet blueteMaskSheet;
    engine::Sheet carryTreeSheet;
    engine::PictureSource thinkBubbleMask;
    engine::Ref<engine::Group> treeGroup;
    engine::Ref<engine::Rect> paperBg, paperFg;
    engine::Ref<engine::Rect> grainFg;
    engine::Ref<engine::Text> lineText;
    engine::Ref<engine::Rect> spotlightFg;
    engine::Ref<engine::Rect> darkenFg;
    engine::Ref<engine::Rect> contrastBg;  // a chapter's tint over its scene just before its end screen
    std::vector<engine::Ref<engine::Text>> endTextLines;
    engine::Sheet menuBtnSheet;
    MenuButton menuBtn;
    Eyelid blinkTop, blinkBottom;
    engine::Ref<engine::Rect> blinkBg;  // the veil over the scene while the eyes close
    VolumeDisplay volumeDisplay;
};

// The brush strokes of the running intro set.
struct Strokes {
    engine::Sheet strokeEndSheet;
    std::vector<engine::Ref<engine::Line>> stroke, strokeO, strokeI;
    std::vector<engine::Ref<engine::Circle>> strokeBleed;
    std::vector<engine::Ref<engine::Sprite>> endStroke;
    std::vector<engine::Ref<engine::Image>> startDots;
    std::vector<std::vector<engine::Point>> recordedPoints{{}};
};

// Whether the system's own volume overlay stays and the game's display keeps away: on the phone systems whose
// overlay cannot be hidden for long (14 to 16), and always on Android, whose overlay is its only feedback.
bool preventsVolumeBug(bool android, std::string_view platformVersion);

// The menu button's sheet: Android has its own; on a phone the depth of the notch picks the look.
std::string_view menuButtonSheetFile(bool android, double H, double H1);

}  // namespace vg

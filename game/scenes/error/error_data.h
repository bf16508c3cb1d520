// game/scenes/error/error_data.h: the error chapter's alert layout, its puzzle's pictures and sheets, the
// 360 cover points the arm's tip sweeps, and the small rules of the puzzle (the figure's frame, the gap a
// fast turn skips, the blossom's last turn).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/display/paint.h"

namespace vg::scenes::error_data {

namespace phase {
inline constexpr char rotatePopup[] = "rotatePopup";
inline constexpr char system[] = "system";
}  // namespace phase

inline constexpr double gyroscopeRate = 100;  // reports a second, for a turn that follows the hand

// The alert, in units relative to the screen centre before the group turns.
inline constexpr double veilAlpha = 0.7;
inline constexpr double fadeMs = 500;
inline constexpr double fadeDelayMs = 10;
inline constexpr double snapStartScale = 0.95;
inline constexpr double startMusicLevel = 0.2;

// The player's texts, longest first, fill the roles in this order; a role without a text shows its word.
struct TextRole {
    double size;  // with the player's text, before the halving
    std::string_view placeholder;
    double placeholderSize;
};
inline constexpr std::array<TextRole, 3> textRoles{{
    {30, "the text of this alert", 24},  // the body
    {36, "headline", 32},                // the headline
    {36, "ok", 32},                      // the button
}};
inline constexpr std::string_view placeholderFont = "misc/font/omniglyph.ttf";
inline constexpr std::string_view noText = "*";  // a chat entry that stands for no text
inline constexpr double textWrap = 520;
inline constexpr double textScale = 0.5;

inline constexpr double bodyY = -10;
inline constexpr double headlineGap = 16;  // between the headline's centre and the body's top
inline constexpr double boxWidth = 280;
inline constexpr double boxExtraHeight = 114;  // beside half the body's height
inline constexpr double boxRadius = 12;
inline constexpr engine::Color boxColor{244 / 255.0, 245 / 255.0, 246 / 255.0, 1};
inline constexpr std::string_view boxStroke = "tex/stroke.png";
inline constexpr double boxStrokeWidth = 2;  // before the halving
inline constexpr std::string_view strip = "tex/error/popup_bottom.png";
inline constexpr double stripHeight = 50;
inline constexpr double stripPressedGrey = 0.95;
inline constexpr engine::Color labelColor{50 / 255.0, 120 / 255.0, 244 / 255.0, 1};

// The puzzle: pictures drawn at `puzzleScale` times these sizes unless marked unscaled.
inline constexpr double puzzleScale = 1.1;
inline constexpr std::string_view background = "tex/error/bah.jpg";  // unscaled, (_H + _W) square
inline constexpr double backgroundTile = 512 * puzzleScale;
inline constexpr double backgroundTurn = 45;
inline constexpr std::string_view pathPicture = "tex/error/path.3b.jpg";
inline constexpr double pathSize = 318;
inline constexpr std::string_view coverPicture = "tex/error/cover.png";
inline constexpr double coverSize = 15;                                 // unscaled
inline constexpr double coverReach = 6;                                 // how near the tip must come to a dot
inline constexpr int coverCount = 360;                                  // one for every degree of the turn
inline constexpr std::string_view sheet = "tex/error/error_sheet.jpg";  // 50 frames of 80 x 40
inline constexpr int sheetWidth = 400, sheetHeight = 400, frameWidth = 80, frameHeight = 40, sheetFrames = 50;
inline constexpr int figureFrames = 20;  // sheet frames 1 to 20
inline constexpr double figureStepDegrees = 18;
inline constexpr double figureX = -165, figureY = -220;
inline constexpr std::array<int, 3> tipFrames{22, 23, 24};
inline constexpr int hubIdle = 21, hubReady = 26, hubPressed = 27;
inline constexpr std::string_view blossomSheet = "tex/error/final_sheet.2.jpg";  // 4 frames of 300 x 300
inline constexpr int blossomSheetSize = 600, blossomFrameSize = 300, blossomFrames = 4;
inline constexpr double blossomOpenMs = 600;
inline constexpr std::string_view pushedPicture = "tex/error/bluete_pushed.jpg";
inline constexpr double pushedSize = 150;
struct ArmSegment {
    std::string_view picture;
    double width, height;
};
inline constexpr std::array<ArmSegment, 3> arm{{
    {"tex/error/arm1.png", 10, 100},
    {"tex/error/arm2.png", 10, 23},
    {"tex/error/arm3.png", 10, 32},
}};
inline constexpr std::string_view hintPicture = "tex/error/hint.jpg";
inline constexpr double hintSize = 220;  // unscaled
inline constexpr double hintTurn = 90;
inline constexpr double hintX = -220, hintY = 110;

// The ending.
inline constexpr double hubReach = 40;  // from the screen centre
inline constexpr double closeMs = 750;
inline constexpr double closeScale = 0.55;
inline constexpr double contrastAlpha = 0.15;

// The x and y of the 360 cover points, in units before the puzzle scale: the arm's tip at the turns 0, -1,
// ... -359 degrees, to one decimal.
const std::array<double, 2 * coverCount>& coverCircleData();

// Each segment's rotation in the puzzle group for the turn R: the first always points up on the screen.
std::array<double, 3> armRotations(double r);

// The figure's frame, 1 to 20, one further every 18 degrees of the turn.
int figureFrame(double r);

// The dots a jump of the tip from dot `last` to dot `now` passed over (numbers 1 to 360, `now` left out):
// the shorter way round between them.
std::vector<int> skippedDots(int now, int last);

// The blossom's rotation in the turned group that sets it on the screen on a multiple of 60 degrees, by the
// shorter turn.
double blossomTurn(double r);

}  // namespace vg::scenes::error_data

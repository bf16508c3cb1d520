// game/main/title/title_screen_data.h: the headline under the tree, the title screen with the maker's logo,
// and the credits page above the tree: pictures, fonts, places, and the addresses behind the page's links.
#pragma once

#include <array>
#include <string_view>

namespace vg::title_screen_data {

// The addresses the credits page opens. Settings of this build, kept here so no link hides in the code.
struct CreditsLinks {
    std::string_view contactMail;
    std::string_view privacyPage;
    std::string_view androidDeveloperPage;
    std::string_view iosDeveloperPage;
};
inline constexpr CreditsLinks creditsLinks{
    "mailto:hello@verdigale.example",
    "https://verdigale.example/privacy",
    "https://verdigale.example/android",
    "https://verdigale.example/ios",
};

inline constexpr std::string_view authorFirstName = "Orvan", authorLastName = "Quelldorff";
inline constexpr std::string_view enSpace = "\u2002";

inline constexpr double snapshotSize = 500, snapshotScale = 0.5;
inline constexpr double headlineHeight = 0.92, narrowHeadlineHeight = 0.9;  // of the content height
inline constexpr double headlineBand = 30;                                  // units above and below
inline constexpr double headlineSize = 88, headlineScale = 0.5, headlineGrey = 0.1;
inline constexpr double pressedSize = 84, pressedX = -1, pressedY = 0;
inline constexpr double androidPressedSize = 78, androidPressedX = -2, androidPressedY = 3;
inline constexpr double sublineSize = 40, sublineDrop = 50, sublineGrey = 0.5;

// The maker's logo: 30 cells, the first shown six times and the last twenty-four, 58 frames in all.
inline constexpr std::string_view logoSheet = "tex/quiravo_sheet.trans.png";
inline constexpr int logoCellWidth = 340, logoCellHeight = 408, logoSheetSize = 2040, logoCells = 30;
inline constexpr int logoFirstRepeats = 6, logoLastRepeats = 24;
inline constexpr int logoFrames = logoFirstRepeats + (logoCells - 2) + logoLastRepeats;
inline constexpr double logoScale = 0.55, logoLeft = 16, logoHeight = 0.88;
inline constexpr double logoFrameStep = 0.5;
inline constexpr double logoCloseEyesMs = 200;
inline constexpr double menuPulseScale = 1.1, menuPulseMs = 1000, menuPulseDelayMs = 1000;
inline constexpr double lidsOpenMs = 200, veilDelayMs = 10;

inline constexpr double startCloseEyesMs = 200, startDelayMs = 10;
inline constexpr double resetHoldFrames = 300;  // a longer hold on the reset label unlocks everything

// The credits page, one screen above the tree; places are scaled by 1 + 0.25 on large screens.
inline constexpr double pageGrow = 0.25;
inline constexpr std::string_view creditsPicture = "tex/credits_2048h.jpg";
inline constexpr double creditsSize = 470;
inline constexpr std::string_view embossPicture = "tex/credits_praegung.png";
inline constexpr double embossWidth = 350, embossHeight = 175, embossHeightShare = -0.9;
inline constexpr std::string_view blob1Picture = "tex/credits_gelump_1.png";
inline constexpr std::string_view blob2Picture = "tex/credits_gelump_2.png";
inline constexpr double blob1Size = 350, blob2Size = 175;
struct Place {
    double x, y;
};
inline constexpr Place blob1Narrow{-120, 230}, blob1Wide{-220, 200};
inline constexpr Place blob2{185, -280};
inline constexpr double blob2Grow = 25;  // more to the right on large screens

struct LineStyle {
    Place place;
    bool serif;  // the heading; the others are typed
    double size;
};
inline constexpr std::array<LineStyle, 3> creditLines{
    {{{45, 73}, true, 26}, {{50, 105}, false, 30}, {{50, 126}, false, 30}}};
inline constexpr double creditLineScale = 0.5, creditLineTurn = 1;

struct TouchArea {
    Place place;
    double width, height;
};
inline constexpr TouchArea mailArea{{-103, 55}, 160, 25};
inline constexpr TouchArea privacyArea{{-45, 80}, 110, 25};
inline constexpr TouchArea storeArea{{-52, 132}, 60, 70};
inline constexpr double touchAreaAlpha = 0.01;  // invisible, yet it takes touches

inline constexpr Place resetPlace{50, 160};
inline constexpr double resetSize = 30, resetScale = 0.5, resetTurn = 1;

inline constexpr Place flagPlace{-52, -100};
inline constexpr std::string_view flagSign = "\u2691";
inline constexpr std::string_view noteSign = "\u266a";
inline constexpr double flagSize = 34, flagWidth = 100, flagTurn = 2, flagScale = 0.75,
                        flagPressedScale = 0.5;

inline constexpr Place cloudPlace{85, 215};
inline constexpr std::string_view cloudPicture = "tex/cloud_btn.png";
inline constexpr std::string_view settingsPicture = "tex/bug_icon.png";
inline constexpr double cloudSize = 40;
inline constexpr double cloudDim = 0.7, cloudFadeMs = 200;

inline constexpr std::string_view cornerPicture = "tex/credits_transition.png";
inline constexpr double cornerSize = 100, cornerAlpha = 0.3;

}  // namespace vg::title_screen_data

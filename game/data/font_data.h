// game/data/font_data.h: the game's named fonts on each platform, and the font family on this system that
// stands in for each of those names.
#pragma once

#include <array>
#include <string_view>

namespace vg::data {

struct FontName {
    std::string_view ios;      // a system font of the phone
    std::string_view android;  // a system font, or a font file shipped under "misc/font/"
};

inline constexpr FontName sansRegular{"AvenirNext-Medium", "Roboto-Medium"};
inline constexpr FontName sansDemi{"AvenirNextCondensed-DemiBold", "RobotoCondensed-Bold"};
inline constexpr FontName sansBold{"AvenirNextCondensed-Bold", "RobotoCondensed-Bold"};
inline constexpr FontName sansRounded{"ArialRoundedMTBold", "misc/font/BPreplayBold.ttf"};
inline constexpr FontName serifDemi{"Baskerville-SemiBold", "misc/font/Vollkorn-SemiBold.ttf"};
inline constexpr FontName serifBold{"Baskerville-SemiBold", "misc/font/Vollkorn-Bold.ttf"};
inline constexpr FontName serifReg{"Baskerville", "misc/font/Vollkorn-Regular.ttf"};
inline constexpr FontName textFont{"Georgia-Italic", "misc/font/AbhayaLibre-Medium.ttf"};
inline constexpr FontName classicistFont{"Didot-Bold", "misc/font/VeraSerif-Bold.ttf"};
inline constexpr FontName monoFont{"Courier", "misc/font/CourierPrime.ttf"};
inline constexpr FontName monoFontBold{"Courier-Bold", "misc/font/CourierPrime-Bold.ttf"};

// The fonts a character without a hand-lettered glyph is drawn in; the rounded face is not among them, and on
// the phone the fourth and fifth are one face.
inline constexpr std::array<const FontName*, 10> fontTable{
    &sansRegular, &sansDemi, &sansBold,       &serifDemi, &serifBold,
    &serifReg,    &textFont, &classicistFont, &monoFont,  &monoFontBold,
};

// The family that draws each name here, as a fontconfig pattern. Chosen for what the texts need: the START
// headline, its pressed look and the author line hold EN SPACEs (so no Vollkorn, which lacks it), the
// language flag shows a flag and a note, and the flipbook's force label a black circle (so no Courier Prime,
// which lacks all three and whose bold face fontconfig cannot tell from its regular one).
struct FontFamily {
    std::string_view name;
    std::string_view pattern;
};

inline constexpr std::array<FontFamily, 20> fontFamilyData{{
    {"AvenirNext-Medium", "Roboto:medium"},
    {"AvenirNextCondensed-DemiBold", "Roboto Condensed:medium"},
    {"AvenirNextCondensed-Bold", "Roboto Condensed:bold"},
    {"ArialRoundedMTBold", "Comfortaa:bold"},
    {"Baskerville-SemiBold", "Linux Libertine O:semibold"},
    {"Baskerville", "Linux Libertine O"},
    {"Georgia-Italic", "Linux Libertine O:italic"},
    {"Didot-Bold", "DejaVu Serif:bold"},
    {"Courier", "DejaVu Sans Mono"},
    {"Courier-Bold", "DejaVu Sans Mono:bold"},
    {"Roboto-Medium", "Roboto:medium"},
    {"RobotoCondensed-Bold", "Roboto Condensed:bold"},
    {"misc/font/BPreplayBold.ttf", "Comfortaa:bold"},
    {"misc/font/Vollkorn-SemiBold.ttf", "Linux Libertine O:semibold"},
    {"misc/font/Vollkorn-Bold.ttf", "Linux Libertine O:bold"},
    {"misc/font/Vollkorn-Regular.ttf", "Linux Libertine O"},
    {"misc/font/AbhayaLibre-Medium.ttf", "Linux Libertine O"},
    {"misc/font/VeraSerif-Bold.ttf", "DejaVu Serif:bold"},
    {"misc/font/CourierPrime.ttf", "DejaVu Sans Mono"},
    {"misc/font/CourierPrime-Bold.ttf", "DejaVu Sans Mono:bold"},
}};

}  // namespace vg::data

// game/data/text_data.h: the shared screen texts and alert texts in English; the language module replaces
// most of them for the running language, so readers take them from the game's content, not from here.
#pragma once

#include <array>
#include <string_view>

namespace vg::data::english {

inline constexpr std::string_view startTextData = "START";
inline constexpr std::string_view byTextData = "BY";
inline constexpr std::string_view backTextData = "back";

inline constexpr std::string_view airportQuestionWord = "Where";
inline constexpr std::string_view foodQuestionWord = "What";
inline constexpr std::string_view poemQuestionWord = "Who";

inline constexpr std::array<std::string_view, 12> monthNameData{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

// Follows the player's name directly, so its first line opens with the ellipsis.
inline constexpr std::array<std::string_view, 2> poemNameEnd{
    "\u2026 you were the poem",
    "I kept on writing.",
};

// The closing credits, one page each: author, music, additional music, special thanks, voice acting, testers,
// and the player.
inline constexpr std::array<std::string_view, 7> creditsTextData{
    "A game by\nOrvan Quelldorff",
    "Music by\nTessel Marrow",
    "Additional music\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
    "Special thanks\nHedda Lunn\nPim van Royen\nthe paper shop on the corner",
    "Voice acting\nSable Wren",
    "Thanks to everyone\nwho tested the game",
    "And thank you\nfor playing",
};

// The credits page's voice-acting block: the label, then two name lines.
inline constexpr std::array<std::string_view, 3> creditsAdditionalData{"voice acting", "Sable Wren", ""};

// Languages in which the poem chapter writes the English "who" on its grid.
inline constexpr std::array<std::string_view, 9> substituteWhoWithEnglishWhoList{
    "zh", "cn", "ko", "ru", "th", "ja", "jp", "zh-hant", "zh-hans",
};

// Title, message, confirm, cancel, and the credits page's label that opens it.
inline constexpr std::array<std::string_view, 5> resetAlertData{
    "Reset Progress", "Do you really want to reset your progress?", "Reset", "Cancel", "reset progress",
};

// The same English texts in every language.
inline constexpr std::array<std::string_view, 4> unlockEverythingAlertData{
    "Unlock Everything?",
    "Do you want to unlock everything? This is not a part of the actual game.",
    "Unlock",
    "Cancel",
};

// The back key's exit alert; its cancel button also closes the Android settings alert.
inline constexpr std::array<std::string_view, 4> closeAlertText{
    "Exit",
    "Do you want to quit playing?",
    "Close game",
    "Cancel",
};

// The Android settings alert: title, restart notice, the content button's two labels, the back button's two
// labels, and the notice's button.
inline constexpr std::array<std::string_view, 7> androidBugData{
    "Advanced settings",
    "Please restart the game to apply your changes.",
    "Set content higher",
    "Set content lower",
    "Show back button",
    "Hide back button",
    "Okay",
};

}  // namespace vg::data::english

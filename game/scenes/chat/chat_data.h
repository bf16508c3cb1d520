// game/scenes/chat/chat_data.h: the chat chapter's tables: the partner's message pictures, the message
// schedule, the keyboard layouts and symbol pages, the pictures and colours.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/display/node.h"
#include "engine/display/paint.h"

namespace vg::scenes::chat_data {

// A partner message picture: a frame of the chat sheet and the bubble's final size.
struct ChatBubbleRow {
    // Frame number in the chat sheet, counted from 1.
    int frame;
    // Size of the grown bubble. Width times height also sets how long the typing dots show, so
    // changing a size changes the timing.
    double width, height;
};
// Rows are reached through messageRow, so inserting or moving one means renumbering that table.
// The message pictures use the odd frames here; the typing dots use even ones.
inline constexpr std::array<ChatBubbleRow, 8> chatBubbleData{{
    {3, 88, 40},
    {1, 170, 40},
    {5, 133, 40},
    {7, 120, 56},
    {9, 64, 40},
    {11, 56, 40},
    {13, 160, 40},
    {15, 120, 40},
}};
// The row of chatBubbleData (1-based) each message number 1-10 shows.
inline constexpr std::array<int, 10> messageRow{1, 2, 3, 4, 4, 4, 5, 7, 6, 8};
inline constexpr int waitsForInput = 7;  // message 7 comes only after the player wrote or took a photo
// makePartnerBubble() clamps to this number, so it must not exceed the length of messageRow.
inline constexpr int lastMessage = 10;
// Messages 2-6 after the opening; message 1 comes at once.
inline constexpr std::array<double, 5> scheduleMs{10000, 25000, 34000, 38000, 42000};
// The names given to makeEndPossible(): the first three by messages 4 to 6, the last by a tap on
// the top bar. The chat code spells them out again there, so a rename has to be made in both
// places.
inline constexpr std::array<std::string_view, 4> teasers{"food", "poem", "airport", "wobble"};

inline constexpr std::string_view chatSheet = "tex/chat/chat_sheet.png";
// The sheet holds 440 / 220 = 2 columns and 440 / 55 = 8 rows, which makes the 16 frames.
inline constexpr int chatFrame = 220, chatFrameH = 55, chatSheetSize = 440, chatFrames = 16;
inline constexpr int topBarFrame = 4, topPictureFrame = 2;
// Played in a 1000 ms loop as the "load" sequence, until growBubble() switches to "text".
inline constexpr std::array<int, 6> typingFrames{6, 8, 10, 12, 14, 16};
inline constexpr std::string_view iconSheet = "tex/chat/icon_sheet.png";
inline constexpr std::string_view iconMask = "tex/chat/mask.png";
inline constexpr std::string_view photoButtonSheet = "tex/chat/photo_btn_sheet.png";
inline constexpr std::string_view cameraButton = "tex/chat/camera_btn.png";
inline constexpr std::string_view cameraMask = "tex/chat/camera_mask.png";
inline constexpr std::string_view speechTail = "tex/chat/speech_zipfel.png";
inline constexpr std::string_view shakePhone = "tex/chat/shake_phone.png";
inline constexpr std::string_view keyboardSheet = "tex/chat/keyboard_sheet.png";
inline constexpr std::string_view keyStroke = "tex/chat/stroke.2.png";
inline constexpr std::string_view contactPhoto = "tex/chat/babycorn.jpg";
inline constexpr std::string_view circle = "tex/circle.png";
inline constexpr std::string_view circleMask = "tex/circle_mask.png";
inline constexpr std::string_view strokeSmall = "tex/stroke_small.png";
inline constexpr std::string_view placeholder = "tex/placeholder.png";
inline constexpr std::string_view shutterSound = "shutter";
inline constexpr std::string_view photoFile = "userphoto.png";
// The shot's number and ".png" are added, so the first photo becomes userphoto_cache1.png.
inline constexpr std::string_view photoCachePrefix = "userphoto_cache";
// Passed through makeBubble() in place of a text. It begins with the star, which the keyboard
// can't put into the text field.
inline constexpr std::string_view photoMarker = "*PHOTO";

inline constexpr engine::Color iconGreen{0, 170 / 255.0, 17 / 255.0, 1};
inline constexpr engine::Color messengerBg{232 / 255.0, 234 / 255.0, 236 / 255.0, 1};
inline constexpr engine::Color playerBlue{41 / 255.0, 171 / 255.0, 226 / 255.0, 1};
// The same parts divided by 280 instead of 255 give about 91% of the brightness, so a pressed
// bubble looks slightly darker.
inline constexpr engine::Color playerBluePressed{41 / 280.0, 171 / 280.0, 226 / 280.0, 1};
inline constexpr double pressedGrey = 0.96;
inline constexpr double backgroundGrey = 0.15;
inline constexpr double contrastAlpha = 0.08;
inline constexpr double contrastFadeMs = 750;
inline constexpr double endDelayMs = 500;
inline constexpr double photoDelayMs = 100;
inline constexpr double openDelayMs = 300;
inline constexpr double answerDelayMs = 1000;
// The repeat has to stay longer than one run of wiggle(), which lasts 1360 ms, or two runs would
// overlap.
inline constexpr double wiggleFirstMs = 600, wiggleEveryMs = 2600;
inline constexpr double contactMaskRest = 0.5859375, contactMaskBig = 0.9765625;
inline constexpr double cameraW = 300, cameraH = 400, cameraMaskSize = 1024;
inline constexpr double photoSize = 158;

// The keyboard: letter layouts and the two symbol pages, by layout (1 QWERTY, 2 QWERTZ, 3 AZERTY).
inline constexpr std::array<std::string_view, 3> keyboardLayouts{
    "qwertyuiopasdfghjklzxcvbnm", "qwertzuiopasdfghjklyxcvbnm", "azertyuiopqsdfghjklmwxcvbn"};
// A page needs 26 characters, one for each character key, because changeKeyboard() reads that many
// without checking. Page A has no star.
inline constexpr std::array<std::string_view, 3> keyboardSpecialA{
    "1234567890-/:;()$&@\u201e\u201c.,?!\u2019", "1234567890-/:;()\u20ac&@\u201e\u201c.,?!\u2019",
    "1234567890\u00ab\u00bb/:;()$&@-.,?!\u2019"};
// The star is the eighth character in all three layouts, so it falls on the eighth key of the top
// row. These are the pages through which the player reaches the ending.
inline constexpr std::array<std::string_view, 3> keyboardSpecialB{
    "[]{}#%^*+=_/|~<>\u20ac\u00a3\u00a5\u00ab\u00bb.,?!\u2019",
    "[]{}#%^*+=_/|~<>$\u00a3\u00a5\u00ab\u00bb.,?!\u2019",
    "[]{}#%^*+=\u201e\u201c/|~<>\u20ac\u00a3\u00a5_.,?!\u2019"};
// One character per entry, as each is written whole onto a single key.
inline constexpr std::array<std::string_view, 28> randomLetters{
    "\u00df", "\u0153", "\u00fc", "\u0101", "\u00e5", "\u00ea", "\u00e7", "\u00f9", "\u00ff", "\u00e6",
    "\u03b4", "\u0394", "\u03b1", "\u0629", "\u09ac", "\u1014", "\u8a9e", "\u10d8", "\u0a85", "\u05e2",
    "\u0937", "\u30a2", "\u05e9", "\ub9d0", "\u0a2c", "\u0431", "\u0e1a", "\u1ead"};
inline constexpr int characterKeys = 26;
// Compared with g.time, which the keyboard reads once a frame.
inline constexpr double deleteHoldFrames = 30;
inline constexpr double flickerPercent = 3;  // a random 1-100 below this relabels a key
inline constexpr std::string_view star = "*";

// The keyboard sheet's frames.
inline constexpr int shiftLowerFrame = 1, shiftUpperFrame = 2, deleteFrame = 3, shiftSymbolAFrame = 4,
                     shiftSymbolBFrame = 5, modeLettersFrame = 5, modeSymbolsFrame = 6, enterFrame = 7,
                     starFrame = 8, spaceFrame = 9;

// Copies the view into a string, so the source doesn't depend on the caller's text staying alive.
inline engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}
inline engine::Sheet chatSheetFrames() {
    return engine::newImageSheet(resource(chatSheet), chatFrame, chatFrameH, chatSheetSize, chatSheetSize,
                                 chatFrames);
}

}  // namespace vg::scenes::chat_data

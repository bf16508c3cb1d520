// game/scenes/chat/chat_keyboard.cpp: the chat's own keyboard: three letter layouts by language, two symbol
// pages, keys picked by the nearest row and centre, a one-shot shift, delete that clears when held, and the
// text field with its cursor.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/text/utf8.h"
#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/chat/chat.h"
#include "game/scenes/chat/chat_data.h"

namespace vg::scenes {

namespace cd = chat_data;
namespace utf8 = engine::utf8;

namespace {

// Gives the layout number, counted from 1 as in the layout tables; a language not named here gets
// QWERTY.
int layoutFor(const std::string& language) {
    if (language == "de" || language == "hr" || language == "hu") return 2;
    if (language == "fr") return 3;
    return 1;
}

// x and capWidth are fractions of the screen width, so 0.5 is the middle; row counts from 1 at the
// top.
struct FunctionKey {
    const char* value;
    int frame;
    double scale, x;
    int row;
    double capWidth;
};
// The order matters: the entries are appended after the 26 character keys, and the index constants
// below rely on it.
constexpr std::array<FunctionKey, 5> functionKeys{{
    {"shift", cd::shiftLowerFrame, 0.6, 0.065, 3, 0.11},
    {"delete", cd::deleteFrame, 0.6, 0.935, 3, 0.11},
    {"special", cd::modeLettersFrame, 0.65, 0.11, 4, 0.2},
    {" ", cd::spaceFrame, 0.6, 0.5, 4, 0.49},
    {"enter", cd::enterFrame, 0.6, 0.876, 4, 0.23},
}};
// With 26 character keys these are 26, 27, 28 and 29; enter follows as spaceKey + 1.
constexpr int shiftKey = cd::characterKeys, deleteKey = shiftKey + 1, modeKey = shiftKey + 2,
              spaceKey = shiftKey + 3;

}  // namespace

// Both splits add up to the 26 character keys, which the loops over chatKeys_ depend on.
std::array<int, 3> Chat::rowLengths() const {
    return keyboardNum_ == 3 ? std::array<int, 3>{10, 10, 6} : std::array<int, 3>{10, 9, 7};
}

// Rows count from 1 at the top to 4. The factors measure up from _H1, so with K_ at 320 row 1 lies
// about 158 above it and row 4 about 22.
double Chat::rowY(int row) const {
    static constexpr std::array<double, 4> factor{0.493, 0.349, 0.205, 0.068};
    return game_._H1 - factor[row - 1] * K_;
}

double Chat::keyboardY() const {
    return keyboardGroup_ ? keyboardGroup_->y : 0;
}

double Chat::fieldLeft() const {
    return textField_->x - textField_->width() / 2;
}

void Chat::buildTextField() {
    ChapterContext& g = game_;
    // Off Android the field is 70 narrower and its centre 35 further right, which frees 70 units
    // on the left and leaves the right edge where it was.
    const double width = g.android ? g._W - 35 : g._W - 105;
    const double x = g.android ? g._w : g._w + 35;
    textField_ = engine::newRoundedRect(bottomGroup_, x, g._H - 30 - padding_, width, 38, 19);
    textField_->setFillColor(1);
    textField_->strokeWidth = 1.5;
    textField_->stroke = engine::Paint::picture(cd::resource(cd::strokeSmall));
    textField_->setStrokeColor({0, 0, 0, 0.3});
    // The field's own tap, seen before the chapter's touch handling.
    textField_->touchListener = [this](const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::Began && !cameraShown() && game_.gamePhase != "waitForOpen" &&
            game_.twig == "chat")
            riseKeyboard(true);
    };
    // Set at 36 and drawn at half scale, so a width read from this label is twice what shows on
    // screen.
    textContent_ = engine::newText(bottomGroup_, "", fieldLeft() + 12, textField_->y - 1, g.sansRegular, 36);
    textContent_->anchorX = 0;
    textContent_->setFillColor(0);
    textContent_->xScale = textContent_->yScale = 0.5;
    cursor_ = engine::newRect(bottomGroup_, textContent_->x, textField_->y, 1, 22);
    cursor_->setFillColor({0, 0, 0, 0.7});
    cursor_->isVisible = false;
    cursorStart_ = 0;
}

void Chat::buildKeyboard() {
    ChapterContext& g = game_;
    keyboardNum_ = layoutFor(g.systemLanguage);
    // An iPadOne of 1 halves the keyboard's measure; 0 leaves it at the full width.
    K_ = g._W * (1 - 0.5 * g.iPadOne);
    f_ = 1 - 0.2 * g.iPadOne;
    keyboardGroup_ = engine::newGroup(root_);
    keyboardBg_ = engine::newRect(keyboardGroup_, g._w, g._H1, g._W, 1.15 * K_);
    keyboardBg_->setFillColor({0.8, 0.8, 0.82, 1});
    // The background is 1.15 K_ high and centred on _H1, so 0.575 K_ of it stands above that line.
    // Adding _H - _H1 gives the distance that moves it out of view, 184 for a K_ of 320 when both
    // heights are equal.
    originalHeight_ = 0.575 * K_ + g._H - g._H1;
    // The keyboard starts lowered: a yTarget_ of 0 would mean raised.
    keyboardGroup_->y = yTarget_ = originalHeight_;
    mode_ = "lower";

    const double capH = K_ * 0.115, radius = g._W * 0.015;
    // Draws the shadow first and the face over it. The shadow's anchor of 0.46 puts it 4% of the
    // cap's height lower, so a thin edge shows beneath the face.
    const auto cap = [&](ChatKey& key, double width, bool light) {
        const engine::Color shadow =
            light ? engine::Color{0.8, 0.8, 0.82, 1} : engine::Color{0.7, 0.7, 0.72, 1};
        key.fieldS = engine::newRoundedRect(keyboardGroup_, key.x, key.y, width, capH, radius);
        key.fieldS->anchorY = 0.46;
        key.fieldS->blendMode = engine::BlendMode::Multiply;
        key.fieldS->setFillColor(shadow);
        key.field = engine::newRoundedRect(keyboardGroup_, key.x, key.y, width, capH, radius);
        const engine::Color face =
            light ? engine::Color::grey(1) : engine::Color{173 / 255.0, 173 / 255.0, 181 / 255.0, 1};
        key.field->setFillColor(face);
        key.field->strokeWidth = 1;
        key.field->stroke = engine::Paint::picture(cd::resource(cd::keyStroke));
        key.field->setStrokeColor(light ? shadow : face);
        key.width = width;
    };
    const auto [r1, r2, r3] = rowLengths();
    for (int i = 0; i < cd::characterKeys; ++i) {
        ChatKey key;
        int row = 1, k = i + 1, inRow = r1;
        if (i >= r1 + r2)
            row = 3, k = i - r1 - r2 + 1, inRow = r3;
        else if (i >= r1)
            row = 2, k = i - r1 + 1, inRow = r2;
        // Slots are tenths of the width, and the shorter rows are shifted to stay centred on 5:
        // nine keys take 1 to 9, seven take 2 to 8, six take 2.5 to 7.5.
        double slot = k - 0.5;
        if (row == 2 && inRow == 9) slot = k;
        if (row == 3) slot = inRow == 7 ? k + 1 : k + 1.5;
        key.x = slot * g._W / 10;
        key.y = rowY(row);
        cap(key, g._W * 0.085, true);
        key.label = engine::newText(keyboardGroup_, "", key.x, key.y, g.sansRegular, 44);
        key.label->setFillColor(0);
        key.label->xScale = key.label->yScale = f_ / 2;
        key.label->anchorY = 0.55;
        chatKeys_.push_back(std::move(key));
    }
    const engine::Sheet sheet = engine::newImageSheet(cd::resource(cd::keyboardSheet), 50, 50, 150, 150, 9);
    for (const FunctionKey& fk : functionKeys) {
        ChatKey key;
        // Function keys carry a value and a glyph but no label. Character keys are the reverse,
        // and pickKey() tells them apart by the label.
        key.value = fk.value;
        key.x = fk.x * g._W;
        key.y = rowY(fk.row);
        cap(key, fk.capWidth * g._W, key.value == " ");
        key.glyph = engine::newImage(keyboardGroup_, sheet, fk.frame, key.x, key.y, 50, 50);
        key.glyph->fill.color = {0, 0, 0, 1};
        key.glyph->xScale = key.glyph->yScale = fk.scale * f_;
        chatKeys_.push_back(std::move(key));
    }
    starKey_ = engine::newImage(keyboardGroup_, sheet, cd::starFrame, 0, 0, 50, 50);
    starKey_->fill.color = {0, 0, 0, 1};
    starKey_->xScale = starKey_->yScale = 0.5 * f_;
    starKey_->isVisible = false;
    keyHighlight_ = engine::newRoundedRect(keyboardGroup_, 0, 0, 10, 10, g._W * 0.018);
    keyHighlight_->setFillColor({0.85, 0.85, 0.88, 0.7});
    keyHighlight_->blendMode = engine::BlendMode::Multiply;
    keyHighlight_->isVisible = false;
    highlightValue_.clear();
    // Comes last, since it writes to the labels, the shift and mode glyphs and the star, which
    // must exist by now.
    changeKeyboard("lower");
}

void Chat::changeKeyboard(const std::string& mode) {
    mode_ = mode;
    const int n = keyboardNum_ - 1;
    std::string page = mode == "specialA"   ? std::string(cd::keyboardSpecialA[n])
                       : mode == "specialB" ? std::string(cd::keyboardSpecialB[n])
                                            : std::string(cd::keyboardLayouts[n]);
    // The page is split by UTF-8 characters afterwards, because quotes and currency signs take
    // several bytes. A mode that names no symbol page falls back to letters.
    page = mode == "upper" ? utf8::upper(page) : utf8::lower(page);
    const std::vector<std::string> chars = utf8::chars(page);
    starKey_->isVisible = false;
    for (int i = 0; i < cd::characterKeys; ++i) {
        ChatKey& key = chatKeys_[i];
        key.label->isVisible = true;
        key.label->setText(chars[i]);
        key.label->anchorY = mode == "upper" ? 0.48 : 0.55;
        // The star is shown by its own picture, but the hidden label keeps the "*" text. pickKey()
        // returns that text, and it is what triggers the ending.
        if (chars[i] == cd::star) {
            starKey_->x = key.x;
            starKey_->y = key.y;
            starKey_->isVisible = true;
            key.label->isVisible = false;
        }
    }
    const int shiftFrame = mode == "lower"      ? cd::shiftLowerFrame
                           : mode == "upper"    ? cd::shiftUpperFrame
                           : mode == "specialA" ? cd::shiftSymbolAFrame
                                                : cd::shiftSymbolBFrame;
    chatKeys_[shiftKey].glyph->fill.frame = shiftFrame;
    const bool letters = mode == "lower" || mode == "upper";
    chatKeys_[modeKey].glyph->fill.frame = letters ? cd::modeLettersFrame : cd::modeSymbolsFrame;
}

// Key positions include the keyboard's present offset, so they match the coordinates touches come
// in.
nlohmann::json Chat::stateJson() const {
    nlohmann::json keys = nlohmann::json::array();
    const double shift = keyboardY();
    for (const ChatKey& k : chatKeys_)
        keys.push_back({{"key", k.label ? k.label->text() : k.value}, {"x", k.x}, {"y", k.y + shift}});
    nlohmann::json state{{"messages", chatBubbles_.size()},
                         {"nextMessage", nextMessage_},
                         {"keyboardUp", !chatKeys_.empty() && keyboardUp()},
                         {"keyboardMode", mode_},
                         {"typed", content_},
                         {"keys", std::move(keys)}};
    if (starKey_) {
        const engine::Point star = starKeyPosition();
        state["starKey"] = {star.x, star.y};
    }
    return state;
}

engine::Point Chat::starKeyPosition() const {
    return {starKey_->x, starKey_->y + keyboardY()};
}

void Chat::pickKey(const engine::TouchEvent& event, bool isPress) {
    ChapterContext& g = game_;
    // Keys are stored relative to the keyboard group, so its offset is taken off the touch.
    const double y = event.y - keyboardY();
    // A touch more than 0.7 of a cap above the top row's centre picks nothing; "none" is a value
    // that writeChatLetter() ignores.
    if (y < rowY(1) - 0.7 * K_ * 0.115 || event.y > g._H1) {
        keyHighlight_->isVisible = false;
        highlightValue_ = "none";
        return;
    }
    int row = 1;
    for (int r = 2; r <= 4; ++r)
        if (std::abs(y - rowY(r)) < std::abs(y - rowY(row))) row = r;
    const auto [r1, r2, r3] = rowLengths();
    std::vector<int> candidates;
    if (row == 1)
        for (int i = 0; i < r1; ++i) candidates.push_back(i);
    if (row == 2)
        for (int i = r1; i < r1 + r2; ++i) candidates.push_back(i);
    if (row == 3) {
        for (int i = r1 + r2; i < cd::characterKeys; ++i) candidates.push_back(i);
        candidates.push_back(shiftKey);
        candidates.push_back(deleteKey);
    }
    if (row == 4) candidates = {modeKey, spaceKey, spaceKey + 1};
    int pick = candidates.front();
    for (int i : candidates)
        if (std::abs(event.x - chatKeys_[i].x) < std::abs(event.x - chatKeys_[pick].x)) pick = i;
    // Nearest centre alone would give the ends of the wide space bar to its neighbours. At 0.27 of
    // the width the mode key's centre is nearer, 0.16 against 0.23, yet the finger is on the space
    // cap.
    if (row == 4 && std::abs(event.x - g._w) < 0.245 * g._W) pick = spaceKey;
    const ChatKey& key = chatKeys_[pick];
    keyHighlight_->x = key.x;
    keyHighlight_->y = key.y;
    keyHighlight_->setSize(key.width, K_ * 0.115);
    keyHighlight_->isVisible = true;
    keyHighlight_->toFront();
    highlightValue_ = key.label ? key.label->text() : key.value;
    // Only a fresh press deletes and starts the hold count; sliding onto the key just highlights
    // it.
    if (key.value == "delete" && isPress) {
        deletePressedAt_ = g.time;
        writeChatLetter("delete");
    }
}

// Handles a key value or command; returns false, changing nothing, when the chat isn't active or
// the keyboard is gone.
bool Chat::writeChatLetter(const std::string& value) {
    ChapterContext& g = game_;
    if (g.twig != "chat" || !keyboardGroup_.alive()) return false;
    if (value != "delete") {
        keyHighlight_->isVisible = false;
        cursor_->isVisible = true;
    }
    if (value == "deleteEverything") {
        content_.clear();
    } else if (value == "delete") {
        // Counts characters rather than bytes, so an accented letter is removed whole.
        const std::size_t n = utf8::length(content_);
        content_ = n > 0 ? utf8::sub(content_, 1, static_cast<long long>(n) - 1) : "";
    } else if (value == "enter") {
        riseKeyboard(false);
        if (!content_.empty()) {
            // The text is copied and the field emptied before the bubble is made; the local copy
            // stays alive for the pointer handed over. An empty field just lowers the keyboard.
            const std::string text = content_;
            content_.clear();
            textContent_->setText("");
            makeBubble(&text);
        }
    } else if (value == "shift") {
        changeKeyboard(mode_ == "lower"      ? "upper"
                       : mode_ == "upper"    ? "lower"
                       : mode_ == "specialA" ? "specialB"
                                             : "specialA");
    } else if (value == "special") {
        changeKeyboard(mode_ == "lower" || mode_ == "upper" ? "specialA" : "lower");
    } else if (value == cd::star) {
        endChat();
    } else if (!value.empty() && value != "none") {
        // Shift holds for one character, then the layout returns to lower case.
        if (mode_ == "upper") changeKeyboard("lower");
        // The label's width is twice its size on screen, so this keeps 28 units of the field free.
        // For a field 215 wide the limit is 374, or 187 on screen; past it the character is
        // dropped.
        if (textContent_->width() < 2 * textField_->width() - 56) content_ += value;
    }
    textContent_->setText(content_);
    moveCursor();
    return true;
}

void Chat::moveCursor() {
    // Half the unscaled width is the width on screen, so the text must be set before this runs.
    cursor_->x = textContent_->x + 0.5 * textContent_->width();
}

void Chat::keyboardFrame() {
    ChapterContext& g = game_;
    // The test is for equality, so it holds for a single count of g.time, 30 after the press.
    // Clearing the field also hides the highlight, so the later release writes nothing.
    if (deletePressedAt_ != 0 && g.time == deletePressedAt_ + cd::deleteHoldFrames &&
        keyHighlight_->isVisible && highlightValue_ == "delete") {
        writeChatLetter("deleteEverything");
        deletePressedAt_ = 0;
    }
    // In an empty field the rounded sine gives 0 or 1, so the cursor blinks with a period of about
    // 90 counts, starting with the visible half. With text it stays solid.
    if (cursor_->isVisible)
        cursor_->alpha =
            content_.empty() ? 1 - std::round(0.5 + 0.5 * std::sin(0.07 * (cursorStart_ - g.time))) : 1;
}

// Before the end screen the letters turn foreign; the star's own key keeps its picture.
void Chat::flickerKeys() {
    ChapterContext& g = game_;
    for (int i = 0; i < cd::characterKeys; ++i) {
        ChatKey& key = chatKeys_[i];
        if (key.label->text() == cd::star) continue;
        // Values 1 and 2 pass, so about two keys in a hundred change in a frame. The new letter
        // stays until it is replaced or the layout is written again.
        if (g.ran(100) < cd::flickerPercent)
            key.label->setText(
                std::string(cd::randomLetters[g.ran(static_cast<int>(cd::randomLetters.size())) - 1]));
    }
}

}  // namespace vg::scenes

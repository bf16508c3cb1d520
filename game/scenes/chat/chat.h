// game/scenes/chat/chat.h: the chat chapter: a phone's home screen and messenger, the partner's timed
// messages, the player's texts and front-camera photos, the chapter's own keyboard, and the star key that
// ends it.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/display/node.h"
#include "game/main/shell/scene_module.h"

namespace vg::scenes {

// One message of the conversation.
struct ChatBubble {
    engine::Ref<engine::RoundedRect> image;  // anchored at its top edge, and its left (partner) or right edge
    engine::Ref<engine::Node> text;          // a chat-sheet sprite, a text or the photo
    engine::Ref<engine::Image> zipfel;       // the speech tail
    engine::Ref<engine::Image> emoji;        // messages 4-6 only
    engine::Ref<engine::Text> word;
    double growF = 1;  // below 0 typing, 0 to 1 growing, 1 or more finished
    double targetWidth = 0, targetHeight = 0;
    double top = 0;
    bool blue = false;
    bool isPhoto = false;
    bool isActive = false;
};

// A key of the keyboard: a character key's label, or a function key's sprite with its value.
struct ChatKey {
    engine::Ref<engine::Text> label;   // character keys
    engine::Ref<engine::Image> glyph;  // function keys
    std::string value;                 // a function key's; a character key types its label
    engine::Ref<engine::RoundedRect> field, fieldS;
    double x = 0, y = 0, width = 0;
};

class Chat final : public SceneModule {
public:
    explicit Chat(ChapterContext& game) : game_(game) {}

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void blink() override;
    void destroy() override;
    // Where the conversation and the keyboard stand, with each key's place: a replay finds its keys here.
    nlohmann::json stateJson() const override;

    // The keyboard's global operations, as the touch handling and the frame work drive them.
    void buildKeyboard();
    void changeKeyboard(const std::string& mode);
    void pickKey(const engine::TouchEvent& event, bool isPress = false);
    bool writeChatLetter(const std::string& value);

    bool openApp();
    void makeBubble(const std::string* content);
    void riseKeyboard(bool up);
    void pushButton(const std::string& name);
    void closeCamera();
    void takePhoto();

    // For tests and the state report.
    const std::vector<ChatBubble>& bubbles() const { return chatBubbles_; }
    int nextMessage() const { return nextMessage_; }
    const std::string& typed() const { return content_; }
    const std::string& keyboardMode() const { return mode_; }
    const std::vector<ChatKey>& keys() const { return chatKeys_; }
    bool keyboardUp() const { return keyboardY() < 1; }
    const std::string& highlighted() const { return highlightValue_; }
    engine::Point starKeyPosition() const;
    double conversationY() const;
    double minY() const { return minY_; }
    // The split of the character keys into the three rows.
    std::array<int, 3> rowLengths() const;
    double rowY(int row) const;  // 1-4, inside the keyboard group

private:
    void buildIcon();
    void buildMessenger();
    void buildCamera();
    void buildTextField();
    void releaseHighlights();
    void growBubbles();
    void growBubble(ChatBubble& b);
    void placeTail(ChatBubble& b);
    void scrollTo(double y, double ms, engine::Easing easing);
    void scrollLater();
    void wiggle(engine::Ref<engine::Image> emoji);
    void makePartnerBubble();
    void makePlayerBubble(const std::string& text);
    void makePhotoBubble();
    void addBubble(ChatBubble b);
    void touchMessenger(const engine::TouchEvent& event);
    void endChat();
    void keyboardFrame();
    void flickerKeys();
    double computeMinY() const;
    void moveCursor();
    double keyboardY() const;
    double bottomBarTop() const;
    double fieldLeft() const;
    bool cameraShown() const;
    void enlargeContact(bool big);
    void keep(engine::TimerHandle t) { chatTimers_.push_back(std::move(t)); }

    ChapterContext& game_;
    std::vector<engine::TimerHandle> chatTimers_;
    engine::TimerHandle endTimer_;  // the star key's; a sent text does not cancel it
    std::vector<ChatBubble> chatBubbles_;
    int nextMessage_ = 1;
    bool isScrolling_ = false;
    int photoCount_ = 0;
    std::vector<std::string> photoCopies_;  // the temporary copies this visit made
    engine::Picture lastShot_;
    std::vector<engine::TimerHandle> wiggleTimers_;

    engine::Ref<engine::Group> root_, iconGroup_, appGroup_, conversationGroup_, bottomGroup_, cameraGroup_;
    engine::Ref<engine::Group> keyboardGroup_;
    engine::Ref<engine::Rect> iconFg_, topBg_, bottomRect_, contactDarken_, cameraView_;
    std::array<engine::Ref<engine::Image>, 4> iconImg_;
    engine::Ref<engine::Image> notification_, topImg_, userImg_, contactBack_, cameraBtn_, shutterBtn_,
        cameraBackBtn_, starKey_;
    double padding_ = 0;
    double minY_ = 0, targetHeight_ = 0, lastMovement_ = 0, momentum_ = 0;
    double contactX_ = 0, contactY_ = 0, contactS_ = 0;
    bool topActive_ = false, cameraPressed_ = false, shutterPressed_ = false, backPressed_ = false;
    bool iconPressed_ = false;

    // The keyboard (built by buildKeyboard, removed by destroy).
    std::vector<ChatKey> chatKeys_;
    engine::Ref<engine::Rect> keyboardBg_;
    engine::Ref<engine::RoundedRect> keyHighlight_, textField_;
    engine::Ref<engine::Text> textContent_;
    engine::Ref<engine::Rect> cursor_;
    std::string highlightValue_;
    std::string content_;
    std::string mode_ = "lower";
    int keyboardNum_ = 1;
    double keyboardOffset_ = 0, yTarget_ = 0, originalHeight_ = 0;
    double K_ = 0, f_ = 1;
    double deletePressedAt_ = 0;
    double cursorStart_ = 0;
};

}  // namespace vg::scenes

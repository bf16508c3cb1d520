// game/scenes/chat/chat_conversation.cpp: the chat's bubbles (the partner's timed messages, the player's
// texts and photos), the conversation's scrolling, the camera, the frame work, the ending and the clean-up.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/device/services.h"
#include "engine/render/renderer.h"
#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/chat/chat.h"
#include "game/scenes/chat/chat_data.h"

namespace vg::scenes {

namespace cd = chat_data;
using engine::Easing;
using engine::Prop;

namespace {

// True once the end has been set off; both player bubble makers check it, so that "madeInput"
// doesn't overwrite an ending already under way.
bool ending(const std::string& phase) {
    return phase == "waitForEnd" || phase == "endScreen";
}

}  // namespace

// A null pointer asks for the partner's next message, the marker for a photo, and other text is
// the player's own. Typed text can't equal the marker, because the star key ends the chat instead
// of adding its sign to the field.
void Chat::makeBubble(const std::string* content) {
    if (!root_.alive()) return;
    if (!content) return makePartnerBubble();
    if (*content == cd::photoMarker) return makePhotoBubble();
    makePlayerBubble(*content);
}

void Chat::makePartnerBubble() {
    ChapterContext& g = game_;
    // Input by the player skips the opening messages still due: from 3 the count jumps straight to
    // 7. Without input it stops at 7 and a timed call does nothing. Once 7 has been shown, later
    // calls go on with 8, 9 and 10.
    if (g.gamePhase == "madeInput" && nextMessage_ <= cd::waitsForInput) {
        nextMessage_ = cd::waitsForInput;
    } else if (g.twig != "chat" || nextMessage_ == cd::waitsForInput) {
        return;
    }
    // After message 10 the count is 11, and the clamp makes the next call show 10 again instead of
    // reading past the table.
    nextMessage_ = std::clamp(nextMessage_, 1, cd::lastMessage);
    const int message = nextMessage_;
    // Both tables count from 1, hence the two subtractions: message 7 reads messageRow[6], which
    // is 5, and so chatBubbleData[4], frame 9 at 64 by 40.
    const cd::ChatBubbleRow& row = cd::chatBubbleData[cd::messageRow[message - 1] - 1];

    ChatBubble b;
    b.targetWidth = row.width;
    b.targetHeight = row.height;
    // growF gains 0.025 a frame and growth starts above 0, so a larger picture has a longer typing
    // pause: 88 by 40 gives -1.408, about 57 frames. Message 7 is parked at -1000 until its timers
    // release it.
    b.growF = message == cd::waitsForInput ? -1000 : -(row.width * row.height * 0.0004);
    b.image = engine::newRoundedRect(conversationGroup_, 30, 0, 50, 30, 15);
    b.image->anchorX = 0;
    const engine::Sheet sheet = cd::chatSheetFrames();
    auto sprite = engine::newSprite(
        conversationGroup_, sheet,
        {{"load", std::vector<int>(cd::typingFrames.begin(), cd::typingFrames.end()), 1000, 0},
         {"text", {row.frame}, 1000, 0}});
    sprite->setSequence("load");
    sprite->play();
    sprite->anchorX = sprite->anchorY = 0;
    b.text = sprite;
    // Messages 4 to 6 share one picture and differ in the word laid over it; message 5 takes index
    // 1, the poem word. Word and emoji stay at alpha 0 until growBubble() fades them in.
    if (message >= 4 && message <= 6) {
        static constexpr std::array<std::string_view, 3> endings{"food", "poem", "airport"};
        const std::string* words[] = {&g.foodQuestionWord, &g.poemQuestionWord, &g.airportQuestionWord};
        g.makeEndPossible(std::string(endings[message - 4]));
        b.emoji = engine::newImage(conversationGroup_, cd::resource(cd::shakePhone), 0, 0, 50, 50);
        b.emoji->alpha = 0;
        b.word = engine::newText(conversationGroup_, *words[message - 4], 0, 0, g.sansDemi, 28);
        b.word->xScale = b.word->yScale = 0.5;
        b.word->alpha = 0;
        keep(g.timers().after(cd::wiggleFirstMs, [this, emoji = b.emoji] { wiggle(emoji); }));
    }
    sprite->alpha = 0;
    g.tweens().to(sprite, {{Prop::Alpha, 1}}, {.time = 300, .easing = Easing::OutSine});
    addBubble(std::move(b));
    // The message count rises once per message, here.
    ++nextMessage_;

    if (message == cd::waitsForInput) {
        // The callbacks keep an index, since a later push_back can move the elements and leave a
        // reference dangling. It is read after addBubble(), when the new bubble is the last one.
        const size_t index = chatBubbles_.size() - 1;
        keep(g.timers().after(3000, [this, index] {
            ChatBubble& m = chatBubbles_[index];
            const engine::TweenOptions in{.time = 450, .easing = Easing::InExpo};
            game_.tweens().to(m.image, {{Prop::XScale, 0.001}, {Prop::YScale, 0.1}, {Prop::Y, m.top + 20}},
                              in);
            game_.tweens().to(m.zipfel,
                              {{Prop::XScale, 0.001}, {Prop::YScale, 0.1}, {Prop::Y, m.zipfel->y - 10}}, in);
            game_.tweens().to(m.text, {{Prop::Alpha, 0}}, {.time = 300, .easing = Easing::InSine});
        }));
        keep(g.timers().after(5000, [this, index] {
            ChatBubble& m = chatBubbles_[index];
            const engine::TweenOptions out{.time = 450, .easing = Easing::OutExpo};
            game_.tweens().to(m.image, {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Y, m.top}}, out);
            // placeTail() sets the resting place, which the tween takes as its goal. The shift by
            // 10 has to follow, or the goal would shift too.
            placeTail(m);
            game_.tweens().to(m.zipfel, {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Y, m.zipfel->y}}, out);
            m.zipfel->y += 10;
            // With the dots back, growF goes from its parked value to -4, which is 160 more frames
            // of typing. The index check covers a completion that comes after destroy() has
            // emptied the list.
            game_.tweens().to(m.text, {{Prop::Alpha, 1}},
                              {.time = 300, .easing = Easing::OutSine, .onComplete = [this, index](auto) {
                                   if (index < chatBubbles_.size()) chatBubbles_[index].growF = -4;
                               }});
        }));
    }
}

// Only the phase of a conversation that is still going on becomes "madeInput": an ending that has begun
// stays.
void Chat::makePlayerBubble(const std::string& text) {
    ChapterContext& g = game_;
    if (!ending(g.gamePhase)) g.gamePhase = "madeInput";
    g.saveChatText(text);
    // Waiting timers are dropped before the answer is set, so the text replaces the opening
    // schedule held there. In the "madeInput" phase the answer is message 7 or a later one.
    for (const auto& t : chatTimers_) t.cancel();
    chatTimers_.clear();
    keep(g.timers().after(cd::answerDelayMs, [this] { makeBubble(nullptr); }));

    ChatBubble b;
    b.blue = true;
    // The text is set at 36 and shown at half scale, so the wrap width of 400 is 200 on screen.
    auto label =
        engine::newText(conversationGroup_, text, 0, 0, g.sansRegular, 36, 400, engine::TextAlign::Right);
    if (label->height() < 80)
        label->removeSelf(), label = engine::newText(conversationGroup_, text, 0, 0, g.sansRegular, 36, 0,
                                                     engine::TextAlign::Right);
    label->setFillColor(0);
    label->anchorX = 1;
    label->anchorY = 0;
    label->xScale = label->yScale = 0.5;
    // Half the label plus a margin, and at least 40 each way: a label of 100 by 44 gives 72 by 37,
    // and the height is raised to 40.
    b.targetWidth = std::clamp(label->width() / 2 + 22, 40.0, 10000.0);
    b.targetHeight = std::clamp(label->height() / 2 + 15, 40.0, 10000.0);
    b.image = engine::newRoundedRect(conversationGroup_, g._W - 30, 0, b.targetWidth, b.targetHeight, 20);
    b.image->anchorX = 1;
    label->toFront();
    b.text = label;
    label->alpha = 0;
    g.tweens().to(label, {{Prop::Alpha, 1}}, {.time = 500, .easing = Easing::InOutSine});
    addBubble(std::move(b));
}

void Chat::makePhotoBubble() {
    ChapterContext& g = game_;
    if (!ending(g.gamePhase)) g.gamePhase = "madeInput";
    ChatBubble b;
    b.blue = true;
    b.isPhoto = true;
    b.targetWidth = b.targetHeight = cd::photoSize;
    b.image = engine::newRoundedRect(conversationGroup_, g._W - 30, 0, cd::photoSize, cd::photoSize, 20);
    b.image->anchorX = 1;
    auto photo = engine::newRoundedRect(conversationGroup_, g._W - 31, 0, cd::photoSize, cd::photoSize, 22);
    photo->anchorX = 1;
    photo->anchorY = 0;
    // The shot in memory: a copy file of the same name from an earlier visit can never show instead.
    photo->fill = engine::Paint::picture(lastShot_ ? engine::PictureSource{.picture = lastShot_}
                                                   : cd::resource(cd::placeholder));
    photo->alpha = 0;
    g.tweens().to(photo, {{Prop::Alpha, 1}}, {.time = 300, .delay = 300, .easing = Easing::InOutSine});
    b.text = photo;
    addBubble(std::move(b));
}

// The image's x is its anchored edge, left for the partner and right for the player, so the tail
// lands on the speaker's side. Its y depends on the present height, so it must be placed again
// after a resize.
void Chat::placeTail(ChatBubble& b) {
    b.zipfel->x = b.image->x;
    b.zipfel->y = b.top + b.image->height();
}

void Chat::addBubble(ChatBubble b) {
    ChapterContext& g = game_;
    // Stacking uses the previous bubble's final height, so one that is still typing already has
    // the room it will need. Below a bubble 40 high the next starts 50 under its top.
    b.top = chatBubbles_.empty() ? 120 + 0.5 * g._H0
                                 : chatBubbles_.back().top + chatBubbles_.back().targetHeight + 10;
    b.image->anchorY = 0;
    b.image->y = b.top;
    b.image->strokeWidth = 2;
    b.image->stroke = engine::Paint::picture(cd::resource(cd::strokeSmall));
    const engine::Color colour = b.blue ? cd::playerBlue : engine::Color::grey(1);
    b.image->setFillColor(colour);
    b.image->setStrokeColor(colour);
    b.zipfel = engine::newImage(conversationGroup_, cd::resource(cd::speechTail), 0, 0, 26, 26);
    b.zipfel->anchorY = 0.75;
    b.zipfel->fill.color = colour;
    if (b.blue) b.zipfel->xScale = -1;
    placeTail(b);
    b.image->toFront();
    if (b.blue) {
        b.text->x = b.isPhoto ? b.image->x - 1 : b.image->x - 11;
        b.text->y = b.isPhoto ? b.top + 1 : b.top + 9;
    } else {
        b.text->x = b.image->x + 5;
        b.text->y = b.top + 9;
    }
    b.text->toFront();
    if (b.emoji) {
        b.emoji->x = b.image->x + 82;
        b.emoji->y = b.top + 30;
        b.word->x = b.image->x + 34;
        b.word->y = b.top + 34;
        b.emoji->toFront();
        b.word->toFront();
    }
    // Measured before the tweens below start the bubble at a tenth of its size; computeMinY()
    // works from this height.
    targetHeight_ = conversationGroup_->localBounds().height();
    g.tweens().from(b.image, {{Prop::XScale, 0.1}, {Prop::YScale, 0.1}, {Prop::Y, b.top + 20}},
                    {.time = 450, .easing = Easing::OutExpo});
    // The player's tail is mirrored by an xScale of -1. Multiplying by it keeps the sign, so the
    // tail grows from -0.1 to -1 without flipping over.
    g.tweens().from(
        b.zipfel, {{Prop::XScale, 0.1 * b.zipfel->xScale}, {Prop::YScale, 0.1}, {Prop::Y, b.zipfel->y - 10}},
        {.time = 450, .easing = Easing::OutExpo});
    chatBubbles_.push_back(std::move(b));
    scrollLater();
}

// The twig and the touch are checked when the timer fires, so a new bubble doesn't pull the view
// away from a finger that is scrolling.
void Chat::scrollLater() {
    keep(game_.timers().after(10, [this] {
        if (game_.twig == "chat" && !game_.touching) scrollTo(computeMinY(), 250, Easing::InOutSine);
    }));
}

// The lowest y the conversation may take. A raised keyboard, known by yTarget_ being 0, adds its
// height. With targetHeight_ 600, _H 568, and _H0 and padding_ 0, this gives -(600 + 120 - 508 +
// 5) = -217; a keyboard 184 high makes it -401. Content that fits gives 0.
double Chat::computeMinY() const {
    const ChapterContext& g = game_;
    const double k = yTarget_ == 0 ? originalHeight_ : 0;
    const double b = g._H - 60 - padding_;
    return -std::max(0.0, targetHeight_ + 120 + 0.5 * g._H0 + k - b + 5);
}

void Chat::scrollTo(double y, double ms, Easing easing) {
    game_.tweens().to(conversationGroup_, {{Prop::Y, y}}, {.time = ms, .easing = easing});
}

double Chat::conversationY() const {
    return conversationGroup_ ? conversationGroup_->y : 0;
}

// Plays one run, then sets a timer for the next. Leaving the chat or losing the emoji ends the
// chain, as the early return comes before that timer. It is kept in wiggleTimers_, so a text that
// clears chatTimers_ doesn't stop it.
void Chat::wiggle(engine::Ref<engine::Image> emoji) {
    ChapterContext& g = game_;
    if (g.twig != "chat" || !emoji.alive()) return;
    struct Step {
        double delay, time, a, b;
    };
    // A step's delay is the sum of the times before it, so steps follow on without overlap: 240,
    // then 240 + 320 = 560. The last ends at 1360 ms, inside the 2600 ms between runs.
    static constexpr Step anchor[] = {{0, 240, 0.43, 0.52},
                                      {240, 320, 0.57, 0.48},
                                      {560, 320, 0.43, 0.52},
                                      {880, 240, 0.52, 0.495},
                                      {1120, 240, 0.5, 0.5}};
    for (const Step& s : anchor)
        g.tweens().to(emoji, {{Prop::AnchorX, s.a}, {Prop::AnchorY, s.b}},
                      {.time = s.time, .delay = s.delay, .easing = Easing::InOutQuad});
    static constexpr Step turn[] = {
        {0, 160, -2, 0}, {160, 240, 3, 0}, {400, 320, -5, 0}, {720, 320, 4, 0}, {1040, 160, 0, 0}};
    for (const Step& s : turn)
        g.tweens().to(emoji, {{Prop::Rotation, s.a}},
                      {.time = s.time,
                       .delay = s.delay,
                       .easing = s.delay == 0 ? Easing::InOutSine : Easing::InOutQuad});
    // The repeats stop with the chapter: destroy cancels them with the rest.
    wiggleTimers_.push_back(g.timers().after(cd::wiggleEveryMs, [this, emoji] { wiggle(emoji); }));
}

void Chat::growBubbles() {
    for (ChatBubble& b : chatBubbles_)
        if (b.growF < 1) growBubble(b);
}

// Counts through the typing pause, then takes about 40 frames from 0 to 1: the dots fade out in
// the first half of the eased value, and the message fades in during the second.
void Chat::growBubble(ChatBubble& b) {
    b.growF += 0.025;
    if (b.growF <= 0) return;
    const double g = smoothenMore(smoothenMore(std::min(b.growF, 1.0)));
    auto* sprite = dynamic_cast<engine::Sprite*>(b.text.get());
    if (g < 0.5) {
        b.text->alpha = map(g, 0, 0.5, 1, 0);
    } else {
        // The picture is swapped at the midpoint, where alpha is 0, so the change doesn't show.
        // The cast gives null for a text that isn't a sprite, and then just the alpha is set.
        if (sprite && sprite->sequence() != "text") sprite->setSequence("text");
        b.text->alpha = map(g, 0.5, 1, 0, 1);
        if (b.emoji) b.emoji->alpha = b.word->alpha = b.text->alpha;
    }
    // Halfway, at g = 0.5, a bubble meant to be 88 by 40 measures 69 by 35 with a corner of 17.5.
    b.image->setSize(lerp(50, b.targetWidth, g), lerp(30, b.targetHeight, g));
    b.image->cornerRadius = lerp(15, 20, g);
    placeTail(b);
}

void Chat::touchMessenger(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            isScrolling_ = false;
            // The button's y is local to bottomGroup_, which moves up with the keyboard, so the
            // group's offset is added before measuring.
            if (cameraBtn_->isVisible &&
                len(event.x, event.y, cameraBtn_->x, cameraBtn_->y + bottomGroup_->y) < 26) {
                cameraBtn_->alpha = 0.4;
                cameraPressed_ = true;
            } else if (event.y < 100) {
                topBg_->fill.color = engine::Color::grey(cd::pressedGrey);
                topActive_ = true;
            }
            for (ChatBubble& b : chatBubbles_) {
                if (b.growF < 1 || !b.image->hits({event.x, event.y})) continue;
                b.isActive = true;
                const engine::Color c = b.blue ? cd::playerBluePressed : engine::Color::grey(cd::pressedGrey);
                b.image->setFillColor(c);
                b.image->setStrokeColor(c);
                b.zipfel->fill.color = c;
                if (!b.blue || b.isPhoto)
                    if (auto* shape = dynamic_cast<engine::Shape*>(b.text.get()))
                        shape->fill.color = engine::Color::grey(cd::pressedGrey);
            }
            if (keyboardUp()) pickKey(event, true);
            break;
        case engine::TouchPhase::Moved:
            if (isScrolling_) {
                const double step = event.y - g.touchOldY;
                const double y = conversationGroup_->y;
                // How far the view is past either end. Up to 30 it follows the finger fully; at 60
                // the factor is 30 / 60 and it moves at half speed.
                const double over = y > 0 ? y : (y < minY_ ? minY_ - y : 0);
                const double f = over > 0 ? std::min(1.0, 30 / over) : 1;
                momentum_ = step * f;
                conversationGroup_->y += momentum_;
                lastMovement_ = g.time;
            } else {
                // More than 3 units of movement, begun above the bottom bar, turns the touch into
                // a scroll. The highlights go then, so a drag isn't taken for a tap.
                if (event.yStart < bottomBarTop() &&
                    (std::abs(event.x - event.xStart) > 3 || std::abs(event.y - event.yStart) > 3)) {
                    isScrolling_ = true;
                    releaseHighlights();
                }
                if (keyboardUp()) pickKey(event);
            }
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: {
            if (keyboardUp() && event.y < bottomBarTop() &&
                len(event.x, event.y, event.xStart, event.yStart) < 3 && !g.eyesClosing())
                riseKeyboard(false);
            // A view that moved within the last 2 counts of g.time glides on by ten times its last
            // step, cut to the allowed range. A finger that rested before lifting gives no glide.
            if (isScrolling_ && g.time - lastMovement_ <= 2)
                g.tweens().to(conversationGroup_,
                              {{Prop::Y, cut(conversationGroup_->y + 10 * momentum_, minY_, 0)}},
                              {.time = 250, .easing = Easing::OutSine});
            keep(g.timers().after(10, [this] {
                if (game_.twig != "chat") return;
                const double y = conversationGroup_->y, low = computeMinY();
                if (y > 0 || y < low) scrollTo(y > 0 ? 0 : low, 250, Easing::OutSine);
            }));
            if (keyboardUp() && keyHighlight_->isVisible) {
                // Delete did its work on the press, so its release just clears the highlight and
                // the hold count. The other keys are written here, on release.
                if (highlightValue_ == "delete") {
                    keyHighlight_->isVisible = false;
                    cursor_->isVisible = true;
                    deletePressedAt_ = 0;
                } else {
                    writeChatLetter(highlightValue_);
                }
            }
            if (cameraPressed_ && cameraBtn_->alpha > 0.3) pushButton("camera");
            if (topActive_ && !isScrolling_) {
                g.makeEndPossible("wobble");
                enlargeContact(true);
            }
            releaseHighlights();
            break;
        }
    }
}

void Chat::riseKeyboard(bool up) {
    ChapterContext& g = game_;
    engine::Tweens& tw = g.tweens();
    tw.cancel(conversationGroup_.get());
    tw.cancel(bottomGroup_.get());
    tw.cancel(keyboardGroup_.get());
    // Must be set before computeMinY(), which reads it to decide whether the keyboard takes up
    // room.
    yTarget_ = up ? 0 : originalHeight_;
    scrollTo(computeMinY(), 250, Easing::OutSine);
    const double ms = up ? 230 : 300;
    tw.to(bottomGroup_, {{Prop::Y, up ? padding_ - originalHeight_ : 0}},
          {.time = ms, .easing = Easing::OutSine});
    tw.to(keyboardGroup_, {{Prop::Y, yTarget_}}, {.time = ms, .easing = Easing::OutSine});
    cursor_->isVisible = up;
    if (up) {
        cursorStart_ = g.time;
        changeKeyboard("lower");
    }
    keep(g.timers().after(10, [this] {
        if (game_.twig == "chat" && !game_.touching) scrollTo(computeMinY(), 250, Easing::InOutSine);
    }));
}

void Chat::pushButton(const std::string& name) {
    ChapterContext& g = game_;
    if (name != "camera" || !cameraBtn_->isVisible) return;
    riseKeyboard(false);
    cameraGroup_->isVisible = true;
    cameraGroup_->alpha = 0;
    g.tweens().to(cameraGroup_, {{Prop::Alpha, 1}}, {.time = 100});
    engine::Camera& camera = g.device().camera;
    // start() is reached only if a camera is available. The simulator check comes last, so there
    // the camera starts but its picture isn't put in the view.
    if (camera.available() && camera.start() && !g.simulator()) cameraView_->fill = camera.fill();
}

void Chat::closeCamera() {
    ChapterContext& g = game_;
    // The camera runs until the fade is over. The group may have been removed by then, hence the
    // check before hiding it.
    g.tweens().to(cameraGroup_, {{Prop::Alpha, 0}}, {.time = 100, .onComplete = [this](auto) {
                                                         if (cameraGroup_.alive())
                                                             cameraGroup_->isVisible = false;
                                                         game_.device().camera.stop();
                                                     }});
}

void Chat::takePhoto() {
    ChapterContext& g = game_;
    ++photoCount_;
    engine::Picture shot;
    if (engine::Renderer* renderer = g.renderer()) shot = renderer->captureNode(g.stageRoot(), *cameraView_);
    if (!shot) shot = g.device().camera.picture();
    // Stored before the timer below fires, since makePhotoBubble() draws its picture from here.
    lastShot_ = shot;
    const std::string copy = std::string(cd::photoCachePrefix) + std::to_string(photoCount_) + ".png";
    if (shot) {
        engine::savePng(*shot, g.temporary() / copy);
        engine::savePng(*shot, g.documents() / cd::photoFile);
    }
    photoCopies_.push_back(copy);
    g.playSoundEffect(std::string(cd::shutterSound));
    keep(g.timers().after(cd::photoDelayMs, [this] {
        const std::string marker(cd::photoMarker);
        makeBubble(&marker);
        closeCamera();
    }));
}

void Chat::eachFrame() {
    ChapterContext& g = game_;
    if (!root_.alive()) return;
    growBubbles();
    keyboardFrame();
    // The touch handler limits scrolling by this stored value, so it is refreshed each frame as
    // bubbles arrive and the keyboard moves.
    minY_ = computeMinY();
    if (g.gamePhase == "waitForEnd") flickerKeys();
    if (cameraShown() && shutterBtn_->alpha < 0.5 && g.device().camera.available()) shutterBtn_->alpha = 1;
}

// The phase changes at once, which starts the flickering keys, while the end screen waits 500 ms.
// A second call cancels the first wait and starts it afresh.
void Chat::endChat() {
    ChapterContext& g = game_;
    g.gamePhase = "waitForEnd";
    endTimer_.cancel();
    endTimer_ = g.timers().after(cd::endDelayMs, [this] {
        ChapterContext& c = game_;
        if (c.twig != "chat" || c.gamePhase == "endScreen") return;
        // Read when the timer fires, so the point handed to the end screen includes the keyboard's
        // offset at that moment.
        const engine::Point at = starKeyPosition();
        c.contrastBg = engine::newRect(root_, c._w, c._h, c._W, c._H);
        c.contrastBg->setFillColor({0, 0, 0, cd::contrastAlpha});
        c.contrastBg->alpha = 0;
        c.tweens().to(c.contrastBg, {{Prop::Alpha, 1}}, {.time = cd::contrastFadeMs});
        c.endScreen("chat", at.x, at.y);
    });
}

void Chat::blink() {
    destroy();
    game_.makeTree();
}

void Chat::destroy() {
    ChapterContext& g = game_;
    // Timers go first, because their callbacks use the bubbles and display objects removed further
    // down.
    for (const auto& t : chatTimers_) t.cancel();
    chatTimers_.clear();
    for (const auto& t : wiggleTimers_) t.cancel();
    wiggleTimers_.clear();
    endTimer_.cancel();
    if (g.device().camera.running()) g.device().camera.stop();
    // The contrast layer is held by the shared context, not by this class, so clearing root_ alone
    // would leave its handle behind.
    if (g.contrastBg) g.contrastBg->removeSelf();
    g.contrastBg.reset();
    if (root_) root_->removeSelf();
    root_.reset();
    chatBubbles_.clear();
    chatKeys_.clear();
    lastShot_.reset();
    // The temporary copies are this visit's own; the next visit counts its shots from 1 again.
    std::error_code ignored;
    // The error code form doesn't throw, so a name noted for a shot that was never saved does no
    // harm.
    for (const std::string& copy : photoCopies_) std::filesystem::remove(g.temporary() / copy, ignored);
    photoCopies_.clear();
}

}  // namespace vg::scenes

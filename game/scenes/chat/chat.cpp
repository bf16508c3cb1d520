// game/scenes/chat/chat.cpp: the chat chapter's home screen, messenger and camera, its touch routing, frame
// work and ending.
#include "game/scenes/chat/chat.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/device/services.h"
#include "engine/render/renderer.h"
#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/chat/chat_data.h"

namespace vg::scenes {

namespace cd = chat_data;
using engine::Easing;
using engine::Prop;

namespace {

// A two by two sheet of 80-unit frames shared by the camera and the enlarged contact: frame 1 is
// the back button at rest and 2 pressed, 4 the shutter at rest and 3 pressed.
engine::Sheet photoButtons() {
    return engine::newImageSheet(cd::resource(cd::photoButtonSheet), 80, 80, 160, 160, 4);
}

}  // namespace

// Resets the visit's counters, flags and press states before building, so that a second start does
// not inherit a half-finished scroll or press. The groups are built from back to front: the icon,
// then the messenger and camera that cover it.
void Chat::start() {
    ChapterContext& g = game_;
    g.gamePhase = "waitForOpen";
    g.stageRoot().background = engine::Color::grey(cd::backgroundGrey);
    nextMessage_ = 1;
    photoCount_ = 0;
    deletePressedAt_ = 0;
    content_.clear();
    chatBubbles_.clear();
    minY_ = targetHeight_ = momentum_ = lastMovement_ = 0;
    isScrolling_ = topActive_ = cameraPressed_ = shutterPressed_ = backPressed_ = iconPressed_ = false;
    root_ = engine::newGroup(g.stage());
    buildIcon();
    buildMessenger();
    buildCamera();
    buildKeyboard();
}

void Chat::buildIcon() {
    ChapterContext& g = game_;
    iconGroup_ = engine::newGroup(root_);
    iconGroup_->x = g._w;
    iconGroup_->y = g._h;
    // The artwork is laid out in 512 units and scaled to its size on screen: with iPadOne at 0 it
    // starts 220 wide, a scale of about 0.43.
    iconGroup_->xScale = iconGroup_->yScale = (220 + 35 * g.iPadOne) / 512.0;
    iconGroup_->mask = engine::Mask{cd::resource(cd::iconMask)};
    engine::newRect(iconGroup_, 0, 0, 512, 512)->setFillColor(cd::iconGreen);
    // With the fill scaled by 2 a layer shows one quarter of the sheet, and these offsets choose
    // which: k = 1 takes (-0.25, -0.25).
    static constexpr std::array<engine::Point, 4> quarter{
        {{-0.25, -0.25}, {-0.25, 0.25}, {0.25, -0.25}, {0.25, 0.25}}};
    // Counts down so that layer 1 is created last and lies on top. It starts centred, while the
    // others are scattered by up to 100 units both ways.
    for (int k = 4; k >= 1; --k) {
        auto layer = engine::newImage(iconGroup_, cd::resource(cd::iconSheet), 0, 0, 750, 750);
        layer->fill.scaleX = layer->fill.scaleY = 2;
        layer->fill.x = quarter[k - 1].x;
        layer->fill.y = quarter[k - 1].y;
        if (k > 1) {
            layer->x = g.ran(-100, 100);
            layer->y = g.ran(-100, 100);
        }
        layer->rotation = g.ran(-60, 60);
        layer->xScale = layer->yScale = 1.3 * 3.5;
        iconImg_[k - 1] = layer;
    }
    iconFg_ = engine::newRect(iconGroup_, 0, 0, 512, 512);
    iconFg_->setFillColor({0, 0, 0, 0.15});
    iconFg_->isVisible = false;

    notification_ = engine::newImage(root_, cd::resource(cd::circle), g._w, g._h - 50, 30, 30);
    notification_->fill.color = {1, 0, 0, 1};
    notification_->xScale = notification_->yScale = 1.3;
    // When staffelStub holds exactly two numbers, they replace the dot's default start, 50 above
    // the centre, as an offset from the centre. Other contents leave the default.
    if (const auto* dots = std::get_if<std::vector<double>>(&g.staffelStub); dots && dots->size() == 2) {
        notification_->x = g._w + (*dots)[0];
        notification_->y = g._h + (*dots)[1];
    }

    // The icon's resting place. The top inset counts as at least 26, so with _H0 and iPadOne at 0
    // the icon rests at (70, 96).
    const double X = 70 + 30 * g.iPadOne, Y = 70 + cut(g._H0, 26, 1000) + 4 * g.iPadOne;
    engine::Tweens& tw = g.tweens();
    tw.to(iconGroup_, {{Prop::X, X}, {Prop::Y, Y}, {Prop::XScale, 0.15}, {Prop::YScale, 0.15}},
          {.time = 1200, .delay = 500, .easing = Easing::InOutExpo});
    // The layers assemble one after another, finishing 100 ms apart: 2200, 2300, 2400 and 2500 ms
    // after the start, delay included.
    for (int k = 1; k <= 4; ++k)
        tw.to(iconImg_[k - 1],
              {{Prop::X, 1}, {Prop::Y, -5}, {Prop::Rotation, 0}, {Prop::XScale, 1.5}, {Prop::YScale, 1.5}},
              {.time = 1800.0 + 100 * k, .delay = 300, .easing = Easing::InOutElastic});
    // Half the shrunken icon's side less 5: 512 * 0.15 / 2 - 5 = 33.4, which puts the dot just
    // inside the upper right corner.
    const double corner = 512 * 0.15 / 2 - 5;
    tw.to(notification_, {{Prop::X, X + corner}, {Prop::Y, Y - corner}},
          {.time = 1200, .delay = 500, .easing = Easing::InOutExpo});
    tw.to(notification_, {{Prop::XScale, 0.3}, {Prop::YScale, 0.3}},
          {.time = 600, .delay = 300, .easing = Easing::InOutSine});
    // Starts at 1800 ms, after the icon and dot have landed at 1700, so the dot pops up in place.
    // The earlier shrink to 0.3 has ended by 900.
    tw.to(notification_, {{Prop::XScale, 1}, {Prop::YScale, 1}},
          {.time = 400, .delay = 1800, .easing = Easing::InOutBack});
}

void Chat::buildMessenger() {
    ChapterContext& g = game_;
    appGroup_ = engine::newGroup(root_);
    appGroup_->isVisible = false;
    engine::newRect(appGroup_, g._w, g._h, g._W, g._H)->setFillColor(cd::messengerBg);
    conversationGroup_ = engine::newGroup(appGroup_);

    bottomGroup_ = engine::newGroup(appGroup_);
    padding_ = g.android ? 0.5 * (g._H - g._H1) : 0.5 * g._H0;
    // Centred half its height above _H, so its lower edge meets the screen's bottom and the
    // padding extends the 60-unit bar. bottomBarTop relies on the same sum.
    bottomRect_ = engine::newRect(bottomGroup_, g._w, g._H - (60 + padding_) / 2, g._W, 60 + padding_);
    bottomRect_->setFillColor(1);
    buildTextField();
    cameraBtn_ =
        engine::newImage(bottomGroup_, cd::resource(cd::cameraButton), 44, g._H - 30 - padding_, 44, 44);
    cameraBtn_->fill.color = {0, 0, 0, 1};
    cameraBtn_->alpha = 0.3;
    cameraBtn_->isVisible = !g.android;

    const engine::Sheet sheet = cd::chatSheetFrames();
    const double topH = 100 + 0.6 * g._H0;
    topBg_ = engine::newImage(appGroup_, sheet, cd::topBarFrame, g._w, topH / 2, g._W, topH);
    topImg_ = engine::newImage(appGroup_, sheet, cd::topPictureFrame, g._w, 45 + 0.6 * g._H0, cd::chatFrame,
                               cd::chatFrameH);
    topImg_->anchorX = 0.35;
    // Created after the bars but before the photo, so it dims the bars and leaves the photo
    // bright. Its alpha is also the state touch reads: above 0, the enlarged contact takes the
    // touches.
    contactDarken_ = engine::newRect(appGroup_, g._w, g._h, g._W, g._H);
    contactDarken_->setFillColor({0, 0, 0, 0.8});
    contactDarken_->alpha = 0;
    // The photo's resting place and scale are stored because enlargeContact tweens back to them.
    // At 0.18 the 300-unit picture is 54 wide.
    contactX_ = g._w - 0.13 * g._W;
    contactY_ = topImg_->y;
    contactS_ = 0.18;
    userImg_ = engine::newImage(appGroup_, cd::resource(cd::contactPhoto), contactX_, contactY_, 300, 300);
    userImg_->xScale = userImg_->yScale = contactS_;
    engine::Mask mask{cd::resource(cd::circleMask)};
    mask.scaleX = mask.scaleY = cd::contactMaskRest;
    userImg_->mask = mask;
    contactBack_ = engine::newImage(appGroup_, photoButtons(), 1, g._w, g._h + 190, 80, 80);
    contactBack_->xScale = contactBack_->yScale = 0.75;
    contactBack_->fill.color = {1, 1, 1, 0.3};
    contactBack_->alpha = 0;
}

void Chat::buildCamera() {
    ChapterContext& g = game_;
    cameraGroup_ = engine::newGroup(root_);
    cameraGroup_->isVisible = false;
    engine::newRect(cameraGroup_, g._w, g._h, g._W + 4, g._H + 4)->setFillColor({0, 0, 0, 0.8});
    cameraView_ = engine::newRect(cameraGroup_, g._w, g._h, cd::cameraW, cd::cameraH);
    cameraView_->fill = engine::Paint::picture(cd::resource(cd::placeholder));
    engine::Mask mask{cd::resource(cd::cameraMask)};
    mask.scaleX = mask.scaleY = cd::cameraW / cd::cameraMaskSize;
    cameraView_->mask = mask;
    shutterBtn_ = engine::newImage(cameraGroup_, photoButtons(), 4, g._w, g._h + 205, 80, 80);
    // Starts faint, and touch takes no photo until this alpha has risen above 0.5.
    shutterBtn_->alpha = 0.1;
    cameraBackBtn_ = engine::newImage(cameraGroup_, photoButtons(), 1, g._w - 128, g._h + 205, 80, 80);
    cameraBackBtn_->xScale = cameraBackBtn_->yScale = 0.75;
    cameraBackBtn_->alpha = 0.3;
}

bool Chat::openApp() {
    ChapterContext& g = game_;
    // The icon's delayed timer may fire after the chapter has changed, or twice after two quick
    // taps. The phase set below makes the second call return false, so the messages are not
    // scheduled twice.
    if (g.twig != "chat" || g.gamePhase != "waitForOpen") return false;
    for (std::string_view name : cd::teasers) g.makeEndPossible(std::string(name), true);
    g.changeMenuBtn(false);
    g.gamePhase = "waitForInput";
    // The icon's current side on screen. Dividing it by the screen's width and height squeezes the
    // messenger into a square of that size, from which it grows to full scale.
    const double h = 512 * iconGroup_->yScale;
    appGroup_->isVisible = true;
    appGroup_->alpha = 0;
    appGroup_->x = 0.25 * iconGroup_->x;
    appGroup_->y = 0.35 * iconGroup_->y;
    appGroup_->xScale = h / g._W;
    appGroup_->yScale = h / g._H;
    g.tweens().to(appGroup_, {{Prop::X, 0}, {Prop::Y, 0}, {Prop::XScale, 1}, {Prop::YScale, 1}},
                  {.time = 400, .easing = Easing::InOutCubic});
    g.tweens().to(appGroup_, {{Prop::Alpha, 1}}, {.time = 200, .easing = Easing::InOutSine});
    makeBubble(nullptr);
    for (double ms : cd::scheduleMs) keep(g.timers().after(ms, [this] { makeBubble(nullptr); }));
    return true;
}

void Chat::releaseHighlights() {
    if (cameraBtn_) cameraBtn_->alpha = 0.3;
    cameraPressed_ = false;
    topActive_ = false;
    if (topBg_) topBg_->fill.color = engine::Color::grey(1);
    for (ChatBubble& b : chatBubbles_) {
        if (!b.isActive) continue;
        b.isActive = false;
        const engine::Color c = b.blue ? cd::playerBlue : engine::Color::grey(1);
        b.image->setFillColor(c);
        b.image->setStrokeColor(c);
        b.zipfel->fill.color = c;
        // A player's text keeps its colour, since it was not tinted with the bubble. The cast
        // gives null for a node that is not a shape, which is then skipped.
        if (!b.blue || b.isPhoto)
            if (auto* shape = dynamic_cast<engine::Shape*>(b.text.get()))
                shape->fill.color = engine::Color::grey(1);
    }
}

bool Chat::cameraShown() const {
    return cameraGroup_ && cameraGroup_->isVisible;
}

double Chat::bottomBarTop() const {
    // The bar is laid out for a group y of 0, so adding the group's y follows its shifts: with _H
    // 568, padding 0 and y -200 the top is at 308.
    return game_._H + bottomGroup_->y - (60 + padding_);
}

// The top bar's photo grows to the screen's centre over a veil; the next release shrinks it back.
void Chat::enlargeContact(bool big) {
    ChapterContext& g = game_;
    const engine::TweenOptions ease{.time = 300, .easing = Easing::InOutQuad};
    // The mask is scaled along with the photo in the same 300 ms, so the round cut-out changes
    // together with the picture.
    const double scale = big ? 1 : contactS_, mask = big ? cd::contactMaskBig : cd::contactMaskRest;
    g.tweens().to(userImg_,
                  {{Prop::X, big ? g._w : contactX_},
                   {Prop::Y, big ? g._h : contactY_},
                   {Prop::XScale, scale},
                   {Prop::YScale, scale},
                   {Prop::MaskScaleX, mask},
                   {Prop::MaskScaleY, mask}},
                  ease);
    g.tweens().to(contactDarken_, {{Prop::Alpha, big ? 1.0 : 0.0}}, ease);
    g.tweens().to(contactBack_, {{Prop::Alpha, big ? 1.0 : 0.0}}, ease);
}

// Routes a touch to the topmost layer in view: camera, enlarged contact, home screen icon, then
// messenger. Each of the first three returns, so nothing beneath it reacts to the same touch.
void Chat::touch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    // A gesture that began in an earlier phase is dropped, so a finger held down while the app
    // opens does not act on the messenger.
    if (!root_.alive() || g.touchStartAtGamePhase != g.gamePhase) return;
    const bool began = event.phase == engine::TouchPhase::Began;
    // A cancelled touch counts as a lift, otherwise a pressed button would keep its pressed frame.
    const bool ended =
        event.phase == engine::TouchPhase::Ended || event.phase == engine::TouchPhase::Cancelled;
    if (began) g.tweens().cancel(conversationGroup_.get());

    if (cameraShown()) {
        if (began) {
            // The radius of 50 reaches beyond the 80-unit picture. The back button lies 128 to the
            // left, so the two circles do not overlap.
            if (len(event.x, event.y, shutterBtn_->x, shutterBtn_->y) < 50) {
                shutterPressed_ = true;
                shutterBtn_->fill.frame = 3;
            } else if (len(event.x, event.y, cameraBackBtn_->x, cameraBackBtn_->y) < 50) {
                backPressed_ = true;
                cameraBackBtn_->fill.frame = 2;
            }
        } else if (ended) {
            if (shutterPressed_) {
                shutterPressed_ = false;
                shutterBtn_->fill.frame = 4;
                if (shutterBtn_->alpha > 0.5) takePhoto();
            } else if (backPressed_) {
                backPressed_ = false;
                cameraBackBtn_->fill.frame = 1;
                closeCamera();
            }
        }
        return;
    }
    if (contactDarken_->alpha > 0) {
        // Waits for the lift, wherever it happens. Until the veil has faded to 0, further touches
        // still end here.
        if (ended) enlargeContact(false);
        return;
    }
    if (g.gamePhase == "waitForOpen") {
        const double side = 512 * iconGroup_->xScale;
        // The icon takes a press once it has shrunk below 0.2, near the end of its flight to 0.15,
        // where the tap area is about 77 wide.
        if (began && iconGroup_->xScale < 0.2 && std::abs(event.x - iconGroup_->x) < side / 2 &&
            std::abs(event.y - iconGroup_->y) < side / 2) {
            iconPressed_ = true;
            iconFg_->isVisible = true;
        } else if (ended && iconPressed_) {
            iconPressed_ = false;
            iconFg_->isVisible = false;
            keep(g.timers().after(cd::openDelayMs, [this] { openApp(); }));
        }
        return;
    }
    // The messenger ignores touches during most of its 200 ms fade-in.
    if (appGroup_->isVisible && appGroup_->alpha > 0.9) touchMessenger(event);
}

}  // namespace vg::scenes

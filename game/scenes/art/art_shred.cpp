// game/scenes/art/art_shred.cpp: the finished picture framed on a wall with its dated sign, pulled down out
// of the frame in strips that hang and curl on their hinges, and the push button that ends the chapter.
#include <cmath>

#include "engine/device/services.h"
#include "engine/render/renderer.h"
#include "game/misc/engine/math.h"
#include "game/scenes/art/art.h"
#include "game/scenes/art/art_data.h"
#include "game/scenes/art/art_fill.h"

namespace vg::scenes {

namespace ad = art_data;
using engine::Point;
using engine::Prop;

namespace {

engine::PictureSource inMemory(const engine::Picture& picture) {
    return engine::PictureSource{"", engine::BaseDir::Resource, picture};
}

}  // namespace

// The saved file, read back fresh on every visit; the capture itself when the file could not be written.
engine::Picture Art::artworkPicture(const engine::Picture& capture) const {
    const auto file = game_.temporary() / ad::artworkFile;
    if (!engine::savePng(*capture, file)) return capture;
    engine::Picture read = engine::loadPictureFile(file);
    return read ? read : capture;
}

// The capture is taken before anything is cleared, and letGo() runs while the held cut-out still
// exists. The captured screen then lies full size over the centre, so the swap from live painting
// to framed picture is not seen.
void Art::framePicture() {
    ChapterContext& g = game_;
    const engine::Picture capture = g.captureScene();
    const engine::Picture artwork = artworkPicture(capture);

    letGo();
    clearPainting();
    removeTrail();
    touchCircleBody_.remove();
    ballBody_.remove();
    holeBody_.remove();
    for (auto* node : {&ball_, &hole_}) {
        if (*node) (*node)->removeSelf();
        node->reset();
    }
    calendarHint_.reset();
    artGroup_->removeAll();
    if (bg_) bg_->setFillColor(ad::wallPaper);

    frameW_ = g._W;
    frameH_ = g._H;
    frameGroup_ = engine::newGroup(g.stage());
    frameGroup_->x = g._w;
    frameGroup_->y = g._h;
    screenCap_ = engine::newImage(frameGroup_, inMemory(capture), 0, 0, frameW_, frameH_);
    // Set up as it will hang, so the sign's preview finds its place on the screen.
    frameGroup_->xScale = frameGroup_->yScale = ad::framedScale;
    frameGroup_->y = ad::framedY * g._H;
    makeWall();
    makeFrame();
    makeSign();
    g.makeEndPossible("comic", true);
    artSign_->touchListener = [this](const engine::TouchEvent& e) { signTouched(e); };
    makeStrips(artwork);
    // makeStrips() sends each strip to the back, so the sign has to follow afterwards to lie
    // behind them.
    artSign_->toBack();
    frameGroup_->xScale = frameGroup_->yScale = 1;
    frameGroup_->y = g._h;
}

void Art::makeWall() {
    const double W = frameW_, H = frameH_;
    wallScaleX_ = W / H < ad::tallScreen ? ad::tallWallScale : 1;
    origHeight_ = H;
    // The wall starts one unit high, hanging from the picture's top edge, and shredFrame()
    // lengthens it with the pull. That method divides by the height, so it must not start at 0.
    frameBg_ = engine::newRect(frameGroup_, 0, -H / 2, W, 1);
    frameBg_->anchorY = 0;
    frameBg_->fill = engine::Paint::picture(resource(ad::wallPicture));
    frameBg_->fill.wrapX = frameBg_->fill.wrapY = engine::Wrap::Repeat;
    frameBg_->fill.scaleX = wallScaleX_;

    const double side = ad::pushSide * W * wallScaleX_;
    framePush_ = engine::newRect(frameGroup_, 0, 0, side, side);
    framePush_->fill = engine::Paint::picture(resource(ad::pushPicture));
    framePush_->fill.color = ad::pushTint;
    framePush_->alpha = ad::pushAlpha;
    framePush_->blendMode = engine::BlendMode::Screen;
    framePush_->isVisible = false;
}

void Art::makeFrame() {
    const double W = frameW_, H = frameH_, c = ad::frameCorner;
    for (const ad::FramePiece& p : ad::frameData) {
        // A piece in the middle of a side is stretched, a corner is not: with W 400,
        // frameEdgeShort 20 and frameCorner 64, a piece with sx 0 is 380 wide and the others are
        // 64.
        const double w = p.sx == 0 ? W - ad::frameEdgeShort : c, h = p.sy == 0 ? H - ad::frameEdgeShort : c;
        auto piece =
            engine::newRect(frameGroup_, p.sx * (W / 2 + ad::frameOut), p.sy * (H / 2 + ad::frameOut), w, h);
        piece->fill = engine::Paint::picture(resource(ad::framePicture));
        setWindow(piece->fill, p.scaleX, p.scaleY, p.offsetX, p.offsetY);
        piece->alpha = 0;
        game_.tweens().to(piece, {{Prop::Alpha, 1}},
                          {.time = ad::frameFadeMs, .delay = ad::frameFadeDelayMs});
        // Other methods pick pieces by index: 2 for the sign and the foot of the frame, 5 for the
        // lower edge, 6 for the middle height. The table's order has to hold.
        frame_.push_back(piece);
    }
}

// Needs makeFrame() first for the corner piece, and the group at its framed scale for the screen
// position. The preview hangs on the stage, so it stays put when framePicture() sets the group
// back to full size.
void Art::makeSign() {
    ChapterContext& g = game_;
    const std::string year = std::to_string(g.device().clock.now().date.year);
    const engine::Ref<engine::Rect>& corner = frame_[2];
    artSign_ = engine::newImage(frameGroup_, resource(ad::signPicture), corner->x, corner->y + ad::signBelow,
                                ad::signSize, ad::signSize);
    signYear_ = engine::newText(frameGroup_, year, artSign_->x + ad::signYearX, artSign_->y + ad::signYearY,
                                g.sansRegular, ad::signYearSize);
    signBeganTouchOn_ = false;

    const Point sign = artSign_->localToContent({0, 0});
    artSignPrev_ = engine::newGroup(g.stage());
    if (g.iPadOne < 0.5) {
        artSignPrev_->x = g._W - ad::previewPhoneX;
        artSignPrev_->y = sign.y;
    } else {
        artSignPrev_->x = sign.x;
        artSignPrev_->y = sign.y - ad::previewTabletLift;
    }
    engine::newImage(artSignPrev_, resource(ad::signPreviewPicture), 0, 0, ad::previewSize, ad::previewSize);
    auto text = engine::newText(artSignPrev_, year, ad::previewYearX, ad::previewYearY, g.sansRegular,
                                ad::previewYearSize);
    text->xScale = text->yScale = 0.5;
    engine::Mask mask{resource(ad::circleMask)};
    mask.scaleX = mask.scaleY = ad::previewClosed;
    artSignPrev_->mask = mask;
    previewOpen_ = false;
}

// Cuts the artwork into strips, column by column from the top. Each shows its own window of the
// full picture and is hinged to the strip above, so a column hangs as one chain and is not joined
// to its neighbours.
void Art::makeStrips(const engine::Picture& artwork) {
    ChapterContext& g = game_;
    const double W = frameW_, H = frameH_;
    const int n = shredColumns_;
    const double w = W / n - ad::stripGap, rowH = H / ad::shredRows;
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        const int curlF = g.ran(1, 100);
        for (int j = 1; j <= ad::shredRows; ++j) {
            ++k;
            const bool end = j == 1 || j == ad::shredRows;
            // With W 400 and four columns the centres are -150, -50, 50 and 150. The offset below
            // says the same in picture sizes: -0.375 for column 1, which is -150 / 400.
            const double x = (i - 0.5) * W / n - W / 2, y = (j - 0.5) * rowH - H / 2;
            // The middle strips are longer by their own width and round at both ends. The ends are
            // thus centred on the borders between rows, near the hinges, and overlap the
            // neighbours when the chain bends.
            engine::Ref<engine::Rect> node = end ? engine::newRect(frameGroup_, x, y, w, rowH)
                                                 : engine::Ref<engine::Rect>(engine::newRoundedRect(
                                                       frameGroup_, x, y, w, rowH + w, w / 2));
            node->toBack();
            const std::int16_t group = g.ran(1, 100) < ad::lonerChance ? 1 : -1;
            Strip strip{node, {},
                        i,    curlF,
                        1,    {map(i, 0.5, n + 0.5, -0.5, 0.5), map(j, 0.5, ad::shredRows + 0.5, -0.5, 0.5)}};
            // Kinematic and unable to turn, the strip stays stiff in the picture until
            // shredFrame() frees it at the lower edge.
            strip.body = g.physics.addBody(node, {.type = engine::BodyType::Kinematic,
                                                  .fixtures = {{.density = ad::stripDensity,
                                                                .friction = ad::stripFriction,
                                                                .filter = {.group = group}}},
                                                  .fixedRotation = true,
                                                  .gravityScale = ad::stripGravityScale,
                                                  .linearDamping = g.ran(50, 150) / 100.0});
            node->fill = engine::Paint::picture(inMemory(artwork));
            setWindow(node->fill, W / node->width(), H / node->height(), strip.offset.x, strip.offset.y);
            // pullTicks() stretches from this value; starting from the current scale, the stretch
            // would build up.
            strip.baseScaleY = node->fill.scaleY;
            const double v = 0.95 + 0.03 * std::sin(0.1 * k);
            node->fill.color = {v + 0.03, v, v, 1};
            // Rows are made downward, so the last entry of shred_ is the strip above. Row 1 gets
            // no hinge.
            if (j > 1) {
                const Strip& above = shred_.back();
                const Point at{x + g.ran(-100, 100) / 100.0, (above.node->y + y) / 2};
                engine::PivotJoint hinge = g.physics.pivot(above.body, strip.body, at);
                // The limit swings between 0 and 40, so some hinges are stiff and others loose:
                // strip 5 gets 20 + 20 * sin(1.5), almost 40.
                const double limit = 20 + 20 * std::sin(0.3 * k);
                hinge.setLimits(-limit, limit);
                hinge.enableLimits(true);
                shredJoint_.push_back(hinge);
            }
            shred_.push_back(std::move(strip));
        }
    }
}

// The flag keeps shredTouch() from pulling the picture with the same touch. A closing tween still
// running is cancelled, since two tweens would fight over the mask.
void Art::signTouched(const engine::TouchEvent& event) {
    if (event.phase != engine::TouchPhase::Began || !artSignPrev_.alive()) return;
    signBeganTouchOn_ = true;
    game_.makeEndPossible("comic");
    previewOpen_ = true;
    game_.tweens().cancel(artSignPrev_.get());
    game_.tweens().to(artSignPrev_,
                      {{Prop::MaskScaleX, ad::previewOpen}, {Prop::MaskScaleY, ad::previewOpen}},
                      {.time = ad::previewOpenMs, .easing = engine::Easing::OutQuart});
}

void Art::closePreview(double scaleX, double scaleY) {
    previewOpen_ = false;
    if (!artSignPrev_.alive()) return;
    game_.tweens().cancel(artSignPrev_.get());
    game_.tweens().to(artSignPrev_, {{Prop::MaskScaleX, scaleX}, {Prop::MaskScaleY, scaleY}},
                      {.time = ad::previewCloseMs, .easing = engine::Easing::InQuad});
}

Point Art::frameCentreOnScreen() const {
    if (frame_.size() < 7 || !frameGroup_.alive()) return {game_._w, game_._h};
    return {game_._w, frameGroup_->localToContent({frame_[6]->x, frame_[6]->y}).y};
}

void Art::shredTouch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    if (!frameGroup_.alive()) return;
    const double fromStart = len(event.x, event.y, event.xStart, event.yStart);
    switch (event.phase) {
        case engine::TouchPhase::Began: {
            const Point c = frameCentreOnScreen();
            // The button shows only when enough is uncovered and the touch begins near the middle
            // of the frame. Sliding away hides it again; lifting the finger while it shows ends
            // the chapter.
            if (uncovered() > ad::uncoveredToEnd && len(event.x, event.y, c.x, c.y) < ad::pushButtonReach)
                framePush_->isVisible = true;
            break;
        }
        case engine::TouchPhase::Moved:
            if (frameGroup_->xScale < ad::framedScale + 0.01) {
                const Point f = frameGroup_->contentToLocal({event.x, event.y});
                const double dx = event.x - g.touchOldX, dy = event.y - g.touchOldY;
                for (Strip& s : shred_) {
                    const double d = len(s.node->x, s.node->y, f.x, f.y);
                    if (d >= ad::pushReach || s.body.type() != engine::BodyType::Dynamic) continue;
                    // The force is full at the finger, half at half of pushReach and nothing at
                    // its rim.
                    const double k = (1 - d / ad::pushReach) * ad::pushForce;
                    s.body.applyForce(-dx * k, -dy * k);
                }
                const double startX = frameGroup_->contentToLocal({event.xStart, event.yStart}).x;
                const bool inBand = !shred_.empty() && startX > shred_.front().node->x - ad::pullBand &&
                                    startX < shred_.back().node->x + ad::pullBand;
                // Dividing by the group's scale turns screen units into group units: 10 down at
                // scale 0.5 pulls 20. Upward movement gives 0, so the picture cannot be pushed
                // back.
                if (!signBeganTouchOn_ && inBand) shredPull_ = cut(dy / frameGroup_->xScale, 0, ad::pullMost);
                if (framePush_->isVisible && fromStart > ad::pushButtonSlide) framePush_->isVisible = false;
            }
            if (previewOpen_ && fromStart > ad::previewSlide) closePreview(0, ad::previewClosed);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            shredPull_ = 0;
            if (previewOpen_) closePreview(ad::previewShut, ad::previewShut);
            signBeganTouchOn_ = false;
            if (framePush_->isVisible && event.phase == engine::TouchPhase::Ended) {
                framePush_->isVisible = false;
                g.endScreen("art", g._w, frameGroup_->y);
            }
            break;
    }
}

void Art::shredFrame() {
    ChapterContext& g = game_;
    if (g.touching && screenCap_.alive() && g.touchStartAtGamePhase == "shred") {
        screenCap_->fill.y += shredPull_ / frameH_;
        const double bottomEdge = frame_.size() > 5 ? frame_[5]->y : frameH_ / 2;
        for (Strip& s : shred_) {
            // Fixed rotation marks a strip not yet freed, so it is released once, when its centre
            // reaches the lower edge.
            if (s.node->y >= bottomEdge && s.body.isFixedRotation()) {
                s.body.setFixedRotation(false);
                s.body.setType(engine::BodyType::Dynamic);
            }
        }
        for (Strip& s : shred_) s.node->y += shredPull_;
        const double h = std::min(frameBg_->height() + shredPull_, origHeight_);
        frameBg_->setSize(frameBg_->width(), h);
        // The wall picture has to stand still while it is uncovered. Scale times h stays constant,
        // and the offset makes up for the moving centre: with a full height of 800, a width of 400
        // and wallScaleX_ 1, it runs from -1 at h 0 through -0.5 at h 400 to 0.
        setWindow(frameBg_->fill, wallScaleX_, wallScaleX_ * frameBg_->width() / h, 0,
                  map(h, 0, origHeight_, -origHeight_ / frameBg_->width() / 2 / wallScaleX_, 0));
    }
    curlFrame();
}

void Art::curlFrame() {
    const ChapterContext& g = game_;
    const double all = static_cast<double>(shred_.size());
    for (int column = 1; column <= shredColumns_; ++column) {
        double sum = 0;
        // The column's rotations are summed but divided by the number of all strips. A sum of 0
        // gives r = 1 and a quotient of 1 or more either way gives 0, so a swinging column shifts
        // its own curl.
        for (const Strip& s : shred_)
            if (s.column == column) sum += s.node->rotation;
        const double r = std::cos(cut(sum / all, -1, 1) * _pi / 2);
        for (size_t k = 0; k < shred_.size(); ++k) {
            Strip& s = shred_[k];
            if (s.column != column) continue;
            // Beside the frame the strips lie flat; the nearer below its foot, the flatter still.
            const double below = s.node->y - g._h + 160;
            // 100 below gives 1 and 400 gives 0.5. The test also keeps zero and negative distances
            // out of the division.
            const double near = below > 0 ? cut(200 / below) : 0;
            // This lies between 0.4 and 1. The strip's place in the list moves the wave along the
            // column, and the random curlF makes the columns differ.
            double curl = 0.7 + 0.3 * std::cos(3 * r + (k + 1) * (0.1 + 0.4 * s.curlF / 200.0) + s.curlF);
            curl = lerp(curl, 1, near);
            s.node->xScale = curl;
            s.node->yScale = 0.5 + 0.5 * curl;
            s.body.setGravityScale(ad::stripGravityScale * curl);
            const double t = 0.8 + 0.2 * curl;
            s.node->fill.color = {t + 0.02, t + 0.01, t, 1};
        }
    }
}

// Every phase: a light tick per 50 units pulled while the first strip is still in the frame, and the picture
// on the hanging strips stretched the further they hang.
void Art::pullTicks() {
    // Has to run after shredFrame(), because the pull is set to 0 here once it is counted; a
    // resting finger then moves nothing further.
    pullSinceTick_ += shredPull_;
    if (pullSinceTick_ > ad::tickEvery && !shred_.empty() && shred_.front().body &&
        shred_.front().body.type() != engine::BodyType::Dynamic) {
        game_.vibrateLight();
        pullSinceTick_ = 0;
    }
    shredPull_ = 0;
    if (!game_.touching || shred_.empty() || frame_.size() < 3) return;
    const double foot = frame_[2]->y;
    // At the foot of the frame the stretch is 1, at 350 below it 1.065 and at 700 below it 1.13.
    for (Strip& s : shred_)
        if (s.body.type() == engine::BodyType::Dynamic)
            setWindow(s.node->fill, s.node->fill.scaleX,
                      s.baseScaleY * map(s.node->y - foot, 0, 700, 1, 1.13), s.offset.x, s.offset.y);
}

}  // namespace vg::scenes

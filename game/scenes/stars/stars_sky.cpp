// game/scenes/stars/stars_sky.cpp: the zodiac sky that the right four lines open: the whole constellation
// among scattered stars, turned with the phone, and the final star that lights near the sign's orientations.
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/stars/stars.h"
#include "game/scenes/stars/stars_data.h"

namespace vg::scenes {

namespace sd = stars_data;
using engine::Ref;

engine::Sheet starPartsSheet(std::string_view file) {
    const int f = sd::starPartFrame;
    return engine::newImageSheet({std::string(file)}, f, f, 2 * f, 2 * f, 4);
}

void Stars::makeSkyBackdrop() {
    const double w = game_._W + 4, h = game_._H + 4;
    universeBg_ = engine::newRect(starGroup_, game_._w, game_._h, w, h);
    universeBg_->fill = engine::Paint::picture({std::string(sd::universeBg)});
    universeBg_->fill.color = engine::Color::grey(0.6);
    universeBg_->fill.wrapX = universeBg_->fill.wrapY = engine::Wrap::Repeat;
    universeBg_->fill.scaleX = sd::universeTile / w;
    universeBg_->fill.scaleY = sd::universeTile / h;
    universeBg_->blendMode = engine::BlendMode::Add;
    universeBg_->isVisible = false;
    flash_ = engine::newRect(game_.stage(), game_._w, game_._h, w, h);
    flash_->setFillColor({0.6, 0.5, 1, 1});
    flash_->blendMode = engine::BlendMode::Screen;
    flash_->alpha = 0;
}

void Stars::showFishies() {
    game_.switchMusic("zodiac");
    game_.vibrateHeavy();
    starTimers_.push_back(game_.timers().after(sd::mediumPulseMs, [this] { game_.vibrate(); }));
    starTimers_.push_back(game_.timers().after(sd::lightPulseMs, [this] { game_.vibrateLight(); }));

    for (const engine::TweenHandle& t : game_.openEyelids(sd::eyesOpenMs, sd::veilDelayMs)) keep(t);

    viewMode_ = "stars";
    starGroup_->isVisible = true;
    skinGroup_->isVisible = false;
    const double side = sd::starLineWidth - 6 * game_.iPadOne;
    for (const sd::StarPair& pair : sd::semiCircleData) {
        StarLine line;
        line.starA = pair.a;
        line.starB = pair.b;
        line.image = engine::newImage(game_.stage(), {std::string(sd::starLine)}, 0, 0, side, side);
        line.image->blendMode = engine::BlendMode::Add;
        ++starAt(pair.a).lineNum;
        ++starAt(pair.b).lineNum;
        starLines_.push_back(std::move(line));
    }
    buildStarSky();
    startRotateStars();
}

void Stars::buildStarSky() {
    game_.changeMenuBtn(true);
    endStroke();
    for (StarLine& line : starLines_) {
        if (line.wobbleMid) line.wobbleMid->removeSelf();
        line.wobbleMid.reset();
    }
    for (int i = 1; i <= sd::decorationStars; ++i) {
        Star s = newStar(sd::modelStars + i, starSheet_);
        s.isDeco = true;
        s.alphaFactor = game_.ran(1, 22) / 100.0;
        s.sizeFactor = game_.ran(1, 100) / 100.0;
        ModelMarker m;
        auto dot = engine::newCircle(model_.group, 0, 0, 3);
        dot->isVisible = false;
        m.node = dot;
        m.xx = game_.ran(-sd::decoSpread, sd::decoSpread);
        m.yy = game_.ran(-sd::decoSpread, sd::decoSpread) - sd::decoRise;
        m.zz = game_.ran(-sd::decoSpread, sd::decoSpread);
        model_.markers.push_back(m);
        star_.push_back(std::move(s));
    }
    for (Star& s : star_)
        for (auto& n : {s.partB, s.partC, s.partD, s.sprite}) n->isVisible = true;
    universeBg_->isVisible = true;
    flash_->toFront();
}

void Stars::startRotateStars() {
    game_.gamePhase = sd::phase::rotateStars;
    for (StarLine& line : starLines_) {
        if (line.wobbleMid) line.wobbleMid->removeSelf();
        line.wobbleMid.reset();
    }
    engine::Tweens& tweens = game_.tweens();
    flash_->alpha = 0.4;
    keep(tweens.to(flash_, {{engine::Prop::Alpha, 0}},
                   {.time = sd::flashMs, .easing = engine::Easing::InOutQuad}));
    const double skyScale = sd::skyScale + sd::skyScaleLarge * game_.iPadOne;
    zoomTween_ = tweens.to(model_.group,
                           {{engine::Prop::XScale, skyScale},
                            {engine::Prop::YScale, skyScale},
                            {engine::Prop::Y, game_._h - 360 * skyScale}},
                           {.time = sd::skyZoomMs, .easing = engine::Easing::InOutCubic});
    keep(*zoomTween_);
    for (size_t i = 0; i < sd::rightLineData.size() && i < starLines_.size(); ++i)
        starLines_[i].image->fill.color = {1, 0.3, 0.3, 1};
    for (Star& s : star_)
        if (s.isMain)
            for (auto& n : {s.partB, s.partC, s.partD, s.sprite}) n->fill.color = {1, 0.7, 0.7, 1};

    ModelMarker m;
    auto dot = engine::newCircle(model_.group, 0, 0, 10);
    dot->isVisible = false;
    m.node = dot;
    m.xx = sd::finalStarX;
    m.yy = sd::finalStarY;
    m.zz = sd::finalStarZ;
    model_.markers.push_back(m);
    const engine::Sheet sheet = starPartsSheet(sd::starPartsFinal);
    FinalStar f;
    auto part = [&](int frame, bool additive) {
        auto sprite = engine::newSprite(starGroup_, sheet, {});
        sprite->setFrame(frame);
        sprite->alpha = 0;
        if (additive) sprite->blendMode = engine::BlendMode::Add;
        return sprite;
    };
    f.partD = part(4, true);
    f.partC = part(3, true);
    f.partB = part(2, false);
    f.sprite = part(1, true);
    finalStar_ = f;

    game_.eyelidsToFront();
}

void Stars::skyFrame() {
    const Ref<engine::Group>& g = model_.group;
    const engine::Bounds box = g->contentBounds();
    const double left = box.xMin, right = game_._W - box.xMax;
    const double top = box.yMin, bottom = game_._H - box.yMax;
    g->x += 0.05 * (right - left) / 2;
    // While the zoom runs it places the group's height itself.
    if (!zoomTween_ || !zoomTween_->active()) g->y += 0.05 * (bottom - top) / 2;
    universeBg_->fill.x = (skyYaw_ / 6 + game_.twigTime * 0.0002) * universeBg_->fill.scaleX;
    universeBg_->fill.y = (skyPitch_ / 6 + game_.twigTime * 0.0002) * universeBg_->fill.scaleY;
}

void Stars::placeSkyExtras() {
    const double k = skyCloseness_;
    for (Star& s : star_) {
        if (!s.isDeco) continue;
        s.size = s.size * 5 * s.sizeFactor;
        const double alpha = cut((1 - 0.9 * s.size) * s.alphaFactor * (1 - 0.5 * k));
        s.sprite->alpha = alpha;
        s.partB->alpha = alpha;
        s.partC->alpha = cut(s.partC->alpha * alpha);
        s.partD->alpha = cut(s.partD->alpha * alpha);
    }
    if (!finalStar_) return;
    FinalStar& f = *finalStar_;
    const double target = f.touched ? 1.5 : 0.1 + 0.9 * k;
    const ModelMarker& m = model_.markers.back();
    const Ref<engine::Group>& g = model_.group;
    const double x = g->x + g->xScale * m.x, y = g->y + g->yScale * m.y;
    const double alpha = cut(lerp(f.sprite->alpha, target, 0.1) * game_.ran(98, 102) / 100.0);
    f.sprite->alpha = alpha;
    f.sprite->xScale = f.sprite->yScale = 0.8 + 0.2 * alpha;
    f.partB->xScale = f.partB->yScale = 0.6 + 0.4 * alpha;
    f.partC->xScale = f.partC->yScale = 0.4 + 0.6 * alpha;
    f.partD->xScale = f.partD->yScale = 0.2 + 0.8 * alpha;
    for (auto& n : {f.sprite, f.partB, f.partC, f.partD}) {
        n->alpha = alpha;
        n->x = x;
        n->y = y;
    }
}

void Stars::skyTouch(const engine::TouchEvent& event) {
    if (event.phase == engine::TouchPhase::Moved && game_.simulator()) {
        skyYawTarget_ += (event.x - game_.touchOldX) * 0.007;
        skyPitchTarget_ =
            cut(skyPitchTarget_ + (event.y - game_.touchOldY) * 0.007, -sd::skyPitchLimit, sd::skyPitchLimit);
    }
    if (!finalStar_) return;
    FinalStar& f = *finalStar_;
    const double d = len(event.x, event.y, f.sprite->x, f.sprite->y);
    switch (event.phase) {
        case engine::TouchPhase::Began:
            if (f.sprite->alpha > 0.1 && d < sd::finalStarReach) f.touched = true;
            break;
        case engine::TouchPhase::Moved:
            if (d > sd::finalStarReach) f.touched = false;
            break;
        case engine::TouchPhase::Cancelled:
            f.touched = false;
            break;
        case engine::TouchPhase::Ended:
            if (!f.touched) break;
            f.touched = false;
            for (auto& n : {f.sprite, f.partB, f.partC, f.partD}) n->xScale = n->yScale = 1;
            game_.makeEndPossible("tear");
            game_.endScreen("zodiac", f.sprite->x, f.sprite->y);
            break;
    }
}

}  // namespace vg::scenes

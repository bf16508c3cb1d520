// game/scenes/tear/tear.cpp: the tear chapter: the glide and the watering loop, the charger watch, the
// plug-zone fallback for phones that cannot report their charger, and the end item.
#include "game/scenes/tear/tear.h"

#include <cmath>

#include "engine/device/services.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/tear/tear_data.h"

namespace vg::scenes {

namespace td = tear_data;

namespace {

engine::PictureSource resource(std::string file) {
    return engine::PictureSource{std::move(file)};
}

}  // namespace

std::string Tear::path(std::string_view name) const {
    return "tex/" + std::string(game_.android ? td::androidFolder : td::folder) + "/" + std::string(name);
}

std::string Tear::framePath(int number) const {
    return path(std::string(td::framePrefix) + std::to_string(number) + (game_.android ? ".jpg" : ".png"));
}

void Tear::start() {
    ChapterContext& g = game_;
    g.gamePhase = td::phase::watering;
    group_ = engine::newGroup(g.stage());

    // Only the edge row of the picture shows, stretched over the screen: the paper colour behind the glide.
    sameColorBg_ = engine::newImage(group_, resource(framePath(6)), g._w, g._h, g._W, g._H);
    sameColorBg_->fill.y = 1000;

    startScale_ = 1 - 0.4 * g.iPadOne;
    main_ = engine::newImage(group_, resource(framePath(td::firstPicture)), g._w, g._h, g._W, g._W);
    main_->xScale = main_->yScale = startScale_;

    plug_ = engine::newImage(group_, resource(path(td::plug)), g._w, g._H + 0.04 * g._w, g._W / 4, g._W / 4);
    plug_->anchorY = 1;
    plug_->xScale = plug_->yScale = td::endScale;

    endItem_ = engine::newImage(group_, resource(path(td::endItem)), g._w, g._H - 0.163 * g._W, 0.25 * g._W,
                                0.25 * g._W);
    endItem_->xScale = endItem_->yScale = td::endScale;
    endItem_->fill.scaleX = 2;
    endItem_->fill.x = -0.25;
    endItem_->isVisible = false;

    const engine::Sheet sheet =
        engine::newImageSheet(resource(path(td::detailSheet)), td::detailFrameSize, td::detailFrameSize,
                              td::detailSheetSize, td::detailSheetSize, 16);
    detail_ = engine::newImage(group_, sheet, 1, g._w, g._h, td::detailFrameSize, td::detailFrameSize);
    detailFrame_ = 1;

    chargerAtStart_ = g.device().charger.state();
    picture_ = td::firstPicture;
}

void Tear::eachFrame() {
    if (!group_.alive()) return;
    if (std::fmod(game_.time, td::framesPerPicture) == 0) pictureStep();
    if (game_.device().charger.state() != chargerAtStart_) unplug();
}

void Tear::pictureStep() {
    ChapterContext& g = game_;
    main_->fill = engine::Paint::picture(resource(framePath(picture_)));
    if (picture_ <= td::stoepselUntil) {
        const double k = std::pow((picture_ - td::firstPicture) / 5.0, 2);
        main_->y = lerp(g._h, g._H - g._W / 2, k);
        main_->xScale = main_->yScale = lerp(startScale_, td::endScale, k);
    }
    if (picture_ == td::stoepselUntil + 1) plug_->isVisible = false;

    ++picture_;
    if (picture_ == td::tearLoopEnd + 1 && g.gamePhase == td::phase::watering) picture_ = td::tearLoopStart;
    picture_ = static_cast<int>(cut(picture_, 1, td::tearLastFrame));
    stepDetail();
}

// The detail grows while a finger rests on the plug; on a large screen the plug is out of reach.
void Tear::stepDetail() {
    const ChapterContext& g = game_;
    const bool onPlug = g.touchOldY > g._H - 0.11 * g._W - 50 * g.pixelOne &&
                        std::abs(g.touchOldX - g._w) < 0.055 * g._W + 30 * g.pixelOne;
    const bool growing = g.gamePhase == td::phase::watering && g.touching && onPlug && g.iPadOne < 0.5;
    detailFrame_ = growing ? std::min(detailFrame_ + 1, td::detailFrames) : std::max(detailFrame_ - 1, 1);
    detail_->fill.frame = detailFrame_;
}

void Tear::unplug() {
    ChapterContext& g = game_;
    if (g.twig != twig::tear || g.gamePhase != td::phase::watering) return;
    g.gamePhase = td::phase::unplugged;
    picture_ = td::tearLoopEnd + 1;
    main_->y = g._H - g._W / 2;
    main_->xScale = main_->yScale = td::endScale;
    plug_->isVisible = false;
}

void Tear::touch(const engine::TouchEvent& event) {
    if (!group_.alive() || game_.touchStartAtGamePhase != game_.gamePhase) return;
    if (event.phase == engine::TouchPhase::Began) {
        if (game_.gamePhase == td::phase::unplugged &&
            len(event.x, event.y, endItem_->x, endItem_->y) < td::itemReach)
            pressItem();
    } else if (event.phase == engine::TouchPhase::Ended) {
        if (chargerAtStart_ == "unknown" && detailFrame_ > 1) unplug();
        if (endItem_->isVisible) release();
    }
}

void Tear::pressItem() {
    endItem_->isVisible = true;
    timers_.push_back(game_.timers().after(td::itemSwitchMs, [this] {
        if (game_.twig == twig::tear && endItem_.alive()) endItem_->fill.x = 0.25;
    }));
}

void Tear::release() {
    ChapterContext& g = game_;
    contrastBg_ = engine::newRect(group_, g._w, g._h, g._W, g._H);
    contrastBg_->setFillColor({0, 0, 0, td::contrastAlpha});
    contrastBg_->alpha = 0;
    g.tweens().to(contrastBg_, {{engine::Prop::Alpha, 1}}, {.time = td::contrastFadeMs});
    g.endScreen("tear", endItem_->x - 1, endItem_->y - 1);
}

void Tear::blink() {
    destroy();
    game_.makeTree();
}

void Tear::destroy() {
    for (const auto& t : timers_) t.cancel();
    timers_.clear();
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace vg::scenes

// game/scenes/comic/comic.cpp: the comic page: its panels flying in from the art chapter's cut-outs, the
// layers shifted by the view, the view turned by the gyroscope or the finger, and the asterisk's press.
#include "game/scenes/comic/comic.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/render/placeholder.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"

namespace vg::scenes {

namespace cd = comic_data;
using engine::Prop;

namespace {

engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}

// The picture spans `scale` times the layer; the renderer shifts it in layer sizes, the other way round.
void showWindow(engine::Paint& fill, double scaleX, double scaleY, double offsetX, double offsetY) {
    fill.scaleX = scaleX;
    fill.scaleY = scaleY;
    fill.x = -offsetX * scaleX;
    fill.y = -offsetY * scaleY;
}

// The window a layer shows with the view at (viewX, viewY): layer 1 stays, the others shift by depth.
engine::Point layerOffset(int panel, int layer, double viewX, double viewY) {
    const cd::Frame& f = cd::comicFrameData[static_cast<size_t>(panel - 1)];
    if (layer == 1) return {f.offsetX, f.offsetY};
    const double p = cd::comicParallaxData[static_cast<size_t>(panel - 1)][static_cast<size_t>(layer - 2)];
    return {f.offsetX + viewX * p * cd::parallaxPerView, f.offsetY + viewY * p * cd::parallaxPerView};
}

}  // namespace

// Without the art, each layer shows a dot in the middle of every panel's window, larger the deeper it lies,
// so the view's turn shows the depth; the asterisk a dot where it is pressed.
Comic::Comic(ChapterContext& game) : game_(game) {
    engine::PlaceholderLook layers;
    layers.kind = engine::PlaceholderLook::Kind::Marks;
    for (int k = 1; k <= cd::layers; ++k)
        for (const cd::Frame& f : cd::comicFrameData)
            layers.dots[k].push_back({.tone = cd::placeholderLayerTones[static_cast<size_t>(k - 1)],
                                      .x = 0.5 + f.offsetX,
                                      .y = 0.5 + f.offsetY,
                                      .size = cd::placeholderLayerDot * (k + 1)});
    game.describePlaceholder(std::string(cd::topSheet), layers);
    game.describePlaceholder(std::string(cd::bottomSheet), layers);
    engine::PlaceholderLook asterisk;
    asterisk.kind = engine::PlaceholderLook::Kind::Marks;
    // White, so that its tint shows; where the hot spot follows it in its picture.
    asterisk.dots[1] = {{.tone = {1, 1, 1, 1},
                         .x = 0.5 + cd::hotSpotX / cd::asteriskScale,
                         .y = 0.5 + cd::hotSpotY / cd::asteriskScale,
                         .size = cd::placeholderAsteriskDot}};
    game.describePlaceholder(std::string(cd::asterisk), asterisk);
}

bool comicOpenRegion(double viewX, double viewY) {
    if (viewX > -0.49) return viewY < -2.75 * viewX - 0.6;
    return viewY < 0.76 * viewX + 1;
}

void Comic::start() {
    ChapterContext& g = game_;
    g.stageRoot().background = cd::background;
    root_ = engine::newGroup(g.stage());
    active_ = false;
    for (int i = 1; i <= cd::panels; ++i) makePanel(i);
    const auto from = handOff();
    for (int i = 1; i <= cd::panels; ++i) flyIn(i, from);
    g.makeEndPossible(twig::gaming);
}

void Comic::makePanel(int number) {
    ChapterContext& g = game_;
    const auto i = static_cast<size_t>(number - 1);
    auto& panel = panels_[i];
    panel = engine::newGroup(root_);
    panel->x = g._w + cd::panelCentre[i][0];
    panel->y = g._h + cd::panelCentre[i][1];
    const engine::Sheet sheet = engine::newImageSheet(
        resource(number == 1 ? cd::topSheet : cd::bottomSheet), static_cast<int>(cd::framePixels),
        static_cast<int>(cd::framePixels), cd::sheetSize, cd::sheetSize, cd::framesPerSheet);
    const double w = cd::layerWidth(number), h = cd::layerHeight(number);
    const cd::Frame& f = cd::comicFrameData[i];
    // Back to front; the asterisk peeks out between layers 3 and 2 of its panel.
    for (int k = cd::layers; k >= 1; --k) {
        auto layer = engine::newImage(panel, sheet, k, 0, 0, w, h);
        showWindow(layer->fill, f.scaleX, f.scaleY, f.offsetX, f.offsetY);
        layers_[i][static_cast<size_t>(k - 1)] = layer;
        if (number == cd::asteriskPanel && k == 3) {
            asterisk_ = engine::newImage(panel, resource(cd::asterisk), 0, 0, w, h);
            showWindow(asterisk_->fill, cd::asteriskScale, cd::asteriskScale, f.offsetX, f.offsetY);
            asterisk_->fill.color = cd::idleTint;
        }
    }
    if (number == cd::asteriskPanel) {
        hotSpot_ = engine::newCircle(panel, 0, 0, cd::hotSpotRadius);
        hotSpot_->isVisible = false;
    }
}

std::array<double, cd::handOffSize> Comic::handOff() const {
    std::array<double, cd::handOffSize> list = cd::defaultHandOff;
    // Only the art chapter's window hands over, always 13 numbers; anything else keeps the page's own.
    if (const auto* given = std::get_if<std::vector<double>>(&game_.staffelStub);
        given && given->size() == list.size()) {
        bool finite = true;
        for (double v : *given) finite = finite && std::isfinite(v);
        if (finite) std::copy(given->begin(), given->end(), list.begin());
    }
    return list;
}

// From the cut-out's place, turn and width on the art chapter's screen into the panel's own.
void Comic::flyIn(int number, const std::array<double, cd::handOffSize>& from) {
    ChapterContext& g = game_;
    const auto i = static_cast<size_t>(number - 1);
    auto& panel = panels_[i];
    const double k = from[12] / cd::framePixels;
    const double toX = panel->x, toY = panel->y;
    panel->x = from[2 * i];
    panel->y = from[2 * i + 1];
    panel->rotation = from[8 + i];
    panel->xScale = panel->yScale = k;
    const double ms = g.ran(cd::flyMsMin, cd::flyMsMax);
    const double delay = g.ran(cd::flyDelayMin, cd::flyDelayMax);
    tweens_.push_back(g.tweens().to(
        panel, {{Prop::X, toX}, {Prop::Y, toY}, {Prop::Rotation, 0}, {Prop::XScale, 1}, {Prop::YScale, 1}},
        {.time = ms, .delay = delay, .easing = engine::Easing::InOutSine}));
}

void Comic::eachFrame() {
    if (!root_.alive() || game_.gamePhase == phase::endScreen) return;
    for (int i = 1; i <= cd::panels; ++i) {
        const cd::Frame& f = cd::comicFrameData[static_cast<size_t>(i - 1)];
        for (int k = 2; k <= cd::layers; ++k) {
            const engine::Point o = layerOffset(i, k, viewX_, viewY_);
            showWindow(layer(i, k)->fill, f.scaleX, f.scaleY, o.x, o.y);
        }
    }
    // The asterisk moves with layer 3 of its panel, and the hot spot with the asterisk in its picture.
    const engine::Point a = layerOffset(cd::asteriskPanel, 3, viewX_, viewY_);
    showWindow(asterisk_->fill, cd::asteriskScale, cd::asteriskScale, a.x, a.y);
    const double w = asterisk_->width(), h = asterisk_->height();
    hotSpot_->x = -a.x * w * cd::asteriskScale + cd::hotSpotX * w;
    hotSpot_->y = -a.y * h * cd::asteriskScale + cd::hotSpotY * h;
}

engine::Point Comic::hotSpotOnScreen() const {
    return hotSpot_.alive() ? hotSpot_->localToContent({0, 0}) : engine::Point{};
}

void Comic::setActive(bool on) {
    active_ = on;
    asterisk_->fill.color = on ? cd::pressedTint : cd::idleTint;
}

void Comic::touch(const engine::TouchEvent& event) {
    ChapterContext& g = game_;
    if (!root_.alive() || g.touchStartAtGamePhase != g.gamePhase) return;
    const engine::Point spot = hotSpotOnScreen();
    const double d = len(event.x, event.y, spot.x, spot.y);
    switch (event.phase) {
        case engine::TouchPhase::Began:
            if (comicOpenRegion(viewX_, viewY_) && d < cd::pressReach) setActive(true);
            break;
        case engine::TouchPhase::Moved:
            if (active_ && d > cd::pressReach) setActive(false);
            break;
        case engine::TouchPhase::Ended:
            if (active_) {
                setActive(false);
                g.endScreen(twig::comic, spot.x, spot.y);
            }
            break;
        case engine::TouchPhase::Cancelled:
            if (active_) setActive(false);
            break;
    }
    // The finger stands in for the gyroscope, but a press on the asterisk must not move its own target.
    if (event.phase == engine::TouchPhase::Moved && !gyroSeen_ && !active_) {
        viewX_ = 2 * event.x / g._W - 1;
        viewY_ = 2 * event.y / g._H - 1;
    }
}

void Comic::gyro(const engine::GyroscopeEvent& event) {
    gyroSeen_ = true;
    const double aboutX = deg(event.xRotation * event.deltaTime);
    const double aboutY = deg(event.yRotation * event.deltaTime);
    viewX_ = cut(viewX_ + aboutY * cd::viewPerDegree, -1, 1);
    viewY_ = cut(viewY_ + aboutX * cd::viewPerDegree, -1, 1);
}

void Comic::blink() {
    destroy();
    game_.makeTree();
}

void Comic::destroy() {
    for (const auto& t : tweens_) t.cancel();
    tweens_.clear();
    for (auto& panel : layers_)
        for (auto& l : panel) l.reset();
    asterisk_.reset();
    hotSpot_.reset();
    for (auto& p : panels_) p.reset();
    if (root_) root_->removeSelf();
    root_.reset();
    active_ = false;
}

nlohmann::json Comic::stateJson() const {
    const engine::Point spot = hotSpotOnScreen();
    return {{"viewX", viewX_},       {"viewY", viewY_},
            {"gyroSeen", gyroSeen_}, {"open", comicOpenRegion(viewX_, viewY_)},
            {"active", active_},     {"hotSpot", {spot.x, spot.y}}};
}

}  // namespace vg::scenes

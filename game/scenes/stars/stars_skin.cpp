// game/scenes/stars/stars_skin.cpp: the skin layer: its tiles, overlays and pigment spots, the boil that
// keeps the skin alive, the red triangle and the bake that keeps finished tattoo lines in one picture.
#include <cmath>

#include "engine/render/renderer.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/scenes/stars/stars.h"
#include "game/scenes/stars/stars_data.h"

namespace vg::scenes {

namespace sd = stars_data;
using engine::Ref;

namespace {

// The floored remainder, in [0, m).
int floorMod(double v, int m) {
    const int r = static_cast<int>(std::fmod(std::floor(v), m));
    return r < 0 ? r + m : r;
}

engine::Paint repeating(std::string file, double tileW, double tileH, double w, double h) {
    engine::Paint p = engine::Paint::picture({std::move(file)});
    p.wrapX = p.wrapY = engine::Wrap::Repeat;
    p.scaleX = tileW / w;
    p.scaleY = tileH / h;
    return p;
}

engine::Sheet gridSheet(std::string file, int frame, int columns, int frames) {
    return engine::newImageSheet({std::move(file)}, frame, frame, frame * columns, frame * columns, frames);
}

Ref<engine::Sprite> frames(const Ref<engine::Group>& parent, const engine::Sheet& sheet, int first,
                           int last) {
    engine::SpriteSequence seq{"boil", {}, 1000, 0};
    for (int f = first; f <= last; ++f) seq.frames.push_back(f);
    auto s = engine::Sprite::make(sheet, {seq});
    parent->insert(s);
    return s;
}

}  // namespace

void Stars::makeSkin() {
    const std::string folder = "tex/" + game_.skinFolderName + "/";
    const double W = game_._W, H = game_._H, w = game_._w, h = game_._h;
    const double tile = game_.iPadOne ? 0.75 * W : 1.5 * W;
    auto tileRect = [&](std::string_view file) {
        auto r = engine::newRect(skinGroup_, w, h, 3 * W, 3 * H);
        r->fill = repeating(folder + std::string(file), tile, tile, 3 * W, 3 * H);
        r->fill.rotation = -20;
        return r;
    };
    skinTile_ = tileRect(sd::skinTile);
    skinTileDark_ = tileRect(sd::skinTileDark);
    skinTileDark_->alpha = 0;
    skinTileHair_ = tileRect(sd::skinTileHair);
    skinTileHair_->blendMode = engine::BlendMode::Multiply;
    skinTileHair_->alpha = 0;

    auto overlay = [&](double anchorX, engine::BlendMode blend) {
        auto o = engine::newImage(skinGroup_, {folder + std::string(sd::skinOverlay)}, w, h, 2 * H, 2 * H);
        o->anchorX = anchorX;
        o->alpha = 0.8;
        o->blendMode = blend;
        return o;
    };
    skinOverlayMultiply_ = overlay(0.25, engine::BlendMode::Multiply);
    skinOverlayScreen_ = overlay(0.75, engine::BlendMode::Screen);

    const engine::Sheet scars =
        gridSheet(folder + std::string(sd::scarSheet), game_.iPadOne ? 120 : 135, 5, 25);
    for (const engine::Point& at : sd::scarOffsets) {
        Scar s;
        s.sprite = frames(skinGroup_, scars, 1, 10);
        s.sprite->x = w + at.x;
        s.sprite->y = h + at.y;
        s.sprite->blendMode = engine::BlendMode::Multiply;
        s.sprite->alpha = 0;
        scar_.push_back(std::move(s));
    }
    for (Scar& s : scar_) {
        s.crust = frames(skinGroup_, scars, 11, 20);
        s.crust->x = s.sprite->x;
        s.crust->y = s.sprite->y;
        s.crust->blendMode = engine::BlendMode::Screen;
        s.crust->alpha = 0;
    }
    lastSkinPitch_ = lastSkinYawn_ = 0;

    const int spot = game_.iPadOne ? 30 : 40;
    const engine::Sheet pigments = gridSheet(folder + std::string(sd::pigmentSheet), spot, 4, 16);
    const engine::Sheet glows = gridSheet(folder + std::string(sd::pigmentOverlaySheet), spot, 4, 16);
    for (const Star& st : star_) {
        PigmentSpot p;
        p.spot = frames(skinGroup_, pigments, 1, 16);
        p.spot->blendMode = engine::BlendMode::Multiply;
        p.spot->isVisible = st.isMain;
        p.overlay = frames(skinGroup_, glows, 1, 16);
        p.overlay->blendMode = engine::BlendMode::Add;
        p.overlay->alpha = 0;
        p.overlay->xScale = p.overlay->yScale = 1.5;
        pigmentSpots_.push_back(std::move(p));
    }

    piercing_ = frames(skinGroup_, gridSheet(folder + std::string(sd::piercingSheet), 90, 3, 9), 1, 9);
    piercing_->x = w;
    piercing_->y = h - sd::piercingRise;
    piercing_->isVisible = false;
}

void Stars::boil() {
    if (!skinGroup_ || !skinGroup_->isVisible) return;
    if (floorMod(game_.time, 4) != 1 && game_.twigTime != 0) return;
    const bool flummi = game_.gamePhase == sd::phase::flummi;
    const bool turned =
        std::abs(skyYaw_ - lastSkinPitch_) > 0.01 || std::abs(skyPitch_ - lastSkinYawn_) > 0.01;
    if (turned || pigmentSpots_.front().spot->x == 0 || flummi) reboil(flummi);
    piercing_->isVisible = false;
    if (flummi) scarTest();
    if (!built()) return;  // the milk chapter took over
    placeTattooLines();
    pinOnScars();
}

void Stars::reboil(bool flummi) {
    const double ox = game_.ran(-100, 100) / 100.0, oy = game_.ran(-100, 100) / 100.0;
    for (auto& t : {skinTile_, skinTileDark_, skinTileHair_}) {
        t->fill.x = ox * t->fill.scaleX;
        t->fill.y = oy * t->fill.scaleY;
    }
    darkWalk_ = cut(darkWalk_ + game_.ran(-100, 100) * 0.0015);
    hairWalk_ = cut(hairWalk_ + game_.ran(-100, 100) * 0.001);
    if (pigmentSpots_.front().spot->x != 0) {
        skinTileDark_->alpha = darkWalk_;
        skinTileHair_->alpha = hairWalk_ < 0.7 ? 0 : hairWalk_;
    }
    if (flummi) {
        const double spread = std::abs(game_._h - game_._w);
        const double x = game_._w + game_.ran(static_cast<int>(-spread), static_cast<int>(spread));
        const double y = game_._h + game_.ran(static_cast<int>(-game_._h), static_cast<int>(game_._h));
        const double q = game_.ran(0, 100) / 100.0;
        for (auto& o : {skinOverlayScreen_, skinOverlayMultiply_}) {
            o->x = x;
            o->y = y;
            o->alpha = q * q * (1 - skinTileDark_->alpha);
        }
    }
    for (size_t i = 0; i < pigmentSpots_.size(); ++i) {
        const Star& s = star_[i];
        const int frame = static_cast<int>(std::floor(cut(16 - 15 * s.size + game_.ran(-3, 3), 1, 16)));
        const double turn = game_.ran(1, 360);
        for (auto& n : {pigmentSpots_[i].spot, pigmentSpots_[i].overlay}) {
            n->x = s.sprite->x;
            n->y = s.sprite->y;
            n->setFrame(frame);
            n->rotation = turn;
        }
    }
    lastSkinPitch_ = skyYaw_;
    lastSkinYawn_ = skyPitch_;
    const double r = 1 - game_.ran(50, 100) / 100.0;
    const double a = 1 - r * r;
    if (flummi) {
        for (auto& t : skinLine_) {
            t->alpha = a;
            t->fill.x = game_.ran(-100, 100) / 100.0;
        }
        boilScars();
    }
    makeRedTriangles(a);
    if (piercing_->isVisible) jitterPiercing();
}

void Stars::makeRedTriangles(double alpha) {
    engine::clear(skinPoly_);
    const std::string red = "tex/" + game_.skinFolderName + "/" + std::string(sd::skinTileRed);
    for (const auto& row : sd::skinPolyData) {
        const engine::Point p1 = starPos(row[0]), p2 = starPos(row[1]), p3 = starPos(row[2]);
        const double x0 = std::min({p1.x, p2.x, p3.x}), x1 = std::max({p1.x, p2.x, p3.x});
        const double y0 = std::min({p1.y, p2.y, p3.y}), y1 = std::max({p1.y, p2.y, p3.y});
        auto poly = engine::newPolygon(skinGroup_, (x0 + x1) / 2, (y0 + y1) / 2, {p1, p2, p3});
        const double winding = (p1.x - p2.x) * (p1.y - p3.y) - (p1.y - p2.y) * (p1.x - p3.x);
        poly->isVisible = winding < 0;
        if (poly->isVisible) {
            const double tile = 1.5 * game_._W;
            poly->fill = repeating(red, tile, tile, std::max(x1 - x0, 1.0), std::max(y1 - y0, 1.0));
            poly->fill.wrapX = poly->fill.wrapY = engine::Wrap::MirroredRepeat;
            poly->fill.x = game_.ran(0, 100) / 100.0;
            poly->fill.y = game_.ran(0, 100) / 100.0;
            poly->blendMode = engine::BlendMode::Multiply;
            poly->alpha = alpha;
        }
        skinPoly_.push_back(poly);
    }
}

void Stars::placeTattooLines() {
    for (size_t i = 0; i < skinLine_.size() && i < starLines_.size(); ++i) {
        const auto& line = starLines_[i].image;
        const auto& tattoo = skinLine_[i];
        tattoo->x = line->x;
        tattoo->y = line->y;
        tattoo->rotation = line->rotation;
        const double width = std::max(line->width(), 1.0);
        tattoo->setSize(width, sd::tattooHeightFactor * line->height());
        tattoo->fill.scaleX = sd::tattooRepeat / width;
    }
}

void Stars::bakeSkin() {
    if (game_.gamePhase != sd::phase::paintStars || !skinGroup_) return;
    for (const auto& t : skinLine_)
        if (t->alpha < 0.99) return;
    if (fckBug_) fckBug_->removeSelf();
    skinGroup_->x = skinGroup_->y = skinGroup_->rotation = 0;
    std::vector<Ref<engine::Node>> overlays{skinOverlayMultiply_, skinOverlayScreen_};
    for (const PigmentSpot& p : pigmentSpots_) overlays.push_back(p.overlay);
    for (auto& o : overlays) o->isVisible = false;

    // Only the skin layer goes into the picture: the menu button, the rubber line and the eyelids (closed
    // on the first frame) stay out of it.
    engine::Stage& stage = game_.stageRoot();
    std::vector<const engine::Node*> others;
    for (const auto& child : stage.children())
        if (child.get() != skinGroup_.get()) others.push_back(child.get());
    const engine::Bounds screen = game_.view().screenBounds();
    engine::Picture picture;
    if (engine::Renderer* renderer = game_.renderer())
        picture = renderer->captureScreenWithout(stage, others);
    else
        picture = std::make_shared<engine::PictureData>();
    fckBug_ = engine::newImage(skinGroup_, {.picture = picture}, (screen.xMin + screen.xMax) / 2,
                               (screen.yMin + screen.yMax) / 2, screen.width(), screen.height());

    for (auto& o : overlays) {
        o->isVisible = true;
        o->toFront();
    }
}

}  // namespace vg::scenes

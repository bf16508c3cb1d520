// game/main/tree/tree_blossoms.cpp: one blossom per ending, showing the picture its end screen saved, hung on
// the tip of its grown twig.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/picture_cache.h"
#include "game/main/shell/game.h"
#include "game/main/tree/tree.h"

namespace vg {

namespace td = tree_data;

namespace {

template <class Table>
auto findRow(const Table& table, std::string_view name) {
    return std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.first == name; });
}

}  // namespace

void Tree::makeBlossoms() {
    treeBlossoms.reserve(td::blueteData.size());
    for (const auto& row : td::blueteData) makeBlossom(row);
}

void Tree::makeBlossom(const td::BlueteRow& row) {
    const std::string name(row.name);
    const auto& unlocked = game_.js.endsUnlocked;
    const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end();
    engine::PictureCache& pictures = game_.runtime().pictures();

    // The saved end picture, then the ending's stock picture, then the general placeholder.
    engine::PictureSource source{std::string(td::placeholderPicture)};
    if (isUnlocked) {
        const std::string saved = name + ".png";
        const std::string stock =
            std::string(td::stockBlossomFolder) + name + std::string(td::stockBlossomSuffix);
        if (!game_.android && pictures.exists(engine::BaseDir::Documents, saved))
            source = {saved, engine::BaseDir::Documents};
        else if (pictures.exists(engine::BaseDir::Resource, stock))
            source = {stock};
    }

    BlossomRecord& b = treeBlossoms.emplace_back();
    b.name = name;
    b.w = b.h = td::blossomSize;
    b.picture = engine::newImage(game_.treeGroup, source, game_._w, game_._h, b.w, b.h);
    b.picture->name = "blossom " + name;
    b.picture->mask = engine::Mask{engine::PictureSource{std::string(td::blossomMaskSheet)},
                                   td::blossomMaskCentre * b.w,
                                   td::blossomMaskCentre * b.w,
                                   b.w / td::blossomMaskCell,
                                   b.h / td::blossomMaskCell,
                                   0};
    auto overlay = [&](std::string_view file, engine::BlendMode blend, double tint) {
        auto image = engine::newImage(game_.treeGroup, engine::PictureSource{std::string(file)}, game_._w,
                                      game_._h, b.w, b.h);
        image->blendMode = blend;
        image->fill.color = {1, 1, 1, tint};
        image->anchorY = td::blossomAnchorY;
        image->alpha = 0;
        return image;
    };
    // The overlay pictures are named for the opposite blends; the look was made with these.
    b.multi = overlay(td::blossomMulti, engine::BlendMode::Add, td::blossomMultiTint);
    b.add = overlay(td::blossomAdd, engine::BlendMode::Multiply, td::blossomAddTint);

    if (auto it = findRow(td::blueteResizeData, name); it != td::blueteResizeData.end()) b.zoomF = it->second;
    b.fillScale = td::blossomFillScale * b.zoomF;
    const auto offset = std::find_if(td::blueteOffsetData.begin(), td::blueteOffsetData.end(),
                                     [&](const td::BlueteOffsetRow& r) { return r.name == name; });
    if (offset != td::blueteOffsetData.end()) b.fillScale *= offset->zoom;
    b.picture->fill.scaleX = b.picture->fill.scaleY = b.fillScale;
    b.fillRotation = b.fillStartRot = row.fillRotation.value_or(0);
    b.picture->fill.rotation = b.fillRotation;

    TwigRecord* twig = twigNamed(name);
    const bool grown = twig && !twig->bone.empty();
    // Main's blossom waits for the final sequence.
    const bool waitsForFinal = name == "main" && !game_.js.finalEndUnlocked;
    if (grown) {
        if (waitsForFinal) {
            b.multi->fill.color.a = 0;
            b.add->fill.color.a = 0;
        }
        b.bone = &twig->bone.front();
        b.twig = twig;
    }
    b.picture->anchorY = td::blossomAnchorY;
    b.offsetX = row.dx * td::percent;
    b.offsetY = row.dy * td::percent;
    if (auto it = findRow(td::blueteRotationWhenBigOffset, name); it != td::blueteRotationWhenBigOffset.end())
        b.rotateOffset = it->second;
    b.hidden = !isUnlocked;
    b.rot = row.rot.value_or(0);
    for (const auto& node : {b.picture, b.multi, b.add}) node->xScale = node->yScale = td::blossomScale;

    if (!grown) {
        for (const auto& node : {b.picture, b.multi, b.add}) node->alpha = 0;
        return;
    }
    // A blossom on a grown twig means main has grown as well.
    game_.unlockEnd("main");
    b.picture->alpha = waitsForFinal ? 0 : 1;
    // An ancestor twig's blossom of an ending not found yet stays out of sight.
    b.picture->isVisible = !b.hidden;
    // At the tip end of its bone, the offset turned with the bone, as the frame loop keeps it.
    const engine::Rect& tip = *b.bone->rect;
    const double a = tip.rotation * std::numbers::pi / 180;
    for (const auto& node : {b.picture, b.multi, b.add}) {
        node->x = tip.x + std::sin(a) * tip.height() / 2 + std::cos(a) * b.offsetX - std::sin(a) * b.offsetY;
        node->y = tip.y - std::cos(a) * tip.height() / 2 + std::sin(a) * b.offsetX + std::cos(a) * b.offsetY;
        node->rotation = tip.rotation + b.rot;
    }
}

void Tree::resetSpotlight() {
    engine::Rect& spot = *game_.spotlightFg;
    const double scale = 2 * game_._H / 512;
    if (spot.mask) {
        spot.mask->x = spot.mask->y = 0;
        spot.mask->scaleX = spot.mask->scaleY = scale;
    }
    spot.isVisible = false;
}

}  // namespace vg

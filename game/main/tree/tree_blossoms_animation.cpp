// game/main/tree/tree_blossoms_animation.cpp: blossoms opening cell by cell through their mask sheet on the
// tips of their twigs, and zooming in while touched and back out.
#include <algorithm>
#include <cmath>

#include "game/main/shell/game.h"
#include "game/main/tree/tree.h"
#include "game/main/tree/tree_animation_data.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace ta = tree_animation_data;
namespace td = tree_data;

namespace {

// Both offsets count in b.w, so a cell is as high as it is wide. The picture and sheet stay put
// and only the mask slides.
void showCell(BlossomRecord& b) {
    const auto [col, row] = ta::blueteMaskSheetPos(b.maskAtFrame);
    b.picture->mask->x = b.w * col;
    b.picture->mask->y = b.w * row;
}

// The clamp starts at openCell, so a call on a blossom still below it jumps straight there. The
// overlays are opaque at openCell and gone at lastZoomCell.
void zoomCell(BlossomRecord& b, int step) {
    b.maskAtFrame = static_cast<int>(cut(b.maskAtFrame + step, ta::openCell, ta::lastZoomCell));
    const double opacity = map(b.maskAtFrame, ta::openCell, ta::lastZoomCell, 1, 0);
    b.multi->alpha = b.add->alpha = opacity;
    showCell(b);
}

// Null means the name has no row; callers then leave fill.y alone and take a zoom of 1.
const td::BlueteOffsetRow* offsetRowOf(std::string_view name) {
    const auto it = std::find_if(td::blueteOffsetData.begin(), td::blueteOffsetData.end(),
                                 [&](const td::BlueteOffsetRow& r) { return r.name == name; });
    return it == td::blueteOffsetData.end() ? nullptr : &*it;
}

}  // namespace

void Tree::blossomPass() {
    for (size_t i = 0; i < treeBlossoms.size(); ++i)
        if (treeBlossoms[i].bone) stepBlossom(treeBlossoms[i], i);
}

void Tree::stepBlossom(BlossomRecord& b, size_t index) {
    engine::Image& picture = *b.picture;
    engine::Paint& fill = picture.fill;
    // Gates the mask cells to even values of time, while the eased values below move on each call.
    const bool even = std::fmod(game_.time, 2) == 0;
    const td::BlueteOffsetRow* offsetRow = offsetRowOf(b.name);
    // openF is raised at the end of this method, so a blossom first shows on the call after it
    // begins to open.
    picture.isVisible = b.openF != 0 && !b.hidden;

    if (b.openF > ta::openFrom && b.maskAtFrame < ta::openCell && even) {
        ++b.maskAtFrame;
        showCell(b);
        // Halfway, m = 0.5 gives overlays at 0.25 but grey already at about 0.91: the brightness
        // leads and the overlays lag.
        const double m = static_cast<double>(b.maskAtFrame) / ta::openCell;
        b.multi->alpha = b.add->alpha = m * m;
        const double grey = lerp(0.7, 1, std::sqrt(m));
        fill.color = {grey, grey, grey, fill.color.a};
        fill.y = lerp(-0.06, 0, std::pow(m, 0.25));
    }
    if (b.touched) {
        zoomCell(b, 1);
        picture.xScale = lerp(picture.xScale, ta::zoomScale, 0.2);
        picture.yScale = lerp(picture.yScale, ta::zoomScale, 0.2);
        fill.scaleX = fill.scaleY = lerp(fill.scaleX, 1, 0.15);
        // Aiming at the negative of the picture's rotation cancels it, so the fill turns upright.
        fill.rotation = lerp(fill.rotation, -picture.rotation, 0.1);
        if (offsetRow) fill.y = lerp(fill.y, offsetRow->fillOffsetY, 0.15);
    } else if (picture.xScale > ta::zoomedAbove) {
        if (even) zoomCell(b, -1);
        picture.xScale = lerp(picture.xScale, 1, 0.1);
        picture.yScale = lerp(picture.yScale, 1, 0.1);
        fill.rotation = lerp(fill.rotation, b.fillStartRot, 0.15);
        // Resting fill scale: a row zoom of 2 with zoomF 1 gives 3 * 1 * 2 = 6. Touching eases it
        // towards 1 instead.
        const double rest = td::blossomFillScale * b.zoomF * (offsetRow ? offsetRow->zoom : 1);
        fill.scaleX = fill.scaleY = lerp(fill.scaleX, rest, 0.05);
        if (offsetRow) fill.y = lerp(fill.y, 0, 0.15);
    }

    const engine::Rect& tip = *b.bone->rect;
    const double a = rad(tip.rotation);
    // Half the height along the bone's axis reaches its end, then the offset is added, turned with
    // the bone. At rotation 0 this is simply x + offsetX and y - height / 2 + offsetY.
    picture.x = tip.x + std::sin(a) * tip.height() / 2 + std::cos(a) * b.offsetX - std::sin(a) * b.offsetY;
    picture.y = tip.y - std::cos(a) * tip.height() / 2 + std::sin(a) * b.offsetX + std::cos(a) * b.offsetY;
    // Below the threshold the blossom follows its twig, halving the gap on each call; above it the
    // rotation is a fixed table entry chosen by index.
    if (picture.xScale < ta::zoomedAbove)
        picture.rotation = lerp(picture.rotation, tip.rotation + b.rot, 0.5) +
                           map(picture.xScale, 1, ta::zoomScale, 0, b.rotateOffset);
    else
        picture.rotation = ta::fkingMaskBugTable[index % ta::fkingMaskBugTable.size()];

    // Copied before the opening step below changes the scale, so during opening the overlays take
    // each new scale one call later.
    for (const auto& overlay : {b.multi, b.add}) {
        overlay->xScale = picture.xScale;
        overlay->yScale = picture.yScale;
        overlay->x = picture.x;
        overlay->y = picture.y;
        overlay->rotation = picture.rotation;
        overlay->isVisible = picture.isVisible;
    }

    const bool fresh = blueteOnly && b.name == game_.freshEnding;
    const double later = fresh ? ta::freshOpenLater : 0;
    const double step = fresh ? ta::freshOpenStep : ta::openStep;
    if (fresh) spotlightOnFreshBlossom(b);
    // Short twigs bloom sooner: height 60 gives 0.4 and a threshold of 0.4, height 300 gives 0.6,
    // height 540 gives 0.8. The cap of 0.799 keeps the threshold above zero.
    const double earlier = cut(map(b.twig->height, 60, 540, 0.4, 0), 0, 0.799);
    if (b.twig->growF > later + 0.8 - earlier && b.openF < 1) {
        b.openF = std::min(1.0, b.openF + step);
        // The nested sine rises fast and lands softly: openF 0.5 gives e of about 0.9. Width lags
        // at about 0.85, and both meet at 1.
        const double e = std::sin(std::sin(b.openF * _pi / 2) * _pi / 2);
        picture.yScale = e;
        picture.xScale = lerp(e, e * e, 0.5);
    }
}

}  // namespace vg

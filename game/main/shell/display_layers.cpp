// game/main/shell/display_layers.cpp: building the display objects that live for the whole run, in stacking
// order.
#include <algorithm>
#include <cmath>

#include "engine/device/services.h"
#include "engine/render/picture_cache.h"
#include "game/main/intro/intro_data.h"
#include "game/main/shell/game.h"
#include "game/main/shell/layers_data.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace ld = layers_data;
using engine::Paint;
using engine::PictureSource;
using engine::Ref;

namespace {

// The file is passed apart from the geometry because the menu button keeps one geometry for
// several files.
engine::Sheet sheetOf(const ld::SheetGeometry& g, std::string_view file) {
    return engine::newImageSheet(PictureSource{std::string(file)}, g.frameWidth, g.frameHeight, g.sheetWidth,
                                 g.sheetHeight, g.frames);
}

Paint repeatedPicture(std::string_view file, double scaleX, double scaleY) {
    Paint p = Paint::picture(PictureSource{std::string(file)});
    p.wrapX = p.wrapY = engine::Wrap::Repeat;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    return p;
}

// The glyph sheet's cells as the letters they draw, so that without the sheet the poem still reads.
engine::PlaceholderLook letteringLook(const std::string& font) {
    namespace id = intro_data;
    // Each glyph taken fills a run of consecutive cells starting at its own cell, and every cell
    // of the run gets the same letter, so any frame of the glyph's animation reads alike.
    engine::PlaceholderLook look;
    look.kind = engine::PlaceholderLook::Kind::Lettering;
    look.font = font;
    for (const id::Glyph& glyph : id::letterData) {
        // Glyphs with a base and the space add no cells here; the accent marks get theirs from the
        // loop below.
        if (!glyph.base.empty() || glyph.key == " ") continue;
        const int frames = glyph.key == "*" ? id::markerFrames : id::glyphFrames;
        for (int k = 0; k < frames; ++k) look.cells.emplace(glyph.cell + k, glyph.key);
    }
    for (const auto& [cell, mark] : id::accentMarkText)
        for (int k = 0; k < id::glyphFrames; ++k) look.cells.emplace(cell + k, mark);
    return look;
}

// How the whole run's pictures stand in while the art is missing: the paper as the paper's cream, its
// front sheet (a texture over the tree) and the intro's additive grain as nothing at all, the glyphs as
// letters.
void describePlaceholders(engine::PlaceholderPainter& painter, const std::string& letteringFont) {
    painter.describe(std::string(ld::paperBg), engine::PlaceholderLook::backdrop(engine::placeholderPaper));
    engine::Color clear = engine::placeholderPaper;
    clear.a = 0;
    painter.describe(std::string(ld::paperFg), engine::PlaceholderLook::backdrop(clear));
    // The grain is blended additively, and adding black changes nothing, so opaque black works
    // here as invisible.
    painter.describe(std::string(ld::grain), engine::PlaceholderLook::backdrop({0, 0, 0, 1}));
    painter.describe(std::string(ld::textSheet.file), letteringLook(letteringFont));
}

}  // namespace

// Both limits are exclusive: a difference of 44 gives the tall sheet, exactly 40 the small one and
// exactly 5 the plain one. The sign of the difference does not matter.
std::string_view menuButtonSheetFile(bool android, double H, double H1) {
    if (android) return ld::menuBtnSheetAndroid;
    const double notch = std::abs(H - H1);
    if (notch > 40) return ld::menuBtnSheetTall;
    if (notch > 5) return ld::menuBtnSheetSmall;
    return ld::menuBtnSheetPlain;
}

// Compares only the start of the version text, so "16.1" matches and "17.0" does not. On Android
// the version is not looked at.
bool preventsVolumeBug(bool android, std::string_view version) {
    return android || version.starts_with("14") || version.starts_with("15") || version.starts_with("16");
}

// Needs the screen metrics and the text font, so start() calls it after the device and content
// modules are loaded. Objects of one parent stack in the order they are created, so moving a block
// changes what covers what.
void Game::makeDisplayLayers() {
    describePlaceholders(runtime_.pictures().placeholderPainter(), textFont);
    const Ref<engine::Group> top = stage();
    rotoGroup = engine::newGroup(top);
    rotoBg = engine::newRect(rotoGroup, _w, _h, _W + 4, _H + 4);
    rotoBg->setFillColor(0);
    rotoImage = engine::newRect(rotoGroup, _w, _h, baseW, baseW);

    textSheet = sheetOf(ld::textSheet, ld::textSheet.file);
    blueteMaskSheet = sheetOf(ld::blueteMaskSheet, ld::blueteMaskSheet.file);
    carryTreeSheet = sheetOf(ld::carryTreeSheet, ld::carryTreeSheet.file);
    thinkBubbleMask = PictureSource{std::string(ld::thinkBubbleMask)};

    treeGroup = engine::newGroup(top);
    // The paper repeats at the same grain on every screen, finer on large ones.
    const double paperScale = 7.0 / 15.0 * (1 - 0.3 * iPadOne);
    // The pairs hold pointers to the members, so assigning through them sets paperBg and paperFg
    // themselves. The vertical scale is multiplied by width over height to cancel the rectangle's
    // own proportions; without it the paper's grain would look stretched.
    for (auto [layer, file] : {std::pair{&paperBg, ld::paperBg}, std::pair{&paperFg, ld::paperFg}}) {
        *layer = engine::newRect(top, _w, _h, 3 * _W, 3 * _H);
        (*layer)->fill = repeatedPicture(file, paperScale, _W / _H * paperScale);
    }
    // Lives in the intro stage's group, so it moves, turns and shrinks with the stage.
    grainFg = engine::newRect(rotoGroup, _w, _h, _W + 4, _H + 4);
    const double grainScale = 1 - 0.15 * iPadOne;
    grainFg->fill = repeatedPicture(ld::grain, grainScale, grainScale * grainFg->width() / grainFg->height());
    grainFg->blendMode = engine::BlendMode::Add;

    // The later rules override the earlier ones. At 320 by 480 with iPadOne at 0 the line sits at
    // 0.92 * 480 + 10 = 451.6; at 320 by 693 the ratio is about 0.46, so it sits at 0.9 * 693 =
    // 623.7.
    double lineY = 0.92 * _H + 10 * (1 - iPadOne);
    if (_W / _H < 0.5) lineY = 0.9 * _H;
    if (android && pixelOne == 1) lineY = 0.905 * _H;
    // Set at 44 and scaled by half, so it shows at an effective size of 22.
    lineText = engine::newText(top, "", _w, lineY, textFont, 44);
    lineText->xScale = lineText->yScale = 0.5;
    lineText->setFillColor(1);

    // The 100 extra units are spare margin for spotlightSway(), which shifts and turns this
    // rectangle while it is visible.
    spotlightFg = engine::newRect(top, _w, _h, _W + 100, _H + 100);
    spotlightFg->setFillColor(0, 0.35);
    spotlightFg->mask = engine::Mask{PictureSource{std::string(ld::spotlightMask)},
                                     0,
                                     0,
                                     ld::spotlightMaskScale,
                                     ld::spotlightMaskScale,
                                     0};
    spotlightFg->isVisible = false;

    // The fill is already half transparent and alpha multiplies it, so even at alpha 1 the tree is
    // only half covered.
    darkenFg = engine::newRect(treeGroup, _w, _h, _W + 4, _H + 4);
    darkenFg->setFillColor(0.3, 0.5);
    darkenFg->alpha = 0;

    for (int i = 1; i <= 10; ++i) {
        auto line = engine::newText(top, "", _w, 100 + 16 * i, textFont, 30);
        line->xScale = line->yScale = 0.5;
        line->alpha = 0;
        endTextLines.push_back(line);
    }

    menuBtnSheet = sheetOf(ld::menuButtonSheet, menuButtonSheetFile(android, _H, _H1));
    // The sequence takes frames 3 and 4 of the sheet, so the sprite's own frame 1 is the sheet's
    // frame 3.
    menuBtn.sprite = engine::newSprite(top, menuBtnSheet, {{"menu", {3, 4}, 1000, 0}});
    // Anchored by its top left corner at the origin, which matches a touch zone that tests only
    // for x and y below the range.
    menuBtn.sprite->anchorX = menuBtn.sprite->anchorY = 0;
    menuBtn.sprite->x = menuBtn.sprite->y = 0;
}

// The stroke lists themselves start empty with the game.
void Game::makeStrokeLists() {
    strokeEndSheet = sheetOf(ld::strokeEndSheet, ld::strokeEndSheet.file);
}

void Game::makeEyelids() {
    const Ref<engine::Group> top = stage();
    auto lid = [&](double y, double rotation) {
        // The same y places the image and is kept as origY, so the lid can find its way back to
        // the open position.
        Eyelid lid{engine::newImage(top, PictureSource{std::string(ld::blinkMask)}, _w, y, 2 * _W, 2 * _W),
                   y};
        lid.image->setFillColor(0);
        lid.image->anchorX = 0.5;
        // The image is 2 * _W high, so 1.34 * _W of it lies above the anchor and 0.66 * _W below.
        // The top lid, anchored at -0.34 * _W, therefore reaches down to 0.32 * _W; the bottom
        // lid, turned by 180 degrees, mirrors this from the lower edge.
        lid.image->anchorY = 0.67;
        lid.image->rotation = rotation;
        lid.image->isVisible = false;
        return lid;
    };
    blinkTop = lid(-0.34 * _W, 0);
    blinkBottom = lid(_H + 0.34 * _W, 180);
    // Created after both lids, so the veil starts out above them.
    blinkBg = engine::newRect(top, _w, _h, _W + 4, _H + 4);
    blinkBg->setFillColor(engine::Color{0.8, 0.8, 0.8, 0.3});
    blinkBg->isVisible = false;
}

void Game::makeVolumeDisplay() {
    const double level = device_.volume.level();
    VolumeDisplay& v = volumeDisplay;
    const auto& shownOn = ld::volumeDisplayShownOn;
    const bool alwaysShown =
        std::find(shownOn.begin(), shownOn.end(), device_.info.hardwareId) != shownOn.end();
    // This is the opacity at rest: 1 on the listed devices, 0 elsewhere.
    v.setAlphaTo = alwaysShown ? 1 : 0;
    v.group = engine::newGroup(stage());
    v.group->alpha = v.setAlphaTo;
    v.group->y = -17;
    // With a resting opacity of 1 the display would be seen at once, so here visibility hides it
    // instead.
    if (alwaysShown) v.group->isVisible = false;

    // Lower on screens with an inset at the top, so the display clears the notch.
    const double backgroundY = map(_H0, 0, 45, -30, 0);
    v.background = engine::newImage(v.group, PictureSource{std::string(ld::volumeBackground)}, _w,
                                    backgroundY, 213.75, 71.25);
    v.background->anchorY = 0;
    v.background->setFillColor(0);
    // Anchored at its left end, 85 units left of _w and 170 long, so the full bar is centred on _w
    // and scaling shortens it from the right. A level of 0.5 leaves 85 units.
    auto barAt = [&](double opacity) {
        auto bar = engine::newRect(v.group, _w - 85, backgroundY + 40, 170, 3);
        bar->anchorX = 0;
        bar->setFillColor(1, opacity);
        return bar;
    };
    v.bar = barAt(1);
    v.bar->xScale = level;
    v.track = barAt(0.3);

    // Starting from the current level keeps volumeWatch() from taking the first frame for a volume
    // change.
    oldVolume = level;
    // Reads preventVolumeBug, so start() has to set it before calling this.
    if (!preventVolumeBug) device_.volume.setOverlayHidden(true);
}

}  // namespace vg

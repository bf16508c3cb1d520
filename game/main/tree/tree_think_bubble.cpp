// game/main/tree/tree_think_bubble.cpp: the hint bubble that a picked bud shows beside the blossom of the
// chapter that revealed it, growing and fading as the bud opens.
#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "game/main/shell/game.h"
#include "game/main/tree/tree.h"
#include "game/main/tree/tree_animation_data.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace ta = tree_animation_data;

namespace {

constexpr double bubbleContent = 216;  // 0.4 of the tree's 540
constexpr double bubblePlaceholder = 100;
constexpr double bubbleMaskUnits = 512;

// Cells 1 to 16 and back from 15 to 2, 30 in all. Leaving 16 and 1 out of the way back keeps
// either end from showing twice in a row when the sequence repeats.
std::vector<int> teaserPingPong() {
    std::vector<int> cells;
    for (int c = 1; c <= 16; ++c) cells.push_back(c);
    for (int c = 15; c >= 2; --c) cells.push_back(c);
    return cells;
}

}  // namespace

// Cancels first, because the fade from hideThinkBubble may still be running on the node. Resetting
// the record also clears offsets, target scales and `finalF`, so nothing carries over to the next
// bubble.
void Tree::removeThinkBubble() {
    engine::Tweens& tweens = game_.runtime().tweens();
    if (thinkBubble.node) {
        tweens.cancel(thinkBubble.node.get());
        thinkBubble.node->removeSelf();
    }
    for (const auto& part : thinkBubble.cardParts) part->removeSelf();
    thinkBubble = {};
}

void Tree::showThinkBubble(const BudRecord& bud) {
    const auto row = std::find_if(ta::thinkBubbleData.begin(), ta::thinkBubbleData.end(),
                                  [&](const ta::ThinkBubbleRow& r) { return r.bud == bud.name; });
    // A bud without a row returns before the removal, so an existing bubble is left as it was.
    if (row == ta::thinkBubbleData.end()) return;
    removeThinkBubble();

    engine::Ref<engine::Shape> content;
    if (bud.budSheet) {
        std::vector<engine::SpriteSequence> sequences{{"still", {1}, 1000, 0}};
        if (bud.teasing) sequences = {{"tease", teaserPingPong(), 3400, 0}};
        auto sprite = engine::Sprite::make(bud.budSheet, sequences, bubbleContent, bubbleContent);
        if (bud.teasing) sprite->play();
        content = sprite;
    } else if (!bud.questionWord.empty()) {
        auto card = engine::Snapshot::make(bubbleContent, bubbleContent);
        auto picture = engine::newImage(
            card->groupRef(), engine::PictureSource{"tex/" + game_.budsFolderName + "/TRIPLE_hint.png"}, 0, 0,
            bubbleContent, bubbleContent);
        auto word = engine::newText(card->groupRef(), bud.questionWord, -0.12 * bubbleContent,
                                    0.03 * bubbleContent, game_.sansDemi, 30);
        word->xScale = word->yScale = 0.5;
        // Kept so that removeThinkBubble can take the parts away one by one. This must come after
        // the removal above, which empties the list.
        thinkBubble.cardParts = {picture, word};
        content = card;
    } else {
        content = engine::Image::make(engine::PictureSource{"tex/placeholder.png"}, bubblePlaceholder,
                                      bubblePlaceholder);
    }
    game_.treeGroup->insert(content);
    const double w = content->width(), h = content->height();
    // The mask is scaled to the content: 216 / 512 is about 0.42 for a sprite or card, 100 / 512
    // about 0.2 for the placeholder.
    content->mask = engine::Mask{game_.thinkBubbleMask, 0, 0, w / bubbleMaskUnits, h / bubbleMaskUnits, 0};
    // Anchored near the lower left corner, so growing and mirroring happen around the point that
    // follows the blossom.
    content->anchorX = 0.05;
    content->anchorY = 0.99;
    content->name = "think bubble";
    thinkBubble.node = content;

    const BlossomRecord* blossom = nullptr;
    for (const BlossomRecord& b : treeBlossoms)
        if (b.name == row->blossom) blossom = &b;
    const TwigRecord* twig = twigNamed(row->blossom);
    const BudRecord* other = nullptr;
    for (const BudRecord& b : treeBuds)
        if (b.name == row->blossom) other = &b;
    // The blossom is followed only if its twig has a mesh; failing that, the bud of the same name.
    // With neither, `clipToBluete` stays empty.
    if (blossom && twig && twig->mesh) {
        thinkBubble.clipToBluete = blossom->picture;
        thinkBubble.offsetX = row->dx;
        thinkBubble.offsetY = row->dy;
        thinkBubble.targetScaleX = row->scale;
        // Only x keeps the sign of the scale, so a mirrored bubble stays upright.
        thinkBubble.targetScaleY = std::abs(row->scale);
        content->rotation = row->rotation;
    } else if (other) {
        const double r = other->group->rotation;
        thinkBubble.clipToBluete = other->group;
        // The sign of the bud's rotation chooses the side: 40 gives offset (5, -15) and scale 0.6,
        // while -120 gives (-15, 0) and a mirrored -0.6.
        if (r > 0) {
            thinkBubble.offsetX = r < 90 ? 5 : 15;
            thinkBubble.offsetY = r < 90 ? -15 : 0;
            thinkBubble.targetScaleX = 0.6;
        } else {
            thinkBubble.offsetX = r > -90 ? -5 : -15;
            thinkBubble.offsetY = r > -90 ? -15 : 0;
            thinkBubble.targetScaleX = -0.6;
        }
        thinkBubble.targetScaleY = 0.6;
    }
    thinkBubble.finalF = 0;
    content->xScale = content->yScale = 0.01;
    // The content joined the tree group after pickBud had ordered the layers, so bud and paper are
    // raised again above it.
    bud.group->toFront();
    game_.paperFg->toFront();
}

// Every open bud in turn sizes the bubble: largest while the bud rests a little open, shrinking and fading
// with its content zoomed as the bud opens fully.
void Tree::stepThinkBubble(const BudRecord& bud) {
    ThinkBubble& b = thinkBubble;
    if (!b.node || !b.node->isVisible || bud.openF <= 0.01) return;
    engine::Shape& shape = *b.node;
    // This is 1, or -1 for a mirrored bubble, as both branches that set the target scales give x
    // and y the same size.
    const double q = b.targetScaleX / b.targetScaleY;
    // Moves a tenth of the way per call towards 1.65 - openF: 1.25 for a bud at 0.4, 0.65 for one
    // fully open.
    b.finalF = lerp(b.finalF, 1.65 - bud.openF, 0.1);
    shape.xScale = b.finalF * b.targetScaleX;
    shape.yScale = lerp(shape.yScale, b.finalF * b.targetScaleY, 0.2);
    // At `finalF` 1.25 or more the zoom is 1, at 0.65 about 1.38. The factor q flips the fill
    // along with a mirrored shape, so the picture inside still reads the right way round; squared
    // in the next line, it leaves y positive.
    shape.fill.scaleX = q * cut(map(b.finalF, 0, 1.25, 1.8, 1), 1, 100);
    shape.fill.scaleY = shape.fill.scaleX * q;
    shape.fill.y = 0.005 * std::sin(0.03 * game_.time);
    shape.fill.x = 0.005 * std::sin(0.02 * game_.time);
    // Opaque up to a zoom of 1.2, then falling steeply: at 1.38 about 0.3 is left. The absolute
    // value is for mirrored fills, whose x scale is negative.
    shape.alpha = std::min(1.0, std::pow(std::abs(1.2 / shape.fill.scaleX), 8));
    if (b.clipToBluete) {
        shape.x = b.clipToBluete->x + b.offsetX;
        shape.y = b.clipToBluete->y + b.offsetY;
    } else {
        shape.x = shape.y = -1000;
    }
}

void Tree::hideThinkBubble() {
    if (!thinkBubble.node) return;
    engine::Tweens& tweens = game_.runtime().tweens();
    tweens.cancel(thinkBubble.node.get());
    // Keeping the sign lets a mirrored bubble shrink in place; a positive target would turn it
    // over through zero width.
    const double mirrored = thinkBubble.node->xScale < 0 ? -1 : 1;
    // The node is only made invisible at the end, which stops stepThinkBubble; it stays in the
    // record until removeThinkBubble runs.
    tweens.to(thinkBubble.node,
              {{engine::Prop::Alpha, 0}, {engine::Prop::XScale, 0.1 * mirrored}, {engine::Prop::YScale, 0.1}},
              {.time = 400,
               .easing = engine::Easing::InSine,
               .onComplete = [](engine::Ref<engine::Node> node) { node->isVisible = false; }});
}

}  // namespace vg

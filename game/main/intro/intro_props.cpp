// game/main/intro/intro_props.cpp: the props of two intro sets: five star signs where the skin chapter's
// stars stand (the fourth left for the player to draw), and the walker climbing towards a drawn border.
#include <algorithm>
#include <cmath>

#include "game/main/intro/intro.h"
#include "game/main/intro/intro_props_data.h"
#include "game/main/shell/game.h"

namespace vg {

namespace id = intro_data;
namespace ipd = intro_props_data;

namespace {

bool isWalkup(std::string_view style) {
    return style == ipd::walkupEmpty || style == ipd::walkupFull;
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Used on random draws to make small shakes common and large ones rare: 3 gives 9, 10 gives 100.
// The result is not negative, so such a shake pushes one way only.
double square(int v) {
    return static_cast<double>(v) * v;
}

}  // namespace

// Brings the props in line with the running set: those of other styles are removed, then the set's
// own are built. Sets that are neither stars nor walk-up end up with none. Calling it again for
// the same set rebuilds instead of stacking, as old props are removed before new ones are made.
void Intro::buildSetProps() {
    Game& g = game_;
    const id::IntroSet& s = runningSet();
    if (final_.rotoVignette) final_.rotoVignette->removeSelf();
    final_.rotoVignette = nullptr;
    // Remaining signs show that the star set had hidden the picture, so its alpha is restored
    // along with their removal.
    if (s.style != ipd::starsStyle && !props_.starSprites.empty()) {
        g.rotoImage->alpha = 1;
        removeStarSprites();
    }
    if (!isWalkup(s.style)) removeWalkupProps();

    if (s.style == ipd::starsStyle) {
        // The set's pictures are never seen: the signs carry it.
        g.rotoImage->alpha = 0;
        makeStarSprites(std::string(ipd::signSheet.file), false, 0);
        props_.countdown = ipd::restingCountdown;
        props_.styleNum = 1;
        if (g.finalMode) {
            // The vignette joins the group after the letters and would cover them, so the line and
            // its underlines are raised again below. It starts out hidden.
            final_.rotoVignette = engine::newRect(g.rotoGroup, g._w, g._h, g._W, g._H);
            final_.rotoVignette->fill =
                engine::Paint::picture(engine::PictureSource{std::string(intro_final_data::vignettePicture)});
            final_.rotoVignette->isVisible = false;
            for (LetterSprite& l : letters_) l.node->toFront();
            for (Underline& u : underlines_)
                if (u.mesh) u.mesh->toFront();
        }
        return;
    }
    if (!isWalkup(s.style)) return;

    engine::Rect& image = *g.rotoImage;
    // Half of a pair: the frame is narrowed by the squeeze here and walkupStep widens the fill by
    // the same factor, so the figure keeps its proportions. Changing one without the other would
    // distort the walker.
    image.xScale = s.scale / ipd::walkupSqueeze;
    const double f = ipd::walkupFactor;
    // Needed even between the two walk-up styles, which share the border and ground but differ in
    // the tree. Without it the old pieces would stay on screen, no longer referenced.
    removeWalkupProps();
    auto border = engine::newRect(g.rotoGroup, g._w + (g.iPadOne == 1 ? ipd::borderPadX : ipd::borderPhoneX),
                                  g._h + ipd::borderY, ipd::borderWidth, ipd::borderHeight);
    border->fill = engine::Paint::picture(engine::PictureSource{std::string(ipd::borderPicture)});
    // walkupStep slides this texture up or down by as much as half its height, so it has to repeat
    // instead of running out at the edge.
    border->fill.wrapX = border->fill.wrapY = engine::Wrap::Repeat;
    border->fill.x = ipd::borderOffsetX;
    border->fill.scaleY = ipd::borderScaleY;
    border->fill.color = {0, 0, 0, 1};
    props_.borderImage = border;

    if (s.style == ipd::walkupFull) {
        const auto& unlocked = g.js.endsUnlocked;
        // The endings found choose the first cell and the steps add the other two. Three endings
        // with "art" among them start at 3 and give cells 3, 6 and 21; without it they start at 8
        // and give 8, 11 and 26.
        const int first = ipd::carryFirstCell(static_cast<int>(unlocked.size()), listed(unlocked, "art"),
                                              listed(unlocked, "calendar"));
        std::vector<int> cells;
        for (int step : ipd::carryCellSteps) cells.push_back(first + step);
        auto tree = engine::newSprite(g.rotoGroup, g.carryTreeSheet, {{"carry", cells, 1000, 0}});
        // The anchor sits low in the sprite, so the swaying in walkupStep turns the tree about a
        // point near its foot.
        tree->anchorY = ipd::carryAnchorY;
        // Reads the scale after the squeeze: a set scale of 1.3 leaves 1 for the picture and 1.5
        // for the tree.
        tree->xScale = tree->yScale = image.xScale * ipd::carryScale;
        tree->blendMode = engine::BlendMode::Add;
        tree->x = image.x;
        tree->y = image.y;
        props_.carryTreeImage = tree;
    }

    auto ground =
        engine::newRect(g.rotoGroup, g._w, g._h + ipd::groundY * f, ipd::groundWidth, ipd::groundHeight);
    ground->rotation = ipd::groundRotation;
    // Starts without a picture, because walkupStep gives the ground a new one on each tick.
    ground->fill = engine::Paint::picture({});
    ground->blendMode = engine::BlendMode::Add;
    props_.steepGroundImage = ground;
    g.grainFg->toFront();
}

void Intro::removeStarSprites() {
    for (auto& star : props_.starSprites)
        if (star) star->removeSelf();
    props_.starSprites.clear();
}

// Works with some or none of the props present. The references are cleared afterwards because
// walkupStep tests them to see which props it has to move.
void Intro::removeWalkupProps() {
    for (engine::Ref<engine::Node> node :
         {engine::Ref<engine::Node>(props_.borderImage), engine::Ref<engine::Node>(props_.steepGroundImage),
          engine::Ref<engine::Node>(props_.carryTreeImage)})
        if (node) node->removeSelf();
    props_.borderImage = props_.steepGroundImage = nullptr;
    props_.carryTreeImage = nullptr;
}

// Star i shows its own five cells. At rest the signs glow additively with the fourth missing; a glitch
// shows all five, opaque and shaken, on cell n of the final's sheet.
void Intro::makeStarSprites(const std::string& sheetFile, bool glitch, int n) {
    Game& g = game_;
    // Clearing first lets the final call this on tick after tick without piling up signs.
    removeStarSprites();
    const auto& geometry = ipd::signSheet;  // the final's sheets share the signs' layout
    const engine::Sheet sheet =
        engine::newImageSheet(engine::PictureSource{sheetFile}, geometry.frameWidth, geometry.frameHeight,
                              geometry.sheetWidth, geometry.sheetHeight, geometry.frames);
    for (int i = 1; i <= ipd::starCount; ++i) {
        std::vector<int> cells;
        // Star 4, for example, gets cells 16 to 20.
        for (int c = ipd::cellsPerStar * (i - 1) + 1; c <= ipd::cellsPerStar * i; ++c) cells.push_back(c);
        auto star = engine::newSprite(g.rotoGroup, sheet, {{"sign", cells, 1000, 0}});
        // The screen centre stands in for a star whose position is not listed.
        StarPosition at{g._w, g._h, 0};
        if (static_cast<size_t>(i) <= g.starPositions.size())
            at = g.starPositions[static_cast<size_t>(i) - 1];
        star->x = at.x;
        star->y = at.y;
        star->xScale = star->yScale = ipd::starScale;
        if (glitch) {
            // The sine sways the signs together, as they share the same time, while the random
            // part shakes them one by one. Together they move a sign at most 2 + 3 = 5 along an
            // axis.
            star->x += g.ran(-20, 20) * 0.1 + std::sin(g.time * 0.1) * 3;
            star->y += g.ran(-20, 20) * 0.1 + std::cos(g.time * 0.07) * 3;
            star->setFrame(intro_data::loopPicture(n + 1, 1, ipd::cellsPerStar));  // (n mod 5) + 1
            star->rotation = g.ran(-8, 8) * 0.05;
        } else {
            // Random starting frames keep the signs from twinkling in step.
            star->setFrame(g.ran(ipd::cellsPerStar));
            star->blendMode = engine::BlendMode::Add;
            // The fourth sign is made but hidden, so the list keeps its five entries and starStep
            // can treat them alike.
            star->isVisible = i != ipd::missingStar;
        }
        // The final rebuilds them on every tick behind everything but its backdrop.
        if (g.finalMode) star->toBack();
        props_.starSprites.push_back(star);
    }
    // Must follow the loop: each sign sent to the back has slipped behind the backdrop, which now
    // goes behind them again.
    if (g.finalMode) g.rotoBg->toBack();
}

// The star set's tick in place of the picture: the signs fade with the transition and twinkle through
// their cells; in the final they are rebuilt on every tick. False when the tick ends here.
bool Intro::starStep(int n, bool& glitchOn) {
    // A third on the transition's ticks 1 and -1, two thirds on 3 and -3, otherwise full.
    // Visibility is not touched, so the missing sign stays hidden.
    const double alpha = ipd::starAlpha(setTransition_);
    for (auto& star : props_.starSprites) {
        star->alpha = alpha;
        star->setFrame(star->frame() % ipd::cellsPerStar + 1);
    }
    // Cleared up front so that the caller gets a definite answer outside the final; within it,
    // starGlitch may set the flag and decides the result.
    glitchOn = false;
    if (!game_.finalMode) return true;
    return starGlitch(n, glitchOn);
}

// Moves the walk-up on by one tick, with n the number of the picture being shown. The walker is
// placed first and the tree after it, because the tree's position is taken from the walker's. Each
// prop is tested before use, as the empty walk-up has no tree.
void Intro::walkupStep(int n) {
    Game& g = game_;
    engine::Rect& image = *g.rotoImage;
    const id::IntroSet& s = runningSet();
    const double f = ipd::walkupFactor;
    image.fill.scaleX = ipd::walkupSqueeze;
    engine::Rect* border = props_.borderImage.get();
    // Past the border the walker is gone for the rest of the set.
    if (border && image.x > border->x + ipd::crossedAt * image.xScale) image.isVisible = false;

    // The picture's blend mode tells the two looks apart. With a drawn, additive picture the
    // border and tree show; with an opaque final picture both hide and the ground comes from the
    // final's folder.
    const bool additive = image.blendMode == engine::BlendMode::Add;
    if (engine::Rect* ground = props_.steepGroundImage.get()) {
        const std::string number = std::to_string(n) + ".png";
        if (additive) {
            ground->fill.image = engine::PictureSource{"tex/" + std::string(s.style) + "/" + number};
            ground->fill.x = ipd::groundOffsetX;
            ground->blendMode = engine::BlendMode::Add;
        } else {
            ground->fill.image =
                engine::PictureSource{"tex/" + g.finalFolderName + "/" + std::string(s.style) + "/" + number};
            // Pictures 28 to 33 shift the ground's texture to 0.425 instead of 0.435.
            const bool narrow = n >= ipd::groundNarrowFrom && n <= ipd::groundNarrowTo;
            ground->fill.x = narrow ? ipd::groundFinalOffsetXNarrow : ipd::groundFinalOffsetX;
            ground->blendMode = engine::BlendMode::Normal;
        }
        ground->fill.scaleX = ipd::groundTextureScaleX;
    }
    if (border) {
        border->isVisible = additive;
        if (additive) border->fill.y = g.ran(-ipd::borderJitter, ipd::borderJitter) * 0.01;
    }
    // Each wrap of the loop back to its first picture, the walker climbs on.
    if (n == ipd::loopStart && rotoFrame_ != ipd::loopStart) {
        image.x += ipd::climbX * f;
        image.y += ipd::climbY * f;
    }

    engine::Sprite* tree = props_.carryTreeImage.get();
    if (!tree) return;
    const int t = std::abs(setTransition_);
    // The tree is hidden on the transition's ticks 1 and -1 and at a third on 3 and -3, so it
    // comes in later than the star signs would.
    tree->alpha = t == 1 ? 0 : t == 3 ? 1.0 / 3 : 1;
    tree->isVisible = additive;
    // The cosine swings the tilt between 5.5 and 7.5 degrees, and the shake adds up to one more.
    tree->rotation = 6.5 - std::cos(rotoFrame_ * 0.105) + square(g.ran(-10, 10)) * 0.01;
    // The table counts from picture 1, and a number outside it takes the nearest entry: 60 uses
    // the last one, 58.
    const ipd::Offset at = ipd::carryTreeData[static_cast<size_t>(std::clamp(
                                                  n, 1, static_cast<int>(ipd::carryTreeData.size()))) -
                                              1];
    // Drawing units shrink by 384 / 1024 = 0.375: picture 1's -189 becomes about -70.9, and with
    // the 35 added the tree stands about 35.9 left of the walker's centre before the shake.
    tree->x = image.x + at.x * ipd::carryPictureUnit + ipd::carryX * f + square(g.ran(-10, 10)) * 0.01;
    tree->y = image.y + at.y * ipd::carryPictureUnit + ipd::carryY * f + square(g.ran(-10, 10)) * 0.01;
    tree->setFrame(tree->frame() % static_cast<int>(ipd::carryCellSteps.size()) + 1);
    // Has to come after the visibility set above, which would otherwise bring the tree back on the
    // tick.
    if (border && tree->x > border->x) tree->isVisible = false;
}

}  // namespace vg

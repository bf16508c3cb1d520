// game/scenes/error/error_puzzle.cpp: the error chapter's puzzle: the arm of three segments turned by the
// phone, the cover dots its tip sweeps away, the figure, the blossom that opens on a clear path, and the hub
// that ends the chapter.
#include <cmath>

#include "game/main/shell/chapter_context.h"
#include "game/misc/engine/math.h"
#include "game/scenes/error/error.h"
#include "game/scenes/error/error_data.h"

namespace vg::scenes {

namespace ed = error_data;
using engine::Easing;
using engine::Prop;

namespace {

engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}

}  // namespace

// Nodes are added from back to front: background, path, dots, figure, blossom, pressed picture,
// arm, tips and hub, hint. They share a group centred on the screen, so (0, 0) is both the hub and
// the point the puzzle turns about. The group is left hidden at the end.
void Error::buildPuzzle() {
    ChapterContext& g = game_;
    const double s = ed::puzzleScale;
    puzzleGroup_ = engine::newGroup(g.stage());
    puzzleGroup_->x = g._w;
    puzzleGroup_->y = g._h;

    // Large enough to fill the screen however far it turns; the tiles repeat across it.
    const double side = g._H + g._W;
    // The screen's diagonal is shorter than its width plus its height, so a square of this side
    // leaves no bare corner at any angle: on a 320 by 480 screen the diagonal is about 577 and the
    // side 800.
    bah_ = engine::newImage(puzzleGroup_, resource(ed::background), 0, 0, side, side);
    bah_->setFillColor(1);
    bah_->fill.wrapX = bah_->fill.wrapY = engine::Wrap::Repeat;
    // Given as a share of the side, so a tile measures 563.2 units whatever the screen: with a
    // side of 800 the scale is 0.704.
    bah_->fill.scaleX = bah_->fill.scaleY = ed::backgroundTile / side;
    bah_->fill.rotation = ed::backgroundTurn;

    // Without this, the first dot touched in a new puzzle would also clear a gap reaching back to
    // a dot of the last one.
    lastCoveredIndex_.reset();
    path_ =
        engine::newImage(puzzleGroup_, resource(ed::pathPicture), 0, 0, ed::pathSize * s, ed::pathSize * s);
    path_->blendMode = engine::BlendMode::Multiply;
    const auto& points = ed::coverCircleData();
    coverCircle_.clear();
    for (int k = 0; k < ed::coverCount; ++k) {
        // Dot number k + 1 sits at index k; coverCheck() and skippedDots() count from 1. The
        // positions take the puzzle scale, the dot's size does not.
        auto dot = engine::newImage(puzzleGroup_, resource(ed::coverPicture), points[2 * k] * s,
                                    points[2 * k + 1] * s, ed::coverSize, ed::coverSize);
        dot->setFillColor(1);
        coverCircle_.push_back(dot);
    }
    // Must equal the number of dots still shown, since puzzleFrame() opens the blossom when it
    // reaches 0.
    visibleDots_ = ed::coverCount;

    const engine::Sheet sheet = engine::newImageSheet(resource(ed::sheet), ed::frameWidth, ed::frameHeight,
                                                      ed::sheetWidth, ed::sheetHeight, ed::sheetFrames);
    const double fw = ed::frameWidth * s, fh = ed::frameHeight * s;
    fig_ = engine::newImage(puzzleGroup_, sheet, 1, ed::figureX, ed::figureY, fw, fh);

    const engine::Sheet blossom =
        engine::newImageSheet(resource(ed::blossomSheet), ed::blossomFrameSize, ed::blossomFrameSize,
                              ed::blossomSheetSize, ed::blossomSheetSize, ed::blossomFrames);
    endBluete_ = engine::newSprite(puzzleGroup_, blossom, {{"open", {1, 2, 3, 4}, ed::blossomOpenMs, 1}});
    endBluete_->setSize(ed::blossomFrameSize * s, ed::blossomFrameSize * s);
    endBluete_->blendMode = engine::BlendMode::Multiply;
    endBluete_->isVisible = false;
    pushed_ = engine::newImage(puzzleGroup_, resource(ed::pushedPicture), 0, 0, ed::pushedSize * s,
                               ed::pushedSize * s);
    pushed_->isVisible = false;

    for (size_t i = 0; i < arm_.size(); ++i) {
        arm_[i] = engine::newImage(puzzleGroup_, resource(ed::arm[i].picture), 0, 0, ed::arm[i].width * s,
                                   ed::arm[i].height * s);
        arm_[i]->anchorY = 1;  // turns about the middle of its foot
        arm_[i]->blendMode = engine::BlendMode::Multiply;
    }
    for (size_t i = 0; i < circle_.size(); ++i) {
        // The first three are the segments' tips. The fourth is the hub, which placeArm() never
        // moves, so it stays at the group's origin.
        const int frame = i < ed::tipFrames.size() ? ed::tipFrames[i] : ed::hubIdle;
        circle_[i] = engine::newImage(puzzleGroup_, sheet, frame, 0, 0, fw, fh);
        circle_[i]->blendMode = engine::BlendMode::Multiply;
    }
    hint_ = engine::newImage(puzzleGroup_, resource(ed::hintPicture), ed::hintX, ed::hintY, ed::hintSize,
                             ed::hintSize);
    hint_->rotation = ed::hintTurn;
    hint_->blendMode = engine::BlendMode::Multiply;
    // Created before the arm and the hub, but it has to cover them while the hub is pressed.
    pushed_->toFront();
    placeArm();
    puzzleGroup_->isVisible = false;
}

// The arm must be placed before the cover check, because tip() reads the position placeArm() has
// just written. The group's turn r and the first segment's -r cancel out: at 30 degrees the
// segment has -30 in the group and stands upright on the screen.
void Error::puzzleFrame() {
    puzzleGroup_->rotation = r_;
    placeArm();
    fig_->fill.frame = ed::figureFrame(r_);
    coverCheck();
    // The blossom's visibility doubles as the mark that the path was cleared, so the steps below
    // run once. Repeating them would set the hub back to ready in the middle of a press.
    if (visibleDots_ > 0 || endBluete_->isVisible) return;
    endBluete_->isVisible = true;
    endBluete_->play();
    // The loop ends at the third circle, so the hub stays visible for the press.
    for (size_t i = 0; i < arm_.size(); ++i) arm_[i]->isVisible = circle_[i]->isVisible = false;
    path_->isVisible = false;
    circle_[3]->fill.frame = ed::hubReady;
}

// Each segment stands on the tip of the one before; a tip is its foot plus the segment's length along its
// rotation.
void Error::placeArm() {
    // At turn 0 the rotations are 0, -180 and -180. The feet then run from y = 0 to -110, back to
    // -84.7 and on to -49.5, which is dot 1: -45 in the table times 1.1.
    const std::array<double, 3> rotations = ed::armRotations(r_);
    engine::Point foot{0, 0};
    for (size_t i = 0; i < arm_.size(); ++i) {
        arm_[i]->rotation = rotations[i];
        arm_[i]->x = foot.x;
        arm_[i]->y = foot.y;
        const double h = ed::arm[i].height * ed::puzzleScale, rho = rad(rotations[i]);
        // Rotation 0 points up and y grows downwards, hence the minus before the cosine.
        foot = {foot.x + std::sin(rho) * h, foot.y - std::cos(rho) * h};
        circle_[i]->x = foot.x;
        circle_[i]->y = foot.y;
    }
}

// In the puzzle group's own units, like the dots, so the two compare without undoing the group's
// turn. Needs a built puzzle.
engine::Point Error::tip() const {
    return {circle_[2]->x, circle_[2]->y};
}

// A fast turn, or a pass over one of the small loops, skips dots: the shorter way between the dot touched
// last and this one goes with it.
void Error::coverCheck() {
    const engine::Point t = tip();
    auto hide = [this](int k) {
        engine::Image& dot = *coverCircle_[static_cast<size_t>(k - 1)];
        // Gaps can overlap dots already swept; counting one twice would open the blossom too
        // early.
        if (!dot.isVisible) return;
        dot.isVisible = false;
        --visibleDots_;
    };
    for (int i = 1; i <= ed::coverCount; ++i) {
        const engine::Image& dot = *coverCircle_[static_cast<size_t>(i - 1)];
        if (len(t.x, t.y, dot.x, dot.y) >= ed::coverReach) continue;
        if (dot.isVisible) {
            hide(i);
            // From dot 10 to 14 this hides 11, 12 and 13; from 358 to 3 it hides 359, 360, 1 and
            // 2.
            if (lastCoveredIndex_)
                for (int k : ed::skippedDots(i, *lastCoveredIndex_)) hide(k);
        }
        // Also moves on over dots already hidden, so the next gap starts where the tip last was
        // and not where it last cleared something.
        lastCoveredIndex_ = i;
    }
}

int Error::hubFrame() const {
    return circle_[3] ? circle_[3]->fill.frame : 0;
}

void Error::pressHub(const engine::TouchEvent& event) {
    const ChapterContext& g = game_;
    // The hub's frame is the state: 0 without a puzzle and idle until the path is clear, so both
    // are turned away here. The distance can be taken on the screen because the hub sits on the
    // group's turning point.
    if (hubFrame() != ed::hubReady || len(event.x, event.y, g._w, g._h) >= ed::hubReach) return;
    circle_[3]->fill.frame = ed::hubPressed;
    pushed_->isVisible = true;
}

// Does not check for a press itself; call it only after pressHub() has accepted one.
void Error::releaseHub() {
    ChapterContext& g = game_;
    circle_[3]->fill.frame = ed::hubReady;
    pushed_->isVisible = false;
    const engine::TweenOptions close{.time = ed::closeMs, .easing = Easing::InOutSine};
    // At a turn of 50 the blossom gets 10 and stands at 60 on the screen; at 20 it gets -20 and
    // stands at 0.
    g.tweens().to(endBluete_,
                  {{Prop::Rotation, ed::blossomTurn(r_)},
                   {Prop::XScale, ed::closeScale},
                   {Prop::YScale, ed::closeScale}},
                  close);
    g.tweens().to(circle_[3], {{Prop::XScale, ed::closeScale}, {Prop::YScale, ed::closeScale}}, close);
    // Lies on the stage, so it does not turn with the puzzle. It belongs to the chapter context,
    // and clearPuzzle() leaves it alone.
    g.contrastBg = engine::newRect(g.stage(), g._w, g._h, g._W, g._H);
    g.contrastBg->setFillColor({0, 0, 0, ed::contrastAlpha});
    g.contrastBg->alpha = 0;
    // The node's alpha multiplies the fill's, so the fade ends at 15 percent black.
    g.tweens().to(g.contrastBg, {{Prop::Alpha, 1}}, {.time = ed::closeMs});
    g.endScreen("error");
}

// Tolerates a puzzle that was never built or is already cleared, since each node is tested first.
void Error::clearPuzzle() {
    engine::clear(coverCircle_);
    for (auto& node : arm_) {
        if (node) node->removeSelf();
        node.reset();
    }
    for (auto& node : circle_) {
        if (node) node->removeSelf();
        node.reset();
    }
    // The list holds copies of the references, so the members still have to be reset one by one
    // below.
    for (engine::Ref<engine::Node> node :
         {engine::Ref<engine::Node>(bah_), engine::Ref<engine::Node>(path_), engine::Ref<engine::Node>(fig_),
          engine::Ref<engine::Node>(pushed_), engine::Ref<engine::Node>(hint_),
          engine::Ref<engine::Node>(endBluete_), engine::Ref<engine::Node>(puzzleGroup_)})
        if (node) node->removeSelf();
    bah_.reset();
    path_.reset();
    fig_.reset();
    pushed_.reset();
    hint_.reset();
    endBluete_.reset();
    puzzleGroup_.reset();
    visibleDots_ = 0;
    lastCoveredIndex_.reset();
}

}  // namespace vg::scenes

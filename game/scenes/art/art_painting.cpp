// game/scenes/art/art_painting.cpp: the quadrix painting, its hidden fields under the margin covers, the rips
// a finger stamps into the painting or a cover, and the two tests a release runs: the painting falls apart,
// or both margins are ripped open and the movie takes over.
#include <cmath>

#include "game/misc/engine/math.h"
#include "game/scenes/art/art.h"
#include "game/scenes/art/art_data.h"
#include "game/scenes/art/art_fill.h"

namespace vg::scenes {

namespace ad = art_data;
using engine::Point;
using engine::Prop;

// Builds the scene from back to front: the background on the stage, then cut-outs, outer
// rectangles, lines and covers inside artGroup_. makeCutouts() has to run before makeCovers(),
// which reads cut-out 4, and the lines are raised once more because the covers are added after
// them.
void Art::buildPainting() {
    ChapterContext& g = game_;
    bg_ = engine::newRect(g.stage(), g._w, g._h, g._W, g._H);
    bg_->setFillColor(ad::paper);

    artGroup_ = engine::newGroup(g.stage());
    artGroup_->x = g._w;
    artGroup_->y = g._h - ad::groupLift;
    artGroup_->xScale = artGroup_->yScale = ad::introSetScale;
    targetScale_ = 1 + ad::targetScaleTablet * g.iPadOne;
    if (g.iPadOne > 0) {
        const double s = 1 + ad::tabletScale * g.iPadOne;
        g.tweens().to(artGroup_, {{Prop::XScale, s}, {Prop::YScale, s}, {Prop::Y, g._h}},
                      {.delay = ad::tabletTweenDelayMs, .easing = engine::Easing::InOutQuad});
    }

    // The finger circle is an invisible kinematic body that waits at its parked place. As a sensor
    // it notices cut-outs without pushing them; pickBegan() brings it under the finger.
    touchCircle_ = engine::newCircle(artGroup_, ad::parked.x, ad::parked.y, ad::fingerCircleRadius);
    touchCircle_->isVisible = false;
    touchCircle_->name = "touchCircle";
    touchCircleBody_ =
        g.physics.addBody(touchCircle_, {.type = engine::BodyType::Kinematic,
                                         .fixtures = {{.shape = engine::CircleShape{ad::fingerCircleRadius}}},
                                         .sensor = true});

    makeCutouts();
    whiteSheet_ = engine::newImageSheet(resource(ad::whiteSheet), ad::ripFrameW, ad::ripFrameH, ad::ripSheetW,
                                        ad::ripSheetH, ad::ripFrames);
    shadowSheet_ = engine::newImageSheet(resource(ad::shadowSheet), ad::ripFrameW, ad::ripFrameH,
                                         ad::ripSheetW, ad::ripSheetH, ad::ripFrames);
    whiteOut_.clear();
    makeOuterRects();
    makeBlackLines();
    makeCovers();
    for (const auto& line : blackLine_) line->toFront();

    // The lines appear one by one, the first after lineShowMs plus one step. The timers test their
    // reference because becomeBlobo() may have cleared the lines before they fire.
    for (size_t i = 0; i < blackLine_.size(); ++i) {
        engine::Ref<engine::Image> line = blackLine_[i];
        after(ad::lineShowMs + ad::lineShowStepMs * static_cast<double>(i + 1), [line] {
            if (line.alive()) line->isVisible = true;
        });
    }
}

// Table positions count in units of u and sizes in fractions of baseW, so the painting follows the
// screen size. index is the place in stijlMain_ plus one, and loosenCutouts() uses it to find the
// table row again.
void Art::makeCutouts() {
    const double u = ad::uFactor * game_.baseW, base = game_.baseW;
    stijlMain_.clear();
    for (size_t i = 0; i < ad::quadrixData.size(); ++i) {
        const ad::Cutout& row = ad::quadrixData[i];
        Cutout c;
        c.index = static_cast<int>(i) + 1;
        c.frontness = c.index;
        c.origX = c.startX = row.x * u;
        c.origY = c.startY = row.y * u;
        // A row of width 0.25 gives an image a quarter of base wide. Its window scale of 1 / 0.25
        // = 4 spreads the picture over four image widths, one base again, so the picture has the
        // same size in all cut-outs and their parts fit together.
        c.image = engine::newImage(artGroup_, resource(ad::stijlSheet), c.origX, c.origY, base * row.width,
                                   base * row.height);
        c.image->name = "main";
        // Each cut-out shows its own part of one painting centred on the group's origin.
        setWindow(c.image->fill, 1 / row.width, 1 / row.height, c.origX / base, c.origY / base);
        stijlMain_.push_back(std::move(c));
    }
}

// The first hiddenFields rectangles carry a picture, the rest are plain paper. The table's order
// has to stay, because ripBegan() and restack() tell the two kinds apart by index alone.
void Art::makeOuterRects() {
    const double u = ad::uFactor * game_.baseW;
    outerRect_.clear();
    for (size_t i = 0; i < ad::outerRectData.size(); ++i) {
        const ad::OuterRect& r = ad::outerRectData[i];
        auto rect = engine::newRect(artGroup_, r.x * u, r.y * u, r.w * u, r.h * u);
        if (i < ad::hiddenFields) {
            // The field's picture at the rectangle's full width, as high as it is wide, repeated downward.
            rect->fill = engine::Paint::picture(resource(i == 0 ? ad::blueField : ad::yellowField));
            rect->fill.scaleY = r.w / r.h;
            rect->fill.wrapX = rect->fill.wrapY = engine::Wrap::Repeat;
        } else {
            rect->setFillColor(ad::paper);
        }
        outerRect_.push_back(rect);
    }
}

void Art::makeBlackLines() {
    const double u = ad::uFactor * game_.baseW, base = game_.baseW;
    blackLine_.clear();
    for (const ad::BlackLine& row : ad::blackLineData) {
        auto line = engine::newImage(artGroup_, resource(ad::lineSheet), row.x * u, row.y * u,
                                     ad::lineWidthFactor * base, ad::lineHeightFactor * base);
        setWindow(line->fill, ad::lineFillScaleX, ad::lineFillScaleY, ad::lineFillX,
                  game_.ran(-100, 100) / 100.0);
        line->fill.wrapX = line->fill.wrapY = engine::Wrap::Repeat;
        line->blendMode = engine::BlendMode::Multiply;
        line->rotation = row.rotation;
        line->isVisible = false;
        blackLine_.push_back(line);
    }
}

// Lines count from 1 and the number must exist in the table. The position comes from the table, so
// the covers and the release tests do not need the line images.
Point Art::lineAt(int line) const {
    const double u = ad::uFactor * game_.baseW;
    const ad::BlackLine& row = ad::blackLineData[static_cast<size_t>(line - 1)];
    return {row.x * u, row.y * u};
}

void Art::makeCovers() {
    const double width = lineAt(1).x - lineAt(3).x + ad::coverExtraWidth;
    topCover_ = makeCover(lineAt(8).y + ad::topCoverOverlap - ad::coverHeight / 2, width, true);
    bottomCover_ = makeCover(lineAt(2).y + ad::coverHeight / 2, width, false);
}

// The paper lies inside a snapshot, so what is drawn there with the Erase blend, a rip or the hole
// for cut-out 4, cuts only the cover and lets the painting beneath show.
Art::Cover Art::makeCover(double y, double width, bool top) {
    Cover c;
    c.snapshot = engine::newSnapshot(artGroup_, 0, y, width, ad::coverHeight);
    c.cover = engine::newRect(c.snapshot->groupRef(), 0, 0, width, ad::coverHeight);
    c.cover->setFillColor(ad::paper);
    if (top) {
        engine::Mask mask{resource(ad::rectMask)};
        mask.scaleX = width / ad::maskSize;
        mask.scaleY = ad::coverHeight / ad::maskSize;
        c.snapshot->mask = mask;
        // Cut-out 4 reaches into the top margin and must stay visible through its cover.
        const Cutout& four = stijlMain_[3];
        // The snapshot's origin is its centre at (0, y), so y is taken off the cut-out's position
        // while x stays as it is.
        c.subtractRect = engine::newRect(c.snapshot->groupRef(), four.origX, four.origY - y,
                                         four.image->width(), four.image->height() - ad::subtractShorter);
        c.subtractRect->setFillColor(engine::Color{1, 1, 1, 1});
        c.subtractRect->blendMode = engine::BlendMode::Erase;
    }
    c.snapshot->invalidate();
    return c;
}

// Gives null for the painting, for None and for a cover not built; targetGroup() and toTarget()
// then fall back to the painting's group.
const Art::Cover* Art::coverOf(RipTarget target) const {
    if (target == RipTarget::TopCover && topCover_) return &*topCover_;
    if (target == RipTarget::BottomCover && bottomCover_) return &*bottomCover_;
    return nullptr;
}

engine::Ref<engine::Group> Art::targetGroup(RipTarget target) const {
    if (const Cover* c = coverOf(target)) return c->snapshot->groupRef();
    return artGroup_;
}

Point Art::toTarget(RipTarget target, Point screen) const {
    // A cover's local origin is its centre; it stands at x 0 in the painting, so its x is the painting's.
    if (const Cover* c = coverOf(target)) return c->snapshot->contentToLocal(screen);
    return artGroup_->contentToLocal(screen);
}

// A rip in a cover erases at once, while one in the painting grows as a white picture over a
// shadow that fades in. x and y are screen coordinates.
void Art::addRip(double x, double y, double scale, RipTarget target) {
    if (!artGroup_.alive() || target == RipTarget::None) return;
    const Point p = toTarget(target, {x, y});
    Stamp stamp;
    stamp.target = target;
    stamp.scale = scale;
    // Frames go round within 1 to ripFrames: with 8 frames the first stamp gets frame 2, the
    // seventh frame 8 and the eighth frame 1.
    stamp.frame = static_cast<int>((whiteOut_.size() + 1) % ad::ripFrames) + 1;
    const engine::Ref<engine::Group> parent = targetGroup(target);
    if (const Cover* c = coverOf(target)) {
        stamp.image =
            engine::newImage(parent, whiteSheet_, stamp.frame, p.x, p.y, ad::ripFrameW, ad::ripFrameH);
        stamp.image->xScale = stamp.image->yScale = scale;
        stamp.image->blendMode = engine::BlendMode::Erase;
        c->snapshot->invalidate();
    } else {
        stamp.shadow =
            engine::newImage(parent, shadowSheet_, stamp.frame, p.x, p.y, ad::ripFrameW, ad::ripFrameH);
        stamp.shadow->xScale = stamp.shadow->yScale = scale;
        stamp.shadow->alpha = 0;
        stamp.image =
            engine::newImage(parent, whiteSheet_, stamp.frame, p.x, p.y, ad::ripFrameW, ad::ripFrameH);
        stamp.image->xScale = stamp.image->yScale = ad::ripGrowFrom * scale;
        const engine::TweenOptions grow{
            .time = ad::ripGrowMs, .delay = ad::ripGrowDelayMs, .easing = engine::Easing::OutSine};
        game_.tweens().to(stamp.image, {{Prop::XScale, scale}, {Prop::YScale, scale}}, grow);
        game_.tweens().to(stamp.shadow, {{Prop::Alpha, 1}}, grow);
    }
    // The stamp joins the list before restack(), which would otherwise leave it lying above the
    // lines.
    whiteOut_.push_back(std::move(stamp));
    restack();
}

// Rips lie over the cut-outs and the hidden fields, under the side rectangles, the covers and the lines.
void Art::restack() {
    for (const Stamp& s : whiteOut_)
        if (s.image.alive()) s.image->toFront();
    for (size_t i = ad::hiddenFields; i < outerRect_.size(); ++i)
        if (outerRect_[i].alive()) outerRect_[i]->toFront();
    if (topCover_) topCover_->snapshot->toFront();
    if (bottomCover_) bottomCover_->snapshot->toFront();
    for (const auto& line : blackLine_)
        if (line.alive()) line->toFront();
}

void Art::ripBegan(const engine::TouchEvent& event) {
    if (ripTarget_ != RipTarget::Painting) {
        // Once a touch has begun on the painting, the hidden fields are painting too for the rest of the
        // visit.
        const Point p = artGroup_->contentToLocal({event.x, event.y});
        // The painting is the target unless a hidden field is hit. The first two fields belong to
        // the top cover, later ones to the bottom cover.
        ripTarget_ = RipTarget::Painting;
        for (size_t i = 0; i < ad::hiddenFields && i < outerRect_.size(); ++i) {
            const auto& r = outerRect_[i];
            const bool inside =
                std::abs(p.x - r->x) < r->width() / 2 && std::abs(p.y - r->y) < r->height() / 2;
            if (!inside) continue;
            ripTarget_ = i < 2 ? RipTarget::TopCover : RipTarget::BottomCover;
            break;
        }
    }
    addRip(event.x, event.y, 1, ripTarget_);
}

void Art::ripMoved(const engine::TouchEvent& event) {
    if (ripTarget_ == RipTarget::None) return;
    const Point p = toTarget(ripTarget_, {event.x, event.y});
    // Only stamps of the same target share its coordinates.
    const Stamp* newest = nullptr;
    // One stamp of this target nearer than ripSpacing is enough to give up, so going back over a
    // ripped place adds nothing. Otherwise newest ends as the stamp made last.
    for (const Stamp& s : whiteOut_) {
        if (s.target != ripTarget_ || !s.image) continue;
        if (len(s.image->x, s.image->y, p.x, p.y) < ad::ripSpacing) return;
        newest = &s;
    }
    const double d = newest ? len(newest->image->x, newest->image->y, p.x, p.y) : ad::ripSpacing;
    // A quick finger leaves wide gaps, and its rips are larger to fill them. With spacings of 20
    // and 60 and a fast scale of 2, a gap of 40 gives 1.5 and a gap of 100 is held at 2.
    const double scale =
        cut(map(d, ad::ripSpacing, ad::ripSpacingFast, 1, ad::ripScaleFast), 1, ad::ripScaleFast);
    addRip(event.x, event.y, scale, ripTarget_);
}

bool Art::bloboTest() const {
    bool lowerRight = false, upperRight = false, lowerLeft = false, upperLeft = false;
    const double l1 = lineAt(1).x, l3 = lineAt(3).x, l2 = lineAt(2).y, l6 = lineAt(6).y, l8 = lineAt(8).y;
    for (const Stamp& s : whiteOut_) {
        if (s.target != RipTarget::Painting || !s.image) continue;
        const double m = ad::cornerReach * s.scale, x = s.image->x, y = s.image->y;
        lowerRight = lowerRight || (x > l1 - m && y > l2 - m);
        upperRight = upperRight || (x > l1 - m && y < l6 + m);
        lowerLeft = lowerLeft || (x < l3 + m && y > l2 - m);
        upperLeft = upperLeft || (x < l3 + m && y < l8 + m);
    }
    return lowerRight && upperRight && lowerLeft && upperLeft && whiteOut_.size() > ad::bloboStamps;
}

// Only a touch whose target is a cover can start the movie. Both covers need a rip near the left
// and the right border; its height does not matter. x compares directly with the lines because the
// covers stand at x 0.
bool Art::movieTest() const {
    if (ripTarget_ != RipTarget::TopCover && ripTarget_ != RipTarget::BottomCover) return false;
    bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
    const double l1 = lineAt(1).x, l3 = lineAt(3).x;
    for (const Stamp& s : whiteOut_) {
        if (s.target == RipTarget::Painting || !s.image) continue;
        const double m = ad::cornerReach * s.scale, x = s.image->x;
        const bool top = s.target == RipTarget::TopCover;
        if (x > l1 - m)
            (top ? topRight : bottomRight) = true;
        else if (x < l3 + m)
            (top ? topLeft : bottomLeft) = true;
    }
    return topLeft && topRight && bottomLeft && bottomRight;
}

// Packs sixteen numbers, four for each cut-out: its centre on the screen, then width and height.
// xScale serves for both sizes because the group is scaled evenly.
void Art::exitToMovie() {
    std::vector<double> stub;
    for (int i = 1; i <= 4; ++i) {
        const Point c = cutoutOnScreen(i);
        const auto& image = cutout(i);
        stub.insert(stub.end(),
                    {c.x, c.y, image->width() * artGroup_->xScale, image->height() * artGroup_->xScale});
    }
    game_.staffelStub = std::move(stub);
    game_.switchScene("movie", true, [this] { destroy(); });
}

Point Art::cutoutOnScreen(int i) const {
    const auto& image = cutout(i);
    return artGroup_->localToContent({image->x, image->y});
}

}  // namespace vg::scenes

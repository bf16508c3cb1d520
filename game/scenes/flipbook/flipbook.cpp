// game/scenes/flipbook/flipbook.cpp: the flipbook chapter: building the stack and the cube, the frame's
// projection and flip, the reveal and camera swing, and the fingers' labels and the gull press.
#include "game/scenes/flipbook/flipbook.h"

#include <cstdio>

#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/misc/model_variants.h"

namespace vg::scenes {

namespace fd = flipbook_data;

namespace {

constexpr engine::Color white{1, 1, 1, 1};

engine::PictureSource resource(std::string_view file) {
    return engine::PictureSource{std::string(file)};
}

}  // namespace

// Pages 2 to n + 1 are spread evenly from -pageHalf to pageHalf, and page 1 shares the depth of
// page 2. With n = 5, pages 2 to 6 lie at -1, -0.5, 0, 0.5 and 1 times pageHalf. n must be greater
// than 1, or the division is by zero.
double Flipbook::pageZ(int page) const {
    if (page == 1) return -fd::pageHalf;
    return -fd::pageHalf + 2 * fd::pageHalf * (page - 2) / (mode_.n - 1);
}

// Point numbers start at 1, the vector at 0. The result is relative to the cube's group and is as
// old as the last projectModel() call.
engine::Point Flipbook::projected(int point) const {
    const ModelMarker& m = model_.markers[static_cast<size_t>(point - 1)];
    return {m.x, m.y};
}

void Flipbook::lay(const engine::Ref<engine::Rect>& picture, const std::array<int, 4>& points) const {
    for (size_t k = 0; k < 4; ++k) picture->corners[k] = projected(points[k]);
}

// The corners are relative to the cube's group, so its position is added to get a point that can
// be compared with a touch.
engine::Point Flipbook::gullCentre() const {
    engine::Point c{model_.group->x, model_.group->y};
    for (const engine::Point& p : gull_->corners) {
        c.x += p.x / 4;
        c.y += p.y / 4;
    }
    return c;
}

void Flipbook::start() {
    // Decided once: a reading of 0 or more selects the pressure mode for the whole run, a negative
    // one the finger count. build() lays out the stack for that choice, so it has to come last.
    pressureMode_ = game_.pressure >= 0;
    mode_ = pressureMode_ ? fd::pressureMode : fd::multitouchMode;
    flipTarget_ = flipF_ = 0;
    flipEase_ = fd::multitouchMode.ease;
    shownPage_ = 0;
    previousPage_ = fd::firstPreviousPage;
    // Stays at -1 until reveal() sets it to 0; from there swing() counts it up to 1.
    swingF_ = -1;
    pressureCancelled_ = gullActive_ = false;
    model_.yaw = model_.pitch = model_.zoom = 0;
    build();
}

void Flipbook::build() {
    root_ = engine::newGroup(game_.stage());
    model_.group = engine::newGroup(root_);
    model_.group->x = game_._w;
    model_.group->y = game_._h;
    const engine::Ref<engine::Group>& cube = model_.group;

    // The order is fixed: four corners for each page, the eight cube corners, then one point for
    // each marker. pagePoint(), cubePoint() and markerPoint() index into this list, so a change
    // here has to be matched there.
    model_.markers.clear();
    for (int page = 1; page <= pageCount(); ++page) {
        const double z = pageZ(page), h = fd::pageHalf;
        // The corners go round the square, not across it, because lay() hands them to the picture
        // in this order.
        for (const auto& [x, y] : {std::pair{-h, h}, {-h, -h}, {h, -h}, {h, h}})
            model_.markers.push_back({.xx = x, .yy = y, .zz = z});
    }
    for (const auto& s : fd::cubeCorners)
        model_.markers.push_back(
            {.xx = s[0] * fd::cubeHalf, .yy = s[1] * fd::cubeHalf, .zz = s[2] * fd::cubeHalf});
    for (int page = 1; page <= mode_.n; ++page) model_.markers.push_back({.zz = pageZ(page)});

    const engine::Sheet sheet =
        engine::newImageSheet(resource(mode_.sheet), fd::sheetFrameSize, fd::sheetFrameSize,
                              4 * fd::sheetFrameSize, 4 * fd::sheetFrameSize, fd::sheetFrames);
    auto newPage = [&](int page) {
        // No size of its own: its corners are laid on the projected page.
        auto picture = engine::newRect(cube, 0, 0, 0, 0);
        // The sheet runs against the page numbers: page 1 shows the last frame, page 2 the one
        // before it.
        picture->fill = engine::Paint::fromSheet(sheet, fd::sheetFrames + 1 - page);
        return picture;
    };

    // Back to front: the first page, the final tree, the gull and the dots, the markers, then the stack.
    pages_.clear();
    pages_.push_back(newPage(1));
    finalTree_ = engine::newImage(cube, resource(fd::finalTree), 0, 0, 0, 0);
    finalTree_->isVisible = false;
    gull_ = engine::newImage(cube, resource(fd::gull), 0, 0, 0, 0);
    for (int corner = 1; corner <= 8; ++corner)
        model_.markers[cubePoint(corner) - 1].node = engine::newCircle(cube, 0, 0, 1);

    markers_.clear();
    for (int page = 1; page <= mode_.n; ++page) {
        engine::Ref<engine::Node> marker;
        if (pressureMode_) {
            marker = engine::newImage(cube, resource(fd::dot), 0, 0, 4, 4);
        } else {
            // Numbered from the front: the deepest marker shows n, the nearest 1.
            auto number =
                engine::newText(cube, std::to_string(mode_.n + 1 - page), 0, 0, game_.monoFontBold, 30);
            number->xScale = number->yScale = 0.5;
            number->setFillColor(1);
            marker = number;
        }
        // Transparent until reveal(). eachFrame() switches isVisible separately, by depth, so a
        // marker needs both to be seen.
        marker->alpha = 0;
        markers_.push_back(marker);
    }
    for (int page = 2; page <= pageCount(); ++page) pages_.push_back(newPage(page));

    lines_.clear();
    for (size_t i = 0; i < fd::cubeEdges.size(); ++i) {
        // Has no length yet; placeLines() gives it one each frame.
        auto line = engine::newRect(cube, 0, 0, 0, 1);
        line->stroke = engine::Paint::picture(resource(fd::stroke));
        line->strokeWidth = 2;
        lines_.push_back(line);
    }

    labels_.clear();
    // Labels hang on the root and not on the cube, so they take touch positions as they are. The
    // pressure mode uses the first two, the number and the dot, so there must be at least two.
    for (int i = 0; i < fd::labelCount; ++i) {
        auto text = engine::newText(root_, "", 0, 0, game_.monoFont, 40);
        text->xScale = text->yScale = 0.5;
        text->anchorX = 0;
        text->setFillColor(1);
        text->isVisible = false;
        labels_.push_back({text, std::nullopt});
    }
}

void Flipbook::eachFrame() {
    if (!root_.alive()) return;
    // The gull is laid before this frame's projection, so it trails the cube by one frame.
    for (size_t k = 0; k < 4; ++k) {
        const ModelMarker& m = model_.markers[static_cast<size_t>(cubePoint(fd::gullCorners[k]) - 1)];
        gull_->corners[k] = {m.x, m.y};
    }
    // Uses the angles and zoom left by the previous frame. The input, flip and swing further down
    // change them for the next one.
    projectModel(model_, model_.yaw, model_.pitch, model_.zoom, flipbookModel.projection);
    for (int page = 1; page <= pageCount(); ++page)
        lay(pages_[static_cast<size_t>(page - 1)],
            {pagePoint(page, 1), pagePoint(page, 2), pagePoint(page, 3), pagePoint(page, 4)});
    if (finalTree_->isVisible)
        lay(finalTree_, {pagePoint(1, 1), pagePoint(1, 2), pagePoint(1, 3), pagePoint(1, 4)});
    for (int corner = 1; corner <= 8; ++corner) {
        const ModelMarker& m = model_.markers[static_cast<size_t>(cubePoint(corner) - 1)];
        m.node->x = m.x;
        m.node->y = m.y;
    }
    placeLines();

    // A finger held since another game phase must not turn pages here. While this is false the
    // last target stays in force.
    if (game_.touchStartAtGamePhase == game_.gamePhase && game_.gamePhase == twig::flipbook) readInput();
    flipTarget_ = cut(flipTarget_);
    // Covers the share flipEase_ of the remaining way in each frame; an ease of 1 arrives at once.
    flipF_ = lerp(flipF_, flipTarget_, flipEase_);
    showPage();
    model_.zoom = fd::zoomPerFlip * flipF_;

    const double shownZ = pageZ(shownPage_);
    for (int page = 1; page <= mode_.n; ++page) {
        const engine::Point p = projected(markerPoint(page));
        const engine::Ref<engine::Node>& marker = markers_[static_cast<size_t>(page - 1)];
        marker->x = p.x;
        marker->y = p.y;
        // Strictly deeper than the shown page, so with page 2 on show no marker is visible; they
        // appear as the stack closes again. shownPage_ must be up to date, which is why showPage()
        // runs before this loop.
        marker->isVisible = pageZ(page) < shownZ;
    }
    swing();
    updateLabels();
}

// An edge is a thin rectangle set on the middle of its two corners. From (0, 0) to (30, 40) it is
// centred on (15, 20), 50 long and turned about 53 degrees.
void Flipbook::placeLines() {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const ModelMarker& a = model_.markers[static_cast<size_t>(cubePoint(fd::cubeEdges[i][0]) - 1)];
        const ModelMarker& b = model_.markers[static_cast<size_t>(cubePoint(fd::cubeEdges[i][1]) - 1)];
        const engine::Ref<engine::Rect>& line = lines_[i];
        line->x = (a.x + b.x) / 2;
        line->y = (a.y + b.y) / 2;
        line->setSize(len(a.x, a.y, b.x, b.y), 1);
        line->rotation = deg(std::atan2(b.y - a.y, b.x - a.x));
        // The edge's mean depth decides whether it goes behind everything in the cube or in front
        // of it. This is repeated each frame because the swing changes the depths.
        if ((a.z + b.z) / 2 < 0)
            line->toBack();
        else
            line->toFront();
    }
}

void Flipbook::readInput() {
    const ChapterContext& g = game_;
    if (pressureMode_) {
        if (g.pressure >= 0) {
            // Pressure is followed directly. The slower ease returns when the press is cancelled.
            flipEase_ = 1;
            flipTarget_ = g.pressure / mode_.targetDivisor;
        }
    } else if (!g.simulator()) {
        // The flip follows the number of fingers: with a divisor of 5, three fingers would aim at
        // 0.6. In the simulator moved() sets the target instead.
        flipTarget_ = static_cast<double>(g.touchId.size()) / mode_.targetDivisor;
    }
    // Comes last so that it overrides the reading above: a cancelled press eases back to the
    // closed stack however hard the finger still pushes.
    if (pressureCancelled_) {
        flipEase_ = fd::multitouchMode.ease;
        flipTarget_ = 0;
    }
}

void Flipbook::showPage() {
    // A flip of 0 shows the top page and 1 shows page 2. With 17 pages, a flip of 0.8 gives 17 -
    // 12 = page 5.
    shownPage_ = static_cast<int>(round(lerp(pageCount(), 2, flipF_)));
    // Felt once per page change, not per frame, and more strongly towards the end of the stack.
    if (shownPage_ != previousPage_) {
        if (shownPage_ == 2)
            game_.vibrateHeavy();
        else if (shownPage_ <= 5)
            game_.vibrate();
        else
            game_.vibrateLight();
    }
    previousPage_ = shownPage_;
    // Starts at 2 because page 1 stays visible as the ground under the shown page.
    for (int page = 2; page <= pageCount(); ++page)
        pages_[static_cast<size_t>(page - 1)]->isVisible = page == shownPage_;
    // Coming back to page 2 later must not restart the fade and the swing.
    if (shownPage_ == 2 && !revealed()) reveal();
}

void Flipbook::reveal() {
    finalTree_->isVisible = true;
    finalTree_->alpha = fd::finalRevealAlpha;
    game_.tweens().to(finalTree_, {{engine::Prop::Alpha, 1}},
                      {.time = fd::finalRevealMs, .easing = engine::Easing::InOutSine});
    // eachFrame() has already passed its own laying step when this runs, so without this the tree
    // would have no area in its first frame.
    lay(finalTree_, {pagePoint(1, 1), pagePoint(1, 2), pagePoint(1, 3), pagePoint(1, 4)});
    for (const auto& marker : markers_) marker->alpha = 1;
    swingF_ = 0;
}

void Flipbook::swing() {
    if (!revealed()) return;
    // Counted in frames, not in time: the swing takes swingFrames calls and then holds its final
    // angles.
    swingF_ = std::min(1.0, swingF_ + 1.0 / fd::swingFrames);
    const double s = smoothenMore(swingF_);
    model_.yaw = fd::swingYaw * s;
    model_.pitch = fd::swingPitch * s;
}

void Flipbook::updateLabels() {
    if (pressureMode_) {
        char text[16];
        std::snprintf(text, sizeof text, "%.3f", flipF_);
        labels_[0].text->setText(text);
    } else {
        int number = 0;
        for (const Label& label : labels_)
            if (label.text->isVisible) label.text->setText(std::to_string(++number));
    }
    if (game_.touchId.empty() && labels_[0].text->isVisible) hideLabels();
}

// Hides only; the labels keep their touch ids until ended() frees them.
void Flipbook::hideLabels() {
    for (Label& label : labels_) label.text->isVisible = false;
}

void Flipbook::touch(const engine::TouchEvent& event) {
    if (!root_.alive() || game_.touchStartAtGamePhase != game_.gamePhase) return;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            began(event);
            break;
        case engine::TouchPhase::Moved:
            moved(event);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            ended(event);
            break;
    }
}

void Flipbook::began(const engine::TouchEvent& event) {
    // Before the reveal the gull cannot be pressed.
    if (revealed()) {
        const engine::Point c = gullCentre();
        if (len(event.x, event.y, c.x, c.y) < fd::gullReach) {
            gullActive_ = true;
            gull_->fill.color = fd::pressedTint;
        }
    }
    // The finger takes the first free label; when none is free it goes without one.
    for (Label& label : labels_) {
        if (label.belongsToTouchId) continue;
        label.belongsToTouchId = event.id;
        label.text->x = event.x + fd::labelOffset;
        label.text->y = event.y - fd::labelOffset;
        label.text->isVisible = true;
        break;
    }
    // A new touch lifts an earlier cancel, but a second finger in the pressure mode sets it again
    // below.
    pressureCancelled_ = false;
    if (!pressureMode_) return;
    Label& dot = labels_[1];
    dot.text->setText("\u25CF");
    dot.text->x = event.x;
    dot.text->y = event.y;
    dot.text->isVisible = true;
    if (game_.touchId.size() > 1) {
        pressureCancelled_ = true;
        hideLabels();
    }
}

void Flipbook::moved(const engine::TouchEvent& event) {
    // Stands in for pressure or fingers: a pointer at a quarter of the width flips a quarter of
    // the way.
    if (game_.simulator()) flipTarget_ = event.x / game_._W;
    if (!pressureMode_) {
        for (Label& label : labels_)
            if (label.belongsToTouchId == event.id) {
                label.text->x = event.x + fd::labelOffset;
                label.text->y = event.y - fd::labelOffset;
            }
        return;
    }
    // Stays set until the next touch begins, even if the finger slides back.
    if (len(event.x, event.y, event.xStart, event.yStart) > fd::slideCancel) pressureCancelled_ = true;
    const engine::Ref<engine::Text>& dot = labels_[1].text;
    if (!pressureCancelled_) {
        // The dot gives way by 30 percent of the slide: from 100 with the finger at 150 it stands
        // at 115. Once cancelled, it goes a tenth of the way back to the start with each move
        // event.
        dot->x = lerp(event.xStart, event.x, 0.3);
        dot->y = lerp(event.yStart, event.y, 0.3);
    } else {
        dot->x = lerp(dot->x, event.xStart, 0.1);
        dot->y = lerp(dot->y, event.yStart, 0.1);
    }
}

void Flipbook::ended(const engine::TouchEvent& event) {
    // Where the finger lifts does not matter once the gull was pressed; the end screen gets the
    // gull's centre, not the touch's position.
    if (gullActive_) {
        gull_->fill.color = white;
        const engine::Point c = gullCentre();
        game_.makeEndPossible("final");
        game_.endScreen("flipbook", c.x, c.y);
    }
    for (Label& label : labels_)
        if (pressureMode_ || label.belongsToTouchId == event.id) {
            label.belongsToTouchId.reset();
            label.text->isVisible = false;
        }
}

void Flipbook::blink() {
    destroy();
    game_.makeTree();
}

// Everything was built under root_, so removing it takes the pictures off the screen; the rest
// drops the references. eachFrame() and touch() test root_ before they use the lists emptied here.
void Flipbook::destroy() {
    if (root_) root_->removeSelf();
    root_.reset();
    model_.group.reset();
    model_.markers.clear();
    pages_.clear();
    markers_.clear();
    lines_.clear();
    labels_.clear();
    finalTree_.reset();
    gull_.reset();
}

}  // namespace vg::scenes

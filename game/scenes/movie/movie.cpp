// game/scenes/movie/movie.cpp: the movie chapter's composition and zoom, the clips' taps, self-pauses, ends
// and restarts, the music they switch, and the teardown.
#include "game/scenes/movie/movie.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio.h"
#include "game/main/shell/chapter_context.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"

namespace vg::scenes {

namespace md = movie_data;
using engine::Prop;

MovieLayout movieLayout(const StaffelStub& handOff, double halfWidth) {
    const auto* list = std::get_if<std::vector<double>>(&handOff);
    // Falls back as well when the centre or width is not finite or the width is not above 0. Both
    // values then come from the defaults, never one from each source.
    const bool usable =
        list && list->size() >= 3 && std::isfinite((*list)[1]) && std::isfinite((*list)[2]) && (*list)[2] > 0;
    MovieLayout l;
    l.centreY = usable ? (*list)[1] : md::defaultCutouts[1];
    l.side = (usable ? (*list)[2] : md::defaultCutouts[2]) * md::artOverFlowCompensation;

    const double S = l.side, Y = l.centreY, g = md::gap, x = halfWidth;
    const double h2 = md::stripHeight * S;
    // The two widths and the gap between them add up to the big side. With the default hand-off S
    // is 274.75 * 0.97 = 266.51, w3 is 96.61 and w4 is 165.90, and with the gap of 4 they make
    // 266.51 again.
    const double w3 = md::leftShare * S - g / 2, h3 = md::waterAspect * w3;
    const double w4 = (1 - md::leftShare) * S - g / 2;
    const double h5 = w3 * md::rocketAspect, h6 = w4 * md::wobblyAspect, h7 = S * md::toyAspect;
    auto& s = l.slots;
    // Boxes are stored by their centres, with y growing downwards. Slots 3 and 4 share a bottom
    // edge one gap above the big square but differ in height, so 5 and 6 each stack on their own
    // column. Later entries read earlier ones, so the order of these lines counts.
    s[0] = {x, Y, S, S};
    s[1] = {x, Y + S / 2 + g + h2 / 2, S, h2};
    s[2] = {x - S / 2 + w3 / 2, Y - S / 2 - g - h3 / 2, w3, h3};
    s[3] = {x + S / 2 - w4 / 2, Y - S / 2 - g - w4 / 2, w4, w4};
    s[4] = {s[2].x, s[2].y - h3 / 2 - g - h5 / 2, w3, h5};
    s[5] = {s[3].x, s[3].y - w4 / 2 - g - h6 / 2, w4, h6};
    s[6] = {x, s[1].y + h2 / 2 + g + h7 / 2, S, h7};
    return l;
}

// ---- start
// ---------------------------------------------------------------------------------------------------

void Movie::start() {
    ChapterContext& g = game_;
    g.stageRoot().background = {0, 0, 0, 1};
    g.gamePhase = md::phase::watching;
    g.makeEndPossible("error");
    findLoudChannels();

    group_ = engine::newGroup(g.stage());
    const MovieLayout layout = movieLayout(g.staffelStub, g._w);
    zoom(layout);
    // Slots must be made in order from 1, because `makeSlot` appends and the end handler later
    // finds its slot at number - 1.
    for (int n = 1; n <= md::slotCount; ++n) makeSlot(n, layout.slots[n - 1]);
}

// The art chapter leaves the tree's stem and its own loud; pausing clips 2 and 4 silences them.
void Movie::findLoudChannels() {
    loud_ = {1, 1};
    bool first = true;
    // The first loud channel found goes with clip 2, and each later one overwrites the other
    // entry, so the last wins: loud channels 3, 7 and 12 give 3 and 12. An entry without a match
    // stays at 1.
    for (int ch = 1; ch <= md::musicChannels; ++ch) {
        if (game_.audio().volume(ch) <= md::loudAbove) continue;
        loud_[first ? 0 : 1] = ch;
        first = false;
    }
}

void Movie::zoom(const MovieLayout& layout) {
    const ChapterContext& g = game_;
    // Fits the big clip and a gap on each side into the screen's width: at a width of 384 and the
    // default side of 266.51, 384 / 274.51 gives about 1.4 before the tablet's deduction.
    const double z = g._W / (layout.side + 2 * md::gap) - md::zoomTabletLess * g.iPadOne;
    // Scaling works from the group's origin in the corner, so the position moves too. The X target
    // keeps the middle of the screen in the middle, and the Y target brings the big clip's centre
    // to 25 units below it.
    game_.tweens().to(group_,
                      {{Prop::XScale, z},
                       {Prop::YScale, z},
                       {Prop::X, g._W * (0.5 - z / 2)},
                       {Prop::Y, g._H * (0.5 - z / 2) - (layout.centreY - g._h) * z + md::zoomBelowCentre}},
                      {.time = md::zoomMs, .delay = md::zoomDelayMs, .easing = engine::Easing::InOutSine});
}

void Movie::makeSlot(int number, const SlotBox& box) {
    VideoSlot& s = slots_.emplace_back();
    s.number = number;
    s.box = box;
    const md::SlotData& d = data(s);
    auto picture = [](std::string_view file) { return engine::PictureSource{std::string(file)}; };

    // One unit smaller than the clip each way, so the still does not show round the clip's edge.
    s.preview = engine::newImage(group_, picture(d.still), box.x, box.y, box.width - 1, box.height - 1);
    s.pauseIcon = engine::newImage(group_, picture(md::pauseIcon), box.x, box.y, md::iconSize, md::iconSize);
    s.pauseWheel =
        engine::newImage(group_, picture(md::pauseWheel), box.x, box.y, md::iconSize, md::iconSize);
    s.pauseWheel->xScale = -1;
    const bool big = number <= md::windowSlots;
    const double sweetSize = big ? md::bigSweetIconSize : md::smallSweetIconSize;
    const std::string sweet = big ? std::string(md::bigSweetIconPrefix) + std::to_string(number) + ".png"
                                  : std::string(md::smallSweetIcon);
    s.sweetIcon = engine::newImage(group_, picture(sweet), box.x, box.y, sweetSize, sweetSize);
    s.sweetIcon->isVisible = false;
    // The small clips may pause themselves in their first run. The big ones are armed only by
    // `clipEnded`, so the player gets a full run to tap them first.
    s.pauseMe = !big;

    const std::string_view clip = android_ && number == 1 ? md::androidChampagne : d.clip;
    s.view = game_.videos().make(group_, std::string(clip), box.x, box.y, box.width, box.height);
    s.view.play();
    // Captures the number, not the slot: `slots_` is still growing here, and a reallocation would
    // leave a reference dangling.
    s.view.setOnEnd([this, number] { clipEnded(slots_[number - 1]); });
}

std::optional<md::SpotWindow> Movie::window(const VideoSlot& s) const {
    return md::acceptableSpotData(s.number, android_);
}

// ---- every frame
// ---------------------------------------------------------------------------------------------

void Movie::eachFrame() {
    if (!group_.alive() || game_.gamePhase != md::phase::watching) return;
    // Runs before the star check, so a clip that pauses itself in this frame already counts
    // towards the star.
    watchingFrame();
    if (starReady()) starAppears();
}

void Movie::watchingFrame() {
    const bool lidsClosing = game_.blinkTopXScale() >= md::eyelidHidesAt;
    for (VideoSlot& s : slots_) {
        s.pauseWheel->rotation += md::wheelDegreesPerFrame;
        // Android leaves the loop here: its clips never pause themselves and are not hidden by the
        // lids. The first four only pulse their sweet icon between 0.65 and 0.75.
        if (android_) {
            if (s.number <= md::windowSlots)
                s.sweetIcon->xScale = s.sweetIcon->yScale =
                    md::pulseScale + md::pulseDepth * std::sin(game_.time * md::pulseRate);
            continue;
        }
        if (s.number > 1) selfPause(s);
        // Written every frame, so hiding a clip for longer takes `held`; a bare visibility change
        // would be undone on the next frame.
        if (s.view) s.view.node()->isVisible = !lidsClosing && !s.held;
    }
}

void Movie::selfPause(VideoSlot& s) {
    const double t = s.view.currentTime();
    const std::optional<double> spot = data(s).sweetSpot;
    // Fires on the first frame past the spot, such as just after 4.1 s for clip 2, but not in the
    // last 0.1 s. Clip 1 has no spot and never gets past this.
    if (!s.pauseMe || s.paused || !spot || t <= *spot || t <= 0 || t >= s.view.totalTime() - md::endMargin)
        return;
    // Cleared so that a clip the player resumes past its spot does not pause again at once; the
    // next end arms it anew.
    s.pauseMe = false;
    s.paused = true;
    s.view.pause();
    showIcons(s, true);
    // The small clips vanish altogether, which also puts them below `hitAlpha`, so they cannot be
    // tapped back into play.
    s.view.node()->alpha = s.number <= md::windowSlots ? md::selfPausedAlpha : md::selfPausedSmallAlpha;
    switchChannel(s, false);
    tintStill(s, true);
}

bool Movie::starReady() const {
    // Being paused is not enough: a tap outside the window shows the pause icon instead of the
    // sweet one, and that clip holds the star back.
    return std::all_of(slots_.begin(), slots_.begin() + md::windowSlots,
                       [](const VideoSlot& s) { return s.paused && s.sweetIcon->isVisible; });
}

// ---- taps
// ----------------------------------------------------------------------------------------------------

void Movie::touch(const engine::TouchEvent& event) {
    // A touch that began in an earlier phase is dropped, so the finger still down when the star
    // appears cannot also press the asterisk.
    if (!group_.alive() || game_.touchStartAtGamePhase != game_.gamePhase) return;
    if (game_.gamePhase == md::phase::watching) {
        if (event.phase == engine::TouchPhase::Began) tap(event.x, event.y);
    } else if (game_.gamePhase == md::phase::starAppeared) {
        pressAsterisk(event);
    }
}

void Movie::tap(double x, double y) {
    for (VideoSlot& s : slots_) {
        if (!hits(s, x, y)) continue;
        // Flipped before the helpers run, and the music follows the new state: pausing clip 2 or 4
        // fades its channel out, resuming fades it in.
        s.paused = !s.paused;
        if (s.paused)
            pauseByTap(s);
        else
            resumeByTap(s);
        switchChannel(s, !s.paused);
    }
}

// Strictly inside the clip's box on screen, once its clock runs, and not faded out.
bool Movie::hits(const VideoSlot& s, double x, double y) const {
    if (!s.view || s.dead) return false;
    // Slots 5 to 7 have no Android window, so they cannot be tapped there.
    if (android_ && !window(s)) return false;
    const engine::Point c = group_->localToContent({s.box.x, s.box.y});
    // The box is in group units, so its half sizes take the group's current scale. This keeps taps
    // accurate while the zoom is running; x and y scale are always equal.
    const double hw = s.box.width / 2 * group_->xScale, hh = s.box.height / 2 * group_->xScale;
    return std::abs(x - c.x) < hw && std::abs(y - c.y) < hh && s.view.currentTime() != 0 &&
           s.view.node()->alpha > md::hitAlpha;
}

void Movie::pauseByTap(VideoSlot& s) {
    s.view.pause();
    tintStill(s, true);
    const std::optional<md::SpotWindow> w = window(s);
    // Clip 2 on iOS is sweet between 3.5 and 4.8 s: a pause at 4 shows the sweet icon, one at 3
    // the pause icon. Clips without a window are never sweet when tapped.
    const bool sweet = w && w->contains(s.view.currentTime());
    showIcons(s, sweet);
    if (android_) {
        if (sweet) killSlot(s);
        return;
    }
    if (sweet)
        s.view.node()->alpha = s.number == 3 ? md::sweetWaterAlpha : md::sweetAlpha;
    else
        s.view.node()->alpha = md::pausedAlpha;
}

void Movie::resumeByTap(VideoSlot& s) {
    s.view.play();
    if (!android_) s.view.node()->alpha = 1;
    // The slot may have been paused again within these 100 ms, in which case the still must stay
    // black.
    after(md::stillRestoreMs, [this, &s] {
        if (!s.paused && !s.dead) tintStill(s, false);
    });
}

// On Android a clip paused in its window stays so for good: its own sweet still stands in its place.
void Movie::killSlot(VideoSlot& s) {
    // Set before the delayed removal, so the slot refuses taps at once. It stays paused with its
    // sweet icon showing, and so keeps counting for the star.
    s.dead = true;
    after(md::androidRemoveMs, [&s] { s.view.removeSelf(); });
    // The name is put together from the slot's data: clip 2 gives tex/movie/jelly_sweet.jpg.
    s.preview->fill = engine::Paint::picture(
        {std::string(md::folder) + std::string(data(s).name) + std::string(md::sweetSuffix)});
    s.preview->alpha = md::androidSweetStillAlpha;
}

// ---- ends
// ----------------------------------------------------------------------------------------------------

void Movie::clipEnded(VideoSlot& s) {
    if (game_.gamePhase != md::phase::watching) return;
    s.view.seek(0);
    showIcons(s, false);
    if (android_) {
        if (s.number > md::windowSlots) {
            // Removed only once its own end event has returned.
            s.dead = true;
            s.preview->alpha = 0;
            after(0, [&s] { s.view.removeSelf(); });
            return;
        }
        s.preview->fill = engine::Paint::picture(
            {std::string(md::folder) + std::string(data(s).name) + std::string(md::beginningSuffix)});
        // The phase can change during the half second's hold, so it is checked again before the
        // clip restarts.
        after(md::endHoldMs, [this, &s] {
            if (game_.gamePhase == md::phase::watching && !s.dead) s.view.play();
        });
        return;
    }
    // This is where clips 2 to 4 first get leave to pause themselves, from their second run on.
    after(md::pauseMeMs, [&s] { s.pauseMe = true; });
    s.held = true;
    s.view.node()->isVisible = false;
    after(md::endHoldMs, [this, &s] {
        if (game_.gamePhase != md::phase::watching) return;
        s.held = false;
        // The lids may have begun to close during the hold, so the clip is not simply switched
        // back on.
        s.view.node()->isVisible = game_.blinkTopXScale() < md::eyelidHidesAt;
        s.view.play();
    });
}

// ---- helpers
// ---------------------------------------------------------------------------------------------------

void Movie::showIcons(VideoSlot& s, bool sweet) {
    s.pauseIcon->isVisible = s.pauseWheel->isVisible = !sweet;
    s.sweetIcon->isVisible = sweet;
}

// With a black still behind it, a paused clip at alpha 0.7 looks darkened rather than see-through.
void Movie::tintStill(VideoSlot& s, bool black) {
    s.preview->fill.color = black ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
}

void Movie::switchChannel(const VideoSlot& s, bool on) {
    // Only clips 2 and 4 have a music channel; for the others this does nothing.
    if (s.number != 2 && s.number != 4) return;
    game_.audio().fade(loud_[s.number == 2 ? 0 : 1], on ? 1 : 0, md::fadeMs);
}

// Every delayed step acts only while the chapter still runs; `destroy` cancels what is left.
void Movie::after(double ms, std::function<void()> fn) {
    // Drops the timers that have already fired, or the list would grow with each tap and each
    // clip's end.
    std::erase_if(timers_, [](const engine::TimerHandle& t) { return !t.active(); });
    timers_.push_back(game_.timers().after(ms, [this, fn = std::move(fn)] {
        if (game_.twig == twig::movie && group_.alive()) fn();
    }));
}

// ---- leaving
// ---------------------------------------------------------------------------------------------------

void Movie::blink() {
    destroy();
    game_.makeTree();
}

void Movie::destroy() {
    // Cancelled before the slots are cleared, because waiting callbacks hold references into
    // `slots_`.
    for (const auto& t : timers_) t.cancel();
    timers_.clear();
    asteriskBody_.remove();
    boxBody_.remove();
    if (endAsterisk_) endAsterisk_->removeSelf();
    endAsterisk_.reset();
    asteriskTouched_ = false;
    // Each view goes with its decoder and sound before the group that holds it.
    for (VideoSlot& s : slots_) {
        for (auto* node : {&s.preview, &s.pauseWheel, &s.pauseIcon, &s.sweetIcon})
            if (*node) (*node)->removeSelf();
        s.view.removeSelf();
    }
    slots_.clear();
    if (group_) group_->removeSelf();
    group_.reset();
    // Held by the shared context rather than by this class, so it would outlive the chapter if it
    // were not removed here.
    if (game_.contrastBg) game_.contrastBg->removeSelf();
    game_.contrastBg.reset();
}

nlohmann::json Movie::stateJson() const {
    nlohmann::json slots = nlohmann::json::array();
    for (const VideoSlot& s : slots_)
        slots.push_back({{"paused", s.paused},
                         {"sweet", s.sweetIcon->isVisible},
                         {"pauseMe", s.pauseMe},
                         {"dead", s.dead},
                         {"time", s.view.currentTime()},
                         {"length", s.view.totalTime()},
                         {"playing", s.view.isPlaying()},
                         {"alpha", s.view ? nlohmann::json(s.view.node()->alpha) : nlohmann::json()},
                         {"visible", s.view ? nlohmann::json(s.view.node()->isVisible) : nlohmann::json()}});
    const engine::Point gravity = game_.physics.gravity();
    nlohmann::json j{
        {"slots", slots}, {"loudChannels", {loud_[0], loud_[1]}}, {"gravity", {gravity.x, gravity.y}}};
    // The zoom and asterisk entries appear only while their nodes exist, so a reader must allow
    // for their absence.
    if (group_) j["zoom"] = {{"scale", group_->xScale}, {"x", group_->x}, {"y", group_->y}};
    if (endAsterisk_) {
        const engine::Point at = asteriskOnScreen();
        j["asterisk"] = {{"x", at.x},
                         {"y", at.y},
                         {"rotation", endAsterisk_->rotation},
                         {"touched", asteriskTouched_},
                         {"static", asteriskBody_.type() == engine::BodyType::Static}};
    }
    return j;
}

}  // namespace vg::scenes

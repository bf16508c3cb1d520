// game/main/intro/intro_final_tick.cpp: what the final changes in each beat tick: glitch pictures that grow
// with time and touch, flow pictures, the star glitch, the slowing zoom-out, black letters and replayed
// strokes.
#include <algorithm>
#include <cmath>

#include "engine/device/services.h"
#include "engine/render/picture_cache.h"
#include "game/main/intro/intro.h"
#include "game/main/intro/intro_props_data.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace id = intro_data;
namespace fd = intro_final_data;
namespace ipd = intro_props_data;

namespace {

bool whole(double v) {
    return v == std::floor(v);
}

// A whole number in [-a, a]: the jitter of the glitches.
int jitter(Game& g, double a) {
    const int k = static_cast<int>(std::floor(a));
    return g.ran(-k, k);
}

void showEdgeColour(engine::Rect& backdrop, const engine::Rect& image, double offset) {
    backdrop.fill = engine::Paint::picture(image.fill.image);
    backdrop.fill.color = image.fill.color;
    backdrop.fill.x = backdrop.fill.y = offset;
}

}  // namespace

void Intro::finalTickStart() {
    engine::Rect* camera = final_.finalCameraRect.get();
    if (!camera) return;
    if (currentSet_ > fd::cameraSet) {
        game_.device().camera.stop();
        camera->removeSelf();
        final_.finalCameraRect = nullptr;
        return;
    }
    if (!camera->isVisible) return;
    camera->alpha = fd::cameraRestAlpha;
    camera->xScale = camera->yScale = fd::cameraRestAlpha;
}

// Outside the final every tick is the next picture. In the final an opaque glitch holds: the counter
// creeps on in quarter steps, and from a quarter on only now and then.
void Intro::advanceFrame(const fd::FinalRow* row) {
    Game& g = game_;
    const bool additive = g.rotoImage->blendMode == engine::BlendMode::Add;
    if (!g.finalMode || additive || (row && row->kind == fd::Kind::Flow) || currentSet_ == id::setCount) {
        rotoFrame_ += 1;
    } else if (whole(rotoFrame_) || g.ran(100) < fd::creepChance) {
        rotoFrame_ += fd::creepStep;
    }
}

// Static styles loop over their glitch pictures; a finger on the screen glitches every picture.
int Intro::finalLoop(int n, const fd::FinalRow& row, double& level) {
    const int from = row.first();
    n = id::loopPicture(n, from, row.last());
    if (game_.touching) {
        level = 1;
        if (rotoFrame_ < from) {
            rotoFrame_ = from;
            n = from;
        }
    }
    return n;
}

void Intro::staticGlitch(int n, const fd::FinalRow& row) {
    Game& g = game_;
    const id::IntroSet& s = runningSet();
    const std::string base =
        "tex/" + g.finalFolderName + "/" + std::string(s.style) + "/" + std::to_string(n);
    // Successive glitch ticks on one picture cycle through its variants up to the first missing one.
    std::string file = base + ".png";
    if (finaleLayer_ > 0) {
        const std::string variant = base + "_" + std::to_string(finaleLayer_) + ".png";
        if (g.runtime().pictures().exists(engine::BaseDir::Resource, variant))
            file = variant;
        else
            finaleLayer_ = 0;
    }
    finaleLayer_ += 1;

    engine::Rect& image = *g.rotoImage;
    image.fill.image = engine::PictureSource{file};
    image.blendMode = engine::BlendMode::Normal;
    const double shake = 0.001 * 0.8 / image.xScale;
    image.anchorX = 0.5 + g.ran(-4, 4) * shake;
    image.anchorY = (row.vAnchor >= 0 ? row.vAnchor : s.vAnchor) + g.ran(-4, 4) * shake;
    image.rotation = g.ran(-8, 8) * 0.05;
    pullCorners(5 * glitchLevel);
    const double v = g.ran(90, 100) * 0.01;
    image.fill.color = {v - g.ran(10) * 0.01, v - g.ran(10) * 0.01, v - g.ran(10) * 0.01, 1};
    g.grainFg->isVisible = false;
    showEdgeColour(*g.rotoBg, image, fd::backdropOffset);
    if (g.ran(100) < fd::strokeWipeChance) removeStrokes();
    if (currentSet_ == fd::cameraSet && final_.finalCameraRect) showCameraThrough(n);
}

// Flow pictures take the place of the ordinary ones, drawn opaque like a glitch but steady.
void Intro::flowPicture(int n, const fd::FinalRow&) {
    Game& g = game_;
    const id::IntroSet& s = runningSet();
    engine::Rect& image = *g.rotoImage;
    image.fill.image = engine::PictureSource{"tex/" + g.finalFolderName + "/" + std::string(s.style) + "/" +
                                             std::to_string(n) + ".png"};
    image.fill.color = {1, 1, 1, 1};
    image.blendMode = engine::BlendMode::Normal;
    image.anchorY = s.vAnchor;
    image.rotation = 0;
    if (g.touching)
        pullCorners(5 * glitchLevel);
    else
        image.corners = {};
    g.grainFg->isVisible = false;
    showEdgeColour(*g.rotoBg, image, fd::backdropOffset);
}

// The corners near the finger follow it; without a finger they drift on slow circles.
void Intro::pullCorners(double a) {
    Game& g = game_;
    const std::array<engine::Point, 4> at{{{0, 0}, {0, g._H}, {g._W, g._H}, {g._W, 0}}};
    for (size_t c = 0; c < at.size(); ++c) {
        engine::Point& corner = g.rotoImage->corners[c];
        if (g.touching) {
            const double d = len(at[c].x, at[c].y, g.touchOldX, g.touchOldY);
            const double w = std::min(0.1, 20 / (d + 20));
            corner = {jitter(g, a) + (g.touchOldX - g._w) * w, jitter(g, a) + (g.touchOldY - g._h) * w};
        } else {
            const double f = fd::cornerSpeeds[c];
            corner = {jitter(g, a) + std::sin(g.time * f) * a, jitter(g, a) + std::cos(g.time * f) * a};
        }
    }
}

// Where the window picture has a camera mask, the player's own face shows through it.
void Intro::showCameraThrough(int n) {
    Game& g = game_;
    const std::string mask = "tex/" + g.finalFolderName + "/" + std::string(runningSet().style) + "/" +
                             std::to_string(n) + "_mask.png";
    if (!g.runtime().pictures().exists(engine::BaseDir::Resource, mask)) return;
    engine::Rect& camera = *final_.finalCameraRect;
    const engine::Rect& image = *g.rotoImage;
    const double s = camera.width() / fd::cameraMaskWidth;
    camera.alpha = fd::cameraShownAlpha;
    camera.isVisible = true;
    camera.mask = engine::Mask{.source = engine::PictureSource{mask}, .scaleX = s, .scaleY = s};
    camera.xScale = image.xScale;
    camera.yScale = image.yScale;
    camera.corners = image.corners;
    camera.anchorX = image.anchorX;
    camera.anchorY = image.anchorY;
    camera.x = image.x;
    camera.y = image.y;
    camera.toFront();
}

// The zoom-out: the whole drawing from its bottom edge, each picture a little slower than the last.
void Intro::finalLastSetStep(int n) {
    Game& g = game_;
    engine::Rect& image = *g.rotoImage;
    image.blendMode = engine::BlendMode::Normal;
    image.y = g._H;
    showEdgeColour(*g.rotoBg, image, -fd::backdropOffset);
    for (LetterSprite& l : letters_) l.node->isVisible = false;
    for (Underline& u : underlines_)
        if (u.mesh) u.mesh->isVisible = false;
    if (n >= fd::zoomGrainGoneFrom) g.grainFg->isVisible = false;
    const double tick = g.beatLength / id::ticksPerBeat;
    beatFrameTimer_.cancel();
    beatFrameTimer_ =
        g.runtime().timers().after(map(n, 0, fd::zoomLastPicture, tick, 2 * tick), [this] { beatFrame(); });
    if (n < fd::zoomEaseUntil && g.iPadOne == 0) {
        const double scale = g._W / g.baseW + map(n, 0, fd::zoomEaseUntil, fd::zoomExtraScale, 0);
        image.xScale = image.yScale = scale;
        image.anchorY = map(n, 0, fd::zoomEaseUntil, fd::zoomStartAnchor, 1);
    }
}

// The star set in the final: bursts of other signs on a shifting backdrop, more often as the set runs on.
bool Intro::starGlitch(int n, bool& on) {
    Game& g = game_;
    on = props_.countdown > 0 || g.touching || g.ran(100) / 100.0 < glitchLevel * glitchLevel;
    if (!on) {
        props_.countdown = ipd::restingCountdown;
        makeStarSprites(std::string(ipd::signSheet.file), false, n);
        g.rotoBg->fill = engine::Paint::solid({0, 0, 0, 1});
        g.rotoBg->toBack();
        g.grainFg->isVisible = true;
        if (final_.rotoVignette) final_.rotoVignette->isVisible = false;
        return true;
    }
    if (g.ran(100) < fd::starStyleChance) props_.styleNum = props_.styleNum % fd::starStyles + 1;
    const std::string folder = "tex/" + g.finalFolderName + std::string(fd::starsFolder);
    const std::string sheetFile = folder + std::to_string(props_.styleNum) + "_sheet.png";
    if (!g.runtime().pictures().exists(engine::BaseDir::Resource, sheetFile)) return false;
    props_.countdown = props_.countdown == ipd::restingCountdown ? fd::starBurstTicks : props_.countdown - 1;
    makeStarSprites(sheetFile, true, n);
    g.grainFg->isVisible = false;

    engine::Rect& backdrop = *g.rotoBg;
    backdrop.fill =
        engine::Paint::picture(engine::PictureSource{folder + std::to_string(props_.styleNum) + "_bg.png"});
    backdrop.fill.wrapX = backdrop.fill.wrapY = engine::Wrap::Repeat;
    backdrop.fill.scaleX = 2 * g.baseW / g._W;
    backdrop.fill.scaleY = backdrop.fill.scaleX * backdrop.width() / backdrop.height();
    backdrop.fill.x = g.ran(100) * 0.1;
    backdrop.fill.y = g.ran(100) * 0.1;
    backdrop.fill.rotation = g.ran(4) * 90;
    backdrop.toBack();
    if (engine::Rect* vignette = final_.rotoVignette.get()) {
        const double s = std::sin(g.time * 0.08) * 0.2 + g.ran(140, 150) * 0.01 - 0.5 * g.iPadOne;
        vignette->isVisible = true;
        vignette->fill.scaleX = s;
        vignette->fill.scaleY = s * g._W / g._H;
    }
    return true;
}

// Over an opaque picture some sets' letters turn to black ink; otherwise they glow white again.
void Intro::finalLetterColour(bool starGlitchOn) {
    Game& g = game_;
    if (letters_.empty()) return;
    const std::string_view style = runningSet().style;
    const bool opaque = g.rotoImage->blendMode != engine::BlendMode::Add;
    const bool blackStyle = std::find(fd::blackTextOnStyles.begin(), fd::blackTextOnStyles.end(), style) !=
                            fd::blackTextOnStyles.end();
    const engine::BlendMode now = letters_.front().node->blendMode;
    const bool black = (opaque || starGlitchOn) && blackStyle;
    if (black && now == engine::BlendMode::Multiply) return;
    if (!black && now == engine::BlendMode::Add) return;
    const double grey = black ? 0 : 1;
    const auto mode = black ? engine::BlendMode::Multiply : engine::BlendMode::Add;
    for (LetterSprite& l : letters_) {
        l.node->setFillColor(grey);
        l.node->blendMode = mode;
    }
    for (Underline& u : underlines_) {
        if (!u.mesh) continue;
        u.mesh->setFillColor(grey);
        u.mesh->blendMode = mode;
    }
}

// The player's old strokes of this set come back, shaken, and fade out in pieces.
void Intro::replayStrokes() {
    Game& g = game_;
    if (!whole(rotoFrame_) || std::fmod(rotoFrame_, 2) != 0) return;
    if (setTransition_ != id::transition::steady || g.gamePhase == phase::mainTree) return;
    if (g.ran(100) < fd::replayWipeChance) removeStrokes();
    for (size_t k = 0; k < g.stroke.size(); ++k) {
        if (g.ran(100) >= fd::replayHideChance) continue;
        for (auto* lines : {&g.stroke, &g.strokeO, &g.strokeI})
            if (k < lines->size() && (*lines)[k]) (*lines)[k]->isVisible = false;
        for (size_t c = 3 * k; c < 3 * k + 3 && c < g.endStroke.size(); ++c)
            if (g.endStroke[c]) g.endStroke[c]->isVisible = false;
    }

    // The cursor counts entries from 1; 0 means none replayed yet.
    const auto& protocol = g.js.strokeProtocoll;
    auto findEntry = [&]() -> int {
        for (size_t i = static_cast<size_t>(final_.replayCursor); i < protocol.size(); ++i) {
            const StrokeProtocollEntry& e = protocol[i];
            if (e.phaseName == g.gamePhase && (!final_.replayChapterOnly || e.rotoHidden))
                return static_cast<int>(i) + 1;
        }
        return 0;
    };
    int entry = findEntry();
    if (entry == 0) {
        final_.replayCursor = 0;
        final_.replayChapterOnly = true;
        entry = findEntry();
        if (entry == 0) return;
    }
    final_.replayCursor = entry;
    if (g.ran(100) / 100.0 <= glitchLevel) return;
    for (const auto& points : protocol[static_cast<size_t>(entry) - 1].strokes) {
        for (size_t j = 1; j <= points.size(); ++j) {
            const double phase = g.time + static_cast<double>(j) * fd::replayPointStep;
            const double x = points[j - 1].x + std::sin(phase) * fd::replayWobble;
            const double y = points[j - 1].y + std::cos(phase) * fd::replayWobble;
            if (j == 1) {
                brushWidth_ = id::brushStartWidth;
                lastStrokePoint_ = {x, y};
                makeStroke(x, y, points.size() <= fd::replayTapPoints);
            } else {
                makeStroke(x, y);
            }
        }
    }
}

}  // namespace vg

// engine/app/runtime.cpp: frame stepping, event delivery and the two drivers.
#include "engine/app/runtime.h"

#include <SDL.h>

#include <chrono>
#include <exception>
#include <thread>

#include "engine/app/log.h"
#include "engine/display/emitter.h"
#include "engine/input/sanitize.h"
#include "engine/render/picture_cache.h"
#include "engine/render/surface.h"
#include "engine/text/fonts.h"

namespace engine {

// Runs the game in fixed frames of 1000/60 ms. step() delivers the queued events, then updates
// timers, tweens, physics and sprites, and calls the frame listeners last; draw() renders the
// stage as it then stands. runFrames() and advanceMs() step in virtual time and draw once at the
// end, unless a stop request ends them first, while runRealTime() draws each frame and paces it by
// the steady clock. Listeners, the physics step, timers and tween completions are called through
// guard(), which logs an exception and lets the frame go on.
Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      stage_(Stage::make(options_.view.contentWidth, options_.view.contentHeight)),
      random_(options_.seed) {
    pictures_ = options_.pictureBudgetBytes > 0
                    ? std::make_unique<PictureCache>(options_.paths, options_.view.imageScale(),
                                                     options_.pictureBudgetBytes)
                    : std::make_unique<PictureCache>(options_.paths, options_.view.imageScale());
    fonts_ = std::make_unique<FontLibrary>(options_.paths);
    pictures_->placeholderPainter().setWriter(
        [this](const std::string& text, const std::string& font, double size, double pixelsPerUnit) {
            return fonts_->rasterize(text, font, size, 0, TextAlign::Center, pixelsPerUnit);
        });
    stage_->measureText = [this](const std::string& text, const std::string& font, double size, double wrap) {
        return fonts_->measure(text, font, size, wrap);
    };
    // A throwing callback is logged and counted, and the timers and completions after it still
    // run.
    auto boundary = [this](const char* where, const std::function<void()>& fn) { guard(where, fn); };
    tweens_.guard = boundary;
    timers_.guard = boundary;
    // Without rendering both pointers stay null: draw() then does nothing and capture() gives a
    // blank picture.
    if (options_.render) {
        SurfaceOptions so;
        so.width = options_.view.pixelWidth;
        so.height = options_.view.pixelHeight;
        so.visible = options_.window;
        so.title = options_.title;
        surface_ = Surface::create(so);
        renderer_ = std::make_unique<Renderer>(*surface_, *pictures_, *fonts_, options_.view);
    }
}

Runtime::~Runtime() {
    // Nodes may hold callbacks into objects that die before the runtime; drop them first.
    tweens_.cancelAll();
    timers_.cancelAll();
    listeners_.clear();
    stage_->removeAll();
    // The renderer was built on the surface, so it goes first.
    renderer_.reset();
    surface_.reset();
}

SDL_Window* Runtime::window() const {
    return surface_ ? surface_->window() : nullptr;
}

Runtime::ListenerId Runtime::addFrameListener(std::function<void()> fn) {
    listeners_.push_back({nextId_, std::move(fn), nullptr});
    return nextId_++;
}

Runtime::ListenerId Runtime::addEventListener(std::function<void(const Event&)> fn) {
    listeners_.push_back({nextId_, nullptr, std::move(fn)});
    return nextId_++;
}

// Only empties the entry, since a listener may call this while step() is walking the list by
// index; step() drops it at its end.
void Runtime::removeListener(ListenerId id) {
    for (auto& l : listeners_)
        if (l.id == id) l.frame = nullptr, l.event = nullptr;
}

void Runtime::inject(Event event) {
    // One door for every source of events (window, scripts, tests), so no listener ever sees a NaN.
    if (auto checked = sanitize(std::move(event))) queue_.push_back(std::move(*checked));
}

void Runtime::guard(const char* where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ++errors_;
        logError(where, e.what());
    } catch (...) {
        ++errors_;
        logError(where, "unknown error");
    }
}

void Runtime::advanceSprites(Node& node, double ms) {
    if (node.kind() == NodeKind::Sprite) static_cast<Sprite&>(node).advance(ms);
    if (node.kind() == NodeKind::Particles)
        if (auto* emitter = dynamic_cast<Emitter*>(&node)) emitter->advance(ms);
    if (auto* g = dynamic_cast<Group*>(&node)) {
        const auto children = g->children();  // a sprite callback may change the tree
        for (const auto& c : children) advanceSprites(*c, ms);
    } else if (node.kind() == NodeKind::Snapshot) {
        // The group a snapshot holds is walked too, so sprites inside it keep playing.
        advanceSprites(static_cast<Snapshot&>(node).group(), ms);
    }
}

void Runtime::step() {
    ++frame_;
    // Multiplied from the frame number rather than summed, so rounding errors do not build up.
    msec_ = frame_ * frameMs;
    // Events first, one by one, each to every listener in the order they were added.
    while (!queue_.empty()) {
        Event e = std::move(queue_.front());
        // Taken off before delivery; an event injected by a listener joins the queue and is still
        // delivered in this frame.
        queue_.pop_front();
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            // Copied, because the callback may add a listener and move the list, or remove itself.
            auto fn = listeners_[i].event;
            if (fn) guard("event listener", [&] { fn(e); });
        }
    }
    timers_.update(msec_);
    // After the timers, so a tween without delay that a timer starts takes its first step in this
    // same frame.
    tweens_.update(msec_);
    if (physicsStep_) guard("physics", [&] { physicsStep_(frameMs); });
    advanceSprites(*stage_, frameMs);
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        auto fn = listeners_[i].frame;
        if (fn) guard("frame listener", fn);
    }
    std::erase_if(listeners_, [](const Listener& l) { return !l.frame && !l.event; });
}

void Runtime::draw() {
    if (renderer_) renderer_->draw(*stage_);
}

bool Runtime::stopNow() {
    // Once stopped, the request is not asked again and the answer stays true.
    if (!stopped_ && stopRequest_ && stopRequest_()) stopped_ = true;
    return stopped_;
}

void Runtime::runFrames(int n) {
    for (int i = 0; i < n; ++i) {
        if (stopNow()) return;
        step();
    }
    draw();
}

void Runtime::advanceMs(double ms) {
    const double target = msec_ + ms;
    // The half frame rounds ms to the nearest whole frame: 10 ms runs one frame, 5 ms runs none,
    // and 100 ms runs six.
    while (msec_ + frameMs / 2 < target) {
        if (stopNow()) return;
        step();
    }
    draw();
}

void Runtime::runRealTime() {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    const auto period =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double, std::milli>(frameMs));
    while (!quit_ && !stopNow()) {
        if (inputPump_ && !inputPump_()) break;
        step();
        draw();
        if (surface_) surface_->present();
        // Deadlines add up from the last one, not from now, so a slightly late frame shortens the
        // next sleep.
        next += period;
        const auto now = clock::now();
        if (next < now - period * 4) next = now;  // after a stall, do not race to catch up
        std::this_thread::sleep_until(next);
    }
}

Picture Runtime::capture(double scale) {
    if (!renderer_) {
        auto p = std::make_shared<PictureData>();
        p->width = static_cast<int>(options_.view.pixelWidth * scale);
        p->height = static_cast<int>(options_.view.pixelHeight * scale);
        // Every byte is 255, four to a pixel; the cast comes first so that the product is worked
        // out in size_t, not int.
        p->pixels.assign(static_cast<size_t>(p->width) * p->height * 4, 255);
        return p;
    }
    return renderer_->captureScreen(*stage_, scale);
}

Picture Runtime::captureToDraw(double scale) {
    if (!renderer_) return capture(scale);
    return renderer_->captureScreenToDraw(*stage_, scale);
}

bool Runtime::saveCapture(const std::filesystem::path& file) {
    if (!renderer_) return false;
    // Drawn first, so that readFrame() finds the current state.
    draw();
    return savePng(*renderer_->readFrame(), file);
}

}  // namespace engine

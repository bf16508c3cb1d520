// engine/app/runtime.h: the loop at 60 frames a second, with a real-time driver and a virtual-time driver.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/anim/tween.h"
#include "engine/app/random.h"
#include "engine/display/node.h"
#include "engine/input/events.h"
#include "engine/io/paths.h"
#include "engine/render/renderer.h"

struct SDL_Window;

namespace engine {

class Surface;
class PictureCache;
class FontLibrary;

struct RuntimeOptions {
    ViewConfig view;
    Paths paths;
    bool render = true;   // false: no GL at all (logic-only tests); captures give blank pictures
    bool window = false;  // a visible window (the real-time driver) rather than an offscreen surface
    std::string title = "Verdigale";
    std::uint64_t seed = 1;
    size_t pictureBudgetBytes = 0;  // what the picture cache may hold; 0 for its own default
};

class Runtime {
public:
    static constexpr double frameMs = 1000.0 / 60.0;

    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Stage& stage() { return *stage_; }
    Ref<Group> root() const { return Ref<Group>(stage_); }
    Tweens& tweens() { return tweens_; }
    Timers& timers() { return timers_; }
    Random& random() { return random_; }
    const Paths& paths() const { return options_.paths; }
    const ViewConfig& view() const { return options_.view; }
    Renderer* renderer() { return renderer_.get(); }
    // The window of the real-time driver; null offscreen or without rendering.
    SDL_Window* window() const;
    PictureCache& pictures() { return *pictures_; }
    FontLibrary& fonts() { return *fonts_; }

    // Milliseconds since start, read once per frame; frames run so far.
    double msec() const { return msec_; }
    std::uint64_t frame() const { return frame_; }

    using ListenerId = int;
    ListenerId addFrameListener(std::function<void()> fn);
    ListenerId addEventListener(std::function<void(const Event&)> fn);
    void removeListener(ListenerId id);
    // Runs after timers and tweens, before the frame listeners (the physics world's step).
    void setPhysicsStep(std::function<void(double ms)> step) { physicsStep_ = std::move(step); }
    // Polled at the start of each frame by the real-time driver (window events become injected events).
    void setInputPump(std::function<bool()> pump) { inputPump_ = std::move(pump); }
    // Polled before every frame by both drivers (a termination signal's flag, say): once it answers true, no
    // further frame runs and stopped() is true, so the run ends where it stands, as a kill would end it.
    void setStopRequest(std::function<bool()> requested) { stopRequest_ = std::move(requested); }
    bool stopped() const { return stopped_; }

    // Queues an event; queued events are delivered one by one at the start of the next frame. An event that
    // fails sanitize() (engine/input/sanitize.h) is dropped here.
    void inject(Event event);

    // Virtual time: run whole frames of exactly 1000/60 ms.
    void runFrames(int n);
    void advanceMs(double ms);
    // The two halves of one frame, for benchmarks that time a frame's logic and its drawing apart.
    void stepFrame() { step(); }
    void drawFrame() { draw(); }
    // Real time: frames paced by the clock until the pump returns false or quit() is called.
    void runRealTime();
    void quit() { quit_ = true; }

    // Screen capture of the last state (drawn now), as the player would see it.
    Picture capture(double scale = 1);
    // The same for a still that is only ever drawn: its pixels stay in its texture, none on the CPU.
    Picture captureToDraw(double scale = 1);
    bool saveCapture(const std::filesystem::path& file);

    // The error boundary: runs fn, logs a thrown error with its place, and keeps the run going.
    void guard(const char* where, const std::function<void()>& fn);
    int errorCount() const { return errors_; }

private:
    void step();
    bool stopNow();
    void draw();
    void advanceSprites(Node& node, double ms);

    RuntimeOptions options_;
    std::shared_ptr<Stage> stage_;
    Tweens tweens_;
    Timers timers_;
    Random random_;
    std::unique_ptr<Surface> surface_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Renderer> renderer_;
    std::deque<Event> queue_;
    struct Listener {
        ListenerId id;
        std::function<void()> frame;
        std::function<void(const Event&)> event;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    std::function<void(double)> physicsStep_;
    std::function<bool()> inputPump_;
    std::function<bool()> stopRequest_;
    bool stopped_ = false;
    double msec_ = 0;
    std::uint64_t frame_ = 0;
    bool quit_ = false;
    int errors_ = 0;
};

}  // namespace engine

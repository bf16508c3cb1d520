// engine/render/surface.h: an SDL window or offscreen surface holding an OpenGL ES 3.0 context.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct SurfaceOptions {
    int width = 1080, height = 1920;  // pixels
    bool visible = false;             // false: SDL's offscreen driver (or a hidden window)
    std::string title = "Verdigale";
};

class Surface {
public:
    // Throws std::runtime_error when no GL ES 3.0 context can be made.
    static std::unique_ptr<Surface> create(const SurfaceOptions& options);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool visible() const { return visible_; }
    void makeCurrent();
    void present();
    SDL_Window* window() const { return window_; }

private:
    Surface() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool visible_ = false;
};

}  // namespace engine

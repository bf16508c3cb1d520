// engine/render/surface.cpp: an SDL window with an OpenGL ES 3.0 context (an EGL pbuffer under the offscreen
// driver).
#include "engine/render/surface.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl.h"

namespace engine {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

void requestGles3() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Mesa unloads its driver with the last context and leaves what the driver allocated behind, unreachable:
// a process that makes surfaces one after another (every test) would lose that memory each time and load
// the driver again. Kept loaded, the driver is loaded once and its memory stays reachable from it.
void keepGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so") || name.find("/libgallium") != std::string_view::npos)
                static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            return 0;
        },
        &drivers);
    // dlopen only after the walk, which holds the loader's lock.
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

std::unique_ptr<Surface> Surface::create(const SurfaceOptions& options) {
    if (options.width <= 0 || options.height <= 0) throw std::runtime_error("surface size must be positive");
    // A hidden surface needs no display: unless told otherwise, use the driver that works without one.
    if (!options.visible && !SDL_WasInit(SDL_INIT_VIDEO) && !SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video");
    std::unique_ptr<Surface> s(new Surface());
    s->width_ = options.width;
    s->height_ = options.height;
    s->visible_ = options.visible;
    requestGles3();
    const Uint32 flags =
        SDL_WINDOW_OPENGL | (options.visible ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
    // A phone's screen is taller than most desktops: the window shows it scaled to fit, and the frame is
    // still drawn at the phone's full pixel size.
    // A hidden surface is never drawn into (frames go to framebuffer objects), so its own buffer stays tiny.
    int windowW = options.visible ? options.width : 1, windowH = options.visible ? options.height : 1;
    SDL_Rect usable;
    if (options.visible && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
        const double fit = std::min({1.0, 0.92 * usable.h / windowH, 0.92 * usable.w / windowW});
        windowW = std::max(1, static_cast<int>(windowW * fit));
        windowH = std::max(1, static_cast<int>(windowH * fit));
    }
    s->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  windowW, windowH, flags);
    if (!s->window_) fail("window");
    s->context_ = SDL_GL_CreateContext(s->window_);
    if (!s->context_) fail("OpenGL ES 3.0 context");
    s->makeCurrent();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0)
        throw std::runtime_error(std::string("no OpenGL ES 3 context, got ") +
                                 (version ? version : "nothing"));
    SDL_GL_SetSwapInterval(options.visible ? 1 : 0);
    keepGlDriverLoaded();
    return s;
}

Surface::~Surface() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Surface::makeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void Surface::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine

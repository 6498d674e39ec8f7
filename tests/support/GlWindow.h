#pragma once
// A window with SDL's GL renderer and no display: SDL's offscreen video driver
// over EGL (Mesa's llvmpipe on a machine with no GPU), its renderer made as the
// game makes the window's. Where the machine has no GL, `ok()` is false and
// `why()` says what failed, for a test or benchmark to skip with.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backend/sdl/WindowRenderer.h"

namespace tumbletop::testing {

class GlWindow {
public:
    GlWindow(int width, int height) {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's drivers keep allocations to the end and are unloaded before LeakSanitizer
        // looks, so their leaks cannot even be told apart from ours: no GL under it.
        why_ = "no GL under AddressSanitizer";
        return;
#endif
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            why_ = std::string("no offscreen video: ") + SDL_GetError();
            return;
        }
        started_ = true;
        window = SDL_CreateWindow("gl", 0, 0, width, height, SDL_WINDOW_OPENGL);
        if (!window) {
            why_ = std::string("no GL window: ") + SDL_GetError();
            return;
        }
        renderer = engine::sdl::createWindowRenderer(window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info{};
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
            std::strncmp(info.name, "opengl", 6) != 0) {
            why_ = std::string("no GL renderer: ") + (renderer ? info.name : SDL_GetError());
            return;
        }
        name_ = info.name;
        finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    ~GlWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    // "opengl" or "opengles2".
    const std::string& name() const { return name_; }
    // Waits until the GL has drawn everything sent (a driver draws later, on threads of its own).
    void finish() const {
        SDL_RenderFlush(renderer);
        if (finish_) finish_();
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

private:
    bool started_ = false;
    std::string why_, name_;
    void (*finish_)() = nullptr;
};

}  // namespace tumbletop::testing

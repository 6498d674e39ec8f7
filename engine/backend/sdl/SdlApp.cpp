#include "engine/backend/sdl/SdlApp.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Engine.h"

namespace engine::sdl {

namespace {
int noWindow(const std::string& why) {
    std::fprintf(stderr,
                 "Tumbletop cannot open a window (%s).\n"
                 "Run it with --headless to play scripts without a display.\n",
                 why.c_str());
    return 1;
}

// SDL falls back to drivers that draw nowhere when there is no display; those
// count as a window only when asked for by name (SDL_VIDEODRIVER).
bool drawsNowhere(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }
}  // namespace

int runDesktop(Engine& engine, const DesktopOptions& options) {
    // Touches come as finger events; the mouse copies SDL makes of them are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noWindow(std::string("no display: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && drawsNowhere(driver) && !(asked && std::string_view(asked) == driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return noWindow("no display");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Tumbletop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return noWindow(std::string("no window: ") + SDL_GetError());
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return noWindow(std::string("no renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    // The screen takes the window's pixels when no scene has been built yet (a scene lays
    // itself out for the screen it is built on); otherwise, and after any resize, the
    // same picture is letterboxed into the window.
    int w = options.width, h = options.height;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (engine.activeSceneName().empty()) {
        engine.screen().width = w;
        engine.screen().height = h;
    }
    engine.log().info("Desktop window " + std::to_string(w) + "x" + std::to_string(h) + ", screen " +
                      std::to_string(engine.screen().width) + "x" + std::to_string(engine.screen().height) + " (" +
                      info.name + (vsync ? ", vsync)" : ")"));

    {
        DesktopBackend backend(engine, window, renderer);
        Backend* previous = engine.backend();
        engine.setBackend(&backend);
        engine.audio().setOutput(backend.audioOutput());
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        while (!engine.quitRequested() && !backend.closed()) {
            const Uint64 now = SDL_GetPerformanceCounter();
            engine.frame(static_cast<double>(now - last) / frequency);
            last = now;
            const int fps = engine.time().targetFrameRate();
            if (!vsync && fps > 0) {
                double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
                double wait = 1.0 / fps - spent;
                if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
            }
        }
        engine.audio().setOutput(nullptr);
        engine.setBackend(previous);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace engine::sdl

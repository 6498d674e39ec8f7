#include "engine/backend/sdl/PagesAhead.h"

#include <cstdint>

#include "engine/backend/sdl/SdlThread.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine::sdl {

bool populatePages(void* start, std::size_t bytes) {
#if defined(__linux__)
#if !defined(MADV_POPULATE_WRITE)
    constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14's value; older C headers lack it
#endif
    if (!start || bytes == 0) return false;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
    return madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
    (void)start, (void)bytes;
    return false;
#endif
}

SDL_Thread* populateSurfaceAhead(SDL_Renderer* renderer) {
#if defined(__linux__)
    // Only a software renderer's window has its surface already: asking a GL window for
    // one would make one, and SDL would then show that instead.
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->pixels) return nullptr;
    void* pixels = surface->pixels;
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    return startThread("surface-pages", [pixels, bytes] { populatePages(pixels, bytes); });
#else
    (void)renderer;
    return nullptr;
#endif
}

}  // namespace engine::sdl

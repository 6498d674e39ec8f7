#include "engine/backend/sdl/WindowRenderer.h"

namespace engine::sdl {

SDL_Renderer* createWindowRenderer(SDL_Window* window, Uint32 flags) {
    // SDL queues draws and sends runs that share a texture as one draw call, but only
    // when it picks the driver itself: a driver named in SDL_RENDER_DRIVER turns the queue
    // off, and every copy becomes a call of its own (a GL frame of the menu three times slower).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

}  // namespace engine::sdl

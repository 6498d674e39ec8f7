// The least an SDL page of ours can do: open the canvas's window and renderer
// and show one cleared frame from the browser's frame callback. The start-up
// benchmark (bench/web.sh) times the game's first menu frame against it.
#include <SDL.h>
#include <emscripten.h>

namespace {
SDL_Renderer* renderer = nullptr;

void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 126, 200, 240, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    static bool shown = false;
    if (!shown) {
        shown = true;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
}
}  // namespace

int main() {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, EM_ASM_INT(return window.innerWidth;),
                                          EM_ASM_INT(return window.innerHeight;),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

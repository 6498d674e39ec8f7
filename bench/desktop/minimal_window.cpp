// The floor the game is measured against (bench/desktop.sh): an SDL window
// with the game's renderer flags that draws one line of text from the game's
// text font, presents one frame and then only waits for events.
//
// --no-compose-table skips X's table of compose sequences as the game does
// (SDL's input method parses the locale's when it opens), for a floor that
// pays only what the game pays.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string_view>

#include "engine/art/FontLocator.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--no-compose-table") SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game: no GL behind the software renderer
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    const std::string font = engine::art::FontLocator().textFont().string();
    // The face the game draws with: Simplified Chinese, the collection's third (a single-face file has one).
    TTF_Font* face = TTF_OpenFontIndex(font.c_str(), 48, 2);
    if (!face) face = TTF_OpenFont(font.c_str(), 48);
    SDL_Texture* text = nullptr;
    SDL_Rect at{0, 0, 0, 0};
    if (face) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(face, "你好, Tumbletop!", SDL_Color{40, 44, 72, 255});
        if (s) {
            text = SDL_CreateTextureFromSurface(renderer, s);
            at = {(1280 - s->w) / 2, (800 - s->h) / 2, s->w, s->h};
            SDL_FreeSurface(s);
        }
    }
    SDL_SetRenderDrawColor(renderer, 140, 204, 242, 255);
    SDL_RenderClear(renderer);
    if (text) SDL_RenderCopy(renderer, text, nullptr, &at);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "first frame shown\n");

    SDL_Event e;
    bool running = true;
    while (running && SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_RenderClear(renderer);
            if (text) SDL_RenderCopy(renderer, text, nullptr, &at);
            SDL_RenderPresent(renderer);
        }
    }
    if (text) SDL_DestroyTexture(text);
    if (face) TTF_CloseFont(face);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}

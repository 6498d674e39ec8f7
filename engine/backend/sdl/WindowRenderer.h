#pragma once
// The window's renderer as the game makes it: the platform's accelerated one
// (GL on the desktop, GLES on a phone, WebGL in the browser), else SDL's software one.
#include <SDL.h>

namespace engine::sdl {

// Null when neither can be made (SDL_GetError says why). `flags` are SDL_CreateRenderer's.
SDL_Renderer* createWindowRenderer(SDL_Window* window, Uint32 flags = SDL_RENDERER_ACCELERATED |
                                                                      SDL_RENDERER_PRESENTVSYNC |
                                                                      SDL_RENDERER_TARGETTEXTURE);

}  // namespace engine::sdl

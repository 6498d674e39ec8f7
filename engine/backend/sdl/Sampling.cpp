/*
 * Tells whether a copy lands pixel for pixel, and sets nearest or linear sampling to suit; 64x64
 * drawn at x = 10.5 does not.
 */
#include "engine/backend/sdl/Sampling.h"

#include <cmath>

namespace engine::sdl {

bool copiesOneToOne(const SDL_Rect& src, const SDL_FRect& dst) {
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    return whole(dst.x) && whole(dst.y) && std::abs(dst.w - static_cast<float>(src.w)) < 1e-3f &&
           std::abs(dst.h - static_cast<float>(src.h)) < 1e-3f;
}

void sampleForCopy(SDL_Renderer* renderer, SDL_Texture* texture, bool oneToOne) {
    const SDL_ScaleMode wanted = oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (!texture || SDL_GetTextureScaleMode(texture, &now) != 0 || now == wanted) return;
    // Draws already queued would otherwise run with the new mode, so they are finished first.
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, wanted);
}

}  // namespace engine::sdl

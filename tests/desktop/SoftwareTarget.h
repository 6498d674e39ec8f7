#pragma once
// A software renderer on a surface of its own and its painter, for pixel
// comparisons of what two ways of painting leave on the screen.
#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/render/DrawList.h"

namespace tumbletop::testing {

// Draws into the surface's pixels where it can (as the window does), or with
// `direct` false only through SDL's renderer.
struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    engine::sdl::SdlPainter painter;
    SoftwareTarget(engine::Engine& e, int w, int h, bool direct = true, Uint32 format = SDL_PIXELFORMAT_ARGB8888)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          painter(renderer, e, direct ? surface : nullptr) {}
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    void paint(const engine::DrawList& list, const engine::DrawList* shown = nullptr) {
        painter.paint(list, shown);
        SDL_RenderFlush(renderer);
    }
};

// Pixels of two surfaces of one format that differ (in colour only, with `colourOnly`).
inline int differingPixels(const SDL_Surface* a, const SDL_Surface* b, bool colourOnly = false) {
    const Uint32 mask = colourOnly ? 0x00FFFFFFu : 0xFFFFFFFFu;
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += (ra[x] & mask) != (rb[x] & mask);
    }
    return n;
}

// The largest difference of one colour channel between two ARGB8888 surfaces.
inline int largestColourDifference(const SDL_Surface* a, const SDL_Surface* b) {
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x)
            for (int shift : {0, 8, 16}) {
                const int d = static_cast<int>(ra[x] >> shift & 0xFF) - static_cast<int>(rb[x] >> shift & 0xFF);
                largest = std::max(largest, d < 0 ? -d : d);
            }
    }
    return largest;
}

}  // namespace tumbletop::testing

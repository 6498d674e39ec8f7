// The rounded boxes' pieces: each mask must look as the ink disc stretched to
// that size with a linear filter looks, which is how the GL renderer draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/InkPieces.h"

namespace {

// The disc as the renderers hold it: white, its alpha falling to zero over 1.5 pixels at the rim.
SDL_Surface* referenceDisc() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - 64, static_cast<float>(y) + 0.5f - 64);
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(std::clamp((64 - d) / 1.5f, 0.0f, 1.0f) * 255));
        }
    return s;
}

struct PieceCase {
    const char* what;
    SDL_Rect src;
    int width, height;
};

TEST(InkPieces, EachMaskLooksAsTheDiscStretchedToItsSize) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* disc = referenceDisc();
    {
        engine::sdl::InkPieces ink(renderer);
        for (const PieceCase& c :
             {PieceCase{"a small corner", {0, 0, 64, 64}, 12, 12},
              PieceCase{"a button's corner", {0, 0, 64, 64}, 40, 40},
              PieceCase{"a lower right corner", {64, 64, 64, 64}, 40, 40},
              PieceCase{"a stretched corner", {0, 0, 64, 64}, 100, 60},
              PieceCase{"a big corner", {0, 0, 64, 64}, 300, 300}, PieceCase{"a whole dot", {0, 0, 128, 128}, 50, 50},
              PieceCase{"a pill's end", {0, 0, 128, 64}, 90, 45}}) {
            SCOPED_TRACE(c.what);
            const engine::sdl::InkPieces::Piece piece = ink.piece(c.src, c.width, c.height, false, false);
            ASSERT_NE(piece.mask, nullptr);
            SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Rect from = c.src;
            ASSERT_EQ(SDL_SoftStretchLinear(disc, &from, stretched, nullptr), 0) << SDL_GetError();
            int worst = 0;
            long total = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const int mx = piece.flipX ? c.width - 1 - x : x, my = piece.flipY ? c.height - 1 - y : y;
                    const int want = static_cast<const Uint8*>(stretched->pixels)[y * stretched->pitch + x * 4 + 3];
                    const int diff = std::abs(piece.mask->at(mx, my) - want);
                    worst = std::max(worst, diff);
                    total += diff;
                }
            // The two sample the soft rim a little differently; a pixel in or out that should not be is 255 off.
            EXPECT_LE(worst, 48);
            EXPECT_LE(static_cast<double>(total) / (c.width * c.height), 1.0);
            SDL_FreeSurface(stretched);
        }
    }
    SDL_FreeSurface(disc);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace

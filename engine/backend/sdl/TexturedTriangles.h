#pragma once
// Textured triangles blended straight into a software renderer's surface, pixel for
// pixel as SDL 2's software renderer draws them (SDL_RenderGeometry with a blended
// texture, one colour a triangle): the same fixed-point edges, the same texel for
// each pixel, the same blend. SDL's own loop tests every pixel of each triangle's
// bounding box and divides twice for each texel; turned pictures (a burst of notes)
// made a busy screen cost tens of milliseconds that way. Here each row's run inside
// the triangle is worked out once and the texel steps along it without dividing.
#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

// The texels whose alpha is not 0 lie in columns [u0, u1) and rows [v0, v1). A note's
// picture is three quarters clear, much of it round the edges: a pixel whose texel lies
// outside leaves the target's channels as they are, so it need not be blended.
struct ShownBox {
    int u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};
ShownBox shownBoxOf(const std::uint32_t* pixels, int pitch, int width, int height);

// A texture's pixels: ARGB8888, `pitch` pixels a row; `shown` (if known) as above.
struct TexturePixels {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    const ShownBox* shown = nullptr;
};

// Draws `count` vertices (three a triangle) with the texture blended over `target`,
// within `clip`, as SDL_RenderGeometry would with no scaling and no viewport offset.
// False, with nothing drawn, for what SDL would draw another way or that this does
// not cover: a triangle of more than one colour, one SDL would pair with its
// neighbour into an upright rectangle (any two corners in line), texture
// coordinates out of range, a target that is not 32-bit 8-8-8(-8).
bool blendTexturedTriangles(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& texture,
                            const SDL_Vertex* vertices, int count);

}  // namespace engine::sdl

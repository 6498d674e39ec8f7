#pragma once
// How a GL renderer samples a texture for one copy. A copy at exactly the
// texture's own size onto whole pixels reads each texel at its centre, where
// linear filtering gives that very texel: sampling the nearest one instead draws
// the same pixels, and a software GL (Mesa's llvmpipe) shades it about twice as
// fast. Everything else keeps linear filtering.
#include <SDL.h>

namespace engine::sdl {

// Whether `dst` covers whole pixels and has `src`'s size (a copy with no scaling).
bool copiesOneToOne(const SDL_Rect& src, const SDL_FRect& dst);

// Sets the texture's filtering for the copy about to be queued. SDL applies a change at
// once, to the draws still queued too, so a change flushes the queue first.
void sampleForCopy(SDL_Renderer* renderer, SDL_Texture* texture, bool oneToOne);

}  // namespace engine::sdl
